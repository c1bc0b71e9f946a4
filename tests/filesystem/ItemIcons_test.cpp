/*
 * Checks how an item's icon is chosen, drawn, cached and stored. The fixture installs a theme of
 * solid colours, so one pixel tells whether a picture came from the theme or from a custom icon
 * family, and whether a label tinted it. Drawing goes through GetIsicon or DrawIsicon; custom
 * icons are written and removed through FolderitemExt2 and then drawn again to see the effect.
 * Files keep such an icon in their resource fork, folders in an icon file inside them. Icon theme,
 * icon cache and the custom icon setting are shared by the process, so set-up and tear-down
 * bracket each test.
 */
#include "filesystem/ItemIcons.h"

#include "filesystem/Labels.h"
#include "desktop/FileIcons.h"
#include "multimedia/Graphics.h"
#include "items/ItemResourceFork.h"
#include "items/HiddenList.h"
#include "items/MacMetadata.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/AppleDoubleWitness.h"
#include "items/support/RecordingJournal.h"
#include "platform/support/StageKill.h"
#include "platform/support/SyscallWatch.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kTextColour = 0xFF2E8B57;       // the test theme's icons: one solid colour each
constexpr QRgb kImageColour = 0xFF1E5AC8;
constexpr QRgb kFolderColour = 0xFFE0B020;
// No theme icon has this colour, so seeing it proves that the picture came from a custom icon
// family.
constexpr QRgb kCustomColour = 0xFFF07010;

// The pixels where two renders differ, as their bounding box; empty when they are the same.
QRect differences(const Picture& a, const Picture& b)
{
    QRect box;
    // Walks the bounds of the first picture only, so both must have the same size. Differing
    // pixels at (0, 24) and (7, 31) alone give a box at (0, 24) that is 8 wide and 8 high.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRgb mixed(QRgb a, QRgb b)
{
    // An even blend with whole-number halves, which is what a label does to an icon: 46 and 255
    // give 150. The result is opaque.
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

bool near(QRgb a, QRgb b)
{
    // Two steps of tolerance per channel absorb rounding in the drawing: 152 passes for an
    // expected 150, 153 does not. Alpha is not compared.
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// A small icon theme of solid squares, so every pixel of an icon is known.
class ItemIconsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The theme is written below the temporary home, so the base set-up comes first.
        TempHomeTest::SetUp();
        const QString theme = m_home->dataHome() + QStringLiteral("/icons/Solid");
        // As a scalable directory from 8 to 256, the single 48 pixel folder answers for every icon
        // size the tests draw.
        ASSERT_TRUE(Fixtures::writeFile(theme + QStringLiteral("/index.theme"),
                                        "[Icon Theme]\nName=Solid\nDirectories=48x48\n\n"
                                        "[48x48]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=256\n"));
        // Each colour is stored under a specific and a more general icon name, so the result does
        // not depend on which of them the lookup asks for.
        const struct {
            const char* name;
            QRgb colour;
        } icons[] = {{"text-plain", kTextColour}, {"text-x-generic", kTextColour},
                     {"image-jpeg", kImageColour}, {"image-x-generic", kImageColour},
                     {"folder", kFolderColour}, {"inode-directory", kFolderColour}};
        ASSERT_TRUE(Fixtures::makeFolder(theme + QStringLiteral("/48x48")));
        for (const auto& icon : icons) {
            QImage square(48, 48, QImage::Format_ARGB32);
            square.fill(icon.colour);
            ASSERT_TRUE(square.save(theme + QStringLiteral("/48x48/") + icon.name + QStringLiteral(".png")));
        }
        // The search paths and the theme name belong to the whole process; they are saved before
        // the change so that tear-down can put them back.
        m_savedPaths = QIcon::themeSearchPaths();
        m_savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths({m_home->dataHome() + QStringLiteral("/icons")});
        QIcon::setThemeName(QStringLiteral("Solid"));
        // The cached picture outlives a test, and one drawn earlier could otherwise answer for the
        // first file here.
        FolderitemExt::gcacheicon.reset();
        FolderitemExt::gcacheicontype.clear();
        m_savedSetting = Masse::eShowCustomIcons;
        // With 0 the icons come from the theme. The test of the generic pictures sets 1 itself and
        // relies on tear-down to undo it.
        Masse::eShowCustomIcons = 0;
    }

    void TearDown() override
    {
        Masse::eShowCustomIcons = m_savedSetting;
        QIcon::setThemeName(m_savedTheme);
        QIcon::setThemeSearchPaths(m_savedPaths);
        FolderitemExt::gcacheicon.reset();
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "plain text\n"));
        return FolderItem::fromPath(workPath(name));
    }

    // By default this draws in mode 1, past the cache, on white. Mode 2 shows a custom icon or
    // nothing at all, and mode 0 is the one that can use the generic pictures.
    static PictureRef icon(const FolderItem& item, int size, int mode = 1, bool useCache = false)
    {
        return FolderitemExt::GetIsicon(item, size, 0, mode, useCache, Qt::white);
    }

    static IconFamily solidFamily(QRgb colour)
    {
        QImage square(128, 128, QImage::Format_ARGB32);
        square.fill(colour);
        return IconFamily::fromImage(square);
    }

    QStringList m_savedPaths;
    QString m_savedTheme;
    int m_savedSetting = 0;
};

TEST_F(ItemIconsTest, DrawsTheThemeIconForTheContentTypeOnTheBackground)
{
    const PictureRef text = icon(file(QStringLiteral("notes.txt")), 32);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), QSize(32, 32));
    // Opposite corners show that the icon fills its square with no margin. The later tests rely on
    // this when they pick single pixels.
    EXPECT_EQ(text->pixel(0, 0), kTextColour);
    EXPECT_EQ(text->pixel(31, 31), kTextColour);
    EXPECT_EQ(icon(file(QStringLiteral("IMG_0001.jpg")), 16)->pixel(8, 8), kImageColour);
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("Shoot"))));
    EXPECT_EQ(icon(FolderItem::fromPath(workPath(QStringLiteral("Shoot"))), 32)->pixel(16, 16), kFolderColour);
    EXPECT_FALSE(icon(FolderItem::fromPath(workPath(QStringLiteral("gone.txt"))), 32));
}

TEST_F(ItemIconsTest, LockAndAliasBadgesSitAtTheLeftEdgeAtTheirSizes)
{
    const FolderItem plain = file(QStringLiteral("plain.txt"));
    const FolderItem locked = file(QStringLiteral("locked.txt"));
    ASSERT_EQ(locked.setLocked(true), 0);
    ASSERT_TRUE(QFile::link(plain.path(), workPath(QStringLiteral("alias.txt"))));
    const FolderItem alias = FolderItem::fromPath(workPath(QStringLiteral("alias.txt")));
    ASSERT_TRUE(QFile::link(plain.path(), workPath(QStringLiteral("locked alias.txt"))));
    const FolderItem lockedAlias = FolderItem::fromPath(workPath(QStringLiteral("locked alias.txt")));
    // The whole record is read first and written back with one change, so the rest of the link's
    // metadata stays as it was.
    MacMetadata metadata;
    ASSERT_EQ(lockedAlias.readMetadata(metadata), 0);
    metadata.setLocked(true);
    ASSERT_EQ(lockedAlias.writeMetadata(metadata), 0);

    // The expected areas are computed from the badge pictures themselves. A lock 10 wide and 12
    // high would have to stay within (0, 20, 10, 12) at size 32, and within (0, 10, 5, 6) at size
    // 16.
    const PictureRef lock = Schloss();
    const PictureRef arrow = Pfeil();
    const struct {
        const char* name;
        FolderItem item;
        int size;
        QRect area;                 // where the badge may draw; empty: no badge
    } cases[] = {
        {"lock at 32: own size at the bottom left", locked, 32, QRect(0, 32 - lock->height(), lock->width(), lock->height())},
        {"lock at 16: half size", locked, 16, QRect(0, 16 - lock->height() / 2, lock->width() / 2, lock->height() / 2)},
        {"lock at 12: none", locked, 12, QRect()},
        {"alias at 32", alias, 32, QRect(0, 32 - arrow->height(), arrow->width(), arrow->height())},
        {"alias at 16", alias, 16, QRect(0, 16 - arrow->height() / 2, arrow->width() / 2, arrow->height() / 2)},
        {"alias at 48: none", alias, 48, QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain file has the same kind and size as the badged one, so whatever differs between
        // the two pictures is the badge.
        const PictureRef bare = icon(plain, c.size);
        const PictureRef badged = icon(c.item, c.size);
        ASSERT_TRUE(bare && badged);
        const QRect changed = differences(*bare, *badged);
        if (c.area.isEmpty()) {
            EXPECT_TRUE(changed.isEmpty());
            continue;
        }
        // The badge has to be visible, and no pixel outside its area may change.
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_TRUE(c.area.contains(changed)) << changed.x() << "," << changed.y() << " "
                                              << changed.width() << "x" << changed.height();
    }
    // A locked alias shows the lock alone.
    EXPECT_TRUE(differences(*icon(locked, 32), *icon(lockedAlias, 32)).isEmpty());
}

TEST_F(ItemIconsTest, TintsWithTheLabelExceptInCustomOnlyMode)
{
    const FolderItem item = file(QStringLiteral("red.txt"));
    ASSERT_EQ(Labels::MLabel(item, 6), 0);
    // The point (20, 5) lies away from the bottom left corner where badges go, so it shows just
    // the icon and its tint.
    EXPECT_TRUE(near(icon(item, 32)->pixel(20, 5), mixed(kTextColour, Labels::MgetLabelcolor(6).rgb())));

    const IconFamily family = solidFamily(kCustomColour);
    // The custom icon takes the place of the theme's icon but does not switch off the label: mode
    // 1 still blends the two, while mode 2 returns the exact colour of the family.
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &family), 0);
    EXPECT_TRUE(near(icon(item, 32, 1)->pixel(20, 5), mixed(kCustomColour, Labels::MgetLabelcolor(6).rgb())));
    EXPECT_EQ(icon(item, 32, 2)->pixel(20, 5), kCustomColour);
}

TEST_F(ItemIconsTest, OneCachedPictureServesPlainDocumentsOfOneKind)
{
    const FolderItem first = file(QStringLiteral("a.txt"));
    const FolderItem second = file(QStringLiteral("b.txt"));
    const FolderItem photo = file(QStringLiteral("c.jpg"));
    // This call fills the cache that the next one is served from. Comparing the references checks
    // for the same picture object, not for equal pixels.
    const PictureRef cached = icon(first, 16, 0, true);
    EXPECT_EQ(icon(second, 16, 0, true), cached);                  // the very same picture
    // Without the cache a new picture is made, even though an equal one is stored.
    EXPECT_NE(icon(second, 16, 0, false), cached);
    // Without Mac types every file would share the key "0": the content type keeps them apart.
    EXPECT_EQ(icon(photo, 16, 0, true)->pixel(10, 4), kImageColour);

    // The label is part of what makes a picture reusable: a tinted icon must not be handed to an
    // unlabelled file of the same kind.
    ASSERT_EQ(Labels::MLabel(second, 2), 0);
    const PictureRef labelled = icon(second, 16, 0, true);
    EXPECT_EQ(icon(first, 16, 0, true) == labelled, false);        // another label: made anew

    const IconFamily family = solidFamily(kCustomColour);
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(first, &family), 0);
    const PictureRef custom = icon(first, 16, 0, true);
    EXPECT_NE(icon(first, 16, 0, true), custom);                   // a custom icon is never cached
    // The key is left empty after a custom icon, so no later file of this kind can match it and be
    // given that picture.
    EXPECT_EQ(FolderitemExt::gcacheicontype, QString());
}

TEST_F(ItemIconsTest, GenericPicturesStayUntouchedWhenBadged)
{
    // The generic pictures come into play with this setting in mode 0 at size 16; the last check
    // of the test shows that size 32 still gets the theme's colour.
    Masse::eShowCustomIcons = 1;
    const FolderItem locked = file(QStringLiteral("locked.txt"));
    ASSERT_EQ(locked.setLocked(true), 0);
    const QImage before = standardfile()->composed();
    const PictureRef generic = icon(locked, 16, 0);
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->size(), QSize(16, 16));
    // The lock has to be drawn on a copy. The generic picture is shared, and a badge painted into
    // it would appear on every other file that uses it.
    EXPECT_NE(generic, standardfile());
    EXPECT_EQ(standardfile()->composed(), before);
    // Other sizes and modes still ask the theme.
    EXPECT_EQ(icon(locked, 32, 0)->pixel(20, 5), kTextColour);
}

TEST_F(ItemIconsTest, DrawIsiconPlotsIntoAGraphicsAtItsPlace)
{
    Picture canvas(64, 64);
    // At (10, 20) with size 32 the icon covers x from 10 to 41 and y from 20 to 51. The four
    // points below are its first and last pixel and one neighbour just outside on each side.
    FolderitemExt::DrawIsicon(file(QStringLiteral("a.txt")), 10, 20, 32, canvas.graphics());
    EXPECT_EQ(canvas.pixel(10, 20), kTextColour);
    EXPECT_EQ(canvas.pixel(41, 51), kTextColour);
    EXPECT_EQ(canvas.pixel(9, 20), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(42, 51), qRgb(255, 255, 255));

    Picture untouched(64, 64);
    FolderitemExt::DrawIsicon(FolderItem::fromPath(workPath(QStringLiteral("gone.txt"))), 0, 0, 32, untouched.graphics());
    // For an item that does not exist nothing is drawn, and the canvas keeps its white.
    EXPECT_EQ(untouched.pixel(16, 16), qRgb(255, 255, 255));
}

// A display paints its item's icon many times (the item row, the info list, each repaint): every
// paint answers from the display's one look at the item and its sidecar.
TEST_F(ItemIconsTest, RepaintsOfAnItemWithASnapshotAskTheDiskNothingMore)
{
    const struct {
        const char* name;
        QString file;
        bool executable;
    } cases[] = {
        {"a kind the theme has an icon for", QStringLiteral("photo.jpg"), false},
        {"a kind only Qt's own icon stands for", QStringLiteral("manual.pdf"), false},
        {"a name that does not tell the kind: judged by its first bytes", QStringLiteral("notes.zq7"), false},
        {"an executable file: asked whether it is a program", QStringLiteral("run"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file holds the same line of plain text whatever its suffix says, so only the name
        // and the permissions set the cases apart.
        const FolderItem item = file(c.file);
        // The permission is set before the snapshot is taken; a later change would not be part of
        // what the snapshot saw.
        if (c.executable)
            ASSERT_TRUE(QFile::setPermissions(workPath(c.file), QFile::permissions(workPath(c.file)) | QFile::ExeOwner));
        ASSERT_EQ(item.setFinderFlags(0x0004), 0);      // a label, kept in a sidecar beside it
        const QByteArray sidecar = QFile::encodeName(workPath(QStringLiteral("._") + c.file));
        // Without a real sidecar the empty list of calls at the end would prove nothing.
        ASSERT_TRUE(QFile::exists(QFile::decodeName(sidecar)));
        const FolderItem seen = item.withSnapshot();
        Picture first(32, 32);
        // The first drawing happens before the watch starts, so whatever is loaded once for this
        // kind of icon is not counted against the repaints.
        FolderitemExt::DrawIsicon(seen, 0, 0, 32, first.graphics());

        SyscallWatch watch;
        // The skip ends the whole test, including the cases still to come.
        if (!watch.isWatching())
            GTEST_SKIP() << "strace cannot follow this process";
        for (int paint = 0; paint < 3; ++paint) {
            Picture again(32, 32);
            FolderitemExt::DrawIsicon(seen, 0, 0, 32, again.graphics());
            // Guards against a repaint that leaves the disk alone because it draws something else,
            // or nothing.
            EXPECT_EQ(again.pixel(16, 16), first.pixel(16, 16));
        }
        // The watch is stopped before its calls are read, so the checks below add none of their
        // own.
        watch.stop();
        const auto atItem = watch.calls(item.nativePath());
        const auto atSidecar = watch.calls(sidecar);
        EXPECT_TRUE(atItem.isEmpty()) << SyscallWatch::describe(atItem).toStdString();
        EXPECT_TRUE(atSidecar.isEmpty()) << SyscallWatch::describe(atSidecar).toStdString();
    }
}

TEST_F(ItemIconsTest, CustomIconsOfFilesLiveInTheirResourceFork)
{
    const FolderItem item = file(QStringLiteral("doc.txt"));
    // A missing family and an empty one are told apart by their codes, and both are refused before
    // the file is touched.
    EXPECT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, nullptr), FolderitemExt2::kNoIconFamily);
    const IconFamily empty;
    EXPECT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &empty), FolderitemExt2::kInvalidIconFamily);
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("._doc.txt"))));   // untouched

    const IconFamily family = solidFamily(kCustomColour);
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &family), 0);
    // The icon needs two things in step: the family in the fork and this flag on the file. The
    // tests check both after adding and after deleting.
    EXPECT_NE(item.finderFlags() & MacMetadata::kCustomIconFlag, 0);
    EXPECT_EQ(icon(item, 32)->pixel(16, 16), kCustomColour);

    // What the fork holds is an icon family icns2png reads.
    std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork();
    ASSERT_TRUE(fork);
    const QByteArray stored = fork->GetResource(QStringLiteral("icns"), IconFamily::kCustomIconID);
    // Closes the fork before the icon is deleted further down, because that has to change the same
    // fork.
    fork.reset();
    EXPECT_EQ(stored, family.encode());
    // This check by an outside program runs only where the tool is installed; the byte comparison
    // above holds everywhere.
    if (Fixtures::hasTool(QStringLiteral("icns2png"))) {
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("stored.icns")), stored));
        const Fixtures::ToolResult listing =
            Fixtures::runTool(QStringLiteral("icns2png"), {QStringLiteral("-l"), workPath(QStringLiteral("stored.icns"))});
        EXPECT_TRUE(listing.out.contains("17 elements total")) << listing.out.toStdString();
    }

    // Deleting takes away the flag as well as the resource. The sidecar then has nothing left to
    // hold and goes too, and the file is drawn with its theme icon again.
    EXPECT_EQ(FolderitemExt2::ICDeleteCustomIcon(item), 0);
    EXPECT_EQ(item.finderFlags() & MacMetadata::kCustomIconFlag, 0);
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("._doc.txt"))));   // nothing left in it
    EXPECT_EQ(icon(item, 32)->pixel(16, 16), kTextColour);
    EXPECT_EQ(FolderitemExt2::ICDeleteCustomIcon(FolderItem::fromPath(workPath(QStringLiteral("gone")))), -43);

    // A locked file refuses the icon and gets no flag that would point at nothing.
    ASSERT_EQ(item.setLocked(true), 0);
    EXPECT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &family), -45);
    // The flag alone would promise an icon that the fork does not have, so a refused write must
    // leave it clear.
    EXPECT_EQ(item.finderFlags() & MacMetadata::kCustomIconFlag, 0);
}

TEST_F(ItemIconsTest, CustomIconsOfFoldersLiveInTheirIconFile)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("Shoot"))));
    const FolderItem folder = FolderItem::fromPath(workPath(QStringLiteral("Shoot")));
    // Mode 2 has no fallback to the theme: without a custom icon there is no picture.
    EXPECT_FALSE(icon(folder, 32, 2));                             // no custom icon yet

    // An icon file already there is reused.
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("Shoot/Icon\r")), ""));
    const IconFamily family = solidFamily(kCustomColour);
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(folder, &family), 0);
    const FolderItem iconFile = folder.TrueChild(FileIcons::kFolderIconName);
    // The icon file gets its own type and creator and is hidden. The custom icon flag belongs to
    // the folder and must not be set on the icon file itself.
    EXPECT_EQ(iconFile.MacType(), QStringLiteral("icon"));
    EXPECT_EQ(iconFile.MacCreator(), QStringLiteral("MACS"));
    EXPECT_FALSE(iconFile.Visible());
    EXPECT_EQ(iconFile.finderFlags() & MacMetadata::kCustomIconFlag, 0);
    EXPECT_NE(folder.finderFlags() & MacMetadata::kCustomIconFlag, 0);
    const PictureRef custom = icon(folder, 32, 2);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->pixel(16, 16), kCustomColour);

    // An icon file that cannot go keeps the folder's icon file and says so.
    ASSERT_EQ(iconFile.setLocked(true), 0);
    // While the icon file is locked, deleting fails with a code of its own. Once it is unlocked
    // the same call succeeds, removes the file and clears the folder's flag.
    EXPECT_EQ(FolderitemExt2::ICDeleteCustomIcon(folder), FolderitemExt2::kIconFileSurvived);
    ASSERT_EQ(iconFile.setLocked(false), 0);
    EXPECT_EQ(FolderitemExt2::ICDeleteCustomIcon(folder), 0);
    EXPECT_FALSE(iconFile.Exists());
    EXPECT_EQ(folder.finderFlags() & MacMetadata::kCustomIconFlag, 0);
    EXPECT_EQ(icon(folder, 32)->pixel(16, 16), kFolderColour);
}

// Setting a folder's custom icon, killed just before any one of its changes, ends once the next
// start has swept with the folder as it was or with its whole new icon: the icon file with its
// sidecar (python reads its type, creator, flags and family), its .hidden line and the folder's
// flag, never some of them without the others.
TEST_F(ItemIconsTest, AFolderIconKilledAtAnyStageEndsOldOrNewWhole)
{
    // The journal lies beside the folder and not in it, so it never appears in the folder listing
    // compared below.
    const QByteArray journal = QFile::encodeName(workPath(QStringLiteral("journal")));
    const RecordingJournal recording(journal);
    const QString folderPath = workPath(QStringLiteral("Shoot"));
    const FolderItem folder = FolderItem::fromPath(folderPath);
    const IconFamily oldFamily = solidFamily(kImageColour);
    const IconFamily newFamily = solidFamily(kCustomColour);
    // In the order in which the listing below sorts by name, because the two lists are compared
    // entry by entry.
    const QStringList iconFiles = {"._Icon\r", ".hidden", "Icon\r"};
    const struct {
        const char* name;
        bool hadIcon;
    } cases[] = {{"a folder without a custom icon", false}, {"a folder whose custom icon changes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every stage starts from the same state. The folder's own sidecar lies next to the
        // folder, so removing the folder does not take it along and it has to be deleted
        // separately.
        const auto prepare = [&] {
            QDir(folderPath).removeRecursively();
            QFile::remove(workPath(QStringLiteral("._Shoot")));
            ASSERT_TRUE(Fixtures::makeFolder(folderPath));
            if (c.hadIcon) {
                ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(folder, &oldFamily), 0);
            }
        };
        // The result is ignored: in a killed run there is nobody left to return it to, and what
        // counts is what lies on disk afterwards.
        const auto write = [&] { FolderitemExt2::ICAddCustomIconToFile(folder, &newFamily); };
        // The stages are counted from the same starting state that each killed run gets, otherwise
        // the numbers would not match the steps.
        prepare();
        TemporaryFileJournal(journal).entries();   // the lock beside the journal, open before every child
        const int stages = StageKill::countStages(write);
        // With no stages the loop would not run and the test would pass without having checked
        // anything.
        ASSERT_GT(stages, 0) << "the write could not be traced";
        QStringList kept;       // the icon file's sidecar and the folder's, stage by stage
        QList<bool> newIcon;
        for (int stage = 1; stage <= stages; ++stage) {
            SCOPED_TRACE(stage);
            prepare();
            ASSERT_TRUE(StageKill::killAt(stage, write));
            // Stands for the next program start, which either finishes or undoes what the killed
            // run left behind.
            TemporaryFileJournal(journal).sweep();

            IconFamily shown;
            const bool hasIcon = FileIcons::customIcon(folder, shown) == 0;
            const bool isNew = hasIcon && shown.encode() == newFamily.encode();
            // Without an old icon this allows no icon or the new one. With an old icon it rejects
            // only a missing one; that the icon shown is exactly the old or the new one is settled
            // by the byte comparison further down.
            EXPECT_TRUE(isNew || hasIcon == c.hadIcon) << "neither the old icon nor the new one";
            // Hidden and system entries are included, so a temporary file left behind would show
            // up as an extra name.
            const QStringList entries = QDir(folderPath).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            EXPECT_EQ(entries, hasIcon ? iconFiles : QStringList());
            // The line in .hidden must come and go together with the icon file.
            EXPECT_EQ(HiddenList::contains(QFile::encodeName(folderPath), "Icon\r"), hasIcon);
            EXPECT_TRUE(TemporaryFileJournal(journal).entries().isEmpty());
            if (hasIcon) {
                const QString prefix = workPath(QStringLiteral("witness %1 ").arg(stage));
                // Both sidecars are copied out because the next round clears the folder. Each
                // stage adds two paths to one list and one entry to the other, so entry i belongs
                // to the paths 2 * i for the icon file and 2 * i + 1 for the folder.
                ASSERT_TRUE(QFile::copy(folderPath + QStringLiteral("/._Icon\r"), prefix + QStringLiteral("icon")));
                ASSERT_TRUE(QFile::copy(workPath(QStringLiteral("._Shoot")), prefix + QStringLiteral("folder")));
                kept << prefix + QStringLiteral("icon") << prefix + QStringLiteral("folder");
                newIcon << isNew;
            }
        }
        // If every stage ended without an icon there are no sidecars to read, and the next case
        // follows.
        if (kept.isEmpty())
            continue;
        const QList<QJsonObject> read = AppleDoubleWitness::read(kept);
        // Has to stop the test here, because the loop below indexes the result by the positions in
        // the list of paths.
        ASSERT_EQ(read.size(), kept.size()) << "python3 did not read the sidecars";
        for (qsizetype i = 0; i < newIcon.size(); ++i) {
            SCOPED_TRACE(kept[2 * i].toStdString());
            const QJsonObject& icon = read[2 * i];
            EXPECT_EQ(icon[QStringLiteral("type")].toString(), QStringLiteral("icon"));
            EXPECT_EQ(icon[QStringLiteral("creator")].toString(), QStringLiteral("MACS"));
            // Masking with both flags and comparing with one checks two things at once: the
            // invisible bit is set and the custom icon bit is clear.
            EXPECT_EQ(icon[QStringLiteral("flags")].toInt() & (MacMetadata::kInvisibleFlag | MacMetadata::kCustomIconFlag),
                      MacMetadata::kInvisibleFlag);
            // Stays empty when no matching resource is found, and then the comparison with the
            // encoded family fails.
            QByteArray family;
            for (const QJsonValue& resource : icon[QStringLiteral("resources")].toArray()) {
                if (resource[QStringLiteral("type")].toString() == QStringLiteral("icns") && resource[QStringLiteral("id")].toInt() == -16455)
                    family = QByteArray::fromBase64(resource[QStringLiteral("data")].toString().toLatin1());
            }
            EXPECT_EQ(family, (newIcon[i] ? newFamily : oldFamily).encode());
            // The second sidecar of the pair is the folder's, which has to carry the flag for the
            // icon to be shown.
            EXPECT_NE(read[2 * i + 1][QStringLiteral("flags")].toInt() & MacMetadata::kCustomIconFlag, 0);
        }
        // The next case uses the same file names again, and QFile::copy refuses to overwrite an
        // existing file.
        for (const QString& witness : std::as_const(kept))
            QFile::remove(witness);
    }
}

}
