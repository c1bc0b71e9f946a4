#pragma once

#include "commands/CommandsShell.h"
#include "infolist/InfoListShell.h"
#include "inspector/InspectorShell.h"
#include "items/FolderItem.h"
#include "text/TextShell.h"
#include "windows/support/InstalledShell.h"
#include "windows/support/RecordingWindowShell.h"

#include <QSet>
#include <QString>

// The file-command dispatcher and the batch commands, as the command menus call them.
class MenuCommandShell : public RecordingWindowShell,
                         public InstalledShell<TextShell, InfoListShell, InspectorShell, CommandsShell> {
public:
    // Every part of the program is there unless the test leaves it out.
    bool hasMenuCommand(MenuCommand command) override { return !missing.contains(static_cast<int>(command)); }
    void MFileCommand(const QString& command, int code, const FolderItem& item) override
    {
        calls << QStringLiteral("MFileCommand(%1,%2,%3)").arg(command).arg(code).arg(item.Name());
    }
    void MfileExeBatch(const QString& command, bool flag, int value) override
    {
        calls << QStringLiteral("MfileExeBatch(%1,%2,%3)").arg(command).arg(flag).arg(value);
    }

    QSet<int> missing;   // parts of the program the test leaves out
};
