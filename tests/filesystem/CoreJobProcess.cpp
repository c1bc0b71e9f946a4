// A file job in a process without a window system, as the bench drivers and other job processes
// run it: only a QCoreApplication, no services installed.
// Usage: corejob copy SOURCE FOLDER   prints the job's result code
#include "filesystem/CopyEngine.h"
#include "items/FolderItem.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "copy") != 0) {
        std::fputs("usage: corejob copy SOURCE FOLDER\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int result = FolderitemExt::McopyToEXEC(FolderitemExt::kCopyInto, FolderItem::fromNativePath(argv[3]),
                                                  {FolderItem::fromNativePath(argv[2])}, false, 0);
    std::printf("%d\n", result);
    return 0;
}
