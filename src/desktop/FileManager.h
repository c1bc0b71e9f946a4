#pragma once

#include "platform/Installable.h"

#include <QStringList>

// What the program asks of the desktop's file manager. Every call takes absolute paths and
// returns 0 once the request went out; the file manager's own success is not awaited.
class FileManager : public Installable<FileManager> {
public:
    virtual ~FileManager() = default;

    virtual int showItems(const QStringList& paths) = 0;            // reveal, selected
    virtual int showItemProperties(const QStringList& paths) = 0;   // its properties window
    virtual int showFolders(const QStringList& paths) = 0;          // a window on each folder

    static FileManager& standard();   // the one on the session bus
};
