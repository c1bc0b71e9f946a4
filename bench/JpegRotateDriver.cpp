// One lossless JPEG rotation in place as a whole process, for bench/jpegrotate.py.
// Usage: pendrimory_jpegrotate FILE   turns FILE 90 degrees clockwise, keeping every marker
#include "commands/JPEGClass.h"
#include "items/FolderItem.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pendrimory_jpegrotate FILE\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    JPEGClass job;
    job.copyoption = 2;
    const int result = job.JPEGTransform(FolderItem::fromNativePath(QByteArray(argv[1])), 90, false, false, false,
                                         false, false);
    if (result != 0)
        std::fprintf(stderr, "pendrimory_jpegrotate: %d %s\n", result, qPrintable(job.LastErrorMessage));
    return result == 0 ? 0 : 1;
}
