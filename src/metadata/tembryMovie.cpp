#include "metadata/tembryMovie.h"

#include "formats/QuickTimeUserData.h"
#include "foundation/Exc.h"
#include "metadata/TembryMovieManager.h"
#include "platform/BinaryStream.h"

namespace {

// Atoms at the top of a file; a movie has a handful, so more is no movie.
constexpr int kMostTopAtoms = 100000;
// A 'moov' atom larger than this is not read for its user data.
constexpr qint64 kLargestMovieAtom = qint64(64) << 20;

// The user data of the file's first 'moov' atom. The whole top level is walked (without
// reading the media), so a file damaged or cut short anywhere gives none.
bool readUserData(const FolderItem& item, QuickTimeUserData& out)
{
    const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read);
    if (!stream)
        return false;
    const qint64 length = stream->Length();
    bool sawMovie = false;
    qint64 position = 0;
    for (int atoms = 0; position < length; ++atoms) {
        if (atoms == kMostTopAtoms)
            return false;
        stream->setPosition(position);
        const QByteArray head = stream->Read(QuickTimeUserData::kLongestHeader);
        QuickTimeUserData::AtomHeader header;
        if (stream->LastError() != 0 || QuickTimeUserData::readAtomHeader(head, length - position, header) != 0)
            return false;
        if (header.type == QuickTimeUserData::kMovie && !sawMovie) {
            if (header.size > kLargestMovieAtom)
                return false;
            stream->setPosition(position + header.headerSize);
            const QByteArray contents = stream->Read(header.size - header.headerSize);
            QuickTimeUserData movie;
            if (contents.size() != header.size - header.headerSize
                || QuickTimeUserData::decodeMovie(contents, movie) != 0)
                return false;
            out = movie;
            sawMovie = true;
        }
        position += header.size;
    }
    return sawMovie;
}

}

tembryMovie::tembryMovie(const FolderItem& item)
{
    try {
        QuickTimeUserData data;
        if (readUserData(item, data))
            m_userData = std::make_unique<TembryUserData>(data);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("tembryMovie"));
    }
}

std::unique_ptr<tembryMovie> TembryMovieManager::NewTembryMovie(const FolderItem& item)
{
    if (item.isNil())
        return nullptr;
    return std::make_unique<tembryMovie>(item);
}
