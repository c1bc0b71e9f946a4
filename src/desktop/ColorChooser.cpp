/*
 * Supplies the default colour chooser, which runs Qt's modal colour dialog with the active window
 * as parent, so that it stays with the window in use.
 */
#include "desktop/ColorChooser.h"

#include <QApplication>
#include <QColorDialog>

namespace {

class DialogColorChooser : public ColorChooser {
public:
    QColor choose(const QColor& initial, const QString& prompt) override
    {
        const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow(), prompt);
        // Cancelled: an invalid colour, which must not reach a setting.
        return chosen.isValid() ? chosen : initial;
    }
};

}

ColorChooser& ColorChooser::standard()
{
    static DialogColorChooser dialog;
    return dialog;
}
