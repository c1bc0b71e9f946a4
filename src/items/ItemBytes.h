#pragma once

#include <QByteArray>
#include <QIODevice>

#include <atomic>
#include <memory>

#include <time.h>

// The data of one plain file, read once: its leading bytes in one bounded read, more on
// demand from the same open file, and a device the picture readers decode from, served from
// what was read before the disk is asked again. Every read is of the file as it was when
// opened: once it changed in place (written, truncated), reads fail with kFileBusy rather than
// mix its old bytes with new ones; a file replaced by a rename is still read as it was. Made
// and used on one thread.
class ItemBytes {
public:
    // While a Share lives, every ItemBytes its thread makes of the same path reads through one
    // open file and what was read of it: the readers of one display open the data once. The
    // first of them opens it; it stays open until the Share ends.
    class Share {
    public:
        explicit Share(const QByteArray& path);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        struct Scope;

    private:
        Scope* m_outer;
    };

    // What every header reader finds in one read: a kind's magic, a JPEG's APP segments with a
    // usual EXIF block, a TIFF's first directory, a Photoshop file's image resources.
    static constexpr qint64 kHeadBytes = 64 * 1024;
    // Read bytes are kept up to this many by default; past it the device reads without
    // keeping, so a huge file costs no more memory than a picture's decode does.
    static constexpr qint64 kKeptBytes = 256 * 1024 * 1024;

    // Opens path (a link is followed) without waiting on it and reads up to head bytes. A
    // FIFO, device, socket or folder is not read: kNotAFile.
    explicit ItemBytes(const QByteArray& path, qint64 head = kHeadBytes);
    ~ItemBytes();
    ItemBytes(const ItemBytes&) = delete;
    ItemBytes& operator=(const ItemBytes&) = delete;

    // 0, or the result code of the open or of the first read.
    int error() const { return m_error; }
    // The file's length when it was opened.
    qint64 size() const { return m_file->size; }
    // The bytes read so far, from the file's start.
    const QByteArray& bytes() const { return m_file->bytes; }
    // Every byte the file had at open is held (or it ended sooner).
    bool complete() const { return m_file->atEnd || m_file->bytes.size() >= m_file->size; }

    // Reads on until at least length bytes are held or the file ends (at the length it had when
    // opened); 0 or the failure's code.
    int ensure(qint64 length);

    // length bytes at offset: from what is held when they lie there, else read from the file
    // (and not kept). 0, kIOError when the file ends before them, kFileBusy when it changed
    // since it was opened, or the read's code.
    int region(qint64 offset, qint64 length, QByteArray& out);

    // The whole file as a random-access device for a reader; valid while this lives. What it
    // reads within the first keep bytes is kept for later readers; the rest it reads once into
    // a copy of its own when first asked (one too long for a copy is read where it lies), so
    // the bytes a decode reads never change under it. Once cancelled reads as true, or the work of the reading thread
    // is cancelled (Cancellation), every read fails, so a decode under way stops at its next
    // read.
    std::unique_ptr<QIODevice> device(const std::atomic<bool>* cancelled = nullptr, qint64 keep = kKeptBytes);

private:
    friend class ItemBytesDevice;
    // The open file and what was read of it, shared by the ItemBytes of one Share.
    struct File {
        ~File();
        int fd = -1;
        int error = 0;
        qint64 size = 0;
        bool atEnd = false;
        // Written or truncated since the open: nothing more is read.
        bool changed = false;
        // What tells a change: the modification time to the nanosecond and the length at open.
        struct timespec mtime {};
        bool unchanged();
        QByteArray bytes;
    };
    static std::shared_ptr<File> open(const QByteArray& path);
    // Up to length bytes at offset, or -1 with code set (kFileBusy once the file changed).
    qint64 readAt(char* data, qint64 length, qint64 offset, int& code);

    std::shared_ptr<File> m_file;
    int m_error = 0;
};
