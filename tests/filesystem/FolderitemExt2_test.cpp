#include "filesystem/FolderitemExt2.h"

#include "platform/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

class FolderitemExt2Test : public TempHomeTest {
protected:
    FolderItem make(const QString& relative) const
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(relative), "x"));
        return FolderItem::fromPath(workPath(relative));
    }
};

TEST_F(FolderitemExt2Test, ShellPathsReadBackExactlyInBash)
{
    const struct {
        const char* name;
        QByteArray fileName;
    } cases[] = {
        {"space and brackets", "My File (1).txt"},
        {"dash and underscore", "a-b_c"},
        {"quotes and dollar", "it's \"$HOME\" `x`;&|<>*?[]{}!#~=%^,@+"},
        {"line break", "two\nlines"},
        {"tab and escape", QByteArray("t\tab\x1b[0m", 8)},
        {"accents", "Fotos März – Café"},
        {"not UTF-8", QByteArray("bad\xff\xfe" "byte", 9)},
        {"backslash", "back\\slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = QFile::encodeName(QDir(workPath("")).absolutePath()) + "/" + c.fileName;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
        const FolderItem item = FolderItem::fromNativePath(path);
        ASSERT_TRUE(item.Exists());
        const QString escaped = FolderitemExt2::FolderitemToUnixPath(item);
        EXPECT_FALSE(escaped.contains(QLatin1Char('\n')));
        const Fixtures::ToolResult result = Fixtures::runTool("bash", {"-c", "printf %s " + escaped});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_EQ(result.out, path);
    }
}

TEST_F(FolderitemExt2Test, ShellPathsEscapeAllButLettersDigitsSlashAndDot)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Users/me")));
    const FolderItem item = make("Users/me/My File (1).txt");
    const QString prefix = FolderitemExt2::FolderitemToUnixPath(FolderItem::fromPath(workPath("Users/me")));
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(item), prefix + "/My\\ File\\ \\(1\\).txt");
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(make("a-b_c")).section('/', -1), "a\\-b\\_c");
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(make("two\nlines")).section('/', -1), "two$'\\x0a'lines");
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(FolderItem()), "");
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(FolderItem::fromPath(workPath("gone"))), "");
}

TEST_F(FolderitemExt2Test, ComparesItemsByIdentity)
{
    const FolderItem file = make("Folder/file.txt");
    const FolderItem folder = FolderItem::fromPath(workPath("Folder"));
    const FolderItem again = FolderItem::fromPath(workPath("Folder/./file.txt"));
    ASSERT_EQ(::link(QFile::encodeName(workPath("Folder/file.txt")).constData(),
                     QFile::encodeName(workPath("Folder/hard link")).constData()), 0);
    const FolderItem hardLink = folder.TrueChild("hard link");
    const FolderItem volume = FolderItem::Volume(0);
    const FolderItem deleted = make("deleted");
    ASSERT_EQ(deleted.Delete(), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(file, again), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(file, hardLink), 0);          // one object, two names
    EXPECT_NE(FolderitemExt2::FSZCompareFSRefs(file, folder), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(volume, volume), 0);
    EXPECT_NE(FolderitemExt2::FSZCompareFSRefs(volume, volume.TrueChild("tmp")), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(file, deleted), ResultCodes::kFileNotFound);
    EXPECT_TRUE(FolderitemExt2::FSSameItem(file, again));
    EXPECT_FALSE(FolderitemExt2::FSSameItem(file, hardLink));                // another name
    EXPECT_FALSE(FolderitemExt2::FSExists(FolderItem()));
    EXPECT_FALSE(FolderitemExt2::FSExists(deleted));
    EXPECT_TRUE(FolderitemExt2::IsFmyParent(file, folder));
    EXPECT_TRUE(FolderitemExt2::IsFmyParent(file, FolderItem::fromPath(workPath(""))));
    EXPECT_FALSE(FolderitemExt2::IsFmyParent(folder, file));
    EXPECT_FALSE(FolderitemExt2::IsFmyParent(file, FolderItem()));
}

TEST_F(FolderitemExt2Test, UsableTypeCodes)
{
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {{"TEXT", "TEXT"}, {"????", ""}, {"", ""}, {"\x01" "abc", ""}, {"\x0d" "abc", "\x0d" "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const FolderItem item = make("typed");
        ASSERT_EQ(item.setMacType(QString::fromLatin1(c.code)), 0);
        ASSERT_EQ(item.setMacCreator(QString::fromLatin1(c.code)), 0);
        EXPECT_EQ(FolderitemExt2::validMacType(item), QString::fromLatin1(c.expected));
        EXPECT_EQ(FolderitemExt2::validMacCreator(item), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(FolderitemExt2::validMacType(FolderItem()), "");
    EXPECT_TRUE(FolderitemExt2::FScheckedTrueitem(FolderItem(), "x").isNil());
    EXPECT_EQ(FolderitemExt2::FScheckedTrueitem(FolderItem::fromPath(workPath("")), "x").Name(), "x");
}
