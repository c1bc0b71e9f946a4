#pragma once

#include <QString>

// The program's help pages, kept in the "Help" folder beside the application.
namespace Help {

// Opens the start page "index.htm" (empty topic) with its default application, or the frame
// page "fset.htm" showing "Hilfe_" + topic + ".htm" in the browser. A missing page says "The
// helpfolder could not be found."; a failed launch is told in the words of the error table.
void MSHowHelp(const QString& topic);

}
