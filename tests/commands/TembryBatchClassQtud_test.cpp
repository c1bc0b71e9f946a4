#include "commands/TembryBatchClass.h"

#include "formats/ResultCodes.h"
#include "foundation/vantryFolders.h"
#include "metadata/support/MovieFixtures.h"
#include "support/FileCommandFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kQtudNoPlaceHere = QStringLiteral(
    "The user data of the item '%1' couldn't be saved, because this type of file can't contain Quicktime user data.\r"
    "(Suppress this message with option key)");

QJsonArray qtudTexts(int region, const char* text)
{
    return QJsonArray{QJsonValue(QJsonArray{region, text})};
}

}

class BatchQtudTemplateTest : public FileCommandTest {
protected:
    QStringList alertTexts() const
    {
        QStringList texts;
        for (const AlertRequest& alert : m_alerts.alerts) {
            QStringList buttons;
            for (const QString& caption : alert.captions) {
                if (!caption.isEmpty())
                    buttons << caption;
            }
            texts << alert.message + QLatin1String(" [") + buttons.join(QLatin1Char('|')) + QLatin1Char(']');
        }
        return texts;
    }
    // A template in the QuickTime template folder: names in region 0 replaced, the rest kept.
    void storeTemplate(const QString& name, const char* title)
    {
        const FolderItem folder = vantryFolders().QTuserdatafolder();
        ASSERT_FALSE(folder.isNil());
        ASSERT_TRUE(MovieFixtures::makeTemplate(folder.path() + QLatin1Char('/') + name,
                                                QJsonArray{QJsonValue(QJsonArray{"nam", qtudTexts(0, title)})}, "41"));
    }
    FolderItem packed(const QString& name, const char* title)
    {
        EXPECT_TRUE(MovieFixtures::packMovie(workPath(name), {{"items", QJsonArray{QJsonArray{"nam", qtudTexts(0, title)},
                                                                                   QJsonArray{"cpy", qtudTexts(0, "C")}}}}));
        return FolderItem::fromPath(workPath(name));
    }
    int run(const QString& templateName, bool deleteAll = false, int region = -1)
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Set QT Userdata from Template");
        job.QTUDTemplateName = templateName;
        job.QTUDDeleteallfields = deleteAll;
        job.QTUDLanguage = region;
        return job.BatchExe();
    }
};

// The command text reaches the template over a group: an ffmpeg movie takes the template (as
// ffprobe reads it), a text file gets the warning and, after "Continue", a beep for the movie
// it does not hold; then the same command deletes the user data of every region.
TEST_F(BatchQtudTemplateTest, TheRunnerAppliesAndRemovesUserData)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    storeTemplate(QStringLiteral("Clip data"), "Clip <$File Name With Suffix>");
    ASSERT_TRUE(MovieFixtures::ffmpegMovie(workPath("harbour.mov"), true));
    const FolderItem movie = FolderItem::fromPath(workPath("harbour.mov"));
    const FolderItem text = file(QStringLiteral("notes.txt"), "plain text");
    const QByteArray frames = MovieFixtures::frameDigests(movie.path());
    const QString textSha = Fixtures::sha256Of(text.path());
    useItems({text, movie}, true);
    m_alerts.answers = {1};

    EXPECT_EQ(run(QStringLiteral("Clip data")), -77777);
    EXPECT_EQ(alertTexts().join('\n').toStdString(), (kQtudNoPlaceHere.arg("notes.txt") + " [Continue|Stop]").toStdString());
    EXPECT_EQ(m_shell.take(), QStringList{"beep"});
    EXPECT_EQ(MovieFixtures::ffprobeTags(movie.path())["title"].toString(), "Clip harbour.mov");
    EXPECT_EQ(MovieFixtures::frameDigests(movie.path()), frames);
    EXPECT_EQ(Fixtures::sha256Of(text.path()), textSha);

    useItems({movie}, false);
    m_alerts.alerts.clear();
    EXPECT_EQ(run(QString(), true, -1), 0);
    EXPECT_TRUE(alertTexts().isEmpty());
    EXPECT_FALSE(MovieFixtures::ffprobeTags(movie.path()).contains("title"));
    EXPECT_EQ(MovieFixtures::frameDigests(movie.path()), frames);
}

// A template that is gone says so for every item, with "OK" alone, and leaves each movie
// as it was; with Option held a file that cannot hold user data is passed over silently.
TEST_F(BatchQtudTemplateTest, AMissingTemplateIsReportedForEveryItem)
{
    const FolderItem one = packed(QStringLiteral("one.mov"), "One");
    const FolderItem two = packed(QStringLiteral("two.mov"), "Two");
    const QString oneSha = Fixtures::sha256Of(one.path());
    const QString twoSha = Fixtures::sha256Of(two.path());
    useItems({one, two}, true);
    EXPECT_EQ(run(QStringLiteral("Removed template")), ResultCodes::kFileNotFound);
    const QString missing = QStringLiteral("The Template couldn't be read, because it wasn't found.");
    const QStringList alerts = alertTexts();
    ASSERT_EQ(alerts.size(), 2) << alerts.join('\n').toStdString();
    for (const QString& alert : alerts) {
        EXPECT_TRUE(alert.startsWith(missing)) << alert.toStdString();
        EXPECT_TRUE(alert.endsWith(" [OK]")) << alert.toStdString();
    }
    EXPECT_EQ(Fixtures::sha256Of(one.path()), oneSha);
    EXPECT_EQ(Fixtures::sha256Of(two.path()), twoSha);

    // A name that is a path reaches no file outside the template folder.
    storeTemplate(QStringLiteral("Real"), "R");
    m_alerts.alerts.clear();
    EXPECT_EQ(run(QStringLiteral("../Meta data Quicktime/Real")), ResultCodes::kFileNotFound);
    EXPECT_EQ(alertTexts().size(), 2);
    EXPECT_EQ(Fixtures::sha256Of(one.path()), oneSha);

    const FolderItem text = file(QStringLiteral("notes.txt"), "plain text");
    useItems({text}, false);
    m_alerts.alerts.clear();
    m_keys.setModifiers(Qt::AltModifier);
    EXPECT_EQ(run(QStringLiteral("Real")), 0);
    m_keys.setModifiers(Qt::NoModifier);
    EXPECT_TRUE(alertTexts().isEmpty());
    EXPECT_TRUE(m_shell.take().isEmpty());
}

// What must not be written is reported and left byte for byte: a read-only movie, one cut
// short, one whose movie atom claims more than the file holds; the run goes on past each.
TEST_F(BatchQtudTemplateTest, AMovieThatMustNotBeWrittenIsReportedAndKept)
{
    storeTemplate(QStringLiteral("T"), "New");
    const FolderItem readOnly = packed(QStringLiteral("readonly.mov"), "Old");
    ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ReadGroup));
    const FolderItem whole = packed(QStringLiteral("whole.mov"), "Old");
    const QByteArray bytes = Fixtures::readFile(whole.path());
    ASSERT_TRUE(Fixtures::writeFile(workPath("cut.mov"), bytes.left(bytes.size() - 5)));
    QByteArray lying = bytes;
    const qsizetype movieAt = lying.indexOf("moov") - 4;
    lying[movieAt] = char(0x40);   // the movie atom's size now reaches far past the end
    ASSERT_TRUE(Fixtures::writeFile(workPath("lying.mov"), lying));
    const FolderItem cut = FolderItem::fromPath(workPath("cut.mov"));
    const FolderItem liar = FolderItem::fromPath(workPath("lying.mov"));
    const FolderItem good = packed(QStringLiteral("good.mov"), "Old");
    QMap<QString, QString> before;
    for (const FolderItem& item : {readOnly, cut, liar})
        before[item.path()] = Fixtures::sha256Of(item.path());
    useItems({readOnly, cut, liar, good}, true);
    m_alerts.answers = {1, 1, 1};

    EXPECT_NE(run(QStringLiteral("T")), 0);
    const QStringList alerts = alertTexts();
    ASSERT_EQ(alerts.size(), 1) << alerts.join('\n').toStdString();
    EXPECT_TRUE(alerts[0].contains("you have not the required permission. (-5000)")) << alerts[0].toStdString();
    EXPECT_EQ(m_shell.take(), (QStringList{"beep", "beep"}));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(Fixtures::sha256Of(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(MovieFixtures::userDataItems(good.path()), (QStringList{"cpy 0:C", "nam 0:New"}));
}

// A movie that reads but is not written is reported with its reason, not passed over with a
// beep, and stays byte for byte; the movie after it is still written.
TEST_F(BatchQtudTemplateTest, ARefusedMovieIsReportedByItsReason)
{
    storeTemplate(QStringLiteral("T"), "New");
    const QByteArray bytes = Fixtures::readFile(packed(QStringLiteral("whole.mov"), "Old").path());
    const qsizetype movieAt = bytes.indexOf("moov") - 4;
    ASSERT_GE(movieAt, 0);
    const qsizetype movieSize = qsizetype(quint8(bytes[movieAt])) << 24 | qsizetype(quint8(bytes[movieAt + 1])) << 16
                                | qsizetype(quint8(bytes[movieAt + 2])) << 8 | qsizetype(quint8(bytes[movieAt + 3]));
    QByteArray compressed = bytes;
    const qsizetype userDataAt = compressed.indexOf("udta", movieAt);
    ASSERT_GT(userDataAt, movieAt);
    compressed.replace(userDataAt, 4, "cmov");
    const struct {
        const char* name;
        QByteArray bytes;
        int reason;
    } cases[] = {
        {"two.mov", bytes + bytes.mid(movieAt, movieSize), -99975},
        {"compressed.mov", compressed, -99973},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fixtures::writeFile(workPath(c.name), c.bytes));
        const FolderItem refused = FolderItem::fromPath(workPath(c.name));
        const FolderItem good = packed(QStringLiteral("good.mov"), "Old");
        useItems({refused, good}, true);
        m_alerts.alerts.clear();
        m_alerts.answers = {1};
        EXPECT_EQ(run(QStringLiteral("T")), c.reason);
        EXPECT_EQ(alertTexts(),
                  QStringList{QStringLiteral("The user data of the item '%1' couldn't be saved, because the error %2 occured.")
                                  .arg(QString::fromLatin1(c.name))
                                  .arg(c.reason)
                              + " [Continue|Stop]"});
        EXPECT_TRUE(m_shell.take().isEmpty());
        EXPECT_EQ(Fixtures::readFile(refused.path()), c.bytes);
        EXPECT_EQ(MovieFixtures::userDataItems(good.path()), (QStringList{"cpy 0:C", "nam 0:New"}));
    }
}
