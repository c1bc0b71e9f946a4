#include "controls/T2.h"

#include "controls/Timer1.h"
#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "multimedia/Canvas.h"
#include "multimedia/Graphics.h"
#include "settings/Masse.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <exception>
#include <functional>

namespace {

const QColor kNoteColour(0xC4, 0xFF, 0xC1);
const QColor kWarningColour(0xFF, 0x76, 0x00);
constexpr int kOneLineLimit = 200;   // wider texts wrap
constexpr int kWrapWidth = 145;
constexpr int kWrappedWidth = 150;
constexpr int kLineHeight = 13;
constexpr int kMillisecondsPerCharacter = 20;
constexpr int kBelowPoint = 15;
constexpr int kTextLeft = 2;

// The window's one canvas; what it paints is the window's.
class PaintedCanvas : public Canvas {
public:
    using Canvas::Canvas;
    std::function<void(Graphics&)> onPaint;

protected:
    void paint(Graphics& g) override
    {
        if (onPaint)
            onPaint(g);
    }
};

QPointer<class T2> openInstance;

void setBackground(QWidget& widget, const QColor& colour)
{
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, colour);
    widget.setPalette(colours);
}

// A box near a screen edge is pulled back inside the usable area of the screen that holds the
// point, so the whole message can be read.
QPoint keptOnScreen(QPoint topLeft, QSize size, QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    const int x = std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

}

T2::T2()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("tooltip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setBackground(*this, kNoteColour);
    resize(100, 14);

    auto* canvas = new PaintedCanvas(this);
    canvas->setGeometry(0, 0, 100, 14);
    canvas->onPaint = [this](Graphics& g) { C_Paint(g); };
    m_c = canvas;

    m_timer1 = new class Timer1(this);
    m_timer1->setPeriod(1000);
    m_timer1->setMode(Timer::ModeOff);

    m_st = new QLabel(this);
    m_st->setGeometry(0, 0, 300, 40);
    m_st->setWordWrap(true);
    m_st->setTextFormat(Qt::PlainText);      // a file's name in the message is never markup
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Graphics built(m_st);
    built.setTextFont(QStringLiteral("System"));
    built.setTextSize(12);
    m_st->setFont(built.font());
}

T2::~T2() = default;

bool T2::isClosed() const
{
    return m_closed;
}

void T2::mshowdragtt(int x, int y, int warning, const QString& text)
{
    try {
        HideShowModul::PrM2CheckVisibility();
        Graphics g(m_c);
        g.setTextFont(Masse::EsystemFont);
        g.setTextSize(Masse::esystemfontsizeS);
        setBackground(*this, warning != 0 ? kWarningColour : kNoteColour);

        m_st->setFont(g.font());
        m_st->setText(text);
        const int w = g.stringWidth(text);
        // The label spaces its lines a little wider than the font's height says, so a box only
        // as high as the font's lines would cut the descenders of the last one: the label
        // measures the wrapped text at the width it will show it.
        const QSize size = w > kOneLineLimit
            ? QSize(kWrappedWidth, std::max(g.stringHeight(text, kWrapWidth), m_st->heightForWidth(kWrappedWidth - kTextLeft)))
            : QSize(w + 5, kLineHeight);
        resize(size);
        move(keptOnScreen(QPoint(x, y + kBelowPoint), size, QPoint(x, y)));

        // Characters, not bytes or UTF-16 units, set how long the message stays.
        const auto characters = QStringView(text).toUcs4().size();
        m_timer1->setPeriod(static_cast<int>(characters) * kMillisecondsPerCharacter);
        m_timer1->setMode(Timer::ModeSingle);

        QPalette ink = m_st->palette();
        ink.setColor(QPalette::WindowText, Qt::black);
        m_st->setPalette(ink);
        // Only as wide as the box shows it, so no line wraps beyond the right edge.
        m_st->setGeometry(kTextLeft, m_st->y(), size.width() - kTextLeft, size.height());
        m_st->setVisible(true);

        show();
        raise();
        repaint();
    } catch (...) {
        Exc::Merrr(std::current_exception(), QStringLiteral("T2.mshowdragtt"), QString());
    }
}

void T2::C_Paint(Graphics& g)
{
    try {
        if (m_p)
            g.drawPicture(*m_p, 0, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("T2.C_Paint"));
    }
}

void T2::Timer1_Action()
{
    m_st->hide();
    m_closed = true;
    close();
    deleteLater();
}

class T2* T2()
{
    if (!openInstance || openInstance->isClosed())
        openInstance = new class T2();
    return openInstance;
}
