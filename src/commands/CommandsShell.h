#pragma once

#include "inspector/InspectorShell.h"
#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QString>

// What the file commands and the batch jobs' entries ask of the application: the batch forms
// of the commands, the standard template, stepping through the item set, an item shown alone,
// and the focused text editor's Save. The application object installs itself at start; until
// then the standard one does nothing.
class CommandsShell : public Installable<CommandsShell> {
public:
    virtual ~CommandsShell() = default;

    // "Change label" over the current item set with value the label.
    virtual void MfileExeBatchInteger(const QString& command, int value)
    {
        InspectorShell::current().MfileExeBatch(command, false, value);
    }
    // The command as a batch job, nothing shown again ("Show in Finder").
    virtual void MfileExeBatchWOReload(const QString& command) { Q_UNUSED(command) }
    // The command as a batch job; the item shown again once the job changed one ("Delete Previews").
    virtual void MfileExeBatchPreview(const QString& command) { Q_UNUSED(command) }
    // The lossless JPEG transformation of the item set; the shell script run over it.
    virtual void MfileExeBatchjpeg(const QString& transformation) { Q_UNUSED(transformation) }
    virtual void MfileExeBatchShellScripts(int code, const FolderItem& script) { Q_UNUSED(code) Q_UNUSED(script) }
    // Applies the standard IPTC or QuickTime template to the current items.
    virtual void UseIptcStandard() {}

    // Steps in the item set; the item as the only one of the item set, shown at once.
    virtual void XXNextItem(bool a, bool b, int step) { Q_UNUSED(a) Q_UNUSED(b) Q_UNUSED(step) }
    virtual void XXListFolder(const FolderItem& item) { Q_UNUSED(item) }

    // The commands of the styled-text editor and the hex view that have the focus.
    enum class EditorCommand {
        Undo, Redo, Cut, Copy, Paste, Clear, SelectAll, Save, PageSetup, Print, Find,
        FindHex, FindAscii, FindNextHex, FindNextAscii,
    };
    virtual void textEditorCommand(EditorCommand command) { Q_UNUSED(command) }

    static CommandsShell& standard();
};
