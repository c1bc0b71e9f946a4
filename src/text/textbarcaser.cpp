/*
 * Offers three case conversions in a menu below the button and passes the text of the chosen row
 * to the text bars found for it.
 */
#include "text/textbarcaser.h"

#include "foundation/Exc.h"
#include "desktop/MenuChooser.h"
#include "resources/ProjectPictures.h"
#include "text/Textbar.h"
#include "text/textbarbutton.h"

#include <QMenu>

textbarcaser::textbarcaser(QWidget* parent)
    : TTBevelbutton(parent)
{
    setIcon(textbarbutton::colourIcon(&TextbarCase));
    setToolTip(QStringLiteral("Convert"));
    connect(this, &QAbstractButton::clicked, this, &textbarcaser::Action);
}

// The row text doubles as the command, so it must stay in step with what setcase accepts. Unlike
// textbarbutton, which uses the first bar alone, this goes through the whole list.
void textbarcaser::Action()
{
    try {
        QMenu menu;
        menu.addSeparator();
        for (const char* row : {"Uppercase", "Lowercase", "Titlecase"})
            menu.addAction(QString::fromLatin1(row));
        QAction* chosen = MenuChooser::current().choose(menu, mapToGlobal(QPoint(0, height())), nullptr);
        if (!chosen)
            return;
        const QString name = MenuChooser::shownText(*chosen);
        for (Textbar* bar : Textbar::barsOf(this))
            bar->setcase(name);
    } catch (...) {
        Exc::MR(std::current_exception(), "textbarcaser.Action");
    }
}
