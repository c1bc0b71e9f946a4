/*
 * Turns a click on a button into a call on the first text bar that barsOf returns. A table
 * searched by button index supplies the tooltip, the checkable state, the icon and the Textbar
 * method; the constructor reads the first three and Action calls the last. A button whose index is
 * not in the table gets no tooltip and does nothing when clicked.
 */
#include "text/textbarbutton.h"

#include "foundation/Exc.h"
#include "foundation/NilObjectException.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "text/Textbar.h"

#include <QMenu>
#include <QPixmap>

namespace {

struct Role {
    int index;
    const char* help;
    bool toggles;
    void (Textbar::*action)();
    PictureRef (*icon)();            // the colour icon; the letter buttons have none
};

// Rows are found by their index field, not by position, since 12 is absent. Rows 10 and 13 have no
// method, so Action must deal with them before it calls through the pointer.
constexpr Role kRoles[] = {
    {0, "Bold", true, &Textbar::mtogglebold, nullptr},
    {1, "Italic", true, &Textbar::mtoggleitalic, nullptr},
    {2, "Underline", true, &Textbar::mtoggleunderline, nullptr},
    {3, "Save", false, &Textbar::save, &TextbarSave},
    {4, "Find Panel...", false, &Textbar::find, &TextbarFind},
    {5, "Condensed", true, &Textbar::mtogglecondensed, &TextbarCondensed},
    {6, "Extended", true, &Textbar::mtoggleextend, &TextbarExtended},
    {7, "Outline", true, &Textbar::mtoggleoutline, nullptr},
    {8, "Page Setup...", false, &Textbar::pagesetup, &TextbarPageSetup},
    {9, "Print...", false, &Textbar::print, &TextbarPrint},
    {10, "Alignement", false, nullptr, &TextbarAlignment},
    {11, "Set Margins...", false, &Textbar::setmargins, &TextbarMargins},
    {13, "Info...", false, nullptr, nullptr},
};

const Role* roleOf(int index)
{
    for (const Role& role : kRoles)
        if (role.index == index)
            return &role;
    return nullptr;
}

}

// The icon is empty when the accessor yields a null picture or throws NilObjectException; other
// exceptions pass to the caller.
QIcon textbarbutton::colourIcon(PictureRef (*picture)())
{
    try {
        if (const PictureRef made = picture())
            return QIcon(QPixmap::fromImage(made->composed()));
    } catch (const NilObjectException&) {
        // Without the application's resources the button shows its caption alone.
    }
    return {};
}

textbarbutton::textbarbutton(int index, QWidget* parent)
    : ttbutt(index, parent)
{
    if (const Role* role = roleOf(index)) {
        setToolTip(QString::fromLatin1(role->help));
        setCheckable(role->toggles);
        if (role->icon)
            setIcon(colourIcon(role->icon));
    }
    connect(this, &QAbstractButton::clicked, this, &textbarbutton::Action);
}

// Qt has already flipped a checkable button when clicked arrives, so the flip in here restores the
// former state. It does not emit clicked, so Action is not entered again.
void textbarbutton::Action()
{
    try {
        const Role* role = roleOf(index);
        if (!role)
            return;
        if (index == 13) {
            SystemBeep::current().beep();
            return;
        }
        // The bar sets the pressed state of the style buttons from the selection it is shown.
        if (role->toggles)
            setChecked(!isChecked());
        const QList<Textbar*> bars = Textbar::barsOf(this);
        if (bars.isEmpty())
            return;
        Textbar* bar = bars.first();
        // The shown text of the chosen row is itself the argument, so renaming a row changes what
        // setalignment receives. Dismissing the menu leaves the alignment alone.
        if (index == 10) {
            QMenu menu;
            menu.addSeparator();
            for (const char* row : {"Left aligned", "Centered", "Right aligned"})
                menu.addAction(QString::fromLatin1(row));
            const QPoint at = mapToGlobal(QPoint(0, height()));
            if (QAction* chosen = MenuChooser::current().choose(menu, at, nullptr))
                bar->setalignment(MenuChooser::shownText(*chosen));
            return;
        }
        (bar->*(role->action))();
    } catch (...) {
        Exc::MR(std::current_exception(), "textbarbutton.Action");
    }
}
