/*
 * Checks which icon id the caption of a menu item leads to and whether a picture really lands on
 * the item. The fixture finds the items by name, MenuEnabling::EnableMenuItems() brings captions
 * and icons up to date, and only then do the tests read the id from the caption and the pixels
 * from the QAction. The last test needs no menu bar: it walks the picture table itself and checks
 * its ids and picture sizes.
 */
#include "app/MenuIcons.h"
#include "app/support/MenuBarTest.h"
#include "resources/ProjectPictures.h"

#include <QImage>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The lookup uses the caption the item has at this moment, not its name, so it must run after
// EnableMenuItems() to see changed captions.
int iconOf(const QAction* item)
{
    return MenuIcons::iconIdFor(item->text());
}

// QImage treats images of different formats as unequal, so both sides of a comparison are brought
// to one size and one format first.
QImage pixelsOf(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}

TEST_F(MenuBarTest, IconsFollowTheItemsCaptions)
{
    MenuEnabling::EnableMenuItems();
    const struct {
        const char* item;
        int icon;
    } cases[] = {
        {"filesavetext", 357},   {"EFfileopen", 354},      {"makepreview", 360},     {"efdeleteresource", 356},
        {"EFmovetotrash", 356},  {"EFQuickdelete", 389},   {"editclear", 389},       {"Prefs", 410},
        {"Fileprefs", 410},      {"FileQuit", 404},        {"XXgetSelection", 452},  {"Fileshowmain", 415},
        {"winpresenter", 422},   {"winpresenterhide", 422}, {"showcomment", 416},    {"ShowInfoFieldProp", 416},
        {"winswitchEmbedding", 450}, {"editundo", 441},    {"Editredo", 449},        {"EFpastemove", 402},
        {"vyhelp", 405},         {"showall", 417},
        // Left out of the table: the blank icon.
        {"XXquickpreview", 375}, {"Mfind", 375},           {"Tfind", 375},           {"EFnewTextfile", 375},
        {"ShowMag", 375},        {"ShowiTips", 375},       {"support", 375},         {"NaviPrev", 375},
        {"About", 375},          {"Mnew", 375},
        // Matched, but the table leaves their icons alone.
        {"Mqweb", 0},            {"MQcheckversion", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(iconOf(item(c.item)), c.icon);
        // No icon and a blank icon are different results: id 0 leaves the QAction with a null
        // icon, while id 375 gives it a real icon with nothing visible in it.
        if (c.icon == 0)
            EXPECT_TRUE(item(c.item)->icon().isNull());
        else
            EXPECT_FALSE(item(c.item)->icon().isNull());
    }
    // Equal ids, equal pictures; the blank one is empty so the texts line up.
    EXPECT_EQ(pixelsOf(item("EFQuickdelete")->icon()), pixelsOf(item("editclear")->icon()));
    EXPECT_NE(pixelsOf(item("EFQuickdelete")->icon()), pixelsOf(item("EFfileopen")->icon()));
    const QImage blank = pixelsOf(item("About")->icon());
    EXPECT_EQ(blank.size(), QSize(16, 16));
    EXPECT_EQ(blank.pixelColor(8, 8).alpha(), 0);
}

TEST_F(MenuBarTest, ChangedCaptionsAreMatchedInTheirNewForm)
{
    // The string has to be set before EnableMenuItems(), which builds it into the caption. The
    // longer caption must still lead to 415, the id the same item has in the table above.
    Masse::ESH1s = QStringLiteral("F13");
    MenuEnabling::EnableMenuItems();
    EXPECT_EQ(item("Fileshowmain")->text(), "Zoom     (F13)");
    EXPECT_EQ(iconOf(item("Fileshowmain")), 415);
    Win::EEmbeddAllWins = true;
    MenuEnabling::EnableMenuItems();
    EXPECT_EQ(iconOf(item("winswitchEmbedding")), 450);

    // Twice in a row: the same icons.
    QList<qint64> first;
    // A newly built icon gets a new cacheKey() even when it looks the same, so equal lists mean
    // that the second pass kept or reused the icons.
    for (QAction* a : bar->itemsInOrder())
        first << a->icon().cacheKey();
    int counter = 7;
    MenuIcons::SetMenuIcons(counter);
    QList<qint64> second;
    for (QAction* a : bar->itemsInOrder())
        second << a->icon().cacheKey();
    EXPECT_EQ(first, second);
}

TEST(MenuIconPictures, EveryIdHasASixteenPixelPicture)
{
    QSet<int> ids;
    for (const ProjectPictures::MenuIcon& icon : ProjectPictures::menuIcons()) {
        SCOPED_TRACE(icon.name);
        // A QSet drops a duplicate silently, so the id is looked up before it is inserted.
        EXPECT_FALSE(ids.contains(icon.id));
        ids.insert(icon.id);
        const PictureRef picture = icon.picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 16);
        EXPECT_EQ(picture->height(), 16);
    }
    for (const int id : {354, 356, 357, 360, 362, 375, 376, 377, 384, 386, 389, 398, 400, 401, 402, 404, 405, 406,
                         410, 411, 412, 413, 414, 415, 416, 417, 418, 422, 423, 429, 430, 441, 449, 450, 452})
        EXPECT_TRUE(ids.contains(id)) << id;
}
