/*
 * Lists the font families known to Qt in a menu, with a mark at the one that equals the button's
 * caption, and applies the chosen family to the text bars.
 */
#include "text/textbarfontmenu.h"

#include "foundation/Exc.h"
#include "desktop/MenuChooser.h"
#include "settings/StringKonstanten.h"
#include "text/Textbar.h"

#include <QFontDatabase>
#include <QMenu>

textbarfontmenu::textbarfontmenu(QWidget* parent)
    : TTBevelbutton(parent)
{
}

// The result is false on every path, also after a successful choice.
bool textbarfontmenu::Mousedown(int X, int Y)
{
    Q_UNUSED(X) Q_UNUSED(Y)
    try {
        if (!isEnabled())
            return false;
        QMenu menu;
        for (const QString& family : QFontDatabase::families()) {
            QAction* action = menu.addAction(family);
            if (family == text())
                action->setProperty(MenuItemLook::kMark, StringKonstanten::kCheckMark);
        }
        // At the button's top-left corner, opened on the press.
        QAction* chosen = MenuChooser::current().choose(menu, mapToGlobal(QPoint(0, 0)), nullptr);
        if (!chosen)
            return false;
        // The caption changes first because the loop sends text() to the bars; in the reverse
        // order they would get the previous family.
        setText(MenuChooser::shownText(*chosen));
        for (Textbar* bar : Textbar::barsOf(this))
            bar->setFont(text());
    } catch (...) {
        Exc::MR(std::current_exception(), "textbarfontmenu.MouseDown");
    }
    return false;
}
