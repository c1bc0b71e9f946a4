/*
 * Checks how the properties of a ConItem turn out in the menu that is really shown. Most tests go
 * through shownEntry, which puts one item into an HCMenu, lets a scripted chooser answer in place
 * of the user and returns what the chooser recorded of the row. The others read the item directly
 * or open a menu of their own, where several rows or the icon's pixels matter. The chooser has to
 * be installed before Open() is called, as it supplies the choice.
 */
#include "controls/ConItem.h"
#include "controls/HCMenu.h"
#include "desktop/MenuChooser.h"
#include "resources/ProjectPictures.h"

#include <QAction>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Opens a one-item menu and answers what the shown item looked like.
ScriptedMenuChooser::Entry shownEntry(std::function<void(ConItem&)> setUp, int* selected = nullptr)
{
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    HCMenu menu;
    menu.append(std::make_unique<ConItem>());
    setUp(menu.x());
    // Picks the only row. A disabled row is picked as well, which lets a test see how the menu
    // treats such a choice.
    chooser.answer([](QMenu& m) { return m.actions().value(0); });
    HCMenu* result = menu.Open(0, 0);
    // Gives the index of the chosen item, 0 for the only one, or -2 if Open() answered null.
    if (selected)
        *selected = result ? result->SelectedItem() : -2;
    return chooser.showings().back().entries.at(0);
}

}

TEST(ConItem, TextIsShownAsItStands)
{
    // An empty text is shown as one space and a tab becomes a space. The ampersand has to survive
    // as a character, although Qt menus take a single one as the mark of a shortcut letter.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"", " "},
        {"(Recent", "(Recent"},
        {"Salt & Pepper", "Salt & Pepper"},
        {"a\tb", "a b"},
        {"Caf\xc3\xa9 \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac", "Caf\xc3\xa9 \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Neither an index nor the -2 for no result, so the check can't pass on a value left
        // untouched.
        int selected = -3;
        const auto entry = shownEntry([&](ConItem& item) { item.setText(QString::fromUtf8(c.text)); }, &selected);
        EXPECT_EQ(entry.text, QString::fromUtf8(c.shown));
        EXPECT_TRUE(entry.enabled);
        EXPECT_EQ(selected, 0);   // chosen
    }
}

TEST(ConItem, StyleWordsGiveStyleBits)
{
    const struct {
        const char* style;
        // Bold is 1, italic 2, underline 4, outline 8 and shadow 16, added up: bold, outline and
        // shadow give 1 + 8 + 16 = 25. Letter case, order and separators don't matter, and
        // dropshadows counts because it contains shadow.
        int bits;
    } cases[] = {
        {"", 0},           {"Bold", 1},          {"BOLD,italic", 3},     {"italic bold", 3},
        {"underline", 4},  {"Outline", 8},       {"dropshadows", 16},    {"bold+outline+shadow", 25},
        {"plain", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ConItem item;
        item.setStyle(QString::fromLatin1(c.style));
        EXPECT_EQ(item.styleBits(), c.bits);
    }
    const auto entry = shownEntry([](ConItem& item) { item.setText("x"); item.setStyle("Bold Italic underline"); });
    EXPECT_TRUE(entry.font.bold());
    EXPECT_TRUE(entry.font.italic());
    EXPECT_TRUE(entry.font.underline());
}

TEST(ConItem, FontSystemInAnyCaseKeepsTheMenuFont)
{
    for (const char* name : {"System", "SYSTEM", "system", ""}) {
        SCOPED_TRACE(name);
        const auto entry = shownEntry([&](ConItem& item) { item.setText("x"); item.setFont(QString::fromLatin1(name)); });
        // System stands for the menu's own font and must not be passed on as the name of a font
        // family.
        EXPECT_NE(entry.font.family(), QString::fromLatin1(name));
        EXPECT_FALSE(entry.font.families().contains(QStringLiteral("System"), Qt::CaseInsensitive));
    }
    const auto own = shownEntry([](ConItem& item) { item.setText("x"); item.setFont("DejaVu Serif"); });
    EXPECT_TRUE(own.font.families().contains(QStringLiteral("DejaVu Serif")));
}

TEST(ConItem, ShortcutMarkIndentColourAndState)
{
    const auto shortcut = shownEntry([](ConItem& item) {
        item.setText("Go");
        item.setCommandkey(true);
        item.setCommandkeyMod(2);
        item.setCommandKeyCode(5);
    });
    // Key code 5 comes out as G, and modifier 2 adds Alt to Ctrl.
    EXPECT_EQ(shortcut.shortcut, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G));

    // The key code alone gives no shortcut; setCommandkey(true) has to switch it on.
    const auto noShortcut = shownEntry([](ConItem& item) { item.setText("Go"); item.setCommandKeyCode(5); });
    EXPECT_TRUE(noShortcut.shortcut.isEmpty());

    const auto checked = shownEntry([](ConItem& item) { item.setText("x"); item.checkit(); });
    EXPECT_TRUE(checked.checkable);
    EXPECT_TRUE(checked.checked);
    // The standard check mark is shown as the action's checked state, so no separate mark is
    // recorded. A character of one's own, as in the next case, works the other way round.
    EXPECT_TRUE(checked.mark.isEmpty());

    const QString bullet = QStringLiteral("\u2022");
    const auto marked = shownEntry([&](ConItem& item) { item.setText("x"); item.check(bullet); });
    EXPECT_FALSE(marked.checked);
    EXPECT_EQ(marked.mark, bullet);

    // setMark() only chooses the character; until the item is checked, nothing is shown.
    const auto markNotChecked = shownEntry([&](ConItem& item) { item.setText("x"); item.setMark(bullet); });
    EXPECT_TRUE(markNotChecked.mark.isEmpty());

    const auto indented = shownEntry([](ConItem& item) { item.setText("x"); item.setIndentLevel(2); });
    EXPECT_EQ(indented.indent, 2);

    const auto plainColour = shownEntry([](ConItem& item) { item.setText("x"); });
    // An invalid colour means that the row sets none and keeps the colour of the menu.
    EXPECT_FALSE(plainColour.color.isValid());
    const auto red = shownEntry([](ConItem& item) { item.setText("x"); item.setFontColor(QColor(0xFF0000)); });
    EXPECT_EQ(red.color, QColor(0xFF0000));

    int selected = 0;
    const auto disabled = shownEntry([](ConItem& item) { item.setText("x"); item.setEnabled(false); }, &selected);
    EXPECT_FALSE(disabled.enabled);
    EXPECT_EQ(selected, -2);   // a choice that maps to a disabled item answers null

    const auto separator = shownEntry([](ConItem& item) { item.setText("-"); });
    EXPECT_TRUE(separator.separator);
}

TEST(ConItem, ColourInContextualMenuLandsOnItsOwnRow)
{
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    HCMenu menu;
    // Help puts two rows in front, so the third item is at index 4 of the shown rows and not at 2.
    menu.setUseHelp(true);
    menu.AddItem("one");
    menu.AddItem("two");
    menu.AddItem("three");
    // x() gives the item added last, here the one named three.
    menu.x().setFontColor(QColor(0xFF0000));
    chooser.answerNothing();
    menu.Open(0, 0);
    const auto& entries = chooser.showings().back().entries;
    ASSERT_EQ(entries.size(), 5u);   // help, separator, three items
    EXPECT_EQ(entries[4].text, QStringLiteral("three"));
    EXPECT_EQ(entries[4].color, QColor(0xFF0000));
    EXPECT_FALSE(entries[3].color.isValid());
}

TEST(ConItem, IconReferenceShownAndDimmed)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    const auto shown = shownEntry([&](ConItem& item) {
        item.setText("x");
        item.setIconRef(QIcon(pixmap));
        item.seticonid(1);
    });
    EXPECT_TRUE(shown.hasIcon);
    const auto none = shownEntry([&](ConItem& item) {
        item.setText("x");
        item.setIconRef(QIcon(pixmap));
    });
    EXPECT_FALSE(none.hasIcon);   // IconID 0: no icon
    const auto dimmedIcon = shownEntry([&](ConItem& item) {
        item.setText("x");
        item.setIconRef(QIcon(pixmap));
        item.seticonid(1);
        // Disabling the icon must not remove it; the row still has one.
        item.setIconEnabled(false);
    });
    EXPECT_TRUE(dimmedIcon.hasIcon);
}

TEST(ConItem, DefaultsOfTheConstructors)
{
    ConItem item;
    EXPECT_TRUE(item.Text().isEmpty());
    EXPECT_TRUE(item.Enabled());
    EXPECT_TRUE(item.Visible());
    EXPECT_FALSE(item.Checked());
    // The mark is preset although the item starts unchecked, so checking it needs no character.
    EXPECT_EQ(item.Mark(), ConItem::checkMark());
    EXPECT_EQ(item.Font(), QStringLiteral("System"));
    EXPECT_EQ(item.FontColor().rgb(), ConItem::systemTextColor().rgb());
    EXPECT_TRUE(item.IconEnabled());
    EXPECT_EQ(ConItem(QStringLiteral("Copy")).Text(), QStringLiteral("Copy"));
    // Type 1 is expected below without a call to setIconType(), whereas the resource icons of the
    // next test are looked up with type 0.
    item.seticonid(42);
    EXPECT_EQ(item.IconID(), 42);
    EXPECT_EQ(item.IconType(), 1);
}

TEST(ConItem, ResourceIconsAreTheColourIcons)
{
    const struct {
        const char* name;
        int id;
        int type;
        // Null where the menu has to show no icon.
        PictureRef (*expected)();
    } cases[] = {
        {"open", 354, 0, MenuIconOpen},
        // These ids are also title-bar pictures; the menu shows the colour icon.
        {"redo", 449, 0, MenuIconRedo},
        {"group windows", 450, 0, MenuIconGroup},
        {"get selection", 452, 0, MenuIconSelection},
        {"a picture id that is no colour icon", 287, 0, nullptr},
        {"an id without an icon", 99999, 0, nullptr},
        {"an unknown icon type", 354, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMenuChooser chooser;
        MenuChooser::Installed installed(chooser);
        HCMenu menu;
        menu.append(std::make_unique<ConItem>(QStringLiteral("x")));
        menu.x().setIconID(c.id);
        menu.x().setIconType(c.type);
        QImage shown;
        // The icon is copied while the menu is open. Answering null chooses nothing, and an item
        // without an icon leaves the image null.
        chooser.answer([&](QMenu& m) {
            const QIcon icon = m.actions().value(0)->icon();
            if (!icon.isNull())
                shown = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return nullptr;
        });
        menu.Open(0, 0);
        if (!c.expected) {
            EXPECT_TRUE(shown.isNull());
            continue;
        }
        ASSERT_FALSE(shown.isNull());
        // Both sides are brought to the same format, so that the comparison turns on the pixels
        // and not on how they are stored.
        EXPECT_EQ(shown, c.expected()->composed().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}
