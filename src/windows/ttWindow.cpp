#include "windows/ttWindow.h"

#include "multimedia/Graphics.h"
#include "desktop/Screens.h"
#include "settings/Masse.h"

#include <QPainter>

namespace {

constexpr int kTextSize = 11;
constexpr int kMaxTextWidth = 300;
// Its size while it waits parked off-screen for its first text. Left unsized it would take the
// default size of a top-level window, and the start-up would fill and keep a backing store of
// that size for a window nobody sees.
constexpr QSize kParkedSize(10, 10);

void setUpFont(Graphics& g, bool bold)
{
    g.setTextFont(Masse::EsystemFontNoUTF8);
    g.setTextSize(kTextSize);
    g.setBold(bold);
}

}

ttWindow::ttWindow()
    : TipWindow(QColor(0xFF, 0xFF, 0xCF))
{
    resize(kParkedSize);
}

bool ttWindow::isBold() const { return m_bold; }

void ttWindow::setTT(bool bold, const QString& newText, int x, int y)
{
    text = newText;
    m_bold = bold;
    Graphics g(this);
    setUpFont(g, bold);
    const int w = qMin(g.stringWidth(text), kMaxTextWidth);
    const QSize size(w + 10, g.stringHeight(text, w + 2) + 4);
    resize(size);
    int top = y;
    int left = x;
    Screens::placePopUp(Screens::available(), top, left, top, left, size);
    move(left, top);
    show();
    raise();
    update();
}

void ttWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        setWindowOpacity(0.85);      // 15 on the old transparency scale; needs a compositor
    }
}

void ttWindow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    Graphics g(this);
    setUpFont(g, m_bold);
    g.drawString(text, 5, 13, width() - 5);
}

class ttWindow* ttWindow()
{
    static class ttWindow* window = new class ttWindow();
    return window;
}
