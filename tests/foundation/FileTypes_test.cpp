/*
 * Checks how files are sorted into kinds by Mac type, creator and suffix, and how pictures are
 * scaled and turned into icon families. The fixture gives the tests a temporary work folder and
 * resets the static type lists, because one test changes them. Tests of the file checks go through
 * one helper that writes a file and tags it, then hand the item to the function under test. The
 * cases mostly sit in tables, and each loop names its row with SCOPED_TRACE so that a failure can
 * be traced to it.
 */
#include "foundation/FileTypes.h"

#include "formats/IconFamily.h"
#include "foundation/Types.h"
#include "multimedia/Graphics.h"
#include "items/ItemResourceFork.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>

namespace {

// The lists are static strings that outlive a test, so they are set again before each one. The raw
// text list is emptied here; the test that needs entries fills it itself.
void useBuiltInLists()
{
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
    Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
    Types::Ertftypes = QString::fromLatin1(Types::kDefaultRTF);
    Types::Etexttypes = QString::fromLatin1(Types::kDefaultText);
    Types::Enontexttypes = QString::fromLatin1(Types::kDefaultNonText);
    Types::Enontextcreators = QString::fromLatin1(Types::kDefaultNonTextCreators);
    Types::ErawTypes.clear();
}

// A real JPEG from an outside tool, so the marker test meets what cameras and editors write.
QByteArray jpegFromOutside(const QString& folder)
{
    // The file stays in the folder under this name after the function returns, and the marker test
    // later shows it to the `file` tool.
    const QString path = folder + QStringLiteral("/outside.jpg");
    if (Fixtures::hasTool(QStringLiteral("convert"))) {
        if (Fixtures::runTool(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("64x48"),
                              QStringLiteral("gradient:red-blue"), path}).exitCode == 0)
            return Fixtures::readFile(path);
    }
    // Fallback when convert is absent or fails: a start marker, two segments and an end marker,
    // with no picture data. A segment's length field counts its own two bytes, hence the + 2: the
    // 15 bytes of 'made by python3' are announced as 17.
    const QString script = QStringLiteral(
        "import sys, struct\n"
        "seg = lambda m, b: b'\\xff' + bytes([m]) + struct.pack('>H', len(b) + 2) + b\n"
        "data = b'\\xff\\xd8' + seg(0xe0, b'JFIF\\x00\\x01\\x01\\x00\\x00\\x01\\x00\\x01\\x00\\x00')\n"
        "data += seg(0xfe, b'made by python3') + b'\\xff\\xd9'\n"
        "open(sys.argv[1], 'wb').write(data)\n");
    // Without either tool the result is empty, which the caller turns into a failure by asserting
    // a size above 4.
    if (Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}).exitCode != 0)
        return {};
    return Fixtures::readFile(path);
}

}

class FileTypesTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        useBuiltInLists();
    }

    FolderItem file(const QString& name, const QString& type = QString(), const QString& creator = QString(),
                    const QByteArray& bytes = "x")
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, bytes));
        const FolderItem item = FolderItem::fromPath(path);
        if (!type.isEmpty()) {
            EXPECT_EQ(item.setMacType(type), 0);
        }
        if (!creator.isEmpty()) {
            EXPECT_EQ(item.setMacCreator(creator), 0);
        }
        return item;
    }
};

TEST_F(FileTypesTest, KindsByTypeCreatorAndSuffix)
{
    const struct {
        const char* name;
        const char* file;
        const char* type;
        const char* creator;
        bool image, movie, audio, text, rtf, jpeg;
    } cases[] = {
        {"no type, no suffix", "plain", "", "", false, false, false, false, false, false},
        {"unknown type, upper-case suffix", "photo.JPG", "????", "", true, false, false, false, false, true},
        {"suffix with a further letter", "photo.jpgx", "", "", false, false, false, false, false, false},
        {"JPEG type wins over the suffix", "scan.txt", "JPEG", "", true, false, false, true, false, true},
        {"text type, zip suffix", "notes.zip", "TEXT", "ttxt", false, false, false, false, false, false},
        {"text type, unknown creator", "notes.txt", "TEXT", "????", false, false, false, false, false, false},
        {"text type, archiver creator", "notes.txt", "TEXT", "SIT!", false, false, false, false, false, false},
        {"text type, editor creator", "notes.txt", "TEXT", "ttxt", false, false, false, true, false, false},
        {"RTF by suffix", "letter.rtf", "", "", false, false, false, false, true, false},
        {"movie by suffix", "clip.MOV", "", "", false, true, false, false, false, false},
        {"audio by suffix", "song.mp3", "", "", false, false, true, false, false, false},
        {"GIF is picture and movie", "anim.gif", "GIFf", "", true, true, false, false, false, false},
        {"type in lower case", "anim", "gifF", "", true, true, false, false, false, false},
        {"tail of a listed suffix", "clip.ov", "", "", false, false, false, false, false, false},
        {"last suffix counts", "photo.jpg.bak", "", "", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = file(QString::fromLatin1(c.file), QString::fromLatin1(c.type), QString::fromLatin1(c.creator));
        // Some checks take only the item and others also want the suffix from the caller. Both
        // image variants must give the same answer when the suffix comes from suffixOf.
        const QString suffix = FileTypes::suffixOf(item);
        EXPECT_EQ(FileTypes::McheckMacTypeImg(item), c.image);
        EXPECT_EQ(FileTypes::MCheckMacTypeImg(item, suffix), c.image);
        EXPECT_EQ(FileTypes::McheckMacTypeMoov(item), c.movie);
        EXPECT_EQ(FileTypes::McheckMacTypeAudio(item), c.audio);
        EXPECT_EQ(FileTypes::McheckMacTypeTExt(item), c.text);
        EXPECT_EQ(FileTypes::MCheckMacTypeRTF(item, suffix), c.rtf);
        EXPECT_EQ(FileTypes::isJPEG(item), c.jpeg);
        // Three rows share the name notes.txt, so the file goes before the next row writes its
        // own.
        QFile::remove(item.path());
    }
}

TEST_F(FileTypesTest, FolderHasNoSuffixAndNilIsNothing)
{
    // A folder may be named like a picture. Its suffix must come back empty, or Album.jpg would be
    // taken for an image.
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("Album.jpg"))));
    const FolderItem folder = FolderItem::fromPath(workPath(QStringLiteral("Album.jpg")));
    EXPECT_EQ(FileTypes::suffixOf(folder), QString());
    EXPECT_FALSE(FileTypes::McheckMacTypeImg(folder));
    // A default-made item stands for no file. A listed suffix passed along with it must not be
    // enough for the image and text checks.
    const FolderItem nil;
    EXPECT_FALSE(FileTypes::MCheckMacTypeImg(nil, QStringLiteral(".jpg")));
    EXPECT_FALSE(FileTypes::MCheckMacTypeText(nil, QStringLiteral(".txt")));
    EXPECT_FALSE(FileTypes::isJPEG(FolderItem::fromPath(workPath(QStringLiteral("missing.jpg")))));
}

TEST_F(FileTypesTest, FixedListsByTypeAndSuffix)
{
    using Test = bool (*)(const QString&, const QString&);
    // These checks see only two strings, so they fit one function pointer type and need no file.
    // Either string can decide: type JPEG wins although the suffix is .gif. Case is ignored, types
    // keep their padding to four characters ('gif '), and a suffix must match whole, so .tiff2 is
    // not .tif or .tiff.
    const struct {
        const char* name;
        Test test;
        const char* type;
        const char* suffix;
        bool expected;
    } cases[] = {
        {"JPEG by type", FileTypes::isJpeg, "JPEG", ".gif", true},
        {"JPEG by .jfif", FileTypes::isJpeg, "", ".JFIF", true},
        {"PICT by .pct", FileTypes::isPict, "", ".pct", true},
        {"TIFF by .tif", FileTypes::isTiff, "", ".TIF", true},
        {"TIFF not by .tiff2", FileTypes::isTiff, "", ".tiff2", false},
        {"Photoshop", FileTypes::is8BPS, "8BPS", "", true},
        {"GIF type in lower case", FileTypes::isGIFF, "gif ", "", true},
        {"EPS by type", FileTypes::isEPSF, "EPS ", "", true},
        {"EPS by .epsi", FileTypes::isEPSF, "", ".epsi", true},
        {"NEF thumbnail in lower case", FileTypes::isNEF, "????", ".thm", true},
        {"PCX", FileTypes::isPCX, "PCX ", "", true},
        {"empty type and suffix", FileTypes::isJpeg, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.test(QString::fromLatin1(c.type), QString::fromLatin1(c.suffix)), c.expected);
    }
    // Clippings and web links are known by suffix even without an item. The PDF check does need
    // one: a nil item fails in spite of .pdf, while a file of type 'PDF ' passes with no suffix.
    const FolderItem nil;
    EXPECT_TRUE(FileTypes::isClipping(nil, QStringLiteral(".textclipping")));
    EXPECT_TRUE(FileTypes::isURL(nil, QStringLiteral(".WEBLOC")));
    EXPECT_FALSE(FileTypes::McheckMacTypePDF(nil, QStringLiteral(".pdf")));
    EXPECT_TRUE(FileTypes::McheckMacTypePDF(file(QStringLiteral("doc"), QStringLiteral("PDF ")), QString()));
}

TEST_F(FileTypesTest, SizeLargerThanMaxInEitherDirection)
{
    // One side over the limit is enough, and a side equal to it is still allowed: 2049 x 10 is
    // larger, 2048 x 2048 is not. For 100000 x 100000 the area is 10,000,000,000, beyond a 32-bit
    // int, so the sides must not simply be multiplied as ints.
    const struct {
        int width, height;
        bool larger;
    } cases[] = {
        {100000, 100000, true}, {2049, 10, true}, {10, 2049, true}, {2048, 2048, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(FileTypes::SizeLargerThanMax(2048, c.width, c.height), c.larger);
    }
    // The opener is installed from floors above; without it nothing opens.
    const FileTypes::PictureOpener before = FileTypes::pictureOpener;
    FileTypes::pictureOpener = {};
    PictureRef picture;
    EXPECT_EQ(FileTypes::OpenAsPictureFull(file(QStringLiteral("a.png")), 10, 10, picture, 0),
              FileTypes::kNoWorkingPicture);
    EXPECT_EQ(picture, nullptr);
    // The opener is static and would stay empty for later tests. The checks above are EXPECT, so a
    // failed one still lets the test reach this line.
    FileTypes::pictureOpener = before;
}

TEST_F(FileTypesTest, RawTextListByTypeOrSuffix)
{
    // Each entry stands between dollar signs and ends with a carriage return. A type or suffix
    // comes before the hyphen, an application's name after it. So the first entry matches the file
    // of type TEXT and the second the suffix .log.
    Types::ErawTypes = QStringLiteral("$TEXT-TextEdit$\r$.log-No App found$\r");
    const FolderItem typed = file(QStringLiteral("a"), QStringLiteral("TEXT"));
    const FolderItem log = file(QStringLiteral("b.log"));
    const FolderItem other = file(QStringLiteral("c.bin"));
    EXPECT_TRUE(FileTypes::MCheckMacTyperaw(typed, QString()));
    EXPECT_TRUE(FileTypes::MCheckMacTyperaw(log, QStringLiteral(".log")));
    // Files without a Mac type (nearly all on Linux) are not raw text for any line.
    EXPECT_FALSE(FileTypes::MCheckMacTyperaw(other, QStringLiteral(".bin")));
}

TEST_F(FileTypesTest, MarkersDecideAnIntactJpeg)
{
    const QByteArray outside = jpegFromOutside(m_home->work());
    // Stops the test if no tool could make the picture, as the rows below would otherwise work on
    // empty data.
    ASSERT_GT(outside.size(), 4);
    // Only the markers at both ends count, so four bytes with nothing between them are valid. Half
    // of the outside file has lost its end marker. The rows shorter than four bytes make sure that
    // short input is turned down.
    const struct {
        const char* name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"from an outside tool", outside, true},
        {"truncated", outside.left(outside.size() / 2), false},
        {"start and end markers only", QByteArray("\xFF\xD8\xFF\xD9", 4), true},
        {"start marker only", QByteArray("\xFF\xD8", 2), false},
        {"one byte", QByteArray("\xFF", 1), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileTypes::isValidJPEGsub(file(QStringLiteral("f.jpg"), QString(), QString(), c.bytes)), c.valid);
    }
    EXPECT_FALSE(FileTypes::isValidJPEGsub(FolderItem::fromPath(workPath(QStringLiteral("missing.jpg")))));
    // A second opinion on the sample itself, taken only where the tool exists. With -b the output
    // leaves out the file name and so begins with the format.
    if (Fixtures::hasTool(QStringLiteral("file"))) {
        const auto witness = Fixtures::runTool(QStringLiteral("file"), {QStringLiteral("-b"), workPath(QStringLiteral("outside.jpg"))});
        EXPECT_TRUE(witness.out.startsWith("JPEG")) << witness.out.constData();
    }
}

TEST_F(FileTypesTest, StyledTextNeedsASmallFileWithTextResources)
{
    // The answer 0 means styled text and 1 means not. Both conditions must hold: 32000 bytes with
    // a 'styl' resource pass, 32001 bytes with the same resource do not, and a short file fails
    // without a 'styl' or 'TEXT' resource.
    const struct {
        const char* name;
        int length;
        const char* resource;   // nullptr: no fork
        int expected;
    } cases[] = {
        {"styl at the limit", 32000, "styl", 0},
        {"TEXT resource", 100, "TEXT", 0},
        {"one byte over", 32001, "styl", 1},
        {"other resources only", 100, "ICN#", 1},
        {"no fork", 100, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = file(QStringLiteral("t"), QString(), QString(), QByteArray(c.length, 'a'));
        if (c.resource) {
            auto fork = item.CreateResourceFork(QStringLiteral("TEXT"));
            ASSERT_NE(fork, nullptr);
            // The resource holds just two zero bytes and the fork is created alike for every row,
            // so the resource's type is what makes the difference.
            ASSERT_EQ(fork->AddResource(QByteArray(2, '\0'), QString::fromLatin1(c.resource), 128, QString()), 0);
            // The fork is closed before the check, so that KindOfText finds it finished.
            ASSERT_EQ(fork->Close(), 0);
        }
        EXPECT_EQ(FileTypes::KindOfText(item), c.expected);
        QFile::remove(item.path());
        // The resource fork lives in this companion file beside the data file. Left behind, the
        // 'styl' of one row could make the 'ICN#' row after it look like styled text.
        QFile::remove(workPath(QStringLiteral("._t")));
    }
}

TEST_F(FileTypesTest, PicturesFitKeepingTheirProportions)
{
    // The longer side is brought to 128 and the other follows, with the fraction dropped: 300 x
    // 100 gives 100 * 128 / 300 = 42.67, so 42. Smaller pictures are enlarged only when forced, as
    // 64 x 32 to 128 x 64.
    const struct {
        const char* name;
        QSize in;
        bool force;
        QSize out;
    } cases[] = {
        {"wide", {300, 100}, false, {128, 42}},
        {"tall", {100, 300}, false, {42, 128}},
        {"small stays", {64, 32}, false, {64, 32}},
        {"small forced", {64, 32}, true, {128, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureRef fitted = FileTypes::ResizePicture(newPicture(c.in.width(), c.in.height()), 128, 128, c.force);
        ASSERT_NE(fitted, nullptr);
        EXPECT_EQ(fitted->size(), c.out);
    }
    EXPECT_EQ(FileTypes::ResizePicture(nullptr, 128, 128, false), nullptr);
    // Unlike ResizePicture, this one gives up the proportions: 300 x 100 becomes a 14 x 14 square.
    EXPECT_EQ(FileTypes::simpleResizePicture(newPicture(300, 100), 14)->size(), QSize(14, 14));
    EXPECT_EQ(FileTypes::DragPicture(newPicture(30, 10))->size(), QSize(30, 10));
}

TEST_F(FileTypesTest, IconFamilyCentresThePictureWithAMaskOverIt)
{
    // The offsets are half of the space left over: (128 - 64) / 2 = 32 and (128 - 32) / 2 = 48 for
    // the small picture. The wide one is first fitted to 128 x 42, which leaves (128 - 42) / 2 =
    // 43 above it.
    const struct {
        const char* name;
        QSize picture;
        QRect placed;    // in the 128 x 128 member
    } cases[] = {
        {"small picture unscaled", {64, 32}, QRect(32, 48, 64, 32)},
        {"wide picture fitted", {300, 100}, QRect(0, 43, 128, 42)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRef red = newPicture(c.picture.width(), c.picture.height());
        red->graphics().setForeColor(Qt::red);
        red->graphics().fillRect(0, 0, c.picture.width(), c.picture.height());
        IconFamily family;
        ASSERT_EQ(FileTypes::MakeIconFamFromPic(red, family), 0);
        // Written out and read back, as the custom-icon resource is.
        IconFamily stored;
        ASSERT_EQ(IconFamily::decode(family.encode(), stored), 0);
        // One picture has to fill all these elements; the message names the one that is empty.
        for (const char* type : {"it32", "t8mk", "ih32", "ich8", "ich#", "h8mk", "il32", "icl8", "icl4",
                                 "ICN#", "l8mk", "is32", "ics8", "ics4", "ics#", "s8mk"})
            EXPECT_FALSE(stored.element(type).isEmpty()) << type;
        const QImage data = stored.image(128);
        ASSERT_EQ(data.size(), QSize(128, 128));
        const QRect r = c.placed;
        // A QColor made from a pixel ignores its alpha, so these lines compare colour alone.
        // QRect's right and bottom are the last pixels inside: for the small picture, 32 + 64 - 1
        // = 95.
        EXPECT_EQ(QColor(data.pixel(r.left(), r.top())), QColor(Qt::red));
        EXPECT_EQ(QColor(data.pixel(r.right(), r.bottom())), QColor(Qt::red));
        if (r.top() > 0) {
            EXPECT_EQ(qAlpha(data.pixel(r.left(), r.top() - 1)), 0);      // clear
            EXPECT_EQ(qAlpha(data.pixel(r.left(), r.bottom() + 1)), 0);
        }
        // The wide picture starts at column 0 and has no pixel to its left to look at.
        if (r.left() > 0) {
            EXPECT_EQ(qAlpha(data.pixel(r.left() - 1, r.top())), 0);
        }
        EXPECT_EQ(stored.image(16).size(), QSize(16, 16));
    }
    // A null picture must give the error and leave the family without a single element.
    IconFamily untouched;
    EXPECT_EQ(FileTypes::MakeIconFamFromPic(nullptr, untouched), FileTypes::kNoPicture);
    EXPECT_TRUE(untouched.elements().isEmpty());
}
