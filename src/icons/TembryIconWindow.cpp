/*
 * Shows the icon palette's window and carries a click's result back to the picker that opened it.
 * Mshow stores the picker in sip, hands its sizes to the canvas, has the grid built and places the
 * window. A release on the canvas comes in through Mouseup, is turned into a result by getResult
 * and written into the picker's fields, and then the window closes. A click beside the grid or a
 * loss of focus closes without writing anything, so the picker must live as long as the window may
 * still take a click.
 */
#include "icons/TembryIconWindow.h"

#include "foundation/Exc.h"
#include "icons/TembryIconPicker.h"
#include "icons/TembryIconPickerCanvas.h"
#include "desktop/ControlFonts.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowModul.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

#include <exception>

TembryIconWindow::TembryIconWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Icon Fenster"));
    setMinimumSize(IconPaletteGeometry::kSmallestWindow, IconPaletteGeometry::kSmallestWindow);
    resize(245, 136);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    m_hint = new QLabel(kHint, this);
    m_hint->setObjectName(QStringLiteral("s1"));
    m_hint->setWordWrap(true);
    ControlFonts::setTextSize(m_hint, 11);
    ControlFonts::setTextFont(m_hint, QStringLiteral("System"));
    QPalette grey = m_hint->palette();
    grey.setColor(QPalette::WindowText, QColor(125, 125, 125));
    m_hint->setPalette(grey);
    // Clicks on the hint belong to the window.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas = new TembryIconPickerCanvas(this);
    m_canvas->setGeometry(0, 0, 245, 103);
    connect(m_canvas, &TembryIconPickerCanvas::Mouseup, this, [this](int x, int y) { c1_Mouseup(x, y); });
    WindowModul::setTransparency(this, Masse::ETranslist);
}

TembryIconWindow::~TembryIconWindow() = default;

void TembryIconWindow::Mshow(int x, int y, TembryIconPicker* picker)
{
    try {
        sip = picker;
        move(x, y);
        if (picker != nullptr) {
            m_canvas->raster = picker->raster;
            m_canvas->space = picker->space;
            m_canvas->pensize = picker->pensize;
            m_canvas->maxbreite = picker->maxbreite;
        }
        // The sizes must be set before this call, since the grid is built from them. The hint is
        // placed only afterwards, because it takes its position from the canvas height and its
        // width from the window.
        m_canvas->makePic();
        // The hint fills the strip below the grid.
        m_hint->setGeometry(2, m_canvas->height() + 3, width() - 4, IconPaletteGeometry::kHintSpace - 1);
        // A zero stands for a coordinate left as asked: with x 900, newLeft 700 and newTop 0 the
        // window goes to (700, y).
        int newTop = 0;
        int newLeft = 0;
        if (WindowModul::MWplacePopUpWindow(y, x, newTop, newLeft, this))
            move(newLeft != 0 ? newLeft : x, newTop != 0 ? newTop : y);
        WindowModul::MWfocus(this, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconWindow.Mshow"));
    }
}

void TembryIconWindow::Mclose()
{
    close();
}

void TembryIconWindow::c1_Mouseup(int x, int y)
{
    try {
        int item = -1;
        FolderItem gf;
        QString menustring;
        m_canvas->getResult(QPoint(x, y), item, gf, menustring);
        // The result is written before closing, so whoever hears the closing signal already finds
        // it in the picker.
        if (sip != nullptr) {
            sip->item = item;
            sip->gf = gf;
            sip->menustring = menustring;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconWindow.c1_Mouseup"));
    }
    // This stands outside the try, so the palette also ends when working out the result failed.
    Mclose();
}

bool TembryIconWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && m_modal)
        close();
    return QWidget::event(event);
}

void TembryIconWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TembryIconWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Beside the grid: the palette ends without a result.
    event->accept();
    close();
}

void TembryIconWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    TBMacWindows::DialogStop(0);
    QWidget::closeEvent(event);
}
