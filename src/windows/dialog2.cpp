/*
 * Shows a short message on the shared alert window. Mshowmodal fills the canvas and the captions,
 * shows the window and returns the button number that runModal answers.
 */
#include "windows/dialog2.h"

#include "controls/Pushbutton12p.h"
#include "controls/selfresizeableTextCanvas.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QKeyEvent>

dialog2::dialog2()
    : AlertWindow({417, 131, 102, 307, 202, 76, QRect(24, 8, 64, 64), "caut", false},
                  &Masse::dialog1x, &Masse::dialog1y)
{
    c1 = new selfresizeableTextCanvas(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->setGeometry(106, 8, 302, 81);
}

dialog2::~dialog2() = default;

void dialog2::setbutts(const QString& caption1, const QString& caption2, const QString& caption3,
                       const QString& message)
{
    fillMessage(*c1, caption1, caption2, caption3, message);
}

int dialog2::Mshowmodal(const QString& caption1, const QString& caption2, const QString& caption3,
                        const QString& message)
{
    // The text goes in first, so the window appears already filled.
    setbutts(caption1, caption2, caption3, message);
    show();
    WindowModul::MWfocus(this, true);
    return runModal();
}

// Only the main Return key is caught here; the keypad's Enter arrives as Qt::Key_Enter and goes to
// the base class, as does Return while OK is hidden.
void dialog2::keyPressEvent(QKeyEvent* event)
{
    // A carriage return presses OK even while another window took its default ring.
    if (event->key() == Qt::Key_Return && OK->isVisible()) {
        OK->click();
        return;
    }
    AlertWindow::keyPressEvent(event);
}
