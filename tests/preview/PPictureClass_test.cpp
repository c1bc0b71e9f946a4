#include "preview/PPictureClass.h"

#include "foundation/FileTypes.h"
#include "foundation/Types.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/TembryPDFClass.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/support/PdfFixture.h"
#include "preview/support/StoredPreviewSet.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>

#include <functional>
#include <memory>
#include <thread>

using PPictureClassTest = TempHomeTest;

namespace {

// A JPEG from an outside tool: python3 has no encoder, so ImageMagick when there is one, else
// Qt's own writer.
QString jpeg(const QString& path, int width, int height)
{
    if (Fixtures::hasTool(QStringLiteral("convert")) &&
        Fixtures::runTool(QStringLiteral("convert"),
                          {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                           QStringLiteral("gradient:red-blue"), path})
                .exitCode == 0)
        return path;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "JPEG");
    return path;
}

// A PNG of noise from python3, so it stays larger than the first bytes read of a file.
QString noisePng(const QString& path, int width, int height)
{
    static const char* const kScript = R"(
import random, struct, sys, zlib
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rnd = random.Random(7)
rows = b''.join(b'\0' + bytes(rnd.getrandbits(8) for _ in range(w * 3)) for _ in range(h))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
with open(path, 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
)";
    const auto run = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript),
                                                                   path, QString::number(width), QString::number(height)});
    return run.exitCode == 0 ? path : QString();
}

QString solidPng(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path, "PNG") ? path : QString();
}

PictureRef heldPicture(QSize size)
{
    return size.isEmpty() ? nullptr : newPicture(size.width(), size.height());
}

}

// What the display's read answers for a view: the file opened at the view's size.
TEST_F(PPictureClassTest, APictureIsReadAtTheSizeShownNeverLarger)
{
    const QString large = jpeg(workPath(QStringLiteral("large.jpg")), 1600, 1200);
    const QString small = jpeg(workPath(QStringLiteral("small.jpg")), 40, 30);
    const QString noise = noisePng(workPath(QStringLiteral("noise.png")), 400, 300);
    ASSERT_FALSE(noise.isEmpty());
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("broken.jpg")), "\xff\xd8 not a picture"));
    const struct {
        const char* name;
        QString path;
        int width, height;
        QSize read;
    } cases[] = {
        // The fitted width is cut to 133 first, and the height follows from it.
        {"large into a wide view", large, 400, 100, QSize(133, 99)},
        {"large into a tall view", large, 100, 400, QSize(100, 75)},
        {"small is not enlarged", small, 400, 400, QSize(40, 30)},
        {"a PNG longer than the first bytes read", noise, 200, 200, QSize(200, 150)},
        // Nothing opens: the small picture, the icon, answers.
        {"damaged", workPath(QStringLiteral("broken.jpg")), 100, 100, QSize(128, 128)},
        {"missing", workPath(QStringLiteral("gone.jpg")), 100, 100, QSize(0, 0)},
        {"a folder", m_home->work(), 100, 100, QSize(128, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PPictureClass holder;
        holder.PPloadfile(FolderItem::fromPath(c.path), QStringLiteral(".jpg"), 3072, 1);
        const std::shared_ptr<PPictureClass> work = holder.workingCopy();
        work->readForView(QSize(c.width, c.height), 3072);
        // Nothing reaches the holder until it takes the worker's copy over.
        EXPECT_TRUE(holder.picture().isNull());
        holder.takeOver(*work);
        EXPECT_EQ(holder.picture().size(), c.read);
        EXPECT_EQ(holder.kind(), 1);
    }
}

TEST_F(PPictureClassTest, TheSizeChoiceTakesTheCheapestPictureLargeEnough)
{
    const QString photo = solidPng(workPath(QStringLiteral("photo.png")), 800, 533);
    const QString large = solidPng(workPath(QStringLiteral("large.png")), 3000, 2000);
    const QString wide = solidPng(workPath(QStringLiteral("wide.png")), 3000, 400);
    ASSERT_FALSE(photo.isEmpty() || large.isEmpty() || wide.isEmpty());
    enum Answer { Mid, Big, Exif, Small, HeldOriginal, Opened, None };
    const struct {
        const char* name;
        QString file;
        QSize measured;                          // the description's width and height
        QSize mid, big, exif, small, original;  // what the holder holds; empty: nothing
        int width, height, zoom, maxOriginal;
        bool loadOriginal;
        Answer answer;
        QSize size;                              // of an opened original
        QSize midAfter;                          // empty: the mid picture held before
    } cases[] = {
        {"511 wide may take the mid", large, {511, 300}, {600, 400}, {1024, 700}, {}, {}, {}, 511, 300, 0, 3072, false,
         Mid, {}, {}},
        {"512 wide goes to the big", large, {512, 300}, {600, 400}, {1024, 700}, {}, {}, {}, 512, 300, 0, 3072, false,
         Big, {}, {}},
        {"a mid exactly as large is taken", large, {3000, 2000}, {400, 266}, {1024, 683}, {}, {}, {}, 400, 300, 0, 3072,
         false, Mid, {}, {}},
        {"a mid too small: the big", large, {3000, 2000}, {300, 200}, {1024, 683}, {}, {}, {}, 400, 300, 0, 3072, false,
         Big, {}, {}},
        {"previews too small: the original, leaving a reduction", large, {3000, 2000}, {}, {300, 200}, {}, {}, {}, 1000,
         1000, 0, 3072, false, Opened, {999, 666}, {512, 341}},
        {"a wide original leaves the mid alone", wide, {3000, 400}, {128, 17}, {}, {}, {}, {}, 1000, 1000, 0, 3072, false,
         Opened, {997, 133}, {}},
        {"exactly the largest size is opened", photo, {3072, 3072}, {}, {}, {}, {}, {}, 400, 300, 0, 3072, false, Opened,
         {300, 199}, {300, 199}},
        {"too large: the EXIF thumbnail", photo, {3073, 3072}, {}, {}, {160, 120}, {128, 85}, {}, 400, 300, 0, 3072,
         false, Exif, {}, {}},
        {"too large, no thumbnail: the small picture", photo, {3073, 3072}, {}, {}, {}, {128, 85}, {}, 400, 300, 0, 3072,
         false, Small, {}, {}},
        {"too large, nothing held", photo, {3073, 3072}, {}, {}, {}, {}, {}, 400, 300, 0, 3072, false, None, {}, {}},
        {"too large: a big of any size before the thumbnail", photo, {3073, 3072}, {}, {100, 66}, {160, 120}, {}, {},
         400, 300, 0, 3072, false, Big, {}, {}},
        {"-99 opens whatever the size", photo, {10000, 8000}, {}, {}, {160, 120}, {}, {}, 400, 300, 0, -99, false,
         Opened, {375, 249}, {375, 249}},
        {"loading the original opens it at the zoom's size past a fitting big", photo, {800, 533}, {}, {1024, 683}, {},
         {}, {}, 400, 300, 0, 3072, true, Opened, {400, 266}, {400, 266}},
        {"loading the original at a zoom past its size opens it whole", photo, {800, 533}, {}, {1024, 683}, {}, {}, {},
         1600, 1066, 0, 3072, true, Opened, {800, 533}, {512, 341}},
        {"a held original serves a smaller view", large, {3000, 2000}, {}, {}, {}, {}, {800, 533}, 400, 300, 0, 3072,
         false, HeldOriginal, {}, {}},
        {"a larger view opens the file again", large, {3000, 2000}, {}, {}, {}, {}, {800, 533}, 1600, 1200, 0, 3072,
         false, Opened, {1599, 1066}, {512, 341}},
        {"a view without pixels opens nothing", photo, {800, 533}, {}, {}, {}, {128, 85}, {}, 0, 300, 0, 3072, false,
         Small, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PPictureClass holder;
        holder.PPloadfile(FolderItem::fromPath(c.file), QStringLiteral(".png"), c.maxOriginal, 1);
        {
            TembryImagedescription measured = holder.idc();
            measured.width = c.measured.width();
            measured.height = c.measured.height();
            holder.setIdc(measured);
        }
        holder.setMidpic(heldPicture(c.mid));
        holder.setBigpic(heldPicture(c.big));
        holder.setExifpic(heldPicture(c.exif));
        holder.setSmallpic(heldPicture(c.small));
        holder.setOriginal(heldPicture(c.original));
        const PictureRef mid = holder.midpic();
        const PictureRef before = holder.original();

        const PictureRef got = holder.PPgetfitPreview(c.width, c.height, 1, c.zoom, c.maxOriginal, c.loadOriginal);
        switch (c.answer) {
        case Mid: EXPECT_EQ(got, mid); break;
        case Big: EXPECT_EQ(got, holder.bigpic()); break;
        case Exif: EXPECT_EQ(got, holder.Exifpic()); break;
        case Small: EXPECT_EQ(got, holder.smallpic()); break;
        case HeldOriginal: EXPECT_EQ(got, before); break;
        case None: EXPECT_EQ(got, nullptr); break;
        case Opened:
            ASSERT_NE(got, nullptr);
            EXPECT_NE(got, before);
            EXPECT_EQ(holder.original(), got);
            EXPECT_EQ(got->size(), c.size);
            break;
        }
        EXPECT_EQ(holder.isexifPreview(), c.answer == Exif);
        EXPECT_EQ(holder.usesmall(), c.answer == Small || c.answer == None);
        if (c.midAfter.isEmpty()) {
            EXPECT_EQ(holder.midpic(), mid);
        } else {
            ASSERT_NE(holder.midpic(), nullptr);
            EXPECT_EQ(holder.midpic()->size(), c.midAfter);
        }
    }
}

TEST_F(PPictureClassTest, WithoutFileNothingAnswersAndNoFlagChanges)
{
    PPictureClass holder;
    holder.setUsesmall(true);
    holder.setIsexifPreview(true);
    EXPECT_EQ(holder.PPgetfitPreview(400, 300, 1, 0, -99, true), nullptr);
    EXPECT_TRUE(holder.usesmall());
    EXPECT_TRUE(holder.isexifPreview());
    EXPECT_EQ(holder.PPgetpreview(FolderItem(), QString(), 400, 300, 0, 3072, 1), -43);
    EXPECT_EQ(holder.gp_openPDF(), -43);
}

TEST_F(PPictureClassTest, AnAliasAnswersItsIconForEveryRequest)
{
    const QString file = solidPng(workPath(QStringLiteral("target.png")), 20, 20);
    ASSERT_FALSE(file.isEmpty());
    PPictureClass holder;
    ASSERT_EQ(holder.PPgetpreview(FolderItem::fromPath(file), QStringLiteral(".png"), 400, 300, 0, 3072, 9), 0);
    EXPECT_TRUE(holder.gisicon());
    EXPECT_TRUE(holder.usesmall());
    ASSERT_NE(holder.smallpic(), nullptr);
    for (const QSize view : {QSize(64, 64), QSize(2000, 2000)}) {
        const PictureRef icon = holder.PPgetfitPreview(view.width(), view.height(), 1, 0, -99, true);
        ASSERT_NE(icon, nullptr);
        EXPECT_LE(icon->width(), 128);
        EXPECT_LE(icon->height(), 128);
    }
    // Never the file itself.
    EXPECT_EQ(holder.original(), nullptr);
}

TEST_F(PPictureClassTest, APdfIsDrawnFromItsDocumentOnlyWhenAskedFor)
{
    const QString path = workPath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(writePdf(path, {QSizeF(612, 792), QSizeF(300, 300)}));
    const struct {
        const char* name;
        bool immediately;
        int maxOriginal;
        bool loadOriginal;
        QSize page;             // empty: nothing drawn, the document left closed
    } cases[] = {
        {"stored previews only", false, 3072, false, QSize()},
        {"-99 draws the page", false, -99, false, QSize(236, 306)},
        {"the original asked for", false, 3072, true, QSize(236, 306)},
        {"drawn at once", true, 3072, false, QSize(236, 306)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PPictureClass holder;
        holder.setGshowpdfimmediately(c.immediately);
        ASSERT_EQ(holder.PPgetpreview(FolderItem::fromPath(path), QStringLiteral(".pdf"), 306, 306, 0, 3072, 10), 0);
        EXPECT_TRUE(holder.gispdf());
        // The zoom plays no part for a page.
        const PictureRef page = holder.PPgetfitPreview(306, 306, 1, 50, c.maxOriginal, c.loadOriginal);
        if (c.page.isEmpty()) {
            // Without stored previews the icon, the small picture, answers.
            EXPECT_EQ(page, holder.smallpic());
            EXPECT_TRUE(holder.usesmall());
        } else {
            EXPECT_EQ(page ? page->size() : QSize(), c.page);
        }
        EXPECT_EQ(holder.originalWasLoaded(), !c.page.isEmpty());
        if (!c.page.isEmpty()) {
            EXPECT_EQ(holder.idc().frames, 2);
            EXPECT_EQ(holder.idc().width, 612);
            EXPECT_EQ(holder.PPgetfitPreview(1000, 1000, 2, 0, c.maxOriginal, c.loadOriginal)->size(), QSize(300, 300));
        }
    }
}

TEST_F(PPictureClassTest, ASecondPdfAfterAFirstOpensTheSecond)
{
    const QString first = workPath(QStringLiteral("first.pdf"));
    const QString second = workPath(QStringLiteral("second.pdf"));
    ASSERT_TRUE(writePdf(first, {QSizeF(612, 792), QSizeF(612, 792), QSizeF(612, 792)}));
    ASSERT_TRUE(writePdf(second, {QSizeF(400, 200)}));
    PPictureClass holder;
    holder.PPloadfile(FolderItem::fromPath(first));
    ASSERT_EQ(holder.gp_openPDF(), 0);
    EXPECT_EQ(holder.idc().frames, 3);
    holder.PPloadfile(FolderItem::fromPath(second));
    ASSERT_EQ(holder.gp_openPDF(), 0);
    EXPECT_EQ(holder.idc().frames, 1);
    EXPECT_EQ(holder.idc().width, 400);
    EXPECT_EQ(holder.idc().height, 200);
}

// The stored set answers the size choice: the file's data is no picture, so anything shown
// came from its sidecar and the file itself was never opened.
TEST_F(PPictureClassTest, TheSizeChoiceIsServedFromTheStoredPreviews)
{
    const QString path = workPath(QStringLiteral("stored.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(path, "no picture in here"));
    const QString pict = QStringLiteral("PICT");
    const QString vtry = QStringLiteral("VTRY");
    ASSERT_TRUE(StoredPreviewSet::write(
        path, StoredPreviewSet::measurements({"3000", "2000", "300", "300", "RGB", "1", "24"})
                  + QList<StoredPreviewSet::Resource>{
                      {vtry, 512, StoredPreviewSet::jpeg(1024, 683), {}},
                      {vtry, 384, StoredPreviewSet::jpeg(512, 341), {}},
                      {pict, 11111, StoredPreviewSet::directPict(128, 85), {}},
                      {QStringLiteral("pnot"), 0, StoredPreviewSet::shortRecord(), {}}}));
    const struct {
        const char* name;
        int width, height, zoom, maxOriginal;
        QSize answer;
    } cases[] = {
        {"a small view: the medium", 400, 300, 0, 3072, {512, 341}},
        {"a view of 512 or more: the big", 800, 600, 0, 3072, {1024, 683}},
        {"print size at 300 dpi: the big", 1000, 1000, -1, 3072, {1024, 683}},
        {"larger than every preview, the original too large: the big", 2000, 1500, 0, 3072, {1024, 683}},
        {"the original may open but cannot: the big", 2000, 1500, 0, -99, {1024, 683}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PPictureClass holder;
        ASSERT_EQ(holder.PPgetpreview(FolderItem::fromPath(path), QStringLiteral(".jpg"), c.width, c.height, c.zoom,
                                      c.maxOriginal, 1),
                  0);
        EXPECT_EQ(holder.idc().width, 3000);
        EXPECT_EQ(holder.idc().hres, 300);
        EXPECT_FALSE(holder.smallpicIsIcon());
        ASSERT_NE(holder.smallpic(), nullptr);
        EXPECT_EQ(holder.smallpic()->size(), QSize(128, 85));
        const PictureRef got = holder.PPgetfitPreview(c.width, c.height, 1, c.zoom, c.maxOriginal, false);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->size(), c.answer);
        EXPECT_FALSE(holder.usesmall());
    }
    // The display's way: the worker's copy reads the sidecar, the holder takes it over.
    PPictureClass holder;
    holder.PPloadfile(FolderItem::fromPath(path), QStringLiteral(".jpg"), 3072, 1);
    const std::shared_ptr<PPictureClass> work = holder.workingCopy();
    work->readForView(QSize(300, 200), 3072);
    EXPECT_EQ(holder.bigpic(), nullptr);
    holder.takeOver(*work);
    EXPECT_EQ(holder.picture().size(), QSize(512, 341));
}

// With the measurements read, a fitted size can cut a side a pixel below what opening the file
// for that box gives; the same request again must not open the file again.
TEST_F(PPictureClassTest, AnOriginalOpenedForABoxServesThatBoxAgain)
{
    const QString file = solidPng(workPath(QStringLiteral("four-three.png")), 1600, 1200);
    ASSERT_FALSE(file.isEmpty());
    PPictureClass holder;
    ASSERT_EQ(holder.PPgetpreview(FolderItem::fromPath(file), QStringLiteral(".png"), 400, 100, 0, 3072, 1), 0);
    ASSERT_EQ(holder.idc().width, 1600);
    const PictureRef first = holder.PPgetfitPreview(400, 100, 1, 0, 3072, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(holder.PPgetfitPreview(400, 100, 1, 0, 3072, false), first);
    // A larger box opens it again.
    const PictureRef larger = holder.PPgetfitPreview(800, 200, 1, 0, 3072, false);
    ASSERT_NE(larger, nullptr);
    EXPECT_NE(larger, first);
    EXPECT_GT(larger->width(), first->width());
}

// The holder makes the stored previews of the file it is given and keeps the pictures and
// measurements the writer made; a second time the stored set is kept and nothing is made.
TEST_F(PPictureClassTest, CreatingPreviewsKeepsWhatTheWriterMade)
{
    const QString imageTypes = Types::Eimagetypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    const int box = Masse::EPreviewSize;
    const int overwrite = Masse::EpreviewOverwrite;
    Masse::EPreviewSize = 512;
    Masse::EpreviewOverwrite = 0;
    const FolderItem item = FolderItem::fromPath(jpeg(workPath("made.jpg"), 3000, 2000));

    PPictureClass holder;
    ASSERT_EQ(holder.PPCreatePreview(item, QStringLiteral(".jpg"), false, true, false, 0, 1), 0);
    ASSERT_TRUE(holder.bigpic() && holder.smallpic());
    EXPECT_EQ(holder.bigpic()->size(), QSize(512, 341));
    EXPECT_EQ(holder.smallpic()->size(), QSize(128, 85));
    EXPECT_EQ(holder.idc().width, 3000);
    EXPECT_EQ(holder.idc().height, 2000);

    EXPECT_EQ(holder.PPCreatePreview(item, QStringLiteral(".jpg"), false, true, false, 0, 1), -5);
    EXPECT_FALSE(holder.bigpic());
    EXPECT_FALSE(holder.smallpic());
    Types::Eimagetypes = imageTypes;
    Masse::EPreviewSize = box;
    Masse::EpreviewOverwrite = overwrite;
}

// While the display runs the opens elsewhere, a view's request never opens the file on the
// asking thread: it answers what the holder holds and the open goes to the opener, once. The
// opener here runs the request on a thread of its own, as the display's worker does.
TEST_F(PPictureClassTest, AHolderThatOpensElsewhereNeverOpensOnTheAskingThread)
{
    const QString photo = solidPng(workPath(QStringLiteral("photo.png")), 800, 600);
    const QString small = solidPng(workPath(QStringLiteral("small.png")), 40, 30);
    ASSERT_FALSE(photo.isEmpty() || small.isEmpty());
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("broken.png")), "\x89PNG\r\n\x1a\n not a picture"));
    int opens = 0;
    PPictureClass::openElsewhere = [&opens](const std::shared_ptr<PPictureClass>& holder,
                                            const PPictureClass::FitRequest& request, const void*,
                                            std::function<void()> done) {
        ++opens;
        const std::shared_ptr<PPictureClass> work = holder->workingCopy();
        std::thread([&] { work->readForRequest(request); }).join();
        holder->takeOver(*work);
        done();
    };
    const auto uninstall = qScopeGuard([] { PPictureClass::openElsewhere = nullptr; });
    const struct {
        const char* name;
        QString file;
        int opens;             // by the opener
        QSize shown;           // at last; empty: nothing
    } cases[] = {
        {"opened at the view's size", photo, 1, QSize(200, 150)},
        {"a damaged file is tried once, then the icon answers", workPath(QStringLiteral("broken.png")), 1,
         QSize(128, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opens = 0;
        const auto holder = std::make_shared<PPictureClass>();
        ASSERT_TRUE(holder->opensElsewhere());
        // The last file's measurements, a small picture's, stay in the holder as it takes the next.
        ASSERT_EQ(holder->PPgetpreview(FolderItem::fromPath(small), QStringLiteral(".png"), 0, 0, 0, 3072, 1), 0);
        holder->PPloadfile(FolderItem::fromPath(c.file), QStringLiteral(".png"), 3072, 1);
        holder->PPgetfitPreview(200, 150, 1, 0, 3072, false);
        EXPECT_EQ(holder->original(), nullptr);
        EXPECT_FALSE(holder->openWanted());
        // Loaded (as the display's worker does), the view's request wants the file opened.
        const std::shared_ptr<PPictureClass> work = holder->workingCopy();
        work->readForView(QSize(10, 10), 3072);
        holder->takeOver(*work);
        holder->setOriginal(nullptr);
        EXPECT_EQ(holder->PPgetfitPreview(200, 150, 1, 0, 3072, false), holder->smallpic());
        EXPECT_EQ(holder->original(), nullptr);
        ASSERT_TRUE(holder->openWanted());
        bool answered = false;
        EXPECT_TRUE(holder->openWantedElsewhere(this, [&answered] { answered = true; }));
        EXPECT_TRUE(answered);
        const PictureRef shown = holder->PPgetfitPreview(200, 150, 1, 0, 3072, false);
        EXPECT_EQ(shown ? shown->size() : QSize(), c.shown);
        EXPECT_FALSE(holder->openWanted());
        EXPECT_EQ(opens, c.opens);
    }
}

// Icon files made by png2icns, in the picture view: the family composed at 128 as icons are
// drawn, also when the view asks for the original; the witness is what icns2png extracts. A
// picture reader takes the first member it finds, the 16-pixel one here.
TEST_F(PPictureClassTest, AnIconFileShowsItsFamilyComposedAt128)
{
    if (!Fixtures::hasTool(QStringLiteral("png2icns")) || !Fixtures::hasTool(QStringLiteral("icns2png")))
        GTEST_SKIP() << "icnsutils is not installed";
    const struct {
        const char* name;
        QList<int> sizes;
        int witness;       // the member the picture shows
        QRect place;       // where it stands in the 128 square
    } cases[] = {
        {"four sizes", {128, 48, 32, 16}, 128, QRect(0, 0, 128, 128)},
        {"large only", {32}, 32, QRect(48, 48, 32, 32)},
    };
    QWidget window;
    window.resize(700, 600);
    auto* view = new TembryScrollCanvas2(&window);
    view->setGeometry(0, 0, 600, 500);
    window.show();
    view->Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString icns = folder + QStringLiteral("/made.icns");
        QStringList arguments{icns};
        for (int size : c.sizes) {
            // Each member its own colour, a clear band on the left.
            QImage source(size, size, QImage::Format_ARGB32);
            source.fill(QColor::fromHsv(size * 2, 200, 220));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size / 4; ++x)
                    source.setPixel(x, y, qRgba(0, 0, 0, 0));
            const QString png = folder + QStringLiteral("/%1.png").arg(size);
            ASSERT_TRUE(source.save(png));
            arguments.append(png);
        }
        const Fixtures::ToolResult made = Fixtures::runTool(QStringLiteral("png2icns"), arguments);
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
        const Fixtures::ToolResult extracted =
            Fixtures::runTool(QStringLiteral("icns2png"), {QStringLiteral("-x"), QStringLiteral("-o"), folder, icns});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.out.toStdString();
        const QImage witness =
            QImage(folder + QStringLiteral("/made_%1x%1x32.png").arg(c.witness)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(witness.size(), QSize(c.witness, c.witness));

        auto holder = std::make_shared<PPictureClass>();
        ASSERT_EQ(holder->PPgetpreview(FolderItem::fromPath(icns), QStringLiteral(".icns"), 600, 500, 0, 3072, 12), 0);
        view->LoadImageFromPictureClass(holder, 0);
        for (const bool original : {false, true}) {
            SCOPED_TRACE(original ? "original asked for" : "first showing");
            if (original)
                view->LoadReload(true);
            ASSERT_NE(view->originalPic(), nullptr);
            const QImage shown = view->originalPic()->composed().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(shown.size(), QSize(128, 128));
            int wrong = 0;
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    const QRgb ours = shown.pixel(x, y);
                    if (!c.place.contains(x, y)) {
                        wrong += qAlpha(ours) != 0;
                        continue;
                    }
                    const QRgb theirs = witness.pixel(x - c.place.left(), y - c.place.top());
                    wrong += qAlpha(ours) != qAlpha(theirs) || (qAlpha(ours) > 0 && (ours & 0xFFFFFF) != (theirs & 0xFFFFFF));
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// What the Magnifier shows of a picture the view draws is what its reader found: the size,
// resolution, colour model and depth, for the formats whose header Qt cannot measure (ours,
// made here by ImageMagick, python3 and OpenJPEG's encoder) as for Qt's own. A 24-bit file is
// 24 bits whatever Qt decodes it to; a TIFF's 300 dpi are there as soon as it is shown.
TEST_F(PPictureClassTest, EveryPictureShownIsMeasuredByItsReader)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")) || !Fixtures::hasTool(QStringLiteral("python3"))
        || !Fixtures::hasTool(QStringLiteral("opj_compress")))
        GTEST_SKIP() << "convert, python3 or opj_compress is missing";
    const QString imageTypes = Types::Eimagetypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    const auto restore = qScopeGuard([imageTypes] { Types::Eimagetypes = imageTypes; });
    const QString source = workPath(QStringLiteral("source.ppm"));
    QImage sample(29, 17, QImage::Format_RGB32);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            sample.setPixel(x, y, qRgb(x * 8, y * 14, 200 - x * 3));
    ASSERT_TRUE(sample.save(source, "PPM"));
    const auto convert = [&](const QString& name, const QStringList& options = {}) {
        const QString path = workPath(name);
        const auto run = Fixtures::runTool(QStringLiteral("convert"),
                                           QStringList{source, QStringLiteral("-type"), QStringLiteral("TrueColor")}
                                               + options + QStringList{path});
        return run.exitCode == 0 ? path : QString();
    };
    // An uncompressed 24-bit TGA without the version 2.0 footer, bottom row first.
    const QString tga = workPath(QStringLiteral("bare.tga"));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("python3"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("import struct,sys\n"
                                                "w,h=29,17\n"
                                                "px=b''.join(bytes([200-x*3,y*14,x*8]) for y in reversed(range(h)) for x in range(w))\n"
                                                "open(sys.argv[1],'wb').write(struct.pack('<BBBHHBHHHHBB',0,0,2,0,0,0,0,0,w,h,24,0)+px)\n"),
                                 tga})
                  .exitCode,
              0);
    // An EPS without a preview of its own, which Ghostscript draws.
    const QString eps = workPath(QStringLiteral("picture.eps"));
    ASSERT_TRUE(Fixtures::writeFile(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 29 17\n%%EndComments\n"
                                         "0.5 0.2 0.8 setrgbcolor 0 0 29 17 rectfill\n%%EOF\n"));
    const QString jp2 = workPath(QStringLiteral("picture.jp2"));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("opj_compress"), {QStringLiteral("-i"), source, QStringLiteral("-o"), jp2,
                                                            // few resolution levels for a small picture
                                                            QStringLiteral("-n"), QStringLiteral("2")})
                  .exitCode,
              0);
    const struct {
        const char* name;
        QString path;
        int resolution;
    } cases[] = {
        {"PCX", convert(QStringLiteral("picture.pcx")), 72},
        {"PICT", convert(QStringLiteral("picture.pict")), 72},
        {"Photoshop", convert(QStringLiteral("picture.psd")), 72},
        {"SGI", convert(QStringLiteral("picture.sgi")), 72},
        {"EPS", eps, 72},
        {"TGA", tga, 72},
        {"JPEG 2000", jp2, 72},
        {"PNG",
         convert(QStringLiteral("picture.png"), {QStringLiteral("-density"), QStringLiteral("72"), QStringLiteral("-units"),
                                                 QStringLiteral("PixelsPerInch")}),
         72},
        {"TIFF at 300 dpi",
         convert(QStringLiteral("picture.tif"), {QStringLiteral("-density"), QStringLiteral("300"), QStringLiteral("-units"),
                                                 QStringLiteral("PixelsPerInch")}),
         300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        const FolderItem item = FolderItem::fromPath(c.path);
        PPictureClass holder;
        ASSERT_EQ(holder.PPgetpreview(item, FileTypes::suffixOf(item), 0, 0, 0, 3072, 1), 0);
        // A TIFF's directory tells its resolution before anything is opened: a scan too large
        // to be opened for display shows it too.
        if (c.resolution == 300)
            EXPECT_EQ(holder.idc().hres, 300);
        const PictureRef shown = holder.PPgetfitPreview(200, 200, 1, 0, 3072, false);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(holder.usesmall());
        EXPECT_EQ(shown->size(), QSize(29, 17));
        EXPECT_EQ(QSize(holder.idc().width, holder.idc().height), QSize(29, 17));
        EXPECT_EQ(holder.idc().hres, c.resolution);
        EXPECT_EQ(holder.idc().vres, c.resolution);
        EXPECT_EQ(holder.idc().mode, QStringLiteral("RGB"));
        EXPECT_EQ(holder.idc().bit, 24);
        // The picture itself, not a stand-in: a pixel in the middle as it was made.
        if (c.name != std::string("EPS")) {
            const QColor middle = shown->pixels().pixelColor(14, 8);
            EXPECT_NEAR(middle.red(), 14 * 8, 3);
            EXPECT_NEAR(middle.green(), 8 * 14, 3);
        }
    }
}

// Run by the case below in a program of its own: the display's holder keeps a PDF open until
// the program ends.
TEST_F(PPictureClassTest, DISABLED_TheDisplaysHolderKeepsAPdfOpenToTheEnd)
{
    const QString path = workPath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(writePdf(path, {QSizeF(612, 792)}));
    PPictureClassGlobals::MshowPreviewCheckPictureClass();
    PPictureClass& holder = *PPictureClassGlobals::EPPictureC;
    holder.PPloadfile(FolderItem::fromPath(path));
    ASSERT_EQ(holder.gp_openPDF(), 0);
    ASSERT_TRUE(holder.spdf() && holder.spdf()->isopen());
}

// A program that ends while its display shows a PDF ends cleanly: the document is closed while
// the PDF library is still whole, not among the exit handlers after it.
TEST_F(PPictureClassTest, AProgramEndingWhileItShowsAPdfEndsCleanly)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PPictureClassTest.DISABLED_TheDisplaysHolderKeepsAPdfOpenToTheEnd"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray report = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << report.constData();
    EXPECT_EQ(child.exitCode(), 0) << report.constData();
    EXPECT_TRUE(report.contains("[  PASSED  ] 1 test")) << report.constData();
}
