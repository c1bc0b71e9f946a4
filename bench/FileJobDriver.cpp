// The copy engine and the delete of a tree as whole processes beside `cp -a` and `rm -rf`
// (bench/compare.sh). It links the file-system floor and what stands below it, nothing above.
// Usage: pendrimory_filejobs [--gui] copy SOURCE FOLDER
//        pendrimory_filejobs [--gui] delete ITEM
// --gui: run as the program does, under a window system whose keys the cancel check asks.
#include "filesystem/CopyEngine.h"
#include "filesystem/TrashAndDelete.h"
#include "platform/FolderItem.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    const bool gui = argc > 1 && std::strcmp(argv[1], "--gui") == 0;
    const int first = gui ? 2 : 1;
    const int arguments = argc - first;
    const bool copy = arguments == 3 && std::strcmp(argv[first], "copy") == 0;
    const bool remove = arguments == 2 && std::strcmp(argv[first], "delete") == 0;
    if (!copy && !remove) {
        std::fputs("usage: pendrimory_filejobs [--gui] copy SOURCE FOLDER | delete ITEM\n", stderr);
        return 2;
    }
    std::unique_ptr<QCoreApplication> app = gui ? std::make_unique<QGuiApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    const FolderItem item = FolderItem::fromNativePath(argv[first + 1]);
    int result = 0;
    if (copy) {
        result = FolderitemExt::McopyToEXEC(FolderitemExt::kCopyInto, FolderItem::fromNativePath(argv[first + 2]),
                                            {item}, false, 0);
    } else {
        FolderItem failed;
        result = FolderitemExt::FSDeleteDirectory(item, failed, false, false);
    }
    return result == 0 ? 0 : 1;
}
