/*
 * Follows icons into the custom-icons folder and out again: dropped on the button, added from a
 * menu or the open palette, listed, trashed, and cut off halfway by a kill. A stored icon is a
 * numbered file with its type, creator and picture in a "._" sidecar, so several tests look at
 * both. Sources have one plain colour each, and reading that colour back tells which source an
 * icon came from. The drag flag in Masse is global and stays set after a drop, so the fixture
 * clears it before and after each test.
 */
#include "icons/Ficon.h"
#include "icons/TembryIconDropper.h"
#include "icons/TembryIconPickerCanvas.h"
#include "icons/TembryIcons.h"

#include "commands/support/FileCommandFixture.h"
#include "filesystem/ItemIcons.h"
#include "foundation/vantryFolders.h"
#include "icons/IconFamilies.h"
#include "multimedia/FakeSoundOutput.h"
#include "desktop/FileIcons.h"
#include "items/FreedesktopTrash.h"
#include "items/MacMetadata.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/AppleDoubleWitness.h"
#include "items/support/RecordingJournal.h"
#include "platform/support/StageKill.h"
#include "settings/Masse.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A family whose pictures tell the items apart by colour.
IconFamily colouredFamily(QRgb colour)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(colour);
    return IconFamily::fromImage(image);
}

class StoredIconsTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        Masse::Edragbug = false;
        m_folder = vantryFolders().customiconsfolder();
        ASSERT_FALSE(m_folder.isNil());
    }
    void TearDown() override
    {
        Masse::Edragbug = false;
        FileCommandTest::TearDown();
    }

    // An item carrying a custom icon of that colour; an application when type is "APPL".
    FolderItem source(const QString& name, QRgb colour, const QString& type = QString(), bool isFolder = false)
    {
        const FolderItem item = isFolder ? folder(name) : file(name);
        // EXPECT is used here because ASSERT cannot stand in a function that returns a value.
        if (!type.isEmpty())
            EXPECT_EQ(item.setMacType(type), 0);
        const IconFamily family = colouredFamily(colour);
        EXPECT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &family), 0);
        return item;
    }

    QString storedPath(const QString& name) const
    {
        return QFile::decodeName(m_folder.nativePath()) + QLatin1Char('/') + name;
    }
    // The visible names of the custom-icons folder.
    QStringList storedNames() const
    {
        // Without QDir::Hidden the "._" sidecars and other dot names are left out, so each stored
        // icon gives one name.
        return QDir(QFile::decodeName(m_folder.nativePath())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                                    QDir::Name);
    }
    // The stored icon's own custom icon, its first picture's middle pixel.
    QRgb storedColour(const QString& name) const
    {
        // 0 means that no custom icon could be read; the colours used here are opaque, so none of
        // them is 0.
        IconFamily family;
        if (FileIcons::customIcon(FolderItem::fromPath(storedPath(name)), family) != 0)
            return 0;
        return family.member(IconFamily::Member::Thumbnail32BitData).pixel(64, 64);
    }

    FolderItem m_folder;
    FakeSoundOutput m_sound;
};

TEST_F(StoredIconsTest, DroppedItemsBecomeNumberedIconFilesByTheirKind)
{
    // Type "APPL" gives an "App icon", a folder a "Folder icon" and anything else a "Doc icon",
    // each kind counting from 1. The last item does not exist and is passed over without stopping
    // the others, so five dropped items make four files.
    const QList<FolderItem> dropped{source("One.app", 0xFFFF0000, "APPL"), source("Two.app", 0xFF00FF00, "APPL"),
                                    source("notes.txt", 0xFF0000FF), source("Shoot", 0xFFFFFF00, {}, true),
                                    FolderItem::fromPath(workPath("gone.txt"))};
    TembryIconDropper button;
    button.dropItems(dropped);

    const struct {
        const char* name;
        QRgb colour;
    } made[] = {{"App icon 1", 0xFFFF0000}, {"App icon 2", 0xFF00FF00}, {"Doc icon 1", 0xFF0000FF},
                {"Folder icon 1", 0xFFFFFF00}};
    EXPECT_EQ(storedNames().size(), std::size(made));
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        const FolderItem stored = FolderItem::fromPath(storedPath(QString::fromLatin1(m.name)));
        // The file itself stays empty, since its icon, type and creator are kept beside it.
        EXPECT_EQ(QFileInfo(storedPath(QString::fromLatin1(m.name))).size(), 0);
        EXPECT_EQ(stored.MacType(), "rsrc");
        EXPECT_EQ(stored.MacCreator(), "VTRY");
        EXPECT_EQ(storedColour(QString::fromLatin1(m.name)), m.colour);
    }
    // One sound for the whole drop, not one for each icon.
    ASSERT_EQ(m_sound.played.size(), 1);
    EXPECT_EQ(m_sound.played.first().volume, TembryIconDropper::kSoundVolume);
    EXPECT_TRUE(Masse::Edragbug);   // until the drag timer clears it

    // A drop while the flag is set, and one of vanished items only, make nothing and stay silent.
    button.dropItems({source("late.txt", 0xFF00FFFF)});
    // Cleared by hand, so that the next drop fails for its vanished item and not for the flag.
    Masse::Edragbug = false;
    button.dropItems({FolderItem::fromPath(workPath("gone.txt"))});
    EXPECT_EQ(storedNames().size(), std::size(made));
    EXPECT_EQ(m_sound.played.size(), 1);
}

TEST_F(StoredIconsTest, NamesAreNeverReusedWhileTakenAndNothingIsOverwritten)
{
    const FolderItem doc = source("notes.txt", 0xFF0000FF);
    // The same item given twice makes two icons; duplicates are not merged.
    ASSERT_EQ(TembryIconDropper::makenewiconfile({doc, doc}), 2);
    // A freed number is taken again before higher ones; the freed file went to the Trash.
    ASSERT_EQ(TembryIcons::deleteStoredIcon(FolderItem::fromPath(storedPath("Doc icon 1"))), 0);
    const QString trash = QFile::decodeName(FreedesktopTrash::homeTrashPath());
    EXPECT_TRUE(QFileInfo::exists(trash + "/files/Doc icon 1"));
    EXPECT_TRUE(QFileInfo::exists(trash + "/info/Doc icon 1.trashinfo"));
    // The creator can still be read in the Trash and no "._" file stays behind, so the sidecar has
    // moved together with its icon.
    EXPECT_EQ(FolderItem::fromPath(trash + "/files/Doc icon 1").MacCreator(), "VTRY");
    EXPECT_FALSE(QFileInfo::exists(storedPath("._Doc icon 1")));
    ASSERT_EQ(TembryIconDropper::makenewiconfile({doc}), 1);
    EXPECT_EQ(storedNames(), (QStringList{"Doc icon 1", "Doc icon 2"}));

    // Every number taken: a beep, and the last one keeps what it held.
    for (int n = 3; n <= TembryIcons::kLastNumber; ++n)
        ASSERT_TRUE(Fixtures::writeFile(storedPath(QStringLiteral("Doc icon %1").arg(n)), "mine"));
    // Drops the calls recorded so far, so that the beep below belongs to the failed attempt.
    m_shell.take();
    // An empty name means that no number is free. Each prefix is searched separately, so "App icon
    // 1" can still be had.
    EXPECT_EQ(TembryIcons::tryname(QStringLiteral("Doc icon "), m_folder), QString());
    EXPECT_EQ(TembryIcons::tryname(QStringLiteral("App icon "), m_folder), QStringLiteral("App icon 1"));
    EXPECT_EQ(TembryIconDropper::makenewiconfile({doc}), 0);
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("beep")});
    // 501 is the last number: the loop has filled it, and nothing appears at 502. A sidecar at 501
    // would mean that an icon had been put on a file that was already there.
    EXPECT_EQ(Fixtures::readFile(storedPath("Doc icon 501")), "mine");
    EXPECT_FALSE(QFileInfo::exists(storedPath("._Doc icon 501")));
    EXPECT_FALSE(QFileInfo::exists(storedPath("Doc icon 502")));
}

TEST_F(StoredIconsTest, ListsVisibleEntriesOnly)
{
    TembryIcons empty;
    EXPECT_EQ(empty.getitems(32), 0);

    const FolderItem doc = source("notes.txt", 0xFF0000FF);
    ASSERT_EQ(TembryIconDropper::makenewiconfile({doc, doc, doc}), 3);
    // A name with a dot is left out, a folder counts as an entry, and an item whose visibility is
    // switched off disappears although its name is ordinary. That leaves three.
    ASSERT_TRUE(Fixtures::writeFile(storedPath(".secret"), ""));
    ASSERT_TRUE(Fixtures::makeFolder(storedPath("A folder")));
    ASSERT_EQ(FolderItem::fromPath(storedPath("Doc icon 2")).setVisible(false), 0);

    TembryIcons listed;
    ASSERT_EQ(listed.getitems(16), 3);
    QStringList names;
    for (const FolderItem& icon : listed.iconf)
        names << icon.Name();
    EXPECT_EQ(names, (QStringList{"A folder", "Doc icon 1", "Doc icon 3"}));
    // There are as many pictures as items; even the folder without a custom icon gets one, in the
    // size asked for.
    ASSERT_EQ(listed.icons.size(), 3);
    for (const QImage& picture : listed.icons)
        EXPECT_EQ(picture.size(), QSize(16, 16));
}

TEST_F(StoredIconsTest, WellAndOpenPaletteMakeIconFilesWithoutSound)
{
    const QList<FolderItem> items{source("a.txt", 0xFF0000FF), source("b.txt", 0xFF00FF00),
                                  source("c.txt", 0xFFFF0000)};
    useItems(items, true);
    // Group info is switched off, and still each of the three selected items gets its own icon
    // file.
    m_items->setGroupinfo(false);
    ASSERT_TRUE(Ficon::menuEntries().contains(Ficon::kAddToPalette));
    Ficon well;
    well.domenu(Ficon::kAddToPalette);
    EXPECT_EQ(storedNames(), (QStringList{"Doc icon 1", "Doc icon 2", "Doc icon 3"}));
    EXPECT_EQ(storedColour("Doc icon 3"), 0xFFFF0000);

    // The open palette uses the prefix "Icon ", so its numbers start at 1 beside the existing "Doc
    // icon" files. Its type differs as well, and it sets no creator.
    EXPECT_EQ(TembryIconPickerCanvas::makenewiconfile({items[1]}), 1);
    const FolderItem dropped = FolderItem::fromPath(storedPath("Icon 1"));
    EXPECT_EQ(dropped.MacType(), "RRRR");
    EXPECT_EQ(dropped.MacCreator(), "");
    EXPECT_EQ(storedColour("Icon 1"), 0xFF00FF00);
    EXPECT_TRUE(m_sound.played.isEmpty());
}

// A stored icon killed just before any one of its changes is there whole once the next start
// has swept (python reads its sidecar: type, creator, the custom-icon flag and the family) or
// not at all: never a "Doc icon 1" that shows no icon in the palette.
TEST_F(StoredIconsTest, AStoredIconKilledAtAnyStageIsThereWholeOrNotAtAll)
{
    // Recording and sweeping share this path, so that a sweep finds what a killed run has noted.
    const QByteArray journal = QFile::encodeName(workPath(QStringLiteral("journal")));
    const RecordingJournal recording(journal);
    const FolderItem doc = source("notes.txt", 0xFF0000FF);
    IconFamily family;
    // Taken from the source before any run: these are the bytes that each surviving sidecar must
    // hold.
    ASSERT_EQ(IconFamilies::ofItem(doc, family), 0);
    const QString folder = QFile::decodeName(m_folder.nativePath());
    // Unlike storedNames(), this lists hidden files as well, so a sidecar left without its icon is
    // noticed.
    const auto entries = [&] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    // Each run needs an empty folder. Otherwise number 1 would be taken and the run would make
    // "Doc icon 2", which the checks do not look for.
    const auto prepare = [&] {
        for (const QString& entry : entries())
            QFile::remove(folder + QLatin1Char('/') + entry);
    };
    // The result is not looked at, since a killed run has none to give; the folder is judged
    // instead.
    const auto make = [&] {
        TembryIcons::makeIconFile(doc, m_folder, QStringLiteral("Doc icon "), QStringLiteral("rsrc"), QStringLiteral("VTRY"));
    };
    prepare();
    TemporaryFileJournal(journal).entries();   // the lock beside the journal, open before every child
    // Counting also carries make through to its end, so the finished icon can be checked before
    // the first kill.
    const int stages = StageKill::countStages(make);
    ASSERT_GT(stages, 0) << "the icon could not be traced";
    ASSERT_EQ(storedColour("Doc icon 1"), 0xFF0000FF) << "the icon was not made";
    QStringList kept;
    for (int stage = 1; stage <= stages; ++stage) {
        SCOPED_TRACE(stage);
        prepare();
        ASSERT_TRUE(StageKill::killAt(stage, make));
        // The sweep stands in for the next start and removes what was left half made, so it has to
        // run before the folder is read.
        TemporaryFileJournal(journal).sweep();

        // Sorted by name, the sidecar comes first. An icon without its sidecar fails the check,
        // and so does a temporary file that the sweep has missed.
        const QStringList left = entries();
        EXPECT_TRUE(left.isEmpty() || left == (QStringList{"._Doc icon 1", "Doc icon 1"})) << left.join(',').toStdString();
        if (left.isEmpty())
            continue;
        EXPECT_EQ(storedColour("Doc icon 1"), 0xFF0000FF);
        const QString witness = workPath(QStringLiteral("witness %1").arg(stage));
        // The next prepare() deletes the sidecar, so a copy with the stage in its name is kept for
        // python3 to read at the end.
        ASSERT_TRUE(QFile::copy(storedPath("._Doc icon 1"), witness));
        kept << witness;
        // Once the icon is whole, no entry may remain that a later sweep could act on.
        EXPECT_TRUE(TemporaryFileJournal(journal).entries().isEmpty());
    }
    // If each stage left an empty folder, the checks on the sidecars would have nothing to test.
    ASSERT_FALSE(kept.isEmpty()) << "no stage left the icon made";
    const QList<QJsonObject> read = AppleDoubleWitness::read(kept);
    ASSERT_EQ(read.size(), kept.size()) << "python3 did not read the sidecars";
    for (const QJsonObject& sidecar : read) {
        EXPECT_EQ(sidecar[QStringLiteral("type")].toString(), QStringLiteral("rsrc"));
        EXPECT_EQ(sidecar[QStringLiteral("creator")].toString(), QStringLiteral("VTRY"));
        // The flag is masked out because other bits of the value may be set too.
        EXPECT_NE(sidecar[QStringLiteral("flags")].toInt() & MacMetadata::kCustomIconFlag, 0);
        const QJsonArray resources = sidecar[QStringLiteral("resources")].toArray();
        ASSERT_EQ(resources.size(), 1);
        EXPECT_EQ(resources[0][QStringLiteral("type")].toString(), QStringLiteral("icns"));
        EXPECT_EQ(resources[0][QStringLiteral("id")].toInt(), IconFamily::kCustomIconID);
        // Compares the complete family byte for byte, where storedColour() looks at a single
        // pixel.
        EXPECT_EQ(QByteArray::fromBase64(resources[0][QStringLiteral("data")].toString().toLatin1()), family.encode());
    }
}

}
