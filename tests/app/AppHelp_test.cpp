/*
 * Checks which alerts App::MSHowHelp raises and whether it tries the browser when the help folder
 * is missing or the launch fails. Each case rebuilds "Help" in a temporary application folder,
 * puts a counting backend in place of the browser and compares messages and attempts.
 */
#include "app/App.h"

#include "foundation/ApplicationFolder.h"
#include "platform/AlertPresenter.h"
#include "platform/WebBrowser.h"
#include "support/TempHome.h"

#include <QDir>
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
    }
    void TearDown() override
    {
        // Both overrides are set through static calls and would otherwise stay in force for the
        // next test.
        WebBrowser::setBackendForTesting({});
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }
};

}

TEST_F(MSHowHelpTest, TellsAMissingFolderOrAFailedLaunch)
{
    // Topic "00" leads to fset.htm and an empty topic to index.htm; neither page is created, so
    // the launch is tried on the folder's presence alone.
    const struct {
        const char* name;
        bool helpFolder;
        bool launches;
        QString topic;
        QStringList alerts;
        int launchesTried;
    } cases[] = {
        {"no help folder", false, true, QStringLiteral("00"), {QStringLiteral("The helpfolder could not be found.")}, 0},
        {"a help file instead of a folder", false, true, QString(), {QStringLiteral("The helpfolder could not be found.")}, 0},
        {"no browser for the topic page", true, false, QStringLiteral("00"),
         {QStringLiteral("There is no application available to open the item 'fset.htm'.")}, 1},
        {"no browser for the start page", true, false, QString(),
         {QStringLiteral("There is no application available to open the item 'index.htm'.")}, 1},
        {"opened", true, true, QStringLiteral("12"), {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString help = workPath(QStringLiteral("app/Help"));
        QDir(help).removeRecursively();
        // The second case leaves a plain file named Help, which mkpath could not turn into a
        // folder.
        QFile::remove(help);
        if (c.helpFolder) {
            ASSERT_TRUE(QDir().mkpath(help));
        } else if (QString(c.name).contains(QLatin1String("file"))) {
            // The word "file" in the case name selects this set-up, so renaming a case can change
            // what it tests.
            ASSERT_TRUE(QFile(help).open(QIODevice::WriteOnly));
        }
        int tried = 0;
        WebBrowser::setBackendForTesting([&](const QUrl&) {
            ++tried;
            return c.launches;
        });
        RecordingAlertPresenter alerts;
        App::MSHowHelp(c.topic);
        EXPECT_EQ(alerts.messages, c.alerts);
        EXPECT_EQ(tried, c.launchesTried);
    }
}
