// The content type the icons are chosen by, as a whole process beside `file -b --mime-type`
// (bench/compare.sh). It links the items floor alone: a process that loads only what the job
// calls, so its start is not the start of the whole program.
// Usage: pendrimory_kinddriver FILE...
#include "items/ItemKinds.h"

#include <QCoreApplication>
#include <QMimeType>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: pendrimory_kinddriver FILE...\n", stderr);
        return 2;
    }
    ItemKinds::setUpProcess();
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QByteArray name = ItemKinds::contentTypeOf(QString::fromLocal8Bit(argv[i])).name().toUtf8();
        std::fwrite(name.constData(), 1, static_cast<size_t>(name.size()), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return 0;
}
