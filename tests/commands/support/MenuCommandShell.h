#pragma once

#include "platform/FolderItem.h"
#include "windows/support/RecordingAppCommands.h"

#include <QString>

// The file-command dispatcher and the batch commands, as the command menus call them.
class MenuCommandShell : public RecordingAppCommands {
public:
    void MFileCommand(const QString& command, int code, const FolderItem& item) override
    {
        calls << QStringLiteral("MFileCommand(%1,%2,%3)").arg(command).arg(code).arg(item.Name());
    }
    void MfileExeBatch(const QString& command, bool flag, int value) override
    {
        calls << QStringLiteral("MfileExeBatch(%1,%2,%3)").arg(command).arg(flag).arg(value);
    }
};
