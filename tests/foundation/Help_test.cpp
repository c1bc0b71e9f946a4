#include "foundation/Help.h"

#include "foundation/ApplicationFolder.h"
#include "platform/AlertPresenter.h"
#include "platform/FakeLauncher.h"
#include "platform/WebBrowser.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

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
        QDir(help).removeRecursively();
        QFile::remove(help);
        if (c.helpPages) {
            ASSERT_TRUE(QDir().mkpath(help));
            ASSERT_TRUE(Fixtures::writeFile(help + QStringLiteral("/index.htm"), "<html></html>"));
            ASSERT_TRUE(Fixtures::writeFile(help + QStringLiteral("/fset.htm"), "<html></html>"));
        } else if (QString(c.name).contains(QLatin1String("file"))) {
            ASSERT_TRUE(Fixtures::writeFile(help, "not a folder"));
        }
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
        for (const QUrl& page : browser.opened) {
            EXPECT_EQ(page.toLocalFile(), help + QStringLiteral("/fset.htm"));
            browsed << page.query();
        }
        EXPECT_EQ(browsed, c.browsed);
    }
}
