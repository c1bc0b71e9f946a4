#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class FolderItem;

// The first bytes of a data fork, read once into memory, handed to the RTF reader piece by
// piece. It belongs to one thread at a time.
class FakeBinaryStream {
public:
    // How many of the first bytes of a document are its header, which the limit does not count:
    // -1 when the bytes end before the header does.
    using HeaderLength = std::function<qint64(QByteArrayView bytes)>;

    // Holds item's data fork up to limit bytes past its header (-1 and every limit below it: all
    // of it; without header, the limit counts from the first byte). 1 when the fork was cut at
    // the limit or no memory was had for it, 0 otherwise (also for a missing item or a fork that
    // does not open: the stream stays empty).
    int CreateStream(const FolderItem& item, qint64 limit, const HeaderLength& header = {});
    // What CreateStream will answer as far as the fork's length tells, without reading it:
    // whether no memory is had for the bytes is known only by reading.
    static int resultByLength(const FolderItem& item, qint64 limit);
    // The next count bytes, or what remains when fewer do.
    QByteArray read(qint64 count);
    bool eof() const { return position >= length; }
    // Lets the bytes go; position and length stay.
    void close() { m = QByteArray(); }

    qint64 position = 0;
    QByteArray m;
    qint64 length = 0;
};
