/*
 * Exercises the support folder tree and the lists, permission sets and scripts that vantryFolders
 * serves, on real files under a temporary home. The fixture supplies two roots: an application
 * folder, whose Libs holds the defaults, and the support folder, which starts out missing. Tests
 * plant files in one or both, call a locator, reader or writer, and compare paths, bytes and modes
 * on disk. The last two tests cover the folder for the privileged script and the check that
 * refuses a script others could change.
 */
#include "foundation/vantryFolders.h"

#include "foundation/ApplicationFolder.h"
#include "foundation/FileTypes.h"
#include "foundation/Types.h"
#include "formats/ResultCodes.h"
#include "items/OwnerOnlyFiles.h"
#include "platform/support/LinkedFileWitness.h"
#include "platform/support/VolumeTrouble.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct KindList {
    const char* file;
    QString (vantryFolders::*reader)();
    const char* builtIn;
};

const KindList kKindLists[] = {
    {"Identifier_Image.txt", &vantryFolders::TypesImage, Types::kDefaultImage},
    {"Identifier_Movie.txt", &vantryFolders::TypesMovie, Types::kDefaultMovie},
    {"Identifier_Audio.txt", &vantryFolders::TypesAudio, Types::kDefaultAudio},
    {"Identifier_RTF.txt", &vantryFolders::TypesRTF, Types::kDefaultRTF},
    {"Identifier_Text.txt", &vantryFolders::TypesText, Types::kDefaultText},
    {"Identifier_Notext.txt", &vantryFolders::TypesNonText, Types::kDefaultNonText},
    {"CreatorList_Notext.txt", &vantryFolders::CreatorsNonText, Types::kDefaultNonTextCreators},
};

const char* const kSupportSubfolders[] = {"Menus", "Custom Icons", "Meta data iptc", "Meta data Quicktime"};

// lstat reports on a link itself and not on its target. The mask 07777 drops the file type and
// keeps the permission bits with setuid, setgid and sticky, so a folder closed to others gives
// 0700; a failed lookup gives -1, which equals no mode.
int modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

}

class vantryFoldersTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        QDir().mkpath(appFolder());
        // The override must follow TempHomeTest::SetUp, since appFolder is built from its work
        // path.
        ApplicationFolder::setPathForTesting(appFolder());
    }
    void TearDown() override
    {
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }

    QString appFolder() const { return workPath(QStringLiteral("Application")); }
    QString libs(const QString& name) const { return appFolder() + QStringLiteral("/Libs/") + name; }
    // Builds the path without touching the disk; with no name it is the support folder itself,
    // with no trailing slash.
    QString support(const QString& name = QString()) const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences") + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
};

TEST_F(vantryFoldersTest, SupportTreeIsMadeOnFirstUse)
{
    ASSERT_FALSE(QFileInfo::exists(support()));
    ASSERT_TRUE(Fixtures::writeFile(libs(QStringLiteral("Menus/Keywords.vtme")), "Sky\rSea\r"));
    ASSERT_TRUE(Fixtures::writeFile(libs(QStringLiteral("Custom Icons/Star.icns")), "icon"));
    vantryFolders folders;
    folders.copyLibsToVantrySupp();
    for (const char* name : kSupportSubfolders)
        EXPECT_TRUE(QFileInfo(support(QString::fromLatin1(name))).isDir()) << name;
    EXPECT_EQ(Fixtures::readFile(support(QStringLiteral("Menus/Keywords.vtme"))), QByteArray("Sky\rSea\r"));
    EXPECT_EQ(Fixtures::readFile(support(QStringLiteral("Custom Icons/Star.icns"))), QByteArray("icon"));

    // Filling this table already calls the locators, so the checks after the loop see what those
    // calls left on disk.
    const struct {
        const char* name;
        FolderItem item;
        QString path;
    } locators[] = {
        {"preferences 1", folders.getZelmoPrefs(1), support(QStringLiteral("Zelmo/PendrimoryPrefs"))},
        {"preferences 2", folders.getZelmoPrefs(2), support(QStringLiteral("Zelmo/PendrimoryPrefs2"))},
        {"field names", folders.IPTCTagNameFile(), support(QStringLiteral("FieldNames/FieldNames.plist"))},
        {"shell errors", folders.shellscripterrfile(), support(QStringLiteral("ShellErr"))},
        {"menus", folders.Menufolder(), support(QStringLiteral("Menus"))},
        {"shell scripts", folders.ShellScriptFolder(), appFolder() + QStringLiteral("/Shell Scripts")},
    };
    for (const auto& l : locators) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.item.path(), l.path);
    }
    EXPECT_TRUE(QFileInfo(support(QStringLiteral("Zelmo"))).isDir());
    EXPECT_TRUE(QFileInfo(support(QStringLiteral("FieldNames"))).isDir());
    // The number picks one of two preference files; 0 and 3 are outside that range and give a nil
    // item.
    EXPECT_TRUE(folders.getZelmoPrefs(3).isNil());
    EXPECT_TRUE(folders.getZelmoPrefs(0).isNil());
    EXPECT_FALSE(QFileInfo::exists(support(QStringLiteral("Zelmo/PendrimoryPrefs"))));
}

TEST_F(vantryFoldersTest, CopyKeepsWhatTheUserAlreadyHas)
{
    ASSERT_TRUE(Fixtures::writeFile(libs(QStringLiteral("Menus/Keywords.vtme")), "default"));
    // Both sides now hold the same name with different bytes, so an overwrite by the copy would
    // show as "default".
    ASSERT_TRUE(Fixtures::writeFile(support(QStringLiteral("Menus/Keywords.vtme")), "edited by the user"));
    vantryFolders().copyLibsToVantrySupp();
    EXPECT_EQ(Fixtures::readFile(support(QStringLiteral("Menus/Keywords.vtme"))), QByteArray("edited by the user"));
}

TEST_F(vantryFoldersTest, WithoutLibsTheListsAreTheBuiltInOnesAndNothingIsMade)
{
    vantryFolders folders;
    for (const KindList& k : kKindLists) {
        SCOPED_TRACE(k.file);
        EXPECT_EQ((folders.*k.reader)(), QString::fromLatin1(k.builtIn));
    }
    // These two lists have no built-in text to fall back on, so a missing file reads as empty.
    EXPECT_EQ(folders.TypesRaw(), QString());
    EXPECT_EQ(folders.NonFileDragApps(), QString());
    folders.copyLibsToVantrySupp();
    EXPECT_FALSE(QFileInfo::exists(support()));
}

TEST_F(vantryFoldersTest, LibsWithoutMenusStillGivesTheSupportFolders)
{
    // An empty Libs folder is enough to have the support tree made; without Libs, as in the test
    // above, the copy makes nothing.
    ASSERT_TRUE(Fixtures::makeFolder(appFolder() + QStringLiteral("/Libs")));
    vantryFolders().copyLibsToVantrySupp();
    for (const char* name : kSupportSubfolders)
        EXPECT_TRUE(QFileInfo(support(QString::fromLatin1(name))).isDir()) << name;
    EXPECT_TRUE(QDir(support(QStringLiteral("Menus"))).isEmpty());
}

TEST_F(vantryFoldersTest, ShippedListsAreTheBuiltInLists)
{
    // Reads the lists from the source tree's assets, so an edit to a shipped list or to its
    // constant in Types fails here until both agree.
    ApplicationFolder::setPathForTesting(Fixtures::sourceDir() + QStringLiteral("/assets"));
    vantryFolders folders;
    for (const KindList& k : kKindLists) {
        SCOPED_TRACE(k.file);
        EXPECT_EQ((folders.*k.reader)(), QString::fromLatin1(k.builtIn));
    }
}

TEST_F(vantryFoldersTest, KindListFilesReplaceTheBuiltInListWhole)
{
    const struct {
        const char* name;
        QByteArray file;
        QString list;
    } cases[] = {
        {"comments and empty lines only", "// image kinds\n\n//\n", QString::fromLatin1(Types::kDefaultImage)},
        {"one entry", "// mine\n.heic,\n", QStringLiteral(".heic,")},
        {"lines joined without separator", ".jpg\n.png,\r\n", QStringLiteral(".jpg.png,")},
    };
    // Each case overwrites the same file and asks a new vantryFolders, so a list read for an
    // earlier case is not reused from the object. Comments and empty lines are dropped and the
    // rest is joined as is: ".jpg" and ".png," become ".jpg.png,", while a file with nothing left
    // gives the built-in list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fixtures::writeFile(libs(QStringLiteral("Identifier_Image.txt")), c.file));
        EXPECT_EQ(vantryFolders().TypesImage(), c.list);
    }
    // The first suffix lost its comma to the join.
    EXPECT_EQ(FileTypes::InstrSuff(QStringLiteral(".jpg.png,"), QStringLiteral(".jpg")), 0);
    // Here the suffix still has its comma behind it and is found, while .jpg is followed by a dot
    // and is not.
    EXPECT_GT(FileTypes::InstrSuff(QStringLiteral(".jpg.png,"), QStringLiteral(".png")), 0);
}

TEST_F(vantryFoldersTest, RawListAndDragApplicationsKeepTheirLineRules)
{
    ASSERT_TRUE(Fixtures::writeFile(libs(QStringLiteral("RawTextFileType")),
                                    "// raw text\n$TEXT-TextEdit$\n$.log-No App found$\n"));
    ASSERT_TRUE(Fixtures::writeFile(libs(QStringLiteral("NonFileDragApps")), "$ABCD\n$0123456789\nxyz $EFGH\n"));
    vantryFolders folders;
    // The comment line goes, and the two kept lines end in \r instead of \n, the last one
    // included.
    EXPECT_EQ(folders.TypesRaw(), QStringLiteral("$TEXT-TextEdit$\r$.log-No App found$\r"));
    // A line counts when it starts with $, and it is cut eight characters after the $: $0123456789
    // becomes $01234567, and xyz $EFGH is left out. Nothing separates the entries but their $.
    EXPECT_EQ(folders.NonFileDragApps(), QStringLiteral("$ABCD$01234567"));
}

TEST_F(vantryFoldersTest, PermissionSetsAreReplacedWholeAndTyped)
{
    vantryFolders folders;
    EXPECT_EQ(folders.getPermSet(), QString());
    const QString sets = QStringLiteral("Web\t755\t644\r") + QStringLiteral("Privé\t700\t600\r");
    ASSERT_EQ(folders.writePermset(sets), 0);
    EXPECT_EQ(folders.getPermSet(), sets);
    EXPECT_EQ(Fixtures::readFile(support(QStringLiteral("Menus/PermissionSets"))), sets.toUtf8());
    ASSERT_EQ(folders.writePermset(QString()), 0);
    const FolderItem file = FolderItem::fromPath(support(QStringLiteral("Menus/PermissionSets")));
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(file.MacType(), QStringLiteral("VTME"));
}

// Permission sets kept elsewhere behind a link: the link stays, and the file keeps its owner,
// mode, user attributes and access list, as stat, getfattr and getfacl read them.
TEST_F(vantryFoldersTest, PermissionSetsWrittenThroughALinkKeepTheFilesOwnerModeAttributesAndAccessList)
{
    vantryFolders folders;
    // Menufolder makes the Menus folder, which must exist before the link can be put into it.
    ASSERT_FALSE(folders.Menufolder().isNil());
    ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("dotfiles"))));
    const LinkedFileWitness sets(support(QStringLiteral("Menus/PermissionSets")),
                                 workPath(QStringLiteral("dotfiles/PermissionSets")), "Old\t700\t600\r");
    QString why;
    if (!sets.ready(why))
        GTEST_SKIP() << qPrintable(why);
    ASSERT_EQ(folders.writePermset(QStringLiteral("Web\t755\t644\r")), 0);
    sets.expectKeptWith("Web\t755\t644\r");
}

// A write the system refuses says why, and the old sets stay.
TEST_F(vantryFoldersTest, APermissionSetWriteThatFailsSaysWhy)
{
    // Looked up before the trouble starts, because the folder could not be made on a volume that
    // refuses writes.
    const QString menus = vantryFolders().Menufolder().path();
    ASSERT_FALSE(menus.isEmpty());
    const struct {
        const char* name;
        VolumeTrouble::Trouble trouble;
        int result;
    } cases[] = {
        {"a full disk", VolumeTrouble::Trouble::full, ResultCodes::kDiskFull},
        {"a read-only volume", VolumeTrouble::Trouble::readOnly, ResultCodes::kWriteProtected},
        {"a folder the user may not write", VolumeTrouble::Trouble::noRights, ResultCodes::kAccessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first function plants the old sets, the second tries the write and packs the result
        // code and the file's bytes into one answer. For a full disk the answer must be
        // kDiskFull's number, a space and the old row.
        const VolumeTrouble::Outcome outcome = VolumeTrouble::run(
            menus, c.trouble,
            [&] { Fixtures::writeFile(menus + QStringLiteral("/PermissionSets"), "Old\t700\t600\r"); },
            [] {
                vantryFolders folders;
                const int result = folders.writePermset(QStringLiteral("Web\t755\t644\r"));
                return QByteArray::number(result) + ' ' + folders.getPermSetBytes();
            });
        if (!outcome.ran)
            GTEST_SKIP() << qPrintable(outcome.why);
        EXPECT_EQ(outcome.answer, QByteArray::number(c.result) + " Old\t700\t600\r");
    }
}

TEST_F(vantryFoldersTest, SupportFolderRemovedWhileRunningComesBack)
{
    vantryFolders folders;
    // The same object is asked before and after the removal, so a remembered path alone would not
    // pass: the folder itself has to be made again.
    ASSERT_FALSE(folders.customiconsfolder().isNil());
    ASSERT_TRUE(QDir(support()).removeRecursively());
    EXPECT_EQ(folders.customiconsfolder().path(), support(QStringLiteral("Custom Icons")));
    EXPECT_TRUE(QFileInfo(support(QStringLiteral("Custom Icons"))).isDir());
}

TEST_F(vantryFoldersTest, PrivilegedScriptLivesInAFolderOnlyItsOwnerCanChange)
{
    vantryFolders folders;
    const FolderItem script = folders.privilegedShellScriptFile();
    const FolderItem errors = folders.shellErrorFile();
    EXPECT_EQ(script.path(), support(QStringLiteral("Scripts/EFPrivShellScript")));
    // This error file shares the script's folder, unlike the ShellErr of shellscripterrfile, which
    // lies directly in the support folder.
    EXPECT_EQ(errors.Parent(), script.Parent());
    EXPECT_EQ(modeOf(support(QStringLiteral("Scripts"))), 0700);
    EXPECT_EQ(folders.checkPrivilegedFile(script), -43);   // not written yet

    ASSERT_TRUE(Fixtures::writeFile(script.path(), "#!/bin/sh\nchmod 644 \"$1\"\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(script.path()).constData(), 0700), 0);
    EXPECT_EQ(folders.checkPrivilegedFile(script), 0);

    // A folder that was opened up is closed again by the next lookup.
    ASSERT_EQ(::chmod(QFile::encodeName(support(QStringLiteral("Scripts"))).constData(), 0777), 0);
    folders.privilegedShellScriptFile();
    EXPECT_EQ(modeOf(support(QStringLiteral("Scripts"))), 0700);
}

TEST_F(vantryFoldersTest, CheckRefusesWhatOthersCouldChange)
{
    vantryFolders folders;
    const FolderItem script = folders.privilegedShellScriptFile();
    const QByteArray scriptPath = script.nativePath();
    const QByteArray scripts = QFile::encodeName(support(QStringLiteral("Scripts")));
    const QByteArray top = QFile::encodeName(support());
    const QByteArray elsewhere = QFile::encodeName(workPath(QStringLiteral("other.sh")));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("other.sh")), "#!/bin/sh\n"));
    const struct {
        const char* name;
        QByteArray path;
        int mode;
        int mask;   // the file's mode when above 0
        int expected;
    } cases[] = {
        {"owner only", top, 0700, 0700, 0},
        {"group-writable file", top, 0700, 0720, OwnerOnlyFiles::kNotOwnerOnly},
        {"world-writable file", top, 0700, 0702, OwnerOnlyFiles::kNotOwnerOnly},
        {"group-writable scripts folder", scripts, 0770, 0700, OwnerOnlyFiles::kNotOwnerOnly},
        {"world-writable support folder", top, 0777, 0700, OwnerOnlyFiles::kNotOwnerOnly},
    };
    ASSERT_TRUE(Fixtures::writeFile(script.path(), "#!/bin/sh\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are closed again first, so what an earlier row opened cannot cause the next
        // refusal.
        ASSERT_EQ(::chmod(scripts.constData(), 0700), 0);
        ASSERT_EQ(::chmod(top.constData(), 0700), 0);
        ASSERT_EQ(::chmod(c.path.constData(), c.mode), 0);
        ASSERT_EQ(::chmod(scriptPath.constData(), c.mask), 0);
        // The script item is looked up once before the loop. Another privilegedShellScriptFile
        // call here would set Scripts back to 0700, and the fourth row's 0770 would go untested.
        EXPECT_EQ(folders.checkPrivilegedFile(script), c.expected);
    }
    // The last row left the support folder at 0777; with both folders closed, the refusal below
    // comes from the link.
    ASSERT_EQ(::chmod(top.constData(), 0700), 0);
    ASSERT_EQ(::chmod(scripts.constData(), 0700), 0);

    // A link in the script's place could point anywhere.
    ASSERT_EQ(::unlink(scriptPath.constData()), 0);
    ASSERT_EQ(::symlink(elsewhere.constData(), scriptPath.constData()), 0);
    EXPECT_EQ(folders.checkPrivilegedFile(script), OwnerOnlyFiles::kNotOwnerOnly);
    // With the link still there, the write below could follow it and change other.sh instead.
    ASSERT_EQ(::unlink(scriptPath.constData()), 0);

    if (::geteuid() == 0) {
        // Only root can hand a file to another user; someone else's script is refused.
        ASSERT_TRUE(Fixtures::writeFile(script.path(), "#!/bin/sh\n"));
        ASSERT_EQ(::chmod(scriptPath.constData(), 0700), 0);
        // The mode stays 0700, so the foreign owner is the one thing left to refuse.
        ASSERT_EQ(::chown(scriptPath.constData(), 65534, 65534), 0);
        EXPECT_EQ(folders.checkPrivilegedFile(script), OwnerOnlyFiles::kNotOwnerOnly);
    }
}
