/*
 * Drives an icon well through its menu commands and drops, and checks the custom icons that files
 * end up with. A test first puts items into the shared set with show or useItems, because the
 * commands act on that set; it then calls domenu or dropItem and reads the result from the files,
 * the clipboard or the calls recorded by m_shell. For the functions that read, add or delete a
 * custom icon, 0 means success.
 */
#include "icons/Ficon.h"
#include "icons/IconScrap.h"

#include "commands/support/FileCommandFixture.h"
#include "filesystem/ItemIcons.h"
#include "foundation/vantryFolders.h"
#include "inspector/ItemSet.h"
#include "desktop/FileIcons.h"
#include "settings/Masse.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A picture whose left quarter is clear, so masks carry something.
QImage iconPicture()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    // qRgb sets full opacity, while the 0 written to columns 0 to 31 below has an alpha of 0.
    image.fill(qRgb(30, 90, 200));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, 0);
    return image;
}

// The element types icns2png lists for a file, as "'type' WxH" lines.
QList<QByteArray> listedMembers(const QByteArray& listing)
{
    // The listing's order is kept, so comparing two of these lists also compares the order of the
    // elements.
    QList<QByteArray> members;
    for (const QByteArray& line : listing.split('\n'))
        if (line.trimmed().startsWith('\''))
            members.append(line.trimmed());
    return members;
}

// The clipboard and the static drag flag outlive a single test, so both are reset before each one;
// the flag is cleared again afterwards because a drop leaves it set.
class FiconTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        QGuiApplication::clipboard()->clear();
        Masse::Edragbug = false;
    }
    void TearDown() override
    {
        Masse::Edragbug = false;
        FileCommandTest::TearDown();
    }

    // The one item shown.
    void show(const FolderItem& item)
    {
        useItems({item}, false);
        m_set->showItem(item, QString(), 0);
    }

    // A failed read is reported but the test goes on with the family as it is, since gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    IconFamily customOf(const FolderItem& item)
    {
        IconFamily family;
        EXPECT_EQ(FileIcons::customIcon(item, family), 0);
        return family;
    }

    Ficon m_well;
};

TEST_F(FiconTest, CopiedIconIsAnIcnsFileAndPastesOntoAnotherItem)
{
    if (!Fixtures::hasTool(QStringLiteral("icns2png")))
        GTEST_SKIP() << "icnsutils is not installed";
    const FolderItem source = file(QStringLiteral("source.txt"));
    const IconFamily custom = IconFamily::fromImage(iconPicture());
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(source, &custom), 0);
    show(source);

    m_well.domenu(Ficon::kCopyIcon);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(IconScrap::kIconFamilyType));
    EXPECT_FALSE(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").isNull());
    const QString copied = workPath(QStringLiteral("copied.icns"));
    ASSERT_TRUE(Fixtures::writeFile(copied, data->data(IconScrap::kIconFamilyType)));
    const Fixtures::ToolResult listing = Fixtures::runTool(QStringLiteral("icns2png"), {QStringLiteral("-l"), copied});
    ASSERT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    const QList<QByteArray> members = listedMembers(listing.out);
    EXPECT_TRUE(listing.out.contains("'it32' 128x128")) << listing.out.toStdString();
    // The it32 element holds colour without alpha; its transparency is stored separately in t8mk,
    // so both have to be there.
    EXPECT_TRUE(listing.out.contains("'t8mk'")) << listing.out.toStdString();
    EXPECT_EQ(members.size(), custom.elements().size()) << listing.out.toStdString();

    // Pasted onto another file, the family read back from its sidecar lists the same.
    const FolderItem target = file(QStringLiteral("target.txt"));
    // Paste acts on the shown item, so the target has to replace the source first.
    show(target);
    m_well.domenu(Ficon::kPasteIcon);
    const QString pasted = workPath(QStringLiteral("pasted.icns"));
    ASSERT_TRUE(Fixtures::writeFile(pasted, customOf(target).encode()));
    const Fixtures::ToolResult again = Fixtures::runTool(QStringLiteral("icns2png"), {QStringLiteral("-l"), pasted});
    ASSERT_EQ(again.exitCode, 0);
    // Compares type, size and order of the elements, not their pixels.
    EXPECT_EQ(listedMembers(again.out), members);
    EXPECT_TRUE(m_shell.take().contains(QStringLiteral("MShowItem(000110)")));
}

TEST_F(FiconTest, PasteTakesOnlyAnIconFamily)
{
    const FolderItem target = file(QStringLiteral("target.txt"));
    show(target);
    // A plain image on the clipboard carries no icon family. The beep is then the only recorded
    // call, and the target still has no custom icon, which customIcon reports with a nonzero code.
    QGuiApplication::clipboard()->setImage(iconPicture());
    m_well.domenu(Ficon::kPasteIcon);
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("beep")});
    IconFamily none;
    EXPECT_NE(FileIcons::customIcon(target, none), 0);
}

TEST_F(FiconTest, ClearRemovesTheCustomIconsOfTheGroup)
{
    const IconFamily custom = IconFamily::fromImage(iconPicture());
    const QList<FolderItem> items{file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))};
    for (const FolderItem& item : items)
        ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &custom), 0);
    useItems(items, true);
    // menuEntries takes no argument and answers for the current set, so useItems must come before
    // it. Unlike the list for one item, the list for a group has no Copy entry.
    EXPECT_EQ(Ficon::menuEntries(), (QList<QString>{Ficon::kPasteIcon, Ficon::kClearIcon, Ficon::kCreateIcon}));
    m_well.domenu(Ficon::kClearIcon);
    for (const FolderItem& item : items) {
        IconFamily family;
        EXPECT_NE(FileIcons::customIcon(item, family), 0) << item.Name().toStdString();
    }
}

TEST_F(FiconTest, DropGivesTheDroppedItemsIconAfterTheQuestion)
{
    const FolderItem dropped = file(QStringLiteral("dropped.txt"));
    const IconFamily custom = IconFamily::fromImage(iconPicture());
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(dropped, &custom), 0);
    const FolderItem target = file(QStringLiteral("target.txt"));
    show(target);
    // Answer 1 accepts and 2 cancels. With Ctrl held the icon is given without a question. A drop
    // while the flag is already set ends without a question or a change, so its answer 1 stays
    // unused.
    const struct {
        const char* name;
        QList<int> answers;
        Qt::KeyboardModifiers keys;
        bool dragFlagSet;
        int questions;
        bool changed;
    } cases[] = {
        {"a drop while another is handled", {1}, Qt::NoModifier, true, 0, false},
        {"cancel", {2}, Qt::NoModifier, false, 1, false},
        {"command held", {}, Qt::ControlModifier, false, 0, true},
        {"ok", {1}, Qt::NoModifier, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an icon left by an earlier round could pass for a change made by this one.
        // Deleting also returns 0 when there is no custom icon, as in the first round.
        ASSERT_EQ(FolderitemExt2::ICDeleteCustomIcon(target), 0);
        // The previous drop leaves the flag set, so each round has to give it its own value.
        Masse::Edragbug = c.dragFlagSet;
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;
        m_keys.setModifiers(c.keys);
        m_well.dropItem(dropped);
        EXPECT_EQ(m_alerts.alerts.size(), c.questions);
        EXPECT_TRUE(Masse::Edragbug);   // until the drag timer clears it
        IconFamily family;
        EXPECT_EQ(FileIcons::customIcon(target, family) == 0, c.changed);
        if (c.changed)
            EXPECT_EQ(family.element("it32"), custom.element("it32"));
    }
}

TEST_F(FiconTest, MenuOfOneItemOffersEveryCommand)
{
    // This file is given no custom icon, yet Copy and Clear are listed all the same.
    show(file(QStringLiteral("one.txt")));
    EXPECT_EQ(Ficon::menuEntries(), (QList<QString>{Ficon::kCopyIcon, Ficon::kPasteIcon, Ficon::kClearIcon,
                                                    Ficon::kCreateIcon, QStringLiteral("-"), Ficon::kAddToPalette}));
    m_well.domenu(Ficon::kCreateIcon);
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("Preview(Create Icon)")});
}

}

// "Add Icon(s) To Icon Palette" lets events run between items; a new selection arriving
// meanwhile replaces the set's list, and the command still makes one icon of each item it began with.
TEST_F(FiconTest, AddingToThePaletteOutlivesANewSelectionArrivingMeanwhile)
{
    QList<FolderItem> items;
    for (const QString& name : {QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")}) {
        items << file(name);
        const IconFamily custom = IconFamily::fromImage(iconPicture());
        ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(items.last(), &custom), 0);
    }
    const FolderItem other = file(QStringLiteral("other.txt"));
    // The set's list of its own, so that replacing it frees it.
    useItems(QList<FolderItem>(items.cbegin(), items.cend()), true);
    // A zero timer fires only when events are processed, so the replacement happens inside domenu,
    // between two items. The check right after domenu proves that it has run by then, while the
    // locals it refers to still exist.
    QTimer::singleShot(0, [&] { useItems({other}, false); });
    m_well.domenu(Ficon::kAddToPalette);
    EXPECT_EQ(ItemSet::shared().items(), QList<FolderItem>{other}) << "the new selection came while it ran";
    const QDir stored(QFile::decodeName(vantryFolders().customiconsfolder().nativePath()));
    // One file for each of the three original items; sorting by name makes the order of the list
    // predictable.
    EXPECT_EQ(stored.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Doc icon 1"), QStringLiteral("Doc icon 2"), QStringLiteral("Doc icon 3")}));
}
