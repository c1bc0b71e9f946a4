/*
 * Checks the support code the other tests lean on: a temporary home that takes the place of the
 * user's, outside tools run without a shell, and widgets driven without a display. The home tests
 * compare Qt's folders with the account's real home and then look for leftovers. One test builds a
 * home of its own in an inner block, so that it can look at the disk after the destructor has run.
 */
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString realHome()
{
    // Asks the account database, because QDir::homePath() already answers with the temporary home
    // here.
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

}

class HarnessHome : public TempHomeTest {};

TEST_F(HarnessHome, EveryFolderQtAsksForLiesInTheTemporaryHome)
{
    const QString root = m_home->root();
    const QString locations[] = {
        QDir::homePath(),
        QStandardPaths::writableLocation(QStandardPaths::ConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
    };
    for (const QString& location : locations) {
        SCOPED_TRACE(location.toStdString());
        // The slash keeps a sibling that merely starts with the same name, such as root "/t/a" and
        // folder "/t/ab", from passing.
        EXPECT_TRUE(location.startsWith(root + QLatin1Char('/')));
        if (!realHome().isEmpty()) {
            EXPECT_FALSE(location.startsWith(realHome() + QLatin1Char('/')));
        }
    }
}

TEST_F(HarnessHome, EachTestStartsWithAnEmptyHome)
{
    // Run twice in one process (gtest --gtest_repeat) this still holds: a leftover would show.
    const QString marker = m_home->configHome() + QStringLiteral("/marker");
    EXPECT_FALSE(QFile::exists(marker));
    ASSERT_TRUE(Fixtures::writeFile(marker, "x"));
    EXPECT_EQ(QDir(m_home->configHome()).entryList(QDir::Files).size(), 1);
}

TEST(HarnessTools, AHomeLeavesNothingBehindWhateverItsFixturesHold)
{
    // Lives outside the block, so the path is still known once the home is destroyed.
    QByteArray root;
    {
        TempHome home;
        ASSERT_TRUE(home.isValid());
        root = QFile::encodeName(home.root());
        const QByteArray work = QFile::encodeName(home.work());
        // A name that is not UTF-8, in a folder a test locked.
        const QByteArray locked = work + "/locked";
        ASSERT_EQ(::mkdir(locked.constData(), 0700), 0);
        ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(locked) + QStringLiteral("/x"), "x"));
        const QByteArray odd = locked + "/caf\xe9";
        const int fd = ::open(odd.constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // Locked last, since nothing could be created inside afterwards without root's rights.
        ASSERT_EQ(::chmod(locked.constData(), 0), 0);
        // A cleanup that followed this link would start deleting at the root folder.
        ASSERT_EQ(::symlink("/", (work + "/root").constData()), 0);
    }
    EXPECT_NE(::access(root.constData(), F_OK), 0);
    EXPECT_EQ(::access("/", F_OK), 0);
}

TEST(HarnessTools, OutsideToolsRunWithArgumentLists)
{
    // The argument with a blank stays one argument and $HOME is not expanded; printf repeats its
    // format for each argument.
    const Fixtures::ToolResult result =
        Fixtures::runTool(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("$HOME")});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, QByteArray("a b|$HOME|"));
}

TEST(HarnessGui, WidgetsRunOffscreenAndTakeQtTestEvents)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QPushButton button(QStringLiteral("Press"));
    button.resize(80, 24);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 2);
}
