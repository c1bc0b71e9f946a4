#include "inspector/ItemDocument.h"

#include "foundation/Types.h"
#include "metadata/MetaData.h"
#include "metadata/support/IptcSettings.h"
#include "platform/ItemSnapshot.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>
#include <QSignalSpy>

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

}
