/*
 * Carries out a file command by looking up its route and calling the one operation that belongs to
 * it. Direct actions go to FileActions and FileLaunch, batch jobs to the installed CommandsShell,
 * navigation to the history and the windows. canRun asks the same table as MFileCommand, so a
 * control is enabled by the same decision that later runs it.
 */
#include "commands/FileCommands.h"

#include "commands/CommandsShell.h"
#include "commands/FileActions.h"
#include "commands/FileCommandTable.h"
#include "commands/FileLaunch.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "inspector/History.h"
#include "inspector/InspectorShell.h"
#include "inspector/list.h"
#include "desktop/KeyTracker.h"
#include "windows/WindowShell.h"

#include <exception>

namespace FileCommands {

namespace {

using FileCommandTable::Route;

bool agreedToDeleteResources()
{
    // Option stands for consent given in advance.
    if (KeyTracker::current().optionKey())
        return true;
    // Only "Continue" empties the forks: an alert that could not be shown is no consent.
    return MacErrors::Mdialog2(true, kAskDeleteResource, QStringLiteral("Continue"), QStringLiteral("Stop"), QString())
        == 1;
}

void run(const FileCommandTable::Decision& decision, const QString& command, const FolderItem& item)
{
    // Most routes pass a fixed text and not the one received, because the receivers compare whole
    // texts: "Open original" must arrive as "Open ", and "Show favorite in Finder" as "Show in
    // Finder".
    switch (decision.route) {
    case Route::Nothing: break;
    // The menu text itself names the transformation, so it is passed on unchanged.
    case Route::JpegBatch: CommandsShell::current().MfileExeBatchjpeg(command); break;
    case Route::ShellScriptBatch: CommandsShell::current().MfileExeBatchShellScripts(FileCommandTable::kShellScriptTag, item); break;
    case Route::StartPresentation: InspectorShell::current().showpresenter(); break;
    // The step gives the direction, 1 forward and -1 back.
    case Route::NextItem: CommandsShell::current().XXNextItem(false, false, 1); break;
    case Route::PreviousItem: CommandsShell::current().XXNextItem(false, false, -1); break;
    case Route::GetSelection: WindowShell::current().XXGetFinderSelection(); break;
    case Route::HistoryBack: History::current().MHistoryBack(); break;
    case Route::HistoryForward: History::current().MHistoryForw(); break;
    case Route::UseStandard: CommandsShell::current().UseIptcStandard(); break;
    case Route::ChangeLabel: CommandsShell::current().MfileExeBatchInteger(QStringLiteral("Change label"), decision.label); break;
    case Route::Delete: FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete")); break;
    case Route::ShowInFinder: CommandsShell::current().MfileExeBatchWOReload(QStringLiteral("Show in Finder")); break;
    case Route::FinderInfo: FileActions::Mfileexe(QStringLiteral("Finder Info")); break;
    case Route::ResolveAlias: FileActions::Mfileexe(QStringLiteral("Resolve Alias")); break;
    case Route::AddToFavorites: FileActions::Mfileexe(QStringLiteral("Add to Favorites")); break;
    case Route::PrintDocument: FileActions::Mfileexe(QStringLiteral("Print Document")); break;
    case Route::DeleteResource:
        if (agreedToDeleteResources())
            FileActions::Mfileexe(QStringLiteral("Delete Resource"));
        break;
    case Route::Open: FileActions::Mfileexe(QStringLiteral("Open ")); break;
    // These routes share one batch entry, which gets the text as it came and can tell them apart
    // by it.
    case Route::CreateIcon:
    case Route::CreatePreviews:
    case Route::PreviewBatch: CommandsShell::current().MfileExeBatchPreview(command); break;
    case Route::MakeAlias: FileActions::Mfileexe(QStringLiteral("Make Alias")); break;
    case Route::Rename: FileActions::Mfileexe(QStringLiteral("Rename")); break;
    case Route::MoveToTrash: FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Move to Trash")); break;
    // The number picks what is made: 0 a folder, 1 a text file, 2 an RTF file.
    case Route::NewFolder: FileLaunch::Mfile_Makefolder(0); break;
    case Route::NewTextFile: FileLaunch::Mfile_Makefolder(1); break;
    case Route::NewRtfFile: FileLaunch::Mfile_Makefolder(2); break;
    case Route::Duplicate: FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Duplicate")); break;
    case Route::SaveText: CommandsShell::current().textEditorCommand(CommandsShell::EditorCommand::Save); break;
    case Route::Refresh:
        if (class list* window = existingList())
            window->XXUpdateSelection();
        break;
    case Route::EjectVolume: FileActions::Mfileexe(QStringLiteral("Eject Volume")); break;
    }
}

}

bool canRun(const QString& command, int code)
{
    // An unknown command must be refused first, since requirement would answer FileCommands for
    // it.
    const FileCommandTable::Route route = FileCommandTable::route(command, code).route;
    if (route == Route::Nothing)
        return false;
    // The file commands must be there for any route, and the route's own part as well: "Save Text"
    // needs FileCommands and TextEditor.
    return InspectorShell::current().hasMenuCommand(InspectorShell::MenuCommand::FileCommands)
        && InspectorShell::current().hasMenuCommand(FileCommandTable::requirement(route));
}

void MFileCommand(const QString& command, int code, const FolderItem& item)
{
    try {
        globalrunning::ccc(QStringLiteral("MFileCommand %1 %2").arg(command).arg(code));
        // The item matters to the shell-script route alone; the others work on the current item
        // set.
        run(FileCommandTable::route(command, code), command, item);
    } catch (...) {
        // Exceptions are reported and stop here, so a menu or button handler needs no handling of
        // its own.
        Exc::MR(std::current_exception(), QStringLiteral("App.MFileCommand"));
    }
}

}
