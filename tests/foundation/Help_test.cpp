/*
 * Tests that help requests open the right page, and that the pages the sources ask for exist in
 * the build folder. MSHowHelp gets a topic: an empty one goes to the launcher as index.htm, a
 * number goes to the browser as fset.htm with the topic page in the query. Fakes record what was
 * opened and which alerts were shown, so no real application starts. The first test builds small
 * help folders for the failure cases; the second scans the sources for topics and checks the real
 * pages.
 */
#include "foundation/Help.h"

#include "foundation/ApplicationFolder.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeLauncher.h"
#include "desktop/WebBrowser.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Points the application folder at the temporary work folder and puts a fake in place of the
// launcher. Both settings outlive a test, so TearDown takes them back. The launcher is withdrawn
// there because the fake is a member and dies with the fixture.
class MSHowHelpTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
        ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("app"))));
        Launcher::install(&launcher);
    }
    void TearDown() override
    {
        Launcher::install(nullptr);
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }

    FakeLauncher launcher;
};

}

// The start page opens with its default application, a topic in the browser's frame page.
TEST_F(MSHowHelpTest, TellsAMissingFolderOrAFailedLaunch)
{
    // Requests are recorded even when they fail, so the failing rows still list a page. The alert
    // for a topic names the frame page fset.htm, not the topic page. Of the two launch errors,
    // -10814 brings an alert and -10818 is passed over in silence.
    const struct {
        const char* name;
        bool helpPages;
        int openResult;       // what opening the start page answers
        bool browses;         // whether the browser starts
        QString topic;
        QStringList alerts;
        QStringList opened;   // start pages opened
        QStringList browsed;  // topic pages asked of the browser
    } cases[] = {
        {"no help folder", false, 0, true, QStringLiteral("00"), {QStringLiteral("The helpfolder could not be found.")}, {}, {}},
        {"a help file instead of a folder", false, 0, true, QString(),
         {QStringLiteral("The helpfolder could not be found.")}, {}, {}},
        {"no browser for the topic page", true, 0, false, QStringLiteral("00"),
         {QStringLiteral("There is no application available to open the item 'fset.htm'.")}, {}, {QStringLiteral("Hilfe_00.htm")}},
        {"no application for the start page", true, -10814, true, QString(),
         {QStringLiteral("There is no application available to open the item 'index.htm'.")}, {QStringLiteral("index.htm")}, {}},
        {"an unimportant launch error is not told", true, -10818, true, QString(), {}, {QStringLiteral("index.htm")}, {}},
        {"start page opened", true, 0, true, QString(), {}, {QStringLiteral("index.htm")}, {}},
        {"topic opened", true, 0, true, QStringLiteral("12"), {}, {}, {QStringLiteral("Hilfe_12.htm")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString help = workPath(QStringLiteral("app/Help"));
        // The row before may have left either a folder or a plain file at this path, so both kinds
        // are removed.
        QDir(help).removeRecursively();
        QFile::remove(help);
        if (c.helpPages) {
            ASSERT_TRUE(QDir().mkpath(help));
            ASSERT_TRUE(Fixtures::writeFile(help + QStringLiteral("/index.htm"), "<html></html>"));
            ASSERT_TRUE(Fixtures::writeFile(help + QStringLiteral("/fset.htm"), "<html></html>"));
        } else if (QString(c.name).contains(QLatin1String("file"))) {
            // The row's own name decides this branch: without help pages, a name containing "file"
            // puts a plain file where the folder should be. Renaming a row can therefore change
            // what it tests.
            ASSERT_TRUE(Fixtures::writeFile(help, "not a folder"));
        }
        // Neither this fake nor the alert recorder is passed to MSHowHelp, so both must exist
        // before the call. New ones in each row keep the records apart.
        FakeWebBrowser browser;
        browser.opens = c.browses;
        launcher.opened.clear();
        launcher.openResult = c.openResult;
        RecordingAlertPresenter alerts;
        Help::MSHowHelp(c.topic);
        EXPECT_EQ(alerts.messages, c.alerts);
        QStringList opened;
        for (const QString& path : launcher.opened)
            opened << QFileInfo(path).fileName();
        EXPECT_EQ(opened, c.opened);
        QStringList browsed;
        // The topic travels as the URL's query: for "12" the local file is fset.htm and the query
        // is Hilfe_12.htm.
        for (const QUrl& page : browser.opened) {
            EXPECT_EQ(page.toLocalFile(), help + QStringLiteral("/fset.htm"));
            browsed << page.query();
        }
        EXPECT_EQ(browsed, c.browsed);
    }
}

namespace {

// The topics the program's code asks for: MSHowHelp calls and help buttons' topics; an empty
// topic is the start page.
QSet<QString> topicsNamedInTheSources()
{
    QSet<QString> topics;
    static const QRegularExpression asked(
        QStringLiteral(R"re((?:MSHowHelp\(|\bsetHs\()(?:QStringLiteral\("(\d*)"\)|QString\(\)))re"));
    QDirIterator files(Fixtures::sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // For QString() the group takes no part in the match and its capture is a null string.
        // That equals an empty one, so both forms count as the start page.
        for (const QRegularExpressionMatch& m : asked.globalMatch(text))
            topics.insert(m.captured(1));
    }
    return topics;
}

}

// Every page the program opens is shipped beside the program the build makes, is HTML a parser
// reads without complaint, and links only to pages that are there.
TEST_F(MSHowHelpTest, EveryTopicTheCodeNamesOpensAShippedPage)
{
    const QSet<QString> topics = topicsNamedInTheSources();
    // Guards the scan: if the pattern stopped matching, the loops below would have nothing to
    // check and the test would pass for no reason.
    for (const char* known : {"", "06", "07", "12", "37", "46"})
        ASSERT_TRUE(topics.contains(QLatin1String(known))) << "the scan missed topic '" << known << "'";
    const QString help = Fixtures::binaryDir() + QStringLiteral("/Help");
    // Replaces the temporary folder set by the fixture with the build's own, where the shipped
    // pages lie. TearDown resets it.
    ApplicationFolder::setPathForTesting(Fixtures::binaryDir());
    QStringList pages;
    for (const QString& topic : topics) {
        SCOPED_TRACE(topic.toStdString());
        FakeWebBrowser browser;
        launcher.opened.clear();
        RecordingAlertPresenter alerts;
        Help::MSHowHelp(topic);
        EXPECT_TRUE(alerts.messages.isEmpty()) << alerts.messages.join(QLatin1Char('|')).toStdString();
        if (topic.isEmpty()) {
            ASSERT_EQ(launcher.opened.size(), 1);
            pages << launcher.opened.front();
        } else {
            ASSERT_EQ(browser.opened.size(), 1);
            EXPECT_EQ(browser.opened.front().toLocalFile(), help + QStringLiteral("/fset.htm"));
            // The frame page and the page named in its query are both collected, since a reader
            // sees the two together.
            pages << help + QStringLiteral("/fset.htm") << help + QLatin1Char('/') + browser.opened.front().query();
        }
    }
    // Splits a link into file and query: fset.htm?Hilfe_12.htm gives fset.htm and Hilfe_12.htm.
    // Links containing a colon, such as web addresses, or a # do not match and are passed over.
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"?#:]+)(?:\?([^"#]*))?")re"));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        ASSERT_TRUE(QFileInfo(page).isFile());
        if (Fixtures::hasTool(QStringLiteral("xmllint"))) {
            const Fixtures::ToolResult lint = Fixtures::runTool(QStringLiteral("xmllint"), {"--html", "--noout", page});
            EXPECT_EQ(lint.exitCode, 0);
            // Complaints go to the error output, so an exit code of 0 alone does not show that the
            // parser had none.
            EXPECT_TRUE(lint.err.isEmpty()) << lint.err.toStdString();
        }
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
            // The linked file is looked up from the page's own folder, while a page named in the
            // query is looked up in the help folder. Linked pages are only checked for existence;
            // their own links are not followed.
            EXPECT_TRUE(QFileInfo(QFileInfo(page).dir().filePath(m.captured(1))).isFile()) << m.captured(0).toStdString();
            if (!m.captured(2).isEmpty()) {
                EXPECT_TRUE(QFileInfo(help + QLatin1Char('/') + m.captured(2)).isFile()) << m.captured(0).toStdString();
            }
        }
    }
}
