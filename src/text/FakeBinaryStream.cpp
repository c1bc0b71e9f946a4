#include "text/FakeBinaryStream.h"

#include "foundation/Exc.h"
#include "items/BinaryStream.h"
#include "items/FolderItem.h"

#include <new>

int FakeBinaryStream::CreateStream(const FolderItem& item, qint64 limit)
{
    try {
        if (item.isNil())
            return 0;
        std::unique_ptr<BinaryStream> fork = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read);
        if (!fork || fork->Length() <= 0)
            return 0;
        const qint64 forkLength = fork->Length();
        int result = 0;
        qint64 count = forkLength;
        if (limit >= 0 && limit < forkLength) {
            count = limit;
            result = 1;
        }
        try {
            m = fork->Read(count);
        } catch (const std::bad_alloc&) {
            m = QByteArray();
            length = 0;
            return 1;
        }
        length = m.size();
        position = 0;
        return result;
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
    const qint64 take = std::min(count, length - position);
    const QByteArray bytes = m.mid(position, take);
    position += take;
    return bytes;
}
