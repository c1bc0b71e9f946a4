/*
 * Feeds small TIFF structures to ExifReader::MgetEXIF and compares the texts it leaves in
 * ExifFacts. TiffBuilder lays out numbered directories in either byte order, and walk runs the
 * reader and checks its code. The tables pair a list of tags with one member of ExifFacts and the
 * text expected there, and they run in both byte orders. Later tests cover sub-directories, the
 * limit on entries, damaged input and the Photoshop block handed back beside the facts.
 */
#include "formats/ExifReader.h"

#include "formats/ResultCodes.h"

#include "formats/support/TiffBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Entry = TiffBuilder::Entry;

// A camera file's layout: directory 0 pointing to an EXIF sub-directory.
QByteArray cameraTiff(bool little, const std::function<QList<Entry>(const TiffBuilder&)>& exif,
                      const std::function<QList<Entry>(const TiffBuilder&)>& first = {})
{
    // The callbacks receive the builder because entry values must be encoded in its byte order.
    // Directories are numbered in the order they are added, so the pointer's index 1 means the
    // EXIF directory added second.
    TiffBuilder b(little);
    // An empty std::function throws when called, so the default for first has to be tested before
    // use.
    QList<Entry> zero = first ? first(b) : QList<Entry>{};
    zero.append(TiffBuilder::pointer(34665, 1));
    b.directory(zero).directory(exif(b));
    return b.bytes();
}

ExifFacts walk(const QByteArray& tiff, int expected = 0, bool followNext = true)
{
    // The facts start out unset on each call, so nothing from an earlier row can satisfy a later
    // one. A wrong code is reported without stopping the caller, which still gets the facts to
    // compare.
    ExifFacts facts;
    QByteArray irb;
    EXPECT_EQ(ExifReader::MgetEXIF(tiff, followNext, facts, irb), expected);
    return facts;
}

QString text(const ExifFacts::Fact& fact)
{
    // Keeps a fact that was not set apart from one set to an empty text: a subject distance of 0/0
    // expects "", while an unknown photometric value expects "<unset>".
    return fact.value_or(QStringLiteral("<unset>"));
}

TEST(ExifReader, CameraTextsAreTheSameInBothByteOrders)
{
    struct Row {
        const char* name;
        std::function<QList<Entry>(const TiffBuilder&)> exif;
        // A pointer to member lets one loop check a different fact in each row.
        ExifFacts::Fact ExifFacts::*field;
        QString expected;
    };
    // Shutter speed and aperture are stored as powers of two: speed 7 is 1/2^7 = 1/128 second,
    // speed -1 is 2 seconds, and aperture 5 is the square root of 2^5, about 5.66, shown as 5.7.
    // Flash 89 is 64 + 24 + 1: red-eye reduction, auto mode, fired. The formats differ by tag: a
    // bias of -2/3 drops the zero before the point, while a brightness of 1/3 keeps it. Zero
    // denominators have fixed texts too.
    const Row rows[] = {
        {"exposure 1/125", [](const TiffBuilder& b) { return QList<Entry>{b.rational(33434, 1, 125)}; },
         &ExifFacts::SDExposuretime, "1/125 sec"},
        {"exposure 1/1", [](const TiffBuilder& b) { return QList<Entry>{b.rational(33434, 1, 1)}; },
         &ExifFacts::SDExposuretime, "1/1 sec"},
        {"exposure 2/1 stays", [](const TiffBuilder& b) { return QList<Entry>{b.rational(33434, 2, 1)}; },
         &ExifFacts::SDExposuretime, "2"},
        {"shutter speed 7", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37377, 7, 1, true)}; },
         &ExifFacts::SDExposuretime, "1/128"},
        {"shutter speed -1", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37377, -1, 1, true)}; },
         &ExifFacts::SDExposuretime, "2"},
        {"aperture 5 without f-number", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37378, 5, 1)}; },
         &ExifFacts::SDFNumber, "5.7"},
        {"f-number wins over aperture",
         [](const TiffBuilder& b) { return QList<Entry>{b.rational(33437, 56, 10), b.rational(37378, 5, 1)}; },
         &ExifFacts::SDFNumber, "5.6"},
        {"bias -2/3", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37380, -2, 3, true)}; },
         &ExifFacts::SDExposureBias, "-.67"},
        {"bias 3/2", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37380, 3, 2, true)}; },
         &ExifFacts::SDExposureBias, "1.50"},
        {"focal length 78/10", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37386, 78, 10)}; },
         &ExifFacts::SDLensfocalLenght, "7.80 mm"},
        {"brightness 1/3", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37379, 1, 3, true)}; },
         &ExifFacts::SDBrightness, "0.33"},
        {"subject distance 0/0 empties", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37382, 0, 0)}; },
         &ExifFacts::SDSubjectDistance, ""},
        {"exposure 1/0 has no quotient", [](const TiffBuilder& b) { return QList<Entry>{b.rational(33434, 1, 0)}; },
         &ExifFacts::SDExposuretime, "1/INF sec"},
        {"brightness 0/0", [](const TiffBuilder& b) { return QList<Entry>{b.rational(37379, 0, 0, true)}; },
         &ExifFacts::SDBrightness, "0.00"},
        {"flash 89", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(37385, {89})}; },
         &ExifFacts::SDFlash, "Fired, auto mode, red-eye reduction"},
        {"sharpness 2", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(41994, {2})}; },
         &ExifFacts::SDsharpness, "Hard"},
        {"versions without artist",
         [](const TiffBuilder& b) { return QList<Entry>{b.raw(36864, 7, 4, "0220"), b.raw(40960, 7, 4, "0100")}; },
         &ExifFacts::SDExifversion, "Exif: 2.2 (Flash Pix: 1.0)"},
        {"exif version alone", [](const TiffBuilder& b) { return QList<Entry>{b.raw(36864, 7, 4, "0220")}; },
         &ExifFacts::SDExifversion, "Exif: 2.2 (Flash Pix: 0.0)"},
        {"iso speeds joined", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(34855, {100, 200})}; },
         &ExifFacts::SDISOspeedrating, "100200"},
        {"pixel width as a LONG", [](const TiffBuilder& b) { return QList<Entry>{b.longs(40962, {40000})}; },
         &ExifFacts::SDImagewidth, "40000"},
    };
    for (const Row& row : rows) {
        // The expected text is the same for both orders, so a value read without swapping its
        // bytes fails in one of the two runs.
        for (const bool little : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (little ? " II" : " MM"));
            const ExifFacts facts = walk(cameraTiff(little, row.exif));
            EXPECT_EQ(text(facts.*row.field), row.expected);
        }
    }
}

TEST(ExifReader, ImageFactsOfDirectoryZero)
{
    struct Row {
        const char* name;
        std::function<QList<Entry>(const TiffBuilder&)> tags;
        ExifFacts::Fact ExifFacts::*field;
        QString expected;
    };
    // Three or four equal bit depths collapse to one number, but two are joined, so 8,8 gives 88.
    // Texts keep a blank where their closing NUL stood, which is why Hello ends in a space and the
    // maker string shows two blanks before each slash. Values of up to four bytes sit in the entry
    // itself and longer ones at an offset, and there are rows for both. A missing unit tag means
    // dpi, while an unknown unit leaves the fact unset.
    const Row rows[] = {
        {"bits 8,8,8", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(258, {8, 8, 8})}; }, &ExifFacts::SDbitdepth, "8"},
        {"bits 16 x4", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(258, {16, 16, 16, 16})}; }, &ExifFacts::SDbitdepth, "16"},
        {"bits 8,8 stay joined", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(258, {8, 8})}; }, &ExifFacts::SDbitdepth, "88"},
        {"compression 7", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(259, {7})}; }, &ExifFacts::SDCompression, "JPEG"},
        {"compression 9", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(259, {9})}; }, &ExifFacts::SDCompression, "unknown: 9"},
        {"no compression tag", [](const TiffBuilder&) { return QList<Entry>{}; }, &ExifFacts::SDCompression, "<unset>"},
        {"unit absent", [](const TiffBuilder&) { return QList<Entry>{}; }, &ExifFacts::SDResolutionunit, "dpi"},
        {"unit 3", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(296, {3})}; }, &ExifFacts::SDResolutionunit, "dpcm"},
        {"unit 4 leaves it", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(296, {4})}; }, &ExifFacts::SDResolutionunit, "<unset>"},
        {"photometric 2", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(262, {2})}; }, &ExifFacts::SDPhotometricInterpretation, "RGB"},
        {"photometric 7 leaves it", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(262, {7})}; }, &ExifFacts::SDPhotometricInterpretation, "<unset>"},
        {"orientation 6", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(274, {6})}; }, &ExifFacts::SDorientation, "+90\u00b0 rotated"},
        {"ascii of five letters", [](const TiffBuilder& b) { return QList<Entry>{b.ascii(270, "Hello")}; }, &ExifFacts::SDTitle, "Hello "},
        {"ascii in the entry", [](const TiffBuilder& b) { return QList<Entry>{b.ascii(270, "ab")}; }, &ExifFacts::SDTitle, "ab "},
        {"byte count 3 in the entry", [](const TiffBuilder& b) { return QList<Entry>{b.raw(316, 1, 3, QByteArray("\1\2\3", 3))}; }, &ExifFacts::SDHostComputer, "123"},
        {"byte count 8 at an offset", [](const TiffBuilder& b) { return QList<Entry>{b.raw(316, 1, 8, "ABCDEFGH")}; }, &ExifFacts::SDHostComputer, "ABCDEFGH"},
        {"short count 3 at an offset", [](const TiffBuilder& b) { return QList<Entry>{b.shorts(297, {1, 2, 3})}; }, &ExifFacts::SDPageNumber, "123"},
        {"float type gives nothing", [](const TiffBuilder& b) { return QList<Entry>{b.raw(282, 11, 1, "abcd")}; }, &ExifFacts::SDXresolution, ""},
        {"long 2^32-1 unsigned", [](const TiffBuilder& b) { return QList<Entry>{b.longs(256, {0xFFFFFFFF})}; }, &ExifFacts::SDwidth, "4294967295"},
        {"maker string with NULs", [](const TiffBuilder& b) { return QList<Entry>{b.ascii(272, "Cam"), b.ascii(271, "Mk"), b.ascii(305, "Sw")}; }, &ExifFacts::SDCreator, "Cam  / Mk  / Sw "},
        {"maker string without tags", [](const TiffBuilder&) { return QList<Entry>{}; }, &ExifFacts::SDExifmakerstring, " /  / "},
    };
    for (const Row& row : rows) {
        for (const bool little : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (little ? " II" : " MM"));
            TiffBuilder b(little);
            // These tags go straight into directory 0, with no EXIF directory behind them, unlike
            // the rows built by cameraTiff.
            b.directory(row.tags(b));
            EXPECT_EQ(text(walk(b.bytes()).*row.field), row.expected);
        }
    }
}

TEST(ExifReader, RawSubDirectoryReplacesThePreviewsFacts)
{
    for (const bool little : {false, true}) {
        SCOPED_TRACE(little ? "II" : "MM");
        TiffBuilder b(little);
        // Directory 0 describes a small preview of 160 x 120, and tag 330 leads to the raw image.
        // Every value differs between the two, so a fact left over from the preview shows up, as
        // does a bit depth appended to the old one.
        b.directory({b.longs(256, {160}), b.longs(257, {120}), b.shorts(258, {8, 8, 8}), b.shorts(259, {6}),
                     TiffBuilder::pointer(330, 1)})
            .directory({b.longs(256, {3008}), b.longs(257, {2000}), b.shorts(258, {12}), b.shorts(259, {1})});
        const ExifFacts facts = walk(b.bytes());
        EXPECT_EQ(text(facts.SDwidth), "3008");
        EXPECT_EQ(text(facts.SDheight), "2000");
        EXPECT_EQ(text(facts.SDbitdepth), "12");
        EXPECT_EQ(text(facts.SDCompression), "uncompressed");
    }
}

TEST(ExifReader, FollowNextFalseReadsNoCameraFactsAndDirectoryZeroMayLieFurther)
{
    // Directory 0 starts at 16, not directly behind the 8-byte header, so the reader has to take
    // its place from the header.
    TiffBuilder b(true, 16);
    b.directory({b.ascii(271, "Mk"), TiffBuilder::pointer(34665, 1)}).directory({b.shorts(37385, {1})});
    // With followNext false, directory 0 is still read and gives the make, but the EXIF directory
    // is left alone. The last check walks the same bytes with following on, which proves that the
    // flash entry was there to find.
    const ExifFacts without = walk(b.bytes(), 0, false);
    EXPECT_EQ(text(without.SDMake), "Mk ");
    EXPECT_FALSE(without.SDFlash.has_value());
    EXPECT_EQ(text(walk(b.bytes()).SDFlash), "Fired");
}

TEST(ExifReader, DirectoryLimitsAndHeader)
{
    // Makes n filler entries with tags from 60000 upward, so a test can reach an exact entry count
    // without setting a fact it looks at.
    const auto entries = [](const TiffBuilder& b, int n) {
        QList<Entry> out;
        for (int i = 0; i < n; ++i)
            out.append(b.shorts(std::uint16_t(60000 + i), {1}));
        return out;
    };
    {
        TiffBuilder b(false);
        // 100 fillers and the make are 101 entries, one too many. The directory is refused as a
        // whole, so the make stays unset.
        b.directory(entries(b, 100) << b.ascii(271, "Mk"));
        EXPECT_EQ(walk(b.bytes(), ExifReader::kDirectoryTooLong).SDMake, std::nullopt) << "101 entries";
    }
    {
        TiffBuilder b(false);
        // 99 fillers and the make are exactly 100 entries, the largest count accepted. The make
        // comes last, so its text shows that the final entry is read as well.
        b.directory(entries(b, 99) << b.ascii(271, "Mk"));
        EXPECT_EQ(text(walk(b.bytes()).SDMake), "Mk ") << "100 entries";
    }
    // The next two blocks share these facts. The checks on unset members in the second one
    // therefore also need the refused directory of the first to have left nothing behind.
    ExifFacts facts;
    QByteArray irb;
    {
        TiffBuilder b(false);
        b.directory(entries(b, 101));
        EXPECT_EQ(ExifReader::MgetEXIF(b.bytes(), true, facts, irb), ExifReader::kDirectoryTooLong);
    }
    {
        TiffBuilder b(true);
        b.directory({b.ascii(271, "Mk"), TiffBuilder::pointer(34665, 1)}).directory(entries(b, 101));
        // An EXIF directory that is too long has its own code and does not undo directory 0: the
        // make is kept. The maker string, which a complete walk sets even without tags, is still
        // missing.
        EXPECT_EQ(ExifReader::MgetEXIF(b.bytes(), true, facts, irb), ExifReader::kExifTooLong);
        EXPECT_EQ(text(facts.SDMake), "Mk ");
        EXPECT_FALSE(facts.SDExifmakerstring.has_value());
        EXPECT_FALSE(facts.SDCompression.has_value());
    }
    QByteArray notTiff = TiffBuilder(false).bytes();
    // In big-endian order the number 42 occupies bytes 2 and 3 as 00 2A, so byte 3 turns it into
    // 43.
    notTiff[3] = 43;
    ExifFacts untouched;
    EXPECT_EQ(ExifReader::MgetEXIF(notTiff, true, untouched, irb), ExifReader::kNotTiff);
    // A walk of a directory without a unit tag would have set dpi here, so an unset unit shows
    // that the header check came first.
    EXPECT_FALSE(untouched.SDResolutionunit.has_value());
}

// Damage: what a file claims past its bytes, and directories that point back, are reported
// and leave the facts as they were; the walk never reads outside the bytes (ASan watches).
TEST(ExifReader, DamageLeavesTheFactsAsTheyWere)
{
    const auto loopToZero = [](bool little) {
        TiffBuilder b(little);
        // The EXIF pointer names directory 0 itself, which a reader without a check for loops
        // would enter again and again.
        b.directory({b.ascii(271, "Mk"), TiffBuilder::pointer(34665, 0)});
        return b.bytes();
    };
    const auto rawLoop = [](bool little) {
        TiffBuilder b(little);
        // The raw and the EXIF pointer share one target. It is no loop, but visiting a directory
        // twice counts as damage all the same.
        b.directory({TiffBuilder::pointer(330, 1), TiffBuilder::pointer(34665, 1)}).directory({b.longs(256, {5})});
        return b.bytes();
    };
    const auto hugeCount = [](bool little) {
        TiffBuilder b(little);
        // The text claims 2^32 - 1 bytes from offset 8, so its end is 8 + 4294967295 = 4294967303.
        // Added in 32 bits, that would wrap to 7 and seem to lie inside the file.
        b.directory({b.ascii(271, "Mk"), b.raw(272, 2, 0xFFFFFFFF, b.u32(8))});
        return b.bytes();
    };
    const auto hugeRationals = [](bool little) {
        TiffBuilder b(little);
        // A RATIONAL takes 8 bytes, so both the product of count and size and the sum with the
        // offset need more than 32 bits.
        b.directory({TiffBuilder::pointer(34665, 1)}).directory({b.raw(33434, 5, 0xFFFFFFFF, b.u32(0xFFFFFFF0))});
        return b.bytes();
    };
    const auto exifPastEnd = [](bool little) {
        TiffBuilder b(little);
        b.directory({b.raw(34665, 4, 1, b.u32(0xFFFFFFFF))});
        return b.bytes();
    };
    const struct {
        const char* name;
        // A plain function pointer is enough because the builders capture nothing; the unary plus
        // in the rows converts each lambda to one.
        QByteArray (*make)(bool);
        // The number of bytes the input would need for the failed read, or 0 where more bytes
        // would not help, as with the loops. For a directory past the end it is the offset plus
        // the 2 bytes of its entry count.
        qint64 needed;
    } rows[] = {
        {"EXIF directory is directory 0", +loopToZero, 0},
        {"raw and EXIF directory are one", +rawLoop, 0},
        {"ASCII count 2^32-1", +hugeCount, 8 + 0xFFFFFFFFLL},
        {"RATIONAL count 2^32-1 at a high offset", +hugeRationals, 0xFFFFFFF0LL + 8 * 0xFFFFFFFFLL},
        {"EXIF directory past the end", +exifPastEnd, 0xFFFFFFFFLL + 2},
    };
    for (const auto& row : rows) {
        for (const bool little : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (little ? " II" : " MM"));
            ExifFacts facts;
            QByteArray irb = "stale";
            // Starts at a value no row expects, so the rows with 0 also prove that the reader
            // wrote it.
            qint64 needed = -1;
            EXPECT_EQ(ExifReader::MgetEXIF(row.make(little), true, facts, irb, &needed), ResultCodes::kDamagedFork);
            // Some rows carry a readable make in directory 0 before the damage. It must not reach
            // the caller, in contrast to the EXIF directory that is merely too long, where the
            // make is kept.
            EXPECT_FALSE(facts.SDMake.has_value());
            EXPECT_FALSE(facts.SDResolutionunit.has_value());
            EXPECT_EQ(irb, "stale");
            EXPECT_EQ(needed, row.needed);
        }
    }
}

TEST(ExifReader, HandsBackThePhotoshopResources)
{
    TiffBuilder b(true);
    // The block is 4 + 2 + 2 = 8 bytes, matching the count given. It comes back unchanged through
    // irb, even though followNext is false.
    b.directory({b.raw(34377, 7, 8, "8BIM\x04\x04xx")});
    ExifFacts facts;
    QByteArray irb;
    EXPECT_EQ(ExifReader::MgetEXIF(b.bytes(), false, facts, irb), 0);
    EXPECT_EQ(irb, "8BIM\x04\x04xx");
}

}
