#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <memory>

// The bytes the hex view shows: one fork of a file read where it is looked at, or bytes held in
// memory. Never a copy of the file and never a mapping, so a file that shrinks while shown gives
// short reads and nothing worse. Offsets are 64-bit throughout.
class HexBytes {
public:
    static constexpr qint64 kPageSize = 64 * 1024;
    static constexpr int kPages = 8;

    // The stretch of length bytes from start in the open file fd, which the object then owns.
    HexBytes(int fd, qint64 start, qint64 length);
    explicit HexBytes(QByteArray bytes);
    ~HexBytes();
    HexBytes(const HexBytes&) = delete;
    HexBytes& operator=(const HexBytes&) = delete;

    // The logical length: what was loaded, whatever the file has become since.
    qint64 size() const { return m_length; }

    // Up to length bytes from offset, cut at size(); fewer where the file has shrunk, -1 when
    // the read fails. Through the page cache: the window's thread only.
    qint64 read(qint64 offset, char* out, qint64 length);
    QByteArray read(qint64 offset, qint64 length);
    // The same past the cache, for any thread.
    qint64 readDirect(qint64 offset, char* out, qint64 length) const;
    // Forgets the cached pages when the file changed (size or modification time) since they
    // were read.
    void revalidate();

private:
    struct Page {
        qint64 index = -1;
        qint64 filled = 0;
        quint64 used = 0;
        QByteArray bytes;
    };
    const Page* page(qint64 index);
    qint64 fileStamp() const;

    int m_fd = -1;
    qint64 m_start = 0;
    qint64 m_length = 0;
    QByteArray m_memory;
    std::array<Page, kPages> m_pages;
    quint64 m_clock = 0;
    qint64 m_stamp = 0;
};

// Opening a fork for the view. The results are the load's: 1 the fork is longer than limit and
// only its first limit bytes are shown, 0 the whole fork (none for an empty one), and the
// failures kFileNotFound, kIsFolder, kCannotOpen (also for a read that fails).
namespace HexFork {

inline constexpr int kIsFolder = -100000102;
inline constexpr int kCannotOpen = -100000103;

enum class Fork { Data, Resource };

// limit: bytes at most; -1, 0 and below -1 mean the whole fork.
int open(const QByteArray& path, Fork fork, qint64 limit, std::shared_ptr<HexBytes>& out);

}
