// The file commands' and batch entries' commands, carried out by the subsystems above them.
#include "app/App.h"

#include "commands/BatchEntryPoints.h"
#include "commands/MetaFileM.h"
#include "inspector/ItemDisplay.h"
#include "inspector/list.h"

void App::MfileExeBatchWOReload(const QString& command)
{
    BatchEntryPoints::MfileExeBatchWOReload(command);
}

void App::MfileExeBatchPreview(const QString& command)
{
    BatchEntryPoints::MfileExeBatchPreview(command);
}

void App::MfileExeBatchjpeg(const QString& transformation)
{
    BatchEntryPoints::MfileExeBatchjpeg(transformation);
}

void App::UseIptcStandard()
{
    // A temporary MetaFileM serves this one call and is destroyed at the end of the statement, so
    // nothing kept in the object itself carries over to the next call.
    MetaFileM().UseIptcStandard();
}

void App::MfileExeBatchShellScripts(int code, const FolderItem& script)
{
    BatchEntryPoints::MfileExeBatchShellScripts(code, script);
}

void App::XXListFolder(const FolderItem& item)
{
    // handlefiledropEXE ends here through CommandsShell::current(), after it has checked that the
    // item exists.
    ItemDisplay::XXListFolder(item);
}

void App::XXNextItem(bool last, bool first, int direction)
{
    // With no main window the step is dropped. The class keyword makes list name the type even
    // where a function or variable of that name hides it.
    if (class list* window = existingList())
        window->XXNextItem(last, first, direction);
}
