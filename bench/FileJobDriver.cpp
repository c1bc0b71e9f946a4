// The copy engine and the delete of a tree as whole processes beside `cp -a` and `rm -rf`
// (bench/compare.sh). pendrimory_filejobs links the file-system floor and what stands below it,
// and loads no window system; pendrimory_filejobs_gui runs the job as the program does, under a
// window system whose keys the cancel check asks, with the window layer's services installed.
// Usage: pendrimory_filejobs copy SOURCE FOLDER | delete ITEM
//        pendrimory_filejobs_gui --gui copy SOURCE FOLDER | --gui delete ITEM
#include "filesystem/CopyEngine.h"
#include "filesystem/TrashAndDelete.h"
#include "items/FolderItem.h"
#ifdef PENDRIMORY_FILEJOBS_GUI
#include "windows/DesktopServices.h"

#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int runJob(int first, char** argv, bool copy)
{
    const FolderItem item = FolderItem::fromNativePath(argv[first + 1]);
    if (copy) {
        return FolderitemExt::McopyToEXEC(FolderitemExt::kCopyInto, FolderItem::fromNativePath(argv[first + 2]),
                                          {item}, false, 0);
    }
    FolderItem failed;
    return FolderitemExt::FSDeleteDirectory(item, failed, false, false);
}

}

int main(int argc, char** argv)
{
    const bool gui = argc > 1 && std::strcmp(argv[1], "--gui") == 0;
    const int first = gui ? 2 : 1;
    const int arguments = argc - first;
    const bool copy = arguments == 3 && std::strcmp(argv[first], "copy") == 0;
    const bool remove = arguments == 2 && std::strcmp(argv[first], "delete") == 0;
#ifdef PENDRIMORY_FILEJOBS_GUI
    const bool usable = gui;
#else
    const bool usable = !gui;
#endif
    if ((!copy && !remove) || !usable) {
        std::fputs("usage: pendrimory_filejobs copy SOURCE FOLDER | delete ITEM\n"
                   "       pendrimory_filejobs_gui --gui copy SOURCE FOLDER | --gui delete ITEM\n",
                   stderr);
        return 2;
    }
#ifdef PENDRIMORY_FILEJOBS_GUI
    QGuiApplication app(argc, argv);
    DesktopServices::install();
    const int status = runJob(first, argv, copy) == 0 ? 0 : 1;
    // The program goes on after a job; this process ends without the window system's teardown,
    // which would load the font configuration it never used only to free it again.
    std::fflush(nullptr);
    std::_Exit(status);
#else
    QCoreApplication app(argc, argv);
    return runJob(first, argv, copy) == 0 ? 0 : 1;
#endif
}
