#include "items/FileReplacement.h"

#include "formats/ResultCodes.h"
#include "items/FolderItem.h"
#include "items/MacMetadata.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/AttributeWitness.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Everything in the folder that is not one of names: what a write left behind.
QStringList leftovers(const QString& folder, const QStringList& names)
{
    QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        found.removeAll(name);
    return found;
}

int replace(const QString& path, const QByteArray& bytes)
{
    FileReplacement replacement(QFile::encodeName(path));
    if (const int error = replacement.write(bytes); error != 0)
        return error;
    return replacement.commit();
}

}

class FileReplacementTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_folder = workPath(QStringLiteral("photos"));
        ASSERT_TRUE(Fixtures::makeFolder(m_folder));
    }

    QString m_folder;
};

// New data keep the file's owner, mode, user attributes (a desktop's tags, rating and comment)
// and access list as getfattr and getfacl read them, and the creation date the program shows,
// though the file is a new inode; the sidecar holds that date from then on.
TEST_F(FileReplacementTest, TheNewDataKeepEverythingTheFileHadBesides)
{
    QString why;
    if (!AttributeWitness::available(m_folder, why))
        GTEST_SKIP() << qPrintable(why);
    const QString path = m_folder + QStringLiteral("/harbour.jpg");
    ASSERT_TRUE(Fixtures::writeFile(path, "old data"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const struct passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && nobody != nullptr) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_TRUE(AttributeWitness::tag(path));
    const QByteArray before = AttributeWitness::attributes(path);
    struct stat tagged {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &tagged), 0);   // the access list sets the group bits
    ASSERT_FALSE(before.isEmpty());
    const FolderItem item = FolderItem::fromPath(path);
    const std::optional<Date> created = item.CreationDate();
    struct statx birth {};
    ASSERT_EQ(::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &birth), 0);
    const ino_t oldInode = statusOf(path).st_ino;

    ASSERT_EQ(replace(path, "new data"), 0);

    EXPECT_EQ(Fixtures::readFile(path), QByteArray("new data"));
    EXPECT_NE(statusOf(path).st_ino, oldInode);
    EXPECT_EQ(AttributeWitness::attributes(path), before);
    EXPECT_EQ(statusOf(path).st_mode, tagged.st_mode);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(item.CreationDate()->TotalSeconds(), created->TotalSeconds());
    if (birth.stx_mask & STATX_BTIME) {
        MacMetadata metadata;
        ASSERT_EQ(item.readMetadata(metadata), 0);
        EXPECT_EQ(qint64(metadata.creationDate()), qint64(birth.stx_btime.tv_sec) + Date::kMacEpochOffset);
    }
    EXPECT_EQ(leftovers(m_folder, {"harbour.jpg", "._harbour.jpg"}), QStringList());
}

// A creation date the sidecar already holds is the one shown, and stays as it is.
TEST_F(FileReplacementTest, AStoredCreationDateStays)
{
    const QString path = m_folder + QStringLiteral("/old.jpg");
    ASSERT_TRUE(Fixtures::writeFile(path, "old data"));
    const FolderItem item = FolderItem::fromPath(path);
    ASSERT_EQ(item.setCreationDate(Date::fromUnixSeconds(946684800)), 0);   // 2000-01-01

    ASSERT_EQ(replace(path, "new data"), 0);

    EXPECT_EQ(item.CreationDate()->unixSeconds(), 946684800);
}

// An item that is a symbolic link: the file it leads to gets the new data and the link stays
// a link to it, as the lossless JPEG turn writes through it.
TEST_F(FileReplacementTest, ALinkStaysALinkAndItsTargetGetsTheData)
{
    const QString target = m_folder + QStringLiteral("/target.jpg");
    const QString link = m_folder + QStringLiteral("/link.jpg");
    ASSERT_TRUE(Fixtures::writeFile(target, "old data"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0604), 0);
    ASSERT_EQ(::symlink("target.jpg", QFile::encodeName(link).constData()), 0);

    ASSERT_EQ(replace(link, "new data"), 0);

    EXPECT_TRUE(S_ISLNK(statusOf(link).st_mode));
    EXPECT_EQ(QFile::symLinkTarget(link), target);
    EXPECT_EQ(Fixtures::readFile(target), QByteArray("new data"));
    EXPECT_EQ(statusOf(target).st_mode & 07777, 0604u);
    EXPECT_EQ(leftovers(m_folder, {"target.jpg", "link.jpg", "._target.jpg"}), QStringList());
}

// New data made from a file that is no longer there as it was read are refused, and the item
// keeps what it has now: another program wrote it, put another file at its name, or the link
// leads elsewhere.
TEST_F(FileReplacementTest, AFileThatChangedSinceItWasReadIsLeftAlone)
{
    const QString path = m_folder + QStringLiteral("/item.jpg");
    const QString link = m_folder + QStringLiteral("/link.jpg");
    const QString other = m_folder + QStringLiteral("/other.jpg");
    const struct {
        const char* name;
        QString item;
        std::function<void()> change;
        QString changed;         // what now holds "changed"
    } cases[] = {
        {"written meanwhile", path,
         [&] { ASSERT_TRUE(Fixtures::writeFile(path, "changed by another program")); }, path},
        {"another file put at its name", path,
         [&] {
             ASSERT_TRUE(Fixtures::writeFile(other, "changed by another program"));
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         },
         path},
        {"the link now leads elsewhere", link,
         [&] {
             ASSERT_TRUE(Fixtures::writeFile(other, "changed by another program"));
             ASSERT_EQ(::unlink(QFile::encodeName(link).constData()), 0);
             ASSERT_EQ(::symlink("other.jpg", QFile::encodeName(link).constData()), 0);
         },
         other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(link);
        QFile::remove(other);
        ASSERT_TRUE(Fixtures::writeFile(path, "old data"));
        ASSERT_EQ(::symlink("item.jpg", QFile::encodeName(link).constData()), 0);
        FileReplacement replacement(QFile::encodeName(c.item));
        QByteArray read;
        ASSERT_EQ(replacement.readAll(1 << 20, read), 0);
        ASSERT_EQ(read, QByteArray("old data"));
        ASSERT_EQ(replacement.write("new data"), 0);
        c.change();

        EXPECT_EQ(replacement.commit(), ResultCodes::kFileBusy);
        EXPECT_EQ(Fixtures::readFile(c.changed), QByteArray("changed by another program"));
        if (c.changed != path) {
            EXPECT_EQ(Fixtures::readFile(path), QByteArray("old data"));
        }
    }
}
