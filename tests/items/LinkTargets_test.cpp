/*
 * Moves an existing symbolic link to a new target and reads the outcome back through the external
 * readlink tool, so the code under test does not vouch for itself. The first test retargets one
 * link twice and then lists its folder, where a leftover temporary entry would show. The second
 * passes arguments that must be refused and checks that both the plain file and the link are as
 * they were.
 */
#include "items/LinkTargets.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class LinkTargetsTest : public TempHomeTest {};

// The link's target as an outside tool reads it.
QString targetByTool(const QString& link)
{
    // The "--" keeps a path that begins with a dash from being read as an option. Trimming drops
    // readlink's newline, but also blanks at the end of a target, so the tests use targets without
    // them.
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("readlink"), {QStringLiteral("--"), link});
    return r.exitCode == 0 ? QString::fromUtf8(r.out).trimmed() : QStringLiteral("<no link>");
}

TEST_F(LinkTargetsTest, PointsTheLinkElsewhereAndLeavesNothingBeside)
{
    const QString old = workPath(QStringLiteral("old original"));
    // The blank, the quotes and the $(x) would change on the way if a path were ever passed
    // through a shell unquoted.
    const QString fresh = workPath(QStringLiteral("new 'original' $(x)"));
    const QString link = workPath(QStringLiteral("alias"));
    ASSERT_TRUE(Fixtures::writeFile(old, "old"));
    ASSERT_TRUE(Fixtures::makeFolder(fresh));
    ASSERT_TRUE(QFile::link(old, link));

    EXPECT_EQ(LinkTargets::retarget(QFile::encodeName(link), QFile::encodeName(fresh)), 0);
    EXPECT_EQ(targetByTool(link), fresh);
    // A link to a missing place is a link too: it is pointed elsewhere all the same.
    const QString missing = workPath(QStringLiteral("missing"));
    EXPECT_EQ(LinkTargets::retarget(QFile::encodeName(link), QFile::encodeName(missing)), 0);
    EXPECT_EQ(targetByTool(link), missing);
    // By now the alias points to a missing place, and QDir lists a broken link only when asked for
    // System entries; Hidden would bring out a temporary dot file.
    EXPECT_EQ(QDir(workPath(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("alias"), QStringLiteral("new 'original' $(x)"), QStringLiteral("old original")}));
    EXPECT_EQ(Fixtures::readFile(old), QByteArray("old"));
}

TEST_F(LinkTargetsTest, RefusesWhatIsNoLinkAndLeavesItAlone)
{
    const QString file = workPath(QStringLiteral("plain"));
    const QString link = workPath(QStringLiteral("alias"));
    ASSERT_TRUE(Fixtures::writeFile(file, "keep"));
    ASSERT_TRUE(QFile::link(file, link));
    // The target "plain" does exist beside the link and would resolve, yet it is refused with -50
    // because it is relative.
    const struct {
        const char* name;
        QString path;
        QByteArray target;
        int result;
    } cases[] = {
        {"a plain file", file, QFile::encodeName(link), -43},
        {"nothing there", workPath(QStringLiteral("none")), QFile::encodeName(file), -43},
        {"a relative target", link, "plain", -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinkTargets::retarget(QFile::encodeName(c.path), c.target), c.result);
    }
    EXPECT_EQ(Fixtures::readFile(file), QByteArray("keep"));
    EXPECT_EQ(targetByTool(link), file);
}

}
