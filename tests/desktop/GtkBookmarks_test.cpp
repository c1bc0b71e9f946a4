/*
 * Checks how a folder is added to the GTK bookmarks file, which holds one encoded URI per line,
 * with an optional label after a blank. The tests prepare the file below the temporary config
 * home, call add() and compare the bytes that result, or let Python decode them.
 */
#include "desktop/GtkBookmarks.h"

#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class GtkBookmarksTest : public TempHomeTest {};

TEST_F(GtkBookmarksTest, AddsOneLineAndKeepsWhatWasThere)
{
    const QString folder = workPath(QStringLiteral("Shoots/2024 #3 100%"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    // The encoded form has no bare blanks, so the first blank in a line ends the URI and starts
    // the label.
    const QByteArray line = QUrl::fromLocalFile(folder).toEncoded();
    // A last line without a newline must get one first, or the two URIs would run together. A
    // folder already listed under a label leaves the file as it was.
    const struct {
        const char* name;
        QByteArray before;           // no file at all when null
        QByteArray after;
    } cases[] = {
        {"no bookmarks yet", QByteArray(), line + "\n"},
        {"labels and order kept", "file:///srv/a Photos\nsftp://host/b\n",
         "file:///srv/a Photos\nsftp://host/b\n" + line + "\n"},
        {"last line without its newline", "file:///srv/a", "file:///srv/a\n" + line + "\n"},
        {"already there under a label", "file:///srv/a\n" + line + " Best\n",
         "file:///srv/a\n" + line + " Best\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the row before, so that a null row really starts without one.
        QFile::remove(GtkBookmarks::filePath());
        if (!c.before.isNull()) {
            ASSERT_TRUE(Fixtures::writeFile(GtkBookmarks::filePath(), c.before));
        }
        EXPECT_EQ(GtkBookmarks::add(folder), 0);
        EXPECT_EQ(Fixtures::readFile(GtkBookmarks::filePath()), c.after);
    }
    EXPECT_EQ(GtkBookmarks::filePath(), m_home->configHome() + QStringLiteral("/gtk-3.0/bookmarks"));
}

// An independent parser has to get the same path. Left bare, the ? and the # would end it early,
// and a blank would cut the line at the label split.
TEST_F(GtkBookmarksTest, PythonReadsThePathBack)
{
    const QString folder = workPath(QStringLiteral("Été & co/[raw] ?#"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    ASSERT_EQ(GtkBookmarks::add(folder), 0);
    const Fixtures::ToolResult python = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, urllib.parse\n"
                        "line = open(sys.argv[1], encoding='utf-8').read().splitlines()[-1]\n"
                        "uri = urllib.parse.urlparse(line.split(' ')[0])\n"
                        "assert uri.scheme == 'file'\n"
                        "sys.stdout.buffer.write(urllib.parse.unquote_to_bytes(uri.path))\n"),
         GtkBookmarks::filePath()});
    ASSERT_EQ(python.exitCode, 0) << python.err.constData();
    EXPECT_EQ(QString::fromUtf8(python.out), folder);
}

// Replacing the file by renaming a new one over it would turn the link into a plain file and leave
// the real one outdated. So the link and its target are both checked.
TEST_F(GtkBookmarksTest, ALinkedBookmarksFileStaysALink)
{
    const QString real = workPath(QStringLiteral("dotfiles/bookmarks"));
    ASSERT_TRUE(Fixtures::writeFile(real, "file:///srv/a\n"));
    // Making a link does not create the folder it goes into.
    ASSERT_TRUE(Fixtures::makeFolder(m_home->configHome() + QStringLiteral("/gtk-3.0")));
    ASSERT_TRUE(QFile::link(real, GtkBookmarks::filePath()));

    ASSERT_EQ(GtkBookmarks::add(m_home->home()), 0);
    EXPECT_TRUE(QFileInfo(GtkBookmarks::filePath()).isSymLink());
    EXPECT_EQ(Fixtures::readFile(real),
              "file:///srv/a\n" + QUrl::fromLocalFile(m_home->home()).toEncoded() + "\n");
}

}
