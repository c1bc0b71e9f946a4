/*
 * Checks which font each dialog control ends up with when it opens. The first test fills the font
 * settings with values that can be told apart, creates each control in a window of its own and
 * records the font that a handler connected from outside finds. The other two run on the settings
 * as they stand: one compares fonts with the application's own, the other looks at a fixed height
 * and at bold type. In all of them the window has to be shown before the results are read, since
 * that is when the controls open.
 */
#include "controls/ButtonClassSmall.h"
#include "controls/Buttonclass.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/Pushbutton12p.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "controls/StaticTextDialogClass.h"
#include "controls/radiobuttonclass.h"

#include "settings/Masse.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Distinct values for every setting, so a class reading the wrong one shows.
struct DistinctSettings {
    // By the time this body runs, the member saved has already been initialised with the old
    // values, although it is declared last. Assigning the settings in a member initialiser ahead
    // of it would lose them.
    DistinctSettings()
    {
        Masse::ESystemFontsizeButtons = 12;
        Masse::ESystemFontButtons = QStringLiteral("DejaVu Serif");
        Masse::EsystemFont = QStringLiteral("DejaVu Sans Mono");
        Masse::esystemfontsizeS = 9;
        Masse::Esystemfontsize = 14;
        Masse::ESystemFontsizeDialogs = 16;
        Masse::ESystemFontDialogs = QStringLiteral("Liberation Serif");
    }
    // Restores the settings however the test ends, also after a failed assertion. The next test
    // relies on it, as it expects the untouched font name.
    ~DistinctSettings()
    {
        Masse::ESystemFontsizeButtons = saved.buttonsSize;
        Masse::ESystemFontButtons = saved.buttonsFont;
        Masse::EsystemFont = saved.font;
        Masse::esystemfontsizeS = saved.smallSize;
        Masse::Esystemfontsize = saved.size;
        Masse::ESystemFontsizeDialogs = saved.dialogsSize;
        Masse::ESystemFontDialogs = saved.dialogsFont;
    }
    // The initialisers read the live settings at construction, so a setting added above needs a
    // line here and one in the destructor.
    struct {
        int buttonsSize = Masse::ESystemFontsizeButtons;
        QString buttonsFont = Masse::ESystemFontButtons;
        QString font = Masse::EsystemFont;
        int smallSize = Masse::esystemfontsizeS;
        int size = Masse::Esystemfontsize;
        int dialogsSize = Masse::ESystemFontsizeDialogs;
        QString dialogsFont = Masse::ESystemFontDialogs;
    } saved;
};

// Connects the class's own open event; the window's handler records the face it found.
template <typename Control, typename Signal>
QWidget* make(QWidget* window, Signal signal, std::function<void(QWidget*)> handler)
{
    // The window owns the control; the caller gets a plain pointer for looking at it.
    auto* control = new Control(window);
    // The handler is copied into the connection, as the parameter is gone by the time the signal
    // comes.
    QObject::connect(control, signal, [control, handler] { handler(control); });
    return control;
}

}

TEST(FontSetupControls, EachClassOpensInItsFaceBeforeTheWindowsHandler)
{
    DistinctSettings settings;
    using Handler = std::function<void(QWidget*)>;
    // The sizes lead back to the settings: 12 is the button size, 9 the small, 14 the normal and
    // 16 the dialog size. The 13 of Pushbutton12p matches none of them, so that class does not
    // follow a size setting.
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*, Handler)> make;
        int size;
        QString family;                          // empty: the desktop's interface font
    } cases[] = {
        {"Buttonclass", [](QWidget* w, Handler h) { return make<Buttonclass>(w, &Buttonclass::open, h); }, 12, QStringLiteral("DejaVu Serif")},
        {"ButtonClassSmall", [](QWidget* w, Handler h) { return make<ButtonClassSmall>(w, &ButtonClassSmall::Open, h); }, 12, QStringLiteral("DejaVu Serif")},
        {"Pushbutton12p", [](QWidget* w, Handler h) { return make<Pushbutton12p>(w, &Pushbutton12p::open, h); }, 13, QStringLiteral("DejaVu Sans Mono")},
        {"GroupBoxClass", [](QWidget* w, Handler h) { return make<GroupBoxClass>(w, &GroupBoxClass::Open, h); }, 9, QStringLiteral("DejaVu Sans Mono")},
        {"CheckBoxClass", [](QWidget* w, Handler h) { return make<CheckBoxClass>(w, &CheckBoxClass::Open, h); }, 14, QStringLiteral("DejaVu Sans Mono")},
        {"radiobuttonclass", [](QWidget* w, Handler h) { return make<radiobuttonclass>(w, &radiobuttonclass::open, h); }, 14, QStringLiteral("DejaVu Sans Mono")},
        {"StaticTextDialogClass", [](QWidget* w, Handler h) { return make<StaticTextDialogClass>(w, &StaticTextDialogClass::Open, h); }, 16, QStringLiteral("Liberation Serif")},
        {"StaticTextClass", [](QWidget* w, Handler h) { return make<StaticTextClass>(w, &StaticTextClass::Open, h); }, 9, QStringLiteral("DejaVu Sans Mono")},
        {"StaticText11p", [](QWidget* w, Handler h) { return make<StaticText11p>(w, &StaticText11p::open, h); }, 14, QStringLiteral("DejaVu Sans Mono")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QFont seen;
        int opens = 0;
        QWidget* control = c.make(&window, [&](QWidget* opened) {
            ++opens;
            seen = opened->font();
        });
        // Creating the control must not open it; otherwise a handler connected afterwards would
        // miss the signal.
        EXPECT_EQ(opens, 0);
        window.show();
        // The open signal comes during show itself, with no event loop run in between.
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(seen.pixelSize(), c.size);
        // value(0) gives an empty string for a font without families, so such a font fails the
        // comparison instead of crashing.
        EXPECT_EQ(seen.families().value(0), c.family);
        // Hiding and showing again must neither repeat the signal nor disturb the size.
        window.hide();
        window.show();
        EXPECT_EQ(opens, 1);                     // opened once
        EXPECT_EQ(control->font().pixelSize(), c.size);
    }
}

TEST(FontSetupControls, SystemFontNamesMeanTheInterfaceFont)
{
    QWidget window;
    auto* label = new StaticText11p(&window);
    auto* button = new Buttonclass(&window);
    window.show();
    // States the starting point: the rest of the test means something only while the setting holds
    // this name.
    EXPECT_EQ(Masse::EsystemFont, QStringLiteral("System.UTF8"));
    EXPECT_EQ(label->font().families().value(0), QApplication::font().families().value(0));
    EXPECT_EQ(button->font().families().value(0), QApplication::font().families().value(0));
    // The same class had 14 in the test above, so the 11 here comes from the settings and is not
    // built in.
    EXPECT_EQ(label->font().pixelSize(), 11);
}

TEST(FontSetupControls, ButtonclassIs18PixelsHighAndPushbutton12pNeverBold)
{
    QWidget window;
    auto* button = new Buttonclass(&window);
    button->setGeometry(30, 40, 90, 20);
    auto* alertButton = new Pushbutton12p(&window);
    QFont bold = alertButton->font();
    bold.setBold(true);
    // Set before the window is shown, so opening has to take the bold away again.
    alertButton->setFont(bold);                  // as a layout marked bold
    auto* boldAgain = new Pushbutton12p(&window);
    boldAgain->setFont(bold);
    QObject::connect(boldAgain, &Pushbutton12p::open, [boldAgain] {
        QFont f = boldAgain->font();
        f.setBold(true);
        boldAgain->setFont(f);                   // only the window's handler can switch it on
    });
    window.show();
    // The height of 20 is cut to 18 on opening, while position and width stay as they were laid
    // out.
    EXPECT_EQ(button->geometry(), QRect(30, 40, 90, 18));
    EXPECT_FALSE(alertButton->font().bold());
    EXPECT_EQ(alertButton->font().pixelSize(), 13);
    // The handler runs after the class's own set-up, so its bold survives.
    EXPECT_TRUE(boldAgain->font().bold());
}
