/*
 * Checks reading and writing of icns icon families, both against the icnsutils programs and
 * against bytes built here. samplePicture supplies the pixels, IconFamily turns them into elements
 * and back, and expectSamePixels compares the outcome. The tests on the IconFamilyTest fixture
 * need the outside tools and are skipped without them; those of the IconFamily suite do without.
 * element() and family() build files by hand, so that damaged and foreign members can be tried
 * too.
 */
#include "formats/IconFamily.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A picture with what packing and masks must get right: a solid block (long runs), noise
// (literals), a gradient, a clear band and a half-transparent band.
QImage samplePicture(int size)
{
    // This format is not premultiplied, so the half-transparent band keeps its colour 20, 90, 200
    // exactly. A premultiplied one would round it and upset the comparisons.
    QImage image(size, size, QImage::Format_ARGB32);
    // The fixed seed makes the noise the same on each call. The tests rely on it when they call
    // samplePicture again to get the expected picture.
    QRandomGenerator random(7);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QRgb pixel = qRgb(200, 30, 40);
            if (x < size / 8)
                pixel = qRgba(0, 0, 0, 0);
            else if (y < size / 4)
                pixel = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
            else if (y < size / 2)
                pixel = qRgb(x * 255 / size, y * 255 / size, 128);
            else if (x > size * 3 / 4)
                pixel = qRgba(20, 90, 200, 128);
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

// Colours compared where both pictures are opaque enough to show them; alpha everywhere.
void expectSamePixels(const QImage& ours, const QImage& theirs)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The size check has to
    // come before the loops, which use one picture's bounds for both.
    ASSERT_FALSE(ours.isNull());
    ASSERT_EQ(ours.size(), theirs.size());
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = theirs.convertToFormat(QImage::Format_ARGB32);
    // Differences are counted and reported once; a check per pixel could print 16384 failures for
    // a picture of 128 x 128.
    int wrong = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A fully clear pixel has no visible colour, and formats with a separate mask may keep
            // something else under it. Such pixels are compared by alpha alone.
            const bool shown = qAlpha(p) > 0 && qAlpha(q) > 0;
            if ((shown && (p & 0xFFFFFF) != (q & 0xFFFFFF)) || qAlpha(p) != qAlpha(q))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// One member as it stands in the file: a type of four characters, a big-endian length, the data.
// The length counts its own 8-byte header, so 64 bytes of data give 72.
QByteArray element(const char* type, const QByteArray& data)
{
    QByteArray out(type, 4);
    char length[4];
    qToBigEndian<quint32>(quint32(data.size() + 8), length);
    return out + QByteArray(length, 4) + data;
}

// The file header has the same shape as an element's, and its length covers the whole file: one
// element with 64 bytes of data makes 8 + 72 = 80.
QByteArray family(const QByteArray& elements)
{
    QByteArray out("icns");
    char length[4];
    qToBigEndian<quint32>(quint32(elements.size() + 8), length);
    return out + QByteArray(length, 4) + elements;
}

class IconFamilyTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A skip in SetUp keeps the test body from running, so the tests need no check of their
        // own for the tools.
        if (!Fixtures::hasTool(QStringLiteral("icns2png")) || !Fixtures::hasTool(QStringLiteral("png2icns")))
            GTEST_SKIP() << "icnsutils is not installed";
    }
};

TEST_F(IconFamilyTest, EveryClassicMemberWeWriteIsListedAndExtractedByIcns2png)
{
    const IconFamily written = IconFamily::fromImage(samplePicture(128));
    const QString path = workPath(QStringLiteral("written.icns"));
    ASSERT_TRUE(Fixtures::writeFile(path, written.encode()));

    const Fixtures::ToolResult listing = Fixtures::runTool(QStringLiteral("icns2png"), {QStringLiteral("-l"), path});
    ASSERT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    // Four sizes with 32-bit colour and an 8-bit mask make 8 elements. The sizes 16, 32 and 48 add
    // an 8-bit, a 4-bit and a 1-bit element each, 9 more.
    EXPECT_TRUE(listing.out.contains("17 elements total")) << listing.out.toStdString();
    for (const IconFamily::Element& e : written.elements())
        EXPECT_TRUE(listing.out.contains("'" + e.type + "'")) << e.type.toStdString();

    // Each depth on its own, so the palettes and bit orders are checked member by member;
    // the low depths carry the 1-bit mask of their size.
    const struct {
        int size;
        int depth;
        QList<QByteArray> members;
    } cases[] = {
        {16, 32, {"is32", "s8mk"}}, {32, 32, {"il32", "l8mk"}}, {48, 32, {"ih32", "h8mk"}},
        {128, 32, {"it32", "t8mk"}}, {16, 8, {"ics8", "ics#"}}, {32, 8, {"icl8", "ICN#"}},
        {48, 8, {"ich8", "ich#"}},   {16, 4, {"ics4", "ics#"}}, {32, 4, {"icl4", "ICN#"}},
        {48, 4, {"ich4", "ich#"}},   {16, 1, {"ics#"}},         {32, 1, {"ICN#"}},
        {48, 1, {"ich#"}},
    };
    // One extraction of everything: its -s option misreads plain sizes.
    const QString out = workPath(QStringLiteral("out"));
    ASSERT_TRUE(Fixtures::makeFolder(out));
    const Fixtures::ToolResult extract =
        Fixtures::runTool(QStringLiteral("icns2png"), {QStringLiteral("-x"), QStringLiteral("-o"), out, path});
    ASSERT_EQ(extract.exitCode, 0) << extract.out.toStdString();
    // The four 8-bit masks become the alpha of the 32-bit pictures and give no file of their own:
    // 17 - 4 = 13, one for each row of the table.
    EXPECT_TRUE(extract.out.contains("Extracted 13 images")) << extract.out.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members.first().toStdString());
        // The one value for %2 fills both of its places, which gives names such as
        // written_16x16x32.png.
        const QImage theirs(QStringLiteral("%1/written_%2x%2x%3.png").arg(out).arg(c.size).arg(c.depth));
        // With just the members of this row in the family, image() cannot answer from another
        // depth of the same size.
        IconFamily only;
        for (const QByteArray& type : c.members)
            only.setElement(type, written.element(type));
        expectSamePixels(only.image(c.size), theirs);
    }
}

TEST_F(IconFamilyTest, ReadsWhatPng2icnsWrites)
{
    // png2icns takes the output file first and the pictures after it, so arguments.first() is
    // later the file to read.
    QStringList arguments{workPath(QStringLiteral("made.icns"))};
    QList<QImage> sources;
    for (int size : {16, 32, 48, 128}) {
        sources.append(samplePicture(size));
        const QString png = workPath(QStringLiteral("source%1.png").arg(size));
        ASSERT_TRUE(sources.last().save(png));
        arguments.append(png);
    }
    const Fixtures::ToolResult made = Fixtures::runTool(QStringLiteral("png2icns"), arguments);
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();

    IconFamily read;
    ASSERT_EQ(IconFamily::decode(Fixtures::readFile(arguments.first()), read), 0);
    EXPECT_TRUE(read.isValid());
    for (const QImage& source : sources) {
        SCOPED_TRACE(source.width());
        expectSamePixels(read.image(source.width()), source);
    }
    // A size the file lacks comes from the nearest larger member.
    EXPECT_EQ(read.bestImage(64).size(), QSize(64, 64));
}

// Encoding and decoding must lose nothing, not even members whose data means nothing to the
// reader. The picture of 300 pixels matches no member size, so fromImage has to scale it for each,
// and the result must equal Qt's smooth scaling pixel by pixel.
TEST(IconFamily, RoundTripsItsOwnBytesAndKeepsWhatItDoesNotRead)
{
    IconFamily family = IconFamily::fromImage(samplePicture(300));
    family.setElement("TOC ", QByteArray("kept as it is", 13));
    // The length is given because the data starts with zero bytes, which would otherwise leave an
    // empty array.
    family.setElement("ic09", QByteArray("\0\0\0\x0CjP  ", 8));
    IconFamily again;
    ASSERT_EQ(IconFamily::decode(family.encode(), again), 0);
    EXPECT_EQ(again, family);
    EXPECT_EQ(again.encode(), family.encode());
    for (int size : {16, 32, 48, 128}) {
        SCOPED_TRACE(size);
        const QImage scaled = samplePicture(300).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        expectSamePixels(again.image(size), scaled);
    }
    // image() gives nothing for a size without a member, where bestImage() would scale one.
    EXPECT_TRUE(again.image(64).isNull());
}

TEST(IconFamily, ReadsThePngMembersOfNewerFiles)
{
    const struct {
        const char* type;
        // The side in pixels. icp5 and ic11 both hold 32, so the size has to be known for each
        // type.
        int size;
    } cases[] = {{"icp4", 16}, {"icp5", 32}, {"ic11", 32}, {"ic07", 128}, {"ic08", 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const QImage source = samplePicture(c.size);
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && source.save(&buffer, "PNG"));
        IconFamily read;
        ASSERT_EQ(IconFamily::decode(family(element(c.type, png)), read), 0);
        EXPECT_TRUE(read.isValid());
        expectSamePixels(read.image(c.size), source);
    }
}

TEST(IconFamily, RefusesDamageWithoutReadingPastTheEnd)
{
    const QByteArray good = family(element("ics#", QByteArray(64, '\xFF')));
    // The bytes come by value, so each call changes a copy and good stays intact for the other
    // rows. Offset 4 is the file's length field; offset 12 is the first element's, after the
    // 8-byte file header and the 4-byte type.
    auto withLength = [](QByteArray bytes, int offset, quint32 length) {
        qToBigEndian<quint32>(length, bytes.data() + offset);
        return bytes;
    };
    const struct {
        const char* name;
        // Each row breaks one thing. family() writes a matching total of 14 around the six stray
        // bytes, so only the element's header is at fault there. The length 0xFFFFFFFF would wrap
        // when added to an offset in 32 bits, and 4 is less than the 8 bytes the element's own
        // header takes.
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside the header", good.left(6)},
        {"no magic", QByteArray("icnx") + good.mid(4)},
        {"total past the end", withLength(good, 4, quint32(good.size() + 1))},
        {"total below the header", withLength(good, 4, 7)},
        {"element cut inside its header", family(QByteArray("ics#\0\0", 6))},
        {"element length past the total", withLength(good, 12, 0xFFFFFFFF)},
        {"element length below its header", withLength(good, 12, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFamily out;
        // An element from before the call shows that a failed decode empties its output.
        out.setElement("stal", "e");
        EXPECT_EQ(IconFamily::decode(c.bytes, out), ResultCodes::kDamagedFork);
        EXPECT_TRUE(out.elements().isEmpty());
    }
    IconFamily read;
    ASSERT_EQ(IconFamily::decode(good, read), 0);
    // The undamaged bytes do decode, so the refusals above come from the changes made. The 64
    // bytes are 32 of picture and 32 of mask, at one bit for each of 16 x 16 pixels.
    EXPECT_FALSE(read.image(16).isNull());
}

// The container is sound in these rows, so decode succeeds; the bad data shows only when a picture
// is asked for.
TEST(IconFamily, MembersWhoseDataDoesNotFitGiveNoPicture)
{
    const struct {
        const char* name;
        // In packed data 0x80 repeats the next byte three times: 86 such runs give 258 values
        // where a 16 x 16 channel holds 256. 0x7F announces 128 literal bytes, and none follow.
        // ICN# needs 2 * 128 = 256 bytes for picture and mask, icl8 needs 32 * 32 = 1024, so both
        // rows are one byte short.
        QByteArray element;
    } cases[] = {
        {"1-bit member short", element("ICN#", QByteArray(255, '\0'))},
        {"8-bit member short", element("icl8", QByteArray(1023, '\0'))},
        {"run past its channel", element("is32", QByteArray("\x80\x00", 2).repeated(86))},
        {"literal past the data", element("is32", QByteArray(1, '\x7F'))},
        {"packed data ends early", element("is32", QByteArray("\x80\x01", 2))},
        {"it32 shorter than its zero prefix", element("it32", QByteArray(2, '\0'))},
        {"png member that is no PNG", element("icp4", QByteArray("not a picture"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFamily read;
        ASSERT_EQ(IconFamily::decode(family(c.element), read), 0);
        EXPECT_FALSE(read.isValid());
        for (int size : {16, 32, 48, 128})
            EXPECT_TRUE(read.bestImage(size).isNull());
    }
}


TEST(IconFamily, ShowsEachMemberOnItsOwnWithGreyMasks)
{
    using M = IconFamily::Member;
    // The sample's left eighth is clear, its lower right quarter half clear, the rest opaque.
    const IconFamily full = IconFamily::fromImage(samplePicture(128));
    const struct {
        // There are 20 members to 17 elements, because ics#, ICN# and ich# each hold two: the
        // 1-bit picture and its mask.
        M member;
        int size;
        bool mask;
    } cases[] = {
        {M::Thumbnail32BitData, 128, false}, {M::Thumbnail8BitMask, 128, true}, {M::Huge32BitData, 48, false},
        {M::Huge8BitData, 48, false},         {M::Huge4BitData, 48, false},     {M::Huge1BitData, 48, false},
        {M::Huge8BitMask, 48, true},          {M::Huge1BitMask, 48, true},      {M::Large32BitData, 32, false},
        {M::Large8BitData, 32, false},        {M::Large4BitData, 32, false},    {M::Large1BitData, 32, false},
        {M::Large8BitMask, 32, true},         {M::Large1BitMask, 32, true},     {M::Small32BitData, 16, false},
        {M::Small8BitData, 16, false},        {M::Small4BitData, 16, false},    {M::Small1BitData, 16, false},
        {M::Small8BitMask, 16, true},         {M::Small1BitMask, 16, true},
    };
    for (const auto& c : cases) {
        // A scoped enum has no conversion of its own to a printable value, hence the cast.
        SCOPED_TRACE(static_cast<int>(c.member));
        EXPECT_EQ(IconFamily::memberSize(c.member), c.size);
        const QImage picture = full.member(c.member);
        ASSERT_EQ(picture.size(), QSize(c.size, c.size));
        EXPECT_EQ(qAlpha(picture.pixel(0, c.size / 2)), 255);   // members are opaque pictures
        if (c.mask) {
            // Both points scale with the member. At 128 they are (0, 64) in the clear band and
            // (64, 16) in the opaque noise; at 16 they are (0, 8) and (8, 2). Masks show the
            // reverse of alpha, so clear is white.
            EXPECT_EQ(picture.pixel(0, c.size / 2) & 0xFFFFFF, 0xFFFFFFu);            // clear: white
            EXPECT_EQ(picture.pixel(c.size / 2, c.size / 8) & 0xFFFFFF, 0u);          // opaque: black
        }
        // Without its element the member is missing, and so is nothing else of its family.
        IconFamily without = full;
        // Finds the element behind a member by trial: each element is put alone into an empty
        // family, and the first one that yields the member is taken. The table thus needs no list
        // of type names.
        const QByteArray type = [&] {
            for (const IconFamily::Element& e : full.elements()) {
                IconFamily only;
                only.setElement(e.type, e.data);
                if (!only.member(c.member).isNull())
                    return e.type;
            }
            return QByteArray();
        }();
        ASSERT_FALSE(type.isEmpty());
        // Setting empty data takes the element out of the family.
        without.setElement(type, QByteArray());
        EXPECT_TRUE(without.member(c.member).isNull());
        // The witness has to be a member other than the one just removed, so the 128-pixel picture
        // gets the small mask as its stand-by.
        EXPECT_FALSE(without.member(c.member == M::Thumbnail32BitData ? M::Small8BitMask : M::Thumbnail32BitData).isNull());
    }
}

// setDeepMember writes a 32-bit picture and its 8-bit mask and leaves the lower depths alone. The
// source is clear on its left half and one opaque colour on its right.
TEST(IconFamily, DeepMembersComeFromAPicturesColoursAndAlpha)
{
    IconFamily family;
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, 0);
    for (int size : {128, 48, 32, 16, 64})
        family.setDeepMember(size, picture);
    // 64 is no classic size class: nothing is written for it.
    QList<QByteArray> types;
    for (const IconFamily::Element& e : family.elements())
        types.append(e.type);
    // The types stand in the order of the calls, colour before mask, and not in the order of their
    // sizes.
    EXPECT_EQ(types, (QList<QByteArray>{"it32", "t8mk", "ih32", "h8mk", "il32", "l8mk", "is32", "s8mk"}));
    EXPECT_TRUE(family.member(IconFamily::Member::Large8BitData).isNull());
    EXPECT_TRUE(family.member(IconFamily::Member::Large1BitMask).isNull());
    const QImage mask = family.member(IconFamily::Member::Thumbnail8BitMask);
    // Enlarged to 128, the edge between the halves lies near x = 64. Columns 10 and 120 are far
    // enough from it that scaling cannot blend them, so exact values can be expected.
    EXPECT_EQ(qGray(mask.pixel(10, 64)), 255);
    EXPECT_EQ(qGray(mask.pixel(120, 64)), 0);
    EXPECT_EQ(family.member(IconFamily::Member::Thumbnail32BitData).pixel(120, 64), qRgb(10, 200, 30));
}

}
