/*
 * Opens a menu of fixed point sizes under the button on each click and hands the chosen number to
 * the text bars that Textbar::barsOf finds for it; a menu closed without a choice changes nothing.
 */
#include "text/Textsizer.h"

#include "foundation/Exc.h"
#include "desktop/MenuChooser.h"
#include "text/Textbar.h"

#include <QMenu>

Textsizer::Textsizer(QWidget* parent)
    : TTBevelbutton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &Textsizer::Action);
}

void Textsizer::Action()
{
    try {
        QMenu menu;
        menu.addSeparator();
        for (const char* row : {"6", "8", "10", "12", "14", "16", "18", "20", "30"})
            menu.addAction(QString::fromLatin1(row));
        // Height 20 puts the menu at (0, 20), the button's lower left corner.
        QAction* chosen = MenuChooser::current().choose(menu, mapToGlobal(QPoint(0, height())), nullptr);
        if (!chosen)
            return;
        const int size = MenuChooser::shownText(*chosen).toInt();
        for (Textbar* bar : Textbar::barsOf(this))
            bar->setsize(size);
    } catch (...) {
        Exc::MR(std::current_exception(), "Textsizer.Action");
    }
}
