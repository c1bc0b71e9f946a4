/*
 * Drives the text bar as a user would, by clicks, keys and menu choices, and checks what reaches
 * the text view attached to it. The fixture builds a window with a bar and its controls and
 * attaches a fake view that records the name of each call it gets. Commands run from a control
 * through the bar to that view, while attributes of the selection run the other way, from the bar
 * into its controls. Which buttons answer a click depends on the kind of text last enabled, so the
 * tests that click set a kind first.
 */
#include "text/Textbar.h"

#include "controls/TembryButton.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "support/FakeTextView.h"
#include "support/TempHome.h"
#include "text/TextViewClasses.h"
#include "text/Textbarsizefield.h"
#include "text/Textmodul.h"
#include "text/Textsizer.h"
#include "text/textbarbutton.h"
#include "text/textbarcaser.h"
#include "text/textbarfontmenu.h"

#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A window holding a bar and every control of it, made as the windows make them.
class TextbarTest : public TempHomeTest {
protected:
    // The bar is made inside the window and the controls inside the bar. The casts are unchecked,
    // so each class name has to match the type it is cast to. Index 12 is left out, and the
    // classes that are not numbered take -1.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(400, 100);
        bar = static_cast<Textbar*>(TextViewClasses::make("Textbar", -1, window.get()));
        bar->setGeometry(0, 16, 400, 18);
        for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
            buttons[index] = static_cast<textbarbutton*>(TextViewClasses::make("ttbutt", index, bar));
        sizeField = static_cast<Textbarsizefield*>(TextViewClasses::make("Textbarsizefield", -1, bar));
        fontMenu = static_cast<textbarfontmenu*>(TextViewClasses::make("textbarfontmenu", -1, bar));
        sizer = static_cast<Textsizer*>(TextViewClasses::make("Textsizer", -1, bar));
        caser = static_cast<textbarcaser*>(TextViewClasses::make("textbarcaser", -1, bar));
        colour = TextViewClasses::make("textbarcolormenu", -1, bar);
        window->show();
        bar->myeditf = &view;
    }

    std::unique_ptr<QWidget> window;
    Textbar* bar = nullptr;
    // Look up only the indexes made in SetUp: the map's [] adds a null pointer for an unknown one,
    // and the click on it would crash.
    std::map<int, textbarbutton*> buttons;
    Textbarsizefield* sizeField = nullptr;
    textbarfontmenu* fontMenu = nullptr;
    Textsizer* sizer = nullptr;
    textbarcaser* caser = nullptr;
    QWidget* colour = nullptr;
    FakeTextView view;
};

}

TEST_F(TextbarTest, EnablesTheControlsThatFitTheKindOfText)
{
    // Bits by button index 0..13 (12 unused), then font, size field, size menu, colour, case.
    const struct { const char* kind; const char* buttons; bool others; } cases[] = {
        {"style", "111111101101-1", true},
        {"readonly", "000010001101-1", false},
        {"ascii", "000010001101-1", false},
        {"ascii+", "000010001101-1", false},
        {"", "111011111111-1", true},
    };
    // The character at a button's index is its expected state. "readonly" has a 1 at 4, 8, 9, 11
    // and 13, which leaves find, page setup, print, margins and the info button usable; the empty
    // kind switches off only 3, the save button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        bar->EnableElements(QString::fromLatin1(c.kind));
        for (const auto& [index, button] : buttons)
            EXPECT_EQ(button->isEnabled(), c.buttons[index] == '1') << "button " << index;
        for (QWidget* other : {static_cast<QWidget*>(fontMenu), static_cast<QWidget*>(sizeField),
                               static_cast<QWidget*>(sizer), colour, static_cast<QWidget*>(caser)})
            EXPECT_EQ(other->isEnabled(), c.others) << other->metaObject()->className();
    }
    // A hidden bar changes nothing; after show the next call applies.
    bar->hideBar();
    bar->EnableElements("readonly");
    // The table's last kind left button 0 enabled and "readonly" would disable it, so its staying
    // enabled shows that the hidden bar ignored the call.
    EXPECT_TRUE(buttons[0]->isEnabled());
    bar->showBar();
    EXPECT_EQ(bar->height(), Textbar::kHeight);
    EXPECT_EQ(bar->x(), 0);
    bar->EnableElements("readonly");
    EXPECT_FALSE(buttons[0]->isEnabled());
}

TEST_F(TextbarTest, ButtonsGoToTheViewAndStyleChangesMarkItChanged)
{
    // A disabled button swallows click(), so a kind has to be set first. The empty kind enables
    // every button used in the table; save is not among them and is enabled by hand further down.
    bar->EnableElements("");
    const struct { int index; QStringList calls; } cases[] = {
        {0, {"mtogglebold", "haschanged"}},
        {1, {"mtoggleitalic", "haschanged"}},
        {2, {"mtoggleunderline", "haschanged"}},
        {5, {"mtogglecondensed", "haschanged"}},
        {6, {"mtoggleextend", "haschanged"}},
        {7, {"mtoggleoutline", "haschanged"}},
        {4, {"find"}},
        {8, {"TpageSetup"}},
        {9, {"Tprint"}},
        {11, {"showMargins"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        view.calls.clear();
        buttons[c.index]->click();
        EXPECT_EQ(view.calls, c.calls);
    }
    // The bar, not the click, sets a style button's pressed state.
    EXPECT_FALSE(buttons[0]->isChecked());

    // Save goes to the current text view, attached here or not.
    FakeTextView current;
    // The current view is a global pointer and the one set here is a local object, so the old
    // value is put back as soon as the click is done.
    Textworks_i* before = Textmodul::ECurrEditOrWastefield;
    Textmodul::ECurrEditOrWastefield = &current;
    view.calls.clear();
    buttons[3]->setEnabled(true);
    buttons[3]->click();
    Textmodul::ECurrEditOrWastefield = before;
    EXPECT_EQ(current.calls, QStringList{"save"});
    EXPECT_TRUE(view.calls.isEmpty());

    // The info button only beeps.
    CountingBeep beeps;
    buttons[13]->click();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(TextbarTest, MenusSendTheChosenRow)
{
    bar->EnableElements("");
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    struct Case { const char* name; QAbstractButton* control; const char* row; QStringList shown; QStringList calls; };
    const Case cases[] = {
        {"alignment", buttons[10], "Centered", {"-", "Left aligned", "Centered", "Right aligned"},
         {"setalignment", "haschanged"}},
        {"case", caser, "Titlecase", {"-", "Uppercase", "Lowercase", "Titlecase"}, {"setcase", "haschanged"}},
        {"size", sizer, "18", {"-", "6", "8", "10", "12", "14", "16", "18", "20", "30"}, {"setsize", "haschanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.calls.clear();
        // The answer has to be there before the click, because the menu is opened and answered
        // while click() runs.
        chooser.answerWithPath({QString::fromLatin1(c.row)});
        c.control->click();
        EXPECT_EQ(chooser.lastTexts(), c.shown);
        EXPECT_EQ(view.calls, c.calls);
    }
    // The size menu was the last row of the table, and its choice is also written into the size
    // field.
    EXPECT_EQ(sizeField->Text(), "18");

    // The font menu opens on the press; choosing the font the caption shows still sets it.
    fontMenu->setText(QFontDatabase::families().value(0));
    view.calls.clear();
    chooser.answerWithPath({fontMenu->text()});
    QTest::mousePress(fontMenu, Qt::LeftButton);
    QTest::mouseRelease(fontMenu, Qt::LeftButton);
    EXPECT_EQ(view.calls, (QStringList{"setfont", "haschanged"}));
}

TEST_F(TextbarTest, AttributesShowTheSelectionAndWriteOnlyWhatDiffers)
{
    const struct { const char* field; const char* after; } sizes[] = {
        {"12.7", "12"}, {"12", "12"}, {"12.0", "12.0"}, {"abc", "12"},
    };
    // The field is compared with the size 12 as a number: "12.0" equals it and stays as typed,
    // while "12.7" and "abc" do not and are rewritten as "12".
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.field);
        sizeField->SetText(QString::fromLatin1(c.field));
        // Of the six flags after the size, the first three and the sixth show on buttons 0, 1, 2
        // and 6. The last argument enables or disables the save button.
        bar->setAttributes(12, true, false, true, false, false, true, Qt::red, "Serif", false);
        EXPECT_EQ(sizeField->Text(), QString::fromLatin1(c.after));
    }
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[1]->isChecked());
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_TRUE(buttons[6]->isChecked());
    EXPECT_EQ(fontMenu->text(), "Serif");
    EXPECT_FALSE(buttons[3]->isEnabled());
    bar->setAttributes(12, false, false, false, false, false, false, Qt::red, "Serif", true);
    EXPECT_TRUE(buttons[3]->isEnabled());

    // Without a view every button does nothing, and a size still rewrites the field.
    bar->myeditf = nullptr;
    bar->setsize(9);
    EXPECT_EQ(sizeField->Text(), "9");
    bar->mtogglebold();
    // The list was not cleared in this test, so it also shows that setting the attributes above
    // sent nothing to the view.
    EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(TextbarTest, SizeFieldAppliesItsLeadingNumberOnReturnAndIgnoresTab)
{
    bar->EnableElements("");
    const struct { const char* typed; const char* shown; } cases[] = {
        {"abc", "0"}, {"14.9", "14"}, {"20pt", "20"},
    };
    // Only the leading whole number counts: "14.9" gives 14, "20pt" gives 20, and text without one
    // gives 0, which is applied like any other size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        view.calls.clear();
        sizeField->setFocus();
        sizeField->SetText(QString::fromLatin1(c.typed));
        QTest::keyClick(sizeField->editor(), Qt::Key_Return);
        ASSERT_FALSE(view.calls.isEmpty());
        EXPECT_EQ(view.calls.first(), "setsize");
        EXPECT_EQ(sizeField->Text(), QString::fromLatin1(c.shown));
    }
    sizeField->setFocus();
    sizeField->SetText("7");
    QTest::keyClick(sizeField->editor(), Qt::Key_Tab);
    EXPECT_EQ(sizeField->Text(), "7");
}

TEST_F(TextbarTest, EachToolShowsItsOwnColourIcon)
{
    // The compiled colour icon of an id, found by the id alone.
    auto iconPixels = [](int id) {
        for (const ProjectPictures::MenuIcon& icon : ProjectPictures::menuIcons())
            if (icon.id == id)
                return icon.picture()->composed().convertToFormat(QImage::Format_ARGB32);
        return QImage();
    };
    // Both sides are converted to ARGB32, because comparing two QImages also compares their
    // formats.
    auto shown = [](const QAbstractButton* button) {
        return button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // 0: no icon, only the caption.
    const struct { int index; int id; } cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 440}, {4, 439}, {5, 432}, {6, 431}, {7, 0}, {8, 437}, {9, 438}, {10, 434},
        {11, 436}, {13, 0},
    };
    QSet<QByteArray> drawings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.id == 0) {
            EXPECT_TRUE(buttons[c.index]->icon().isNull());
            continue;
        }
        const QImage expected = iconPixels(c.id);
        // An id that is not in the table gives a null image, which must not pass as a match with a
        // button that has no icon.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(shown(buttons[c.index]), expected);
        // No two tools look alike.
        const QByteArray bits(reinterpret_cast<const char*>(expected.constBits()), expected.sizeInBytes());
        EXPECT_FALSE(drawings.contains(bits));
        drawings.insert(bits);
    }
    EXPECT_EQ(shown(caser), iconPixels(435));
    // The colour control keeps a picture of its own instead of a QIcon, so it is compared without
    // the detour over a 16 by 16 pixmap.
    const PictureRef colourIcon = static_cast<TembryButton*>(colour)->icon();
    ASSERT_NE(colourIcon, nullptr);
    EXPECT_EQ(colourIcon->composed().convertToFormat(QImage::Format_ARGB32), iconPixels(433));
}
