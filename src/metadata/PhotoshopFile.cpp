/*
 * Reads the image-resource section out of a Photoshop file and takes the thumbnail, path name,
 * channel names and resolution from such a section. readResourceSection goes step by step: the
 * head tells where the section's length field lies, that field tells where the section lies, and
 * each step stops at the first error code. Get8BPSPreview builds on it to find the thumbnail.
 * MGetPhotoShopInfofromIRB needs no file: it works on section bytes that its caller already has.
 */
#include "metadata/PhotoshopFile.h"

#include "formats/ByteReader.h"
#include "formats/MacRoman.h"
#include "formats/ParseBlock.h"
#include "formats/ResultCodes.h"
#include "formats/TembryPhotoshopClass.h"
#include "foundation/Exc.h"
#include "items/ItemBytes.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace {

// Most alpha-channel names taken: the count stops after passing 50.
constexpr int kMostAlphaNames = 50;

// length bytes at offset at of the file, from what is held or read on.
int readRegion(ItemBytes& bytes, qint64 at, qint64 length, QByteArray& out)
{
    // The length is compared with what remains after at, not added to at, so a huge length cannot
    // overflow the sum. Testing at first keeps that remainder from being negative.
    if (at >= 0 && length >= 0 && at <= bytes.bytes().size() && length <= bytes.bytes().size() - at) {
        out = bytes.bytes().sliced(at, length);
        return 0;
    }
    // The region is not wholly in memory, so it is read from the device in full, including any
    // part already held.
    const std::unique_ptr<QIODevice> device = bytes.device();
    if (!device->seek(at))
        return ResultCodes::kIOError;
    out = device->read(length);
    // The file has become shorter than it was when opened.
    return out.size() == length ? 0 : ResultCodes::kDamagedFork;
}

}

namespace PhotoshopFile {

int readResourceSection(ItemBytes& bytes, QByteArray& section)
{
    try {
        if (bytes.error() != 0)
            return bytes.error();
        QByteArray head;
        // A file shorter than kHeadBytes is asked for its real size; asking for more would come
        // back short and be reported as damaged.
        if (const int err = readRegion(bytes, 0, std::min<qint64>(bytes.size(), TembryPhotoshopClass::kHeadBytes), head); err != 0)
            return err;
        std::int64_t lengthAt = 0;
        if (const int err = TembryPhotoshopClass::sectionLengthAt(head, bytes.size(), lengthAt); err != 0)
            return err;
        QByteArray lengthField;
        // The length field may lie beyond the head, behind the colour-mode data, so it is fetched
        // as a region of its own.
        if (const int err = readRegion(bytes, lengthAt, 4, lengthField); err != 0)
            return err;
        std::int64_t start = 0;
        std::int64_t length = 0;
        if (const int err = TembryPhotoshopClass::sectionPlace(lengthField, lengthAt, bytes.size(), start, length); err != 0)
            return err;
        // Checked before the read, so an oversized length allocates nothing. A section of exactly
        // kLargestSection still passes.
        if (length > kLargestSection)
            return ResultCodes::kOutOfMemory;
        // Read into a local first, so the caller's section stays untouched when the read fails.
        QByteArray read;
        if (const int err = readRegion(bytes, start, length, read); err != 0)
            return err;
        section = read;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PhotoshopFile.readResourceSection"));
        return ResultCodes::kIOError;
    }
}

int Get8BPSPreview(const FolderItem& item, QByteArray& jpeg)
{
    try {
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        ItemBytes bytes(item.nativePath(), TembryPhotoshopClass::kHeadBytes);
        QByteArray section;
        if (const int err = readResourceSection(bytes, section); err != 0)
            return err;
        ByteReader in(section);
        // The result serves two purposes: negative is an error code, 0 means there is no such
        // resource, and a positive value is the size of the data that in then stands at.
        const std::int64_t size = TembryPhotoshopClass::s_Get8BIMResBlock(TembryPhotoshopClass::kThumbnailResource, in,
                                                                           section.size());
        if (size < 0)
            return int(size);
        if (size == 0)
            return TembryPhotoshopClass::kNoThumbnail;
        return TembryPhotoshopClass::thumbnailJpeg(in.view(qsizetype(size)), jpeg);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPhotoshopClass.Get8BPSPreview"));
        return ResultCodes::kIOError;
    }
}

}

namespace MetaData {

int MGetPhotoShopInfofromIRB(QByteArrayView section, SpecialData& special)
{
    try {
        TembryDictionary tags;
        // The walk runs before any field is set, so its error leaves special unchanged.
        if (const int err = TembryPhotoshopClass::GetTagsFromIRB(section, tags); err != 0)
            return err;

        const QByteArray clippingPath = tags.GetValueAsString(TembryPhotoshopClass::kClippingPathResource);
        if (!clippingPath.isEmpty()) {
            ParseBlock block(clippingPath);
            special.SDClippingpath = MacRoman::decode(block.c_PString());
        }

        const QByteArray alphaNames = tags.GetValueAsString(TembryPhotoshopClass::kAlphaNamesResource);
        if (!alphaNames.isEmpty()) {
            ParseBlock block(alphaNames);
            QStringList names;
            // The limit is tested before each name: with 50 names held one more is still taken, so
            // the list ends at 51 at most. Empty names are passed over and do not count.
            while (!block.eof && block.pos < block.size() && names.size() <= kMostAlphaNames) {
                const QByteArray name = block.c_PString();
                if (!name.isEmpty())
                    names.append(MacRoman::decode(name));
            }
            // Two channels give "2 (Sky, Mask)"; a block holding just empty names gives "0 ()".
            // The names are inserted last, so a "%1" inside a name is not taken for a placeholder.
            special.SDalpha = QStringLiteral("%1 (%2)").arg(names.size()).arg(names.join(QStringLiteral(", ")));
        }

        const QByteArray resolution = tags.GetValueAsString(TembryPhotoshopClass::kResolutionResource);
        if (!resolution.isEmpty()) {
            ParseBlock block(resolution);
            // One number fills both directions; the vertical resolution is not read separately.
            const QString dpi = QString::number(block.SuShort(0));
            special.SDXresolution = dpi;
            special.SDYresolution = dpi;
            // The unit sits in the byte at index 5, so at least 6 bytes are needed. With a shorter
            // block or another unit code the numbers above are set but the unit stays as it was.
            if (resolution.size() > 5) {
                const int unit = std::uint8_t(resolution[5]);
                if (unit == 1)
                    special.SDResolutionunit = QStringLiteral("dpi");
                else if (unit == 2)
                    special.SDResolutionunit = QStringLiteral("dpcm");
            }
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MGetPhotoShopInfofromIRB"));
        return ResultCodes::kIOError;
    }
}

}
