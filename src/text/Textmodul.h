#pragma once

#include <QString>

// Text searches of the editor, shared with the kind tests.
namespace Textmodul {

// Position of find in s counted from 1, ignoring letter case; 0 when absent or find is empty.
int InstrWoNull(const QString& s, const QString& find);

}
