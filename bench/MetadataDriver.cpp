// The info list's header reads (special data with EXIF, then IPTC) of many files in one
// process, timed inside it, for bench/metadata.py.
// Usage: pendrimory_metadatareads LIST RUNS   LIST holds one path a line; RUNS passes over it
//        pendrimory_metadatareads show FILE   the texts read of one file
// Prints one line per pass: seconds, bytes held by the item reads, bytes the process read
// (rchar of /proc/self/io), files with EXIF texts, files with IPTC texts, failed reads.
#include "foundation/Types.h"
#include "metadata/MetaData.h"
#include "items/FolderItem.h"
#include "items/ItemBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long processReadBytes()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

bool hasIptc(const ItemMetadata& read)
{
    for (const QString& text : read.IPTCData) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

// As the item display reads an item: with a snapshot taken when it is shown, its data opened
// once when it may hold IPTC, every header reader served from it.
ItemMetadata readOne(const FolderItem& shown, long long& held)
{
    const FolderItem item = shown.isNil() ? shown : shown.withSnapshot();
    ItemMetadata read;
    const bool plainFile = !item.isNil() && item.Exists() && !item.Directory();
    if (plainFile && MetaData::isIPTCHolder(item)) {
        ItemBytes bytes(item.nativePath());
        MetaData::readItem(item, &bytes, 0, read);
        held += bytes.bytes().size();
    } else {
        MetaData::readItem(item, nullptr, 0, read);
    }
    return read;
}

int passes(const char* listPath, int runs)
{
    QFile list(QString::fromLocal8Bit(listPath));
    if (!list.open(QIODevice::ReadOnly))
        return 1;
    QList<FolderItem> items;
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (!line.isEmpty())
            items.append(FolderItem::fromNativePath(line));
    }
    for (int run = 0; run < runs; ++run) {
        long long held = 0;
        int exif = 0, iptc = 0, failed = 0;
        const long long readBefore = processReadBytes();
        const auto start = std::chrono::steady_clock::now();
        for (const FolderItem& item : items) {
            const ItemMetadata read = readOne(item, held);
            exif += read.special.SDExifversion.isEmpty() ? 0 : 1;
            iptc += hasIptc(read) ? 1 : 0;
            failed += read.iptcResult != 0 || read.specialResult < 0 ? 1 : 0;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const long long readAfter = processReadBytes();
        std::printf("%.6f %lld %lld %d %d %d\n", took.count(), held, readAfter - readBefore, exif, iptc, failed);
    }
    return 0;
}

int show(const char* path)
{
    long long held = 0;
    const QByteArray absolute = QFileInfo(QString::fromLocal8Bit(path)).absoluteFilePath().toLocal8Bit();
    const ItemMetadata read = readOne(FolderItem::fromNativePath(absolute), held);
    const SpecialData& s = read.special;
    std::printf("special %d iptc %d held %lld\n", read.specialResult, read.iptcResult, held);
    const std::pair<const char*, const QString*> rows[] = {
        {"Exifversion", &s.SDExifversion}, {"Make", &s.SDExifmakerstring}, {"DateTimeOriginal", &s.SDdateTimeOriginal},
        {"Exposuretime", &s.SDExposuretime}, {"FNumber", &s.SDFNumber}, {"ExposureBias", &s.SDExposureBias},
        {"Focallength", &s.SDLensfocalLenght}, {"Flash", &s.SDFlash}, {"width", &s.SDwidth}, {"height", &s.SDheight},
    };
    for (const auto& [name, text] : rows)
        std::printf("%s: %s\n", name, text->toUtf8().constData());
    for (int dataset = 0; dataset < int(read.IPTCData.size()); ++dataset) {
        if (!read.IPTCData[dataset].isEmpty())
            std::printf("IPTC 2:%d: %s\n", dataset, read.IPTCData[dataset].toUtf8().constData());
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The kind lists the program reads at start: which items are pictures.
    Types::readFromLibs();
    if (argc == 3 && std::strcmp(argv[1], "show") == 0)
        return show(argv[2]);
    if (argc == 3)
        return passes(argv[1], std::atoi(argv[2]));
    std::fputs("usage: pendrimory_metadatareads LIST RUNS | show FILE\n", stderr);
    return 2;
}
