#include "text/textbarbutton.h"

#include "foundation/Exc.h"
#include "platform/MenuChooser.h"
#include "platform/SystemBeep.h"
#include "text/Textbar.h"

#include <QMenu>

namespace {

struct Role {
    int index;
    const char* help;
    bool toggles;
    void (Textbar::*action)();
};

constexpr Role kRoles[] = {
    {0, "Bold", true, &Textbar::mtogglebold},
    {1, "Italic", true, &Textbar::mtoggleitalic},
    {2, "Underline", true, &Textbar::mtoggleunderline},
    {3, "Save", false, &Textbar::save},
    {4, "Find Panel...", false, &Textbar::find},
    {5, "Condensed", true, &Textbar::mtogglecondensed},
    {6, "Extended", true, &Textbar::mtoggleextend},
    {7, "Outline", true, &Textbar::mtoggleoutline},
    {8, "Page Setup...", false, &Textbar::pagesetup},
    {9, "Print...", false, &Textbar::print},
    {10, "Alignement", false, nullptr},
    {11, "Set Margins...", false, &Textbar::setmargins},
    {13, "Info...", false, nullptr},
};

const Role* roleOf(int index)
{
    for (const Role& role : kRoles)
        if (role.index == index)
            return &role;
    return nullptr;
}

}

textbarbutton::textbarbutton(int index, QWidget* parent)
    : ttbutt(index, parent)
{
    if (const Role* role = roleOf(index)) {
        setToolTip(QString::fromLatin1(role->help));
        setCheckable(role->toggles);
    }
    connect(this, &QAbstractButton::clicked, this, &textbarbutton::Action);
}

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
