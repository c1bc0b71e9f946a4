/*
 * Copies the start of a file's data fork into memory and deals it out piece by piece, so that
 * reading touches no file. CreateStream has to fill the buffer first; read then moves position
 * towards length, and eof compares the two.
 */
#include "text/FakeBinaryStream.h"

#include "foundation/Exc.h"
#include "items/BinaryStream.h"
#include "items/FolderItem.h"

#include <algorithm>
#include <new>

namespace {

// How much more of a document is read at least while its header goes on.
constexpr qint64 kHeaderStep = 64 * 1024;

}

int FakeBinaryStream::CreateStream(const FolderItem& item, qint64 limit, const HeaderLength& header)
{
    try {
        if (item.isNil())
            return 0;
        std::unique_ptr<BinaryStream> fork = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read);
        if (!fork || fork->Length() <= 0)
            return 0;
        const qint64 forkLength = fork->Length();
        const bool limited = limit >= 0 && limit < forkLength;
        try {
            m = fork->Read(limited ? limit : forkLength);
            if (limited && header) {
                // The header is read whole, more of it at each look, however long it is.
                qint64 headerLength = header(m);
                while (headerLength < 0 && m.size() < forkLength) {
                    m += fork->Read(std::min(std::max<qint64>(m.size(), kHeaderStep), forkLength - m.size()));
                    headerLength = header(m);
                }
                // With a limit of 100, a header of 300 and a fork of 1000 bytes, wanted is
                // min(1000, 300 + 100) = 400: what was read beyond that is cut off, and the answer
                // is 1.
                const qint64 wanted = std::min(forkLength, (headerLength < 0 ? m.size() : headerLength) + limit);
                if (wanted > m.size())
                    m += fork->Read(wanted - m.size());
                else
                    m.truncate(wanted);
            }
        } catch (const std::bad_alloc&) {
            m = QByteArray();
            // A length of 0 makes eof true wherever position stands, so read gives nothing after a
            // failed allocation.
            length = 0;
            return 1;
        }
        length = m.size();
        position = 0;
        return length < forkLength ? 1 : 0;
    } catch (...) {
        Exc::MR(std::current_exception(), "FakeBinaryStream.CreateStream");
        return 0;
    }
}

int FakeBinaryStream::resultByLength(const FolderItem& item, qint64 limit)
{
    try {
        return !item.isNil() && limit >= 0 && limit < item.Length() ? 1 : 0;
    } catch (...) {
        Exc::MR(std::current_exception(), "FakeBinaryStream.resultByLength");
        return 0;
    }
}

QByteArray FakeBinaryStream::read(qint64 count)
{
    if (count <= 0 || eof())
        return {};
    // Never past length, so the last piece may be shorter than count.
    const qint64 take = std::min(count, length - position);
    const QByteArray bytes = m.mid(position, take);
    position += take;
    return bytes;
}
