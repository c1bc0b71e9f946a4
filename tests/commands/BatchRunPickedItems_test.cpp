/*
 * Runs real batch jobs on picked files and checks, by digest, which file on disk was written. A
 * Writer makes a sample file and fills in the job that rewrites it; both tests loop over the same
 * three Writers, two on a JPEG and one on a QuickTime movie. In the first test the order of steps
 * is the point: make the files, pick one with useItems, put a link at its path, then run the job.
 * The second test shows the opposite cases, where the path leads to the item that was picked.
 */
#include "commands/BatchRun.h"

#include "commands/TembryBatchClass.h"
#include "commands/support/FileCommandFixture.h"
#include "commands/support/ScopedValue.h"
#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "foundation/vantryFolders.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/MovieFixtures.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

// One job that rewrites a file's data, and the file it is made for.
struct Writer {
    const char* name;
    std::function<void(TembryBatchClass&)> setUp;
    const char* extension;
    std::function<bool(const QString& path)> make;
};

}

class BatchRunPickedItemsTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below is
        // made on a machine without the tools.
        if (!MovieFixtures::hasMovieTools())
            GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
        const FolderItem templates = vantryFolders().QTuserdatafolder();
        ASSERT_FALSE(templates.isNil());
        // The QJsonValue keeps the inner array an element of its own. With a QJsonArray directly
        // inside the braces, C++ may copy it instead of nesting it, and one level of [[0,
        // "Harbour"]] would be lost.
        const QJsonArray title{QJsonValue(QJsonArray{0, "Harbour"})};
        ASSERT_TRUE(MovieFixtures::makeTemplate(templates.path() + QStringLiteral("/Clip data"),
                                                QJsonArray{QJsonValue(QJsonArray{"nam", title})}, "41"));
        ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("picked"))));
        ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("outside"))));
    }

    static bool jpeg(const QString& path)
    {
        QImage picture(32, 16, QImage::Format_RGB32);
        // A gradient, so that a quarter turn gives a different picture. Red runs from 0 to 248
        // over 32 columns and green from 0 to 240 over 16 rows, both within a channel's 255.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 8, y * 16, 90));
        return picture.save(path, "JPEG");
    }
    static QList<Writer> writers()
    {
        return {
            {"an IPTC template",
             [](TembryBatchClass& job) {
                 job.pcom << QStringLiteral("Set IPTC from Template");
                 job.iptcstring = IptcValues::record({{105, "Harbour"}});
                 job.properties = QString(20, QLatin1Char('0'));
             },
             ".jpg", jpeg},
            {"a JPEG turn", [](TembryBatchClass& job) { job.pcom << QStringLiteral("Rotate 90º Clockwise"); }, ".jpg",
             jpeg},
            {"a QuickTime template",
             [](TembryBatchClass& job) {
                 job.pcom << QStringLiteral("Set QT Userdata from Template");
                 // This must be the name SetUp gave the template it made in the user data folder.
                 job.QTUDTemplateName = QStringLiteral("Clip data");
             },
             ".mov", [](const QString& path) { return MovieFixtures::ffmpegMovie(path, true); }},
        };
    }
    static int run(const Writer& writer)
    {
        // A new job for each run, because setUp appends to pcom: a job used twice would carry its
        // command twice.
        TembryBatchClass job;
        writer.setUp(job);
        return job.BatchExe();
    }
    static void swapForLink(const QString& path, const QString& target)
    {
        // symlink fails when the name is taken, so the file has to go first. A failed ASSERT
        // leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    }

    IptcSettings m_iptc;
    ScopedValue<QString> m_imageTypes{Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage)};
};

// A file swapped for a link to a file outside the selection after it was picked: the job
// refuses it as busy, alone or in a group, and the file outside stays as it was.
TEST_F(BatchRunPickedItemsTest, AFileSwappedForALinkSincePickedIsNotWrittenThrough)
{
    for (const Writer& writer : writers()) {
        for (const bool group : {false, true}) {
            SCOPED_TRACE(writer.name);
            SCOPED_TRACE(group ? "in a group" : "alone");
            const QString path = workPath(QStringLiteral("picked/item") + writer.extension);
            const QString outside = workPath(QStringLiteral("outside/other") + writer.extension);
            // From the second pass on, path can be the link of the pass before. Removing it takes
            // away the link and not the file it leads to, which is why outside is removed
            // separately.
            QFile::remove(path);
            QFile::remove(outside);
            ASSERT_TRUE(writer.make(path));
            ASSERT_TRUE(writer.make(outside));
            const QString before = shaByTool(outside);
            useItems({FolderItem::fromPath(path)}, group);
            swapForLink(path, outside);
            // Emptied after the pick and the swap, so that the one alert expected below is the
            // job's own.
            m_alerts.alerts.clear();

            EXPECT_EQ(run(writer), ResultCodes::kFileBusy);

            EXPECT_EQ(shaByTool(outside), before);
            EXPECT_EQ(QFile::symLinkTarget(path), outside);
            EXPECT_EQ(m_alerts.alerts.size(), 1);
        }
    }
}

// What a job may write: an item picked as a link is written where it leads, the link kept;
// a file the program itself has rewritten since it was picked is still the item picked.
TEST_F(BatchRunPickedItemsTest, ALinkPickedAsOneAndAFileTheProgramRewroteAreWritten)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const QString link = workPath(QStringLiteral("picked/link") + writer.extension);
        const QString target = workPath(QStringLiteral("outside/target") + writer.extension);
        const QString file = workPath(QStringLiteral("picked/file") + writer.extension);
        // Two of the Writers make .jpg files and so use the same three names. A link left by the
        // first would make symlink fail for the second.
        for (const QString& path : {link, target, file})
            QFile::remove(path);
        ASSERT_TRUE(writer.make(target));
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        const QString targetBefore = shaByTool(target);
        useItems({FolderItem::fromPath(link)}, false);

        EXPECT_EQ(run(writer), 0);

        EXPECT_NE(shaByTool(target), targetBefore);
        EXPECT_EQ(QFile::symLinkTarget(link), target);

        ASSERT_TRUE(writer.make(file));
        useItems({FolderItem::fromPath(file)}, false);
        const QString first = shaByTool(file);
        ASSERT_EQ(run(writer), 0);
        // Without proof that the first run changed the file, the second run would say nothing
        // about a rewritten item.
        ASSERT_NE(shaByTool(file), first);
        // The set still holds what was picked: the file the first run made stands for it.
        EXPECT_EQ(run(writer), 0);
        EXPECT_TRUE(m_alerts.alerts.isEmpty());
    }
}
