/*
 * Checks the autostart entries that start a program at login: how its path is quoted, which file
 * the entry goes into and when a program counts as listed. The fixture makes small executable
 * scripts in the scratch folder and points at the autostart folder below the temporary config
 * home. Entries written by add() are then judged through isListed(), the folder's contents, the
 * entry reader or an outside validator.
 */
#include "formats/ResultCodes.h"
#include "items/DesktopEntry.h"
#include "desktop/LoginItems.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class LoginItemsTest : public TempHomeTest {
protected:
    // An executable program at relative below the scratch folder.
    QByteArray program(const QString& relative)
    {
        const QString path = workPath(relative);
        // ASSERT macros need a function returning void, so a failed write is noted here and the
        // method goes on.
        EXPECT_TRUE(Fixtures::writeFile(path, "#!/bin/sh\nexit 0\n"));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return QFile::encodeName(path);
    }
    QByteArray folder() const { return QFile::encodeName(m_home->configHome()) + "/autostart"; }
    // A folder that does not exist yet gives an empty list too.
    QStringList entries() const { return QDir(QFile::decodeName(folder())).entryList(QDir::Files); }
};

// Two layers of escaping add up. Quoting puts a backslash before a quote, backtick, dollar or
// backslash, and the string value then doubles each backslash. One backslash in the path so
// becomes two, then four, and a dollar sign gets two in front. A percent sign is doubled, since a
// single one starts a field code.
TEST_F(LoginItemsTest, ExecLineKeepsEveryPathOneArgument)
{
    const struct {
        const char* path;
        const char* exec;     // as the file holds it
    } cases[] = {
        {"/opt/Pendrimory/pendrimory", R"("/opt/Pendrimory/pendrimory")"},
        {"/opt/my apps/p", R"("/opt/my apps/p")"},
        {"/opt/100%/p", R"("/opt/100%%/p")"},
        {"/opt/say \"hi\"/p", R"("/opt/say \\"hi\\"/p")"},
        {"/opt/back\\slash/p", R"("/opt/back\\\\slash/p")"},
        {"/opt/$HOME/`id`/p", R"("/opt/\\$HOME/\\`id\\`/p")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginItems::execArgument(c.path), QString::fromUtf8(c.exec)) << c.path;
        // The reader of launcher entries gets the path back whole.
        const DesktopEntry entry = DesktopEntry::fromText(LoginItems::entryText(QStringLiteral("P"), c.path), QString());
        QList<QList<QByteArray>> starts;
        ASSERT_EQ(entry.launchArguments({}, starts), 0) << c.path;
        // One start with one argument: neither blanks nor quotes split the path.
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts.first(), QList<QByteArray>{QByteArray(c.path)}) << c.path;
    }
}

TEST_F(LoginItemsTest, EntryForAFolderWithABlankAndAPercentPassesTheValidator)
{
    if (!Fixtures::hasTool(QStringLiteral("desktop-file-validate")))
        GTEST_SKIP() << "desktop-file-validate is not installed";
    const QByteArray app = program(QStringLiteral("my apps 100%/Pendrimory"));
    ASSERT_EQ(LoginItems::add(folder(), QStringLiteral("Pendrimory"), app), 0);
    ASSERT_EQ(entries(), QStringList{QStringLiteral("Pendrimory.desktop")});
    const QString written = QFile::decodeName(folder()) + QStringLiteral("/Pendrimory.desktop");
    const Fixtures::ToolResult result = Fixtures::runTool(QStringLiteral("desktop-file-validate"), {written});
    EXPECT_EQ(result.exitCode, 0) << result.out.constData() << result.err.constData();
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
    EXPECT_TRUE(LoginItems::isListed(folder(), app));
}

TEST_F(LoginItemsTest, ListedComparesTheResolvedProgramNotTheName)
{
    const QByteArray app = program(QStringLiteral("bin/pendrimory"));
    // Same file name in another folder, so a comparison by name alone would mix the two up.
    const QByteArray other = program(QStringLiteral("elsewhere/pendrimory"));
    const QByteArray link = QFile::encodeName(workPath(QStringLiteral("link")));
    ASSERT_TRUE(QFile::link(QFile::decodeName(app), QFile::decodeName(link)));

    EXPECT_FALSE(LoginItems::isListed(folder(), app)) << "no folder yet";
    // Another program under the same name is not ours.
    ASSERT_EQ(LoginItems::add(folder(), QStringLiteral("Pendrimory"), other), 0);
    EXPECT_FALSE(LoginItems::isListed(folder(), app));
    EXPECT_TRUE(LoginItems::isListed(folder(), other));

    ASSERT_EQ(LoginItems::add(folder(), QStringLiteral("Pendrimory copy"), link), 0);
    EXPECT_TRUE(LoginItems::isListed(folder(), app)) << "an entry starting a link to it counts";

    // A hidden entry starts nothing.
    ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(folder()) + QStringLiteral("/Pendrimory copy.desktop"),
                                    LoginItems::entryText(QStringLiteral("x"), app) + "Hidden=true\n"));
    // The hidden text replaced the entry that started the link, and the entry left over starts the
    // other program.
    EXPECT_FALSE(LoginItems::isListed(folder(), app));

    // Adding under a name another program's entry has keeps that entry.
    const QString othersEntry = QFile::decodeName(folder()) + QStringLiteral("/Pendrimory.desktop");
    // Kept to show that the name clash changes no byte of the other entry; the new one goes to
    // "Pendrimory 2.desktop".
    const QByteArray othersBytes = Fixtures::readFile(othersEntry);
    ASSERT_EQ(LoginItems::add(folder(), QStringLiteral("Pendrimory"), app), 0);
    EXPECT_EQ(Fixtures::readFile(othersEntry), othersBytes);
    EXPECT_TRUE(entries().contains(QStringLiteral("Pendrimory 2.desktop"))) << entries().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(LoginItems::isListed(folder(), app));
}

// The byte E9 opens a three-byte sequence in UTF-8, but a slash follows, so the path cannot be
// written as UTF-8 text. The refusal must come before a file is made.
TEST_F(LoginItemsTest, AProgramPathThatIsNoUtf8WritesNoEntry)
{
    EXPECT_EQ(LoginItems::add(folder(), QStringLiteral("Pendrimory"), "/opt/caf\xE9/pendrimory"), ResultCodes::kBadName);
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(LoginItemsTest, FolderFollowsTheConfigHome)
{
    EXPECT_EQ(LoginItems::autostartFolder(), folder());
    // A relative XDG_CONFIG_HOME does not count, and the folder falls back to .config in the home
    // folder.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(LoginItems::autostartFolder(), QFile::encodeName(QDir::homePath()) + "/.config/autostart");
    // The variable belongs to the whole process. The check above is an EXPECT, so this line runs
    // even when it fails.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->configHome()));
}

} // namespace
