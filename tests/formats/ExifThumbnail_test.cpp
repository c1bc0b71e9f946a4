/*
 * Tests the two steps that lead to a preview picture: findExifBlock locates the TIFF structure
 * inside a JPEG, and s_getExifThumbnail takes the preview out of such a structure by way of its
 * second directory. The structures come from TiffBuilder with the preview bytes appended, so
 * offsets count from the TIFF header. The tables cover both byte orders and tag types, missing
 * tags, cut input and lengths that run past the end.
 */
#include "formats/ExifThumbnail.h"

#include "formats/ExifReader.h"
#include "formats/ResultCodes.h"

#include "formats/support/TiffBuilder.h"

#include <gtest/gtest.h>

namespace {

using Entry = TiffBuilder::Entry;

// The length covers the two-byte JPEG start mark, the seven letters and the two-byte end mark.
const QByteArray kPreview = QByteArray("\xFF\xD8preview\xFF\xD9", 11);

// A TIFF structure whose second directory holds the given entries, the preview bytes after
// everything at the offset told back.
QByteArray withSecondDirectory(bool little, std::uint32_t firstAt, QList<Entry> second, std::uint32_t& previewAt)
{
    TiffBuilder b(little, firstAt);
    // The 1 after the entries links directory 0 to the directory added next; without that link
    // there would be no second directory.
    b.directory({b.shorts(274, {1})}, 1).directory(second);
    // Must be taken before the preview is appended, since the size of the structure is the offset
    // at which the preview begins.
    previewAt = std::uint32_t(b.bytes().size());
    return b.bytes() + kPreview;
}

TEST(ExifThumbnail, PreviewLiesFromTheTiffHeaderByEitherTagType)
{
    const struct {
        const char* name;
        bool little;
        std::uint32_t firstAt;
        bool asShort;
    } rows[] = {
        {"II LONG", true, 8, false}, {"MM LONG", false, 8, false}, {"II SHORT", true, 8, true},
        {"MM SHORT", false, 8, true}, {"directory 0 at 16", false, 16, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Only encodes the entry values in the row's byte order; the structure itself is laid out
        // by another builder in withSecondDirectory.
        TiffBuilder b(row.little);
        std::uint32_t at = 0;
        // The offset is known once the directory is laid out: lay out once, then again.
        const auto entries = [&](std::uint32_t offset) {
            return row.asShort ? QList<Entry>{b.shorts(513, {offset}), b.shorts(514, {std::uint32_t(kPreview.size())})}
                               : QList<Entry>{b.longs(513, {offset}), b.longs(514, {std::uint32_t(kPreview.size())})};
        };
        // The bytes of this first pass are dropped and just the offset is kept. Offset 0 takes as
        // much room in its entry as the real one, so the second pass puts the preview in the same
        // place.
        withSecondDirectory(row.little, row.firstAt, entries(0), at);
        // Bytes in front of the header: the offset must count from the header, not from them.
        const QByteArray tiff = withSecondDirectory(row.little, row.firstAt, entries(at), at);
        QByteArray thumb;
        EXPECT_EQ(ExifThumbnail::s_getExifThumbnail(tiff, true, thumb), 0);
        EXPECT_EQ(thumb, kPreview);
    }
}

TEST(ExifThumbnail, MissingOrDamagedPreviewGivesNothing)
{
    TiffBuilder b(true);
    std::uint32_t at = 0;
    const QByteArray onlyOffset = withSecondDirectory(true, 8, {b.longs(513, {30})}, at);
    const QByteArray floatTags = withSecondDirectory(true, 8, {b.raw(513, 11, 1, b.u32(30)), b.longs(514, {4})}, at);
    TiffBuilder single(true);
    single.directory({b.shorts(274, {1})});
    TiffBuilder loop(true);
    // The link to the next directory names directory 0 again, which must count as having no second
    // directory.
    loop.directory({b.shorts(274, {1})}, 0);
    QByteArray notTiff = single.bytes();
    // In little-endian order the low byte of 42 is byte 2, so this makes the number 43.
    notTiff[2] = 43;
    const struct {
        const char* name;
        QByteArray tiff;
        int code;
    } rows[] = {
        {"513 without 514", onlyOffset, 0},
        {"tags of type FLOAT", floatTags, 0},
        {"no second directory", single.bytes(), ExifThumbnail::kNoSecondDirectory},
        {"second directory is the first", loop.bytes(), ExifThumbnail::kNoSecondDirectory},
        {"number 43", notTiff, ExifReader::kNotTiff},
        {"header cut", single.bytes().left(7), ResultCodes::kDamagedFork},
        {"directory 0 cut", single.bytes().left(12), ResultCodes::kDamagedFork},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The output must stay untouched in each of these rows, including those where a missing or
        // unusable tag still returns 0.
        QByteArray thumb = "kept";
        EXPECT_EQ(ExifThumbnail::s_getExifThumbnail(row.tiff, true, thumb), row.code);
        EXPECT_EQ(thumb, "kept");
    }

    // A length past the block is cut at its end; an offset past it gives nothing.
    const auto preview = [&](std::uint32_t offset, std::uint32_t length) {
        std::uint32_t unused = 0;
        QByteArray thumb;
        ExifThumbnail::s_getExifThumbnail(
            withSecondDirectory(true, 8, {b.longs(513, {offset}), b.longs(514, {length})}, unused), true, thumb);
        return thumb;
    };
    // Measures the offset again with two LONG entries, the same layout that the preview helper
    // builds; the earlier value came from other entries.
    withSecondDirectory(true, 8, {b.longs(513, {0}), b.longs(514, {0})}, at);
    EXPECT_EQ(preview(at, 0xFFFFFFFF), kPreview);
    // 0xFFFFFFF0 + 16 is exactly 2^32, which wraps to 0 in 32 bits, so an end computed that way
    // would pass for one inside the block.
    EXPECT_EQ(preview(0xFFFFFFF0, 16), QByteArray());
}

TEST(ExifThumbnail, FindsOnlyTheFirstApp1AndOnlyWhenItIsExif)
{
    const QByteArray tiff = "MM\0\x2a\0\0\0\x08"_qba;
    const auto segment = [](char marker, const QByteArray& data) {
        // A JPEG segment length counts its own two bytes but not the marker, high byte first. The
        // 14 bytes of JFIF data give a length of 16 and a segment of 18 bytes.
        const int length = int(data.size()) + 2;
        return QByteArray("\xFF") + marker + char(length >> 8) + char(length & 0xFF) + data;
    };
    const QByteArray soi("\xFF\xD8", 2);
    const QByteArray sos("\xFF\xDA", 2);
    const QByteArray exif = segment('\xE1', QByteArray("Exif\0\0", 6) + tiff);
    const QByteArray xmp = segment('\xE1', "http://ns.adobe.com/xap/1.0/");
    const QByteArray app0 = segment('\xE0', QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const struct {
        const char* name;
        QByteArray jpeg;
        int code;
        bool found;
        // How many bytes from the start of the JPEG the search needs to go on. After APP0 that is
        // 2 + 18 + 4 = 24, enough for the next marker and its length; for the cut EXIF segment it
        // is 38, the end of that segment.
        qint64 needed;
    } rows[] = {
        {"after APP0", soi + app0 + exif + sos, 0, true, 0},
        {"XMP first, EXIF second", soi + xmp + exif + sos, 0, false, 0},
        {"none before the scan", soi + app0 + sos + exif, 0, false, 0},
        {"damaged marker", soi + "xx" + exif, 0, false, 0},
        {"segment past the bytes", soi + app0 + exif.left(10), 0, false, 2 + app0.size() + 2 + exif.size() - 2},
        {"cut after APP0", soi + app0, 0, false, 2 + app0.size() + 4},
        {"PNG", QByteArray("\x89PNG\r\n\x1a\n", 8), ExifThumbnail::kNotJpeg, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qsizetype at = -1;
        qsizetype length = -1;
        // Starts out true, against what most rows expect, so the search must clear it even when
        // the bytes are no JPEG.
        bool found = true;
        qint64 needed = -1;
        EXPECT_EQ(ExifThumbnail::findExifBlock(row.jpeg, at, length, found, needed), row.code);
        EXPECT_EQ(found, row.found);
        EXPECT_EQ(needed, row.needed);
        // The range must leave out the six bytes of the Exif mark: after APP0 it begins at 2 + 18
        // + 4 + 6 = 30 and is 8 bytes long.
        if (row.found)
            EXPECT_EQ(QByteArrayView(row.jpeg).sliced(at, length), tiff);
    }
}

}
