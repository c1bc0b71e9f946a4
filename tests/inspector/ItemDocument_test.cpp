#include "inspector/ItemDocument.h"

#include "foundation/Types.h"
#include "metadata/MetaData.h"
#include "metadata/support/IptcSettings.h"
#include "items/ItemSnapshot.h"
#include "platform/support/SyscallWatch.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/TembryScrollCanvas2.h"
#include "support/Fixtures.h"
#include "support/StuckProgram.h"
#include "support/TempHome.h"

#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

class ItemDocumentTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
        Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
        // What the first start sets: small pictures are opened themselves.
        m_maxOriginal = PPictureClassGlobals::EmaxOriginalsize;
        PPictureClassGlobals::EmaxOriginalsize = 3072;
    }
    void TearDown() override
    {
        PPictureClassGlobals::EmaxOriginalsize = m_maxOriginal;
        TempHomeTest::TearDown();
    }
    int m_maxOriginal = 0;

    FolderItem picture(const QString& name, int width, int height, const char* format = "JPEG")
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, format));
        return FolderItem::fromPath(path);
    }
    static bool tag(const FolderItem& item, const QString& headline)
    {
        return Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-charset", "iptc=UTF8",
                                              "-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=" + headline, item.path()})
                   .exitCode
               == 0;
    }
    // Runs the event loop until the document's worker has nothing left for the display.
    static void waitUntilLoaded(ItemDocument& document)
    {
        QSignalSpy loaded(&document, &ItemDocument::loaded);
        if (document.loading()) {
            ASSERT_TRUE(loaded.wait(10000));
        }
    }

    IptcSettings m_iptc;
};

TEST_F(ItemDocumentTest, ADisplayReadsItsItemOnceAndHandsBackTheStagesInOrder)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem photo = picture("photo.jpg", 800, 600);
    ASSERT_TRUE(tag(photo, "Harbour at dawn"));
    ItemDocument document;
    QStringList stages;
    QObject::connect(&document, &ItemDocument::metadataRead, [&] { stages << "metadata"; });
    QObject::connect(&document, &ItemDocument::pictureReady, [&] { stages << "picture"; });
    QObject::connect(&document, &ItemDocument::loaded, [&] { stages << "loaded"; });

    document.open(photo);
    // Every reader of the display asks the one snapshot taken now.
    ASSERT_NE(document.item().currentSnapshot(), nullptr);
    auto holder = std::make_shared<PPictureClass>();
    holder->PPloadfile(document.item(), ".jpg", 0, 1);
    document.readMetadata(0);
    document.readPicture(document.item(), holder, QSize(200, 200));
    document.load();
    // Nothing came back on the window's thread yet: the work is the worker's.
    EXPECT_TRUE(stages.isEmpty());
    EXPECT_TRUE(document.loading());
    waitUntilLoaded(document);

    EXPECT_EQ(stages, (QStringList{"metadata", "picture", "loaded"}));
    EXPECT_TRUE(document.metadataLoaded());
    EXPECT_EQ(document.metadata()->item, photo);
    EXPECT_EQ(document.metadata()->IPTCData[105], "Harbour at dawn");
    // Decoded at the size shown, never at its own.
    EXPECT_EQ(holder->picture().size(), QSize(200, 150));
}

// The header readers, the picture's checks and its decode all read through one open of the
// item's data.
TEST_F(ItemDocumentTest, TheReadersOfADisplayOpenTheItemsDataOnce)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem photo = picture("photo.jpg", 1200, 800);
    ASSERT_TRUE(tag(photo, "Harbour at dawn"));
    ItemDocument document;
    SyscallWatch watch;
    if (!watch.isWatching())
        GTEST_SKIP() << "strace cannot follow this process";
    document.open(photo);
    auto holder = std::make_shared<PPictureClass>();
    holder->PPloadfile(document.item(), ".jpg", 0, 1);
    document.readMetadata(0);
    document.readPicture(document.item(), holder, QSize(600, 400));
    document.load();
    waitUntilLoaded(document);
    watch.stop();

    EXPECT_EQ(document.metadata()->IPTCData[105], "Harbour at dawn");
    EXPECT_EQ(holder->picture().size(), QSize(600, 400));
    const auto calls = watch.calls(photo.nativePath());
    EXPECT_EQ(SyscallWatch::opens(calls), 1) << SyscallWatch::describe(calls).toStdString();
}

TEST_F(ItemDocumentTest, ANewerDisplayDropsWhatTheOlderOneStillBringsBack)
{
    const FolderItem first = picture("first.png", 2000, 1500, "PNG");
    const FolderItem second = picture("second.jpg", 40, 30);
    ItemDocument document;
    QSignalSpy metadata(&document, &ItemDocument::metadataRead);
    QSignalSpy pictures(&document, &ItemDocument::pictureReady);

    auto firstHolder = std::make_shared<PPictureClass>();
    document.open(first);
    firstHolder->PPloadfile(document.item(), ".png", 0, 1);
    document.readMetadata(0);
    document.readPicture(document.item(), firstHolder, QSize(100, 100));
    document.load();
    // The next display comes before the first one's results are taken.
    auto secondHolder = std::make_shared<PPictureClass>();
    document.open(second);
    secondHolder->PPloadfile(document.item(), ".jpg", 0, 1);
    document.readMetadata(0);
    document.readPicture(document.item(), secondHolder, QSize(100, 100));
    document.load();
    waitUntilLoaded(document);

    EXPECT_EQ(metadata.count(), 1);
    EXPECT_EQ(pictures.count(), 1);
    EXPECT_EQ(document.metadata()->item, second);
    EXPECT_TRUE(firstHolder->picture().isNull());
    EXPECT_EQ(secondHolder->picture().size(), QSize(40, 30));
}

TEST_F(ItemDocumentTest, AnIptcEditMadeWhileTheWorkerReadsKeepsTheRecordItWasMadeOn)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem photo = picture("photo.jpg", 40, 30);
    ASSERT_TRUE(tag(photo, "Before"));
    ItemDocument document;
    document.open(photo);
    document.readMetadata(0);
    document.load();
    // The list's edit reads the record itself first, since none was read for it yet.
    ItemMetadata& shown = *document.metadata();
    QString headline = QStringLiteral("Edited");
    ASSERT_EQ(MetaData::ZwriteIPTC(shown, document.item(), 105, headline), 0);
    shown.FileHasBeenChanged = 1;
    waitUntilLoaded(document);

    EXPECT_EQ(document.metadata()->IPTCData[105], "Edited");
    EXPECT_EQ(document.metadata()->FileHasBeenChanged, 1);
    EXPECT_EQ(document.metadata()->record.values(IptcRecord::kApplicationRecord, 105),
              QList<QByteArray>{QByteArray("Edited")});
}

TEST_F(ItemDocumentTest, ADocumentGoneWhileItsWorkerDecodesLeavesNothingBehind)
{
    const FolderItem large = picture("large.png", 3000, 2000, "PNG");
    auto holder = std::make_shared<PPictureClass>();
    {
        ItemDocument document;
        document.open(large);
        holder->PPloadfile(document.item(), ".png", 0, 1);
        document.readPicture(document.item(), holder, QSize(300, 200));
        document.load();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(holder->picture().isNull());
}

// The display as it runs with the opens on its worker: the holder attached, the display's read
// asked for, and the view loaded from the holder at once and again when the picture is ready.
class ShownPictureTest : public ItemDocumentTest {
protected:
    void SetUp() override
    {
        ItemDocumentTest::SetUp();
        PPictureClass::openElsewhere = [this](const std::shared_ptr<PPictureClass>& holder,
                                              const PictureFitRequest& request, const void* asker,
                                              std::function<void()> done) {
            document.readRequest(holder, request, asker, std::move(done));
        };
        window.resize(400, 300);
        view = new TembryScrollCanvas2(&window);
        view->setGeometry(0, 0, 200, 150);
        QObject::connect(&document, &ItemDocument::pictureReady, view,
                         [this] { view->LoadImageFromPictureClass(holder, 0); });
    }
    void TearDown() override
    {
        document.cancel();
        PPictureClass::openElsewhere = nullptr;
        ItemDocumentTest::TearDown();
    }

    void display(const FolderItem& item)
    {
        document.open(item);
        holder->PPloadfile(document.item(), QFileInfo(item.path()).suffix().prepend('.'), 3072, 1);
        document.readPicture(document.item(), holder, QSize(200, 150));
        view->LoadImageFromPictureClass(holder, 0);
        document.load();
    }
    QSize shown() const { return view->shownPicture().size(); }

    ItemDocument document;
    std::shared_ptr<PPictureClass> holder = std::make_shared<PPictureClass>();
    QWidget window;
    TembryScrollCanvas2* view = nullptr;
};

// A display call returns without a decode: the view shows nothing of the new item yet and the
// holder holds no original. The worker's answer follows the size rule: within it the picture
// at the view's size, past it the icon, the picture never opened. Asked for a zoom of 100, the
// view keeps the fitted picture until the worker brings the full one.
TEST_F(ShownPictureTest, AViewNeverDecodesAndShowsWhatTheSizeRuleSays)
{
    const FolderItem small = picture("small.png", 40, 30, "PNG");
    const FolderItem photo = picture("photo.png", 1600, 1200, "PNG");
    const FolderItem huge = picture("huge.png", 3200, 2400, "PNG");
    const struct {
        const char* name;
        FolderItem item;
        QSize shown;
        bool opened;
    } cases[] = {
        {"within the limit: at the view's size", photo, QSize(200, 150), true},
        {"past the limit: its icon", huge, QSize(128, 128), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        display(small);
        waitUntilLoaded(document);
        ASSERT_EQ(shown(), QSize(40, 30));
        // The small picture's measurements are still the holder's as the next item comes.
        display(c.item);
        EXPECT_TRUE(view->shownPicture().isNull());
        EXPECT_EQ(holder->original(), nullptr);
        waitUntilLoaded(document);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(holder->original() != nullptr, c.opened);
    }
    display(photo);
    waitUntilLoaded(document);
    view->LoadImageFromPictureClass(holder, 100);
    EXPECT_EQ(shown(), QSize(200, 150));
    ASSERT_TRUE(document.loading());
    waitUntilLoaded(document);
    EXPECT_EQ(shown(), QSize(1600, 1200));
}

// A view's newer request takes its older one's place, and a newer display drops a request
// still under way: only the last one reaches the holder and its view.
TEST_F(ShownPictureTest, ANewerRequestOrDisplayDropsTheOlderRequest)
{
    const FolderItem photo = picture("photo.png", 1600, 1200, "PNG");
    const FolderItem small = picture("small.png", 40, 30, "PNG");
    display(photo);
    waitUntilLoaded(document);
    int older = 0;
    int newer = 0;
    const int asker = 0;
    document.readRequest(holder, {400, 300, 1, 0, 3072, false}, &asker, [&older] { ++older; });
    document.readRequest(holder, {800, 600, 1, 0, 3072, false}, &asker, [&newer] { ++newer; });
    waitUntilLoaded(document);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
    ASSERT_NE(holder->original(), nullptr);
    EXPECT_EQ(holder->original()->size(), QSize(800, 600));

    int dropped = 0;
    document.readRequest(holder, {1600, 1200, 1, 0, 3072, false}, &asker, [&dropped] { ++dropped; });
    display(small);
    waitUntilLoaded(document);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(shown(), QSize(40, 30));
}

// An EPS without a preview of its own is drawn by Ghostscript on the worker: the display call
// returns while it runs, and the next display ends it instead of waiting for its time limit.
TEST_F(ShownPictureTest, GhostscriptRunsOnTheWorkerAndTheNextDisplayEndsIt)
{
    const StuckProgram gs(workPath(QStringLiteral("fake")), QStringLiteral("gs"));
    ASSERT_TRUE(gs.ready());
    const QString eps = workPath(QStringLiteral("drawing.eps"));
    ASSERT_TRUE(Fixtures::writeFile(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndComments\n"
                                         "{ } loop\n%%EOF\n"));
    const FolderItem small = picture("small.png", 40, 30, "PNG");
    display(small);
    waitUntilLoaded(document);

    display(FolderItem::fromPath(eps));
    EXPECT_FALSE(gs.ended());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gs.running(); }, 30000));
    display(small);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gs.ended(); }, 10000));
    waitUntilLoaded(document);
    EXPECT_EQ(shown(), QSize(40, 30));
}

}
