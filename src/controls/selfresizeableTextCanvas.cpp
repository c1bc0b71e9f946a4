#include "controls/selfresizeableTextCanvas.h"

#include "app/Masse.h"
#include "foundation/globalrunning.h"
#include "platform/Graphics.h"

#include <QImage>

namespace {

constexpr int kFirstBaseline = 12;
constexpr int kHeadSize = 13;
constexpr int kRestSize = 11;
constexpr int kLeastHeight = 20;
const QColor kFrame(230, 230, 230);

}

selfresizeableTextCanvas::selfresizeableTextCanvas(QWidget* parent)
    : Canvas(parent)
{
}

selfresizeableTextCanvas::~selfresizeableTextCanvas() = default;

selfresizeableTextCanvas::Layout selfresizeableTextCanvas::layout(Graphics& g) const
{
    Layout l;
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    l.head = cr < 0 ? text : text.left(cr + 1);
    l.rest = cr < 0 ? QString() : text.mid(cr + 1);
    l.rest.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The carriage return ends the bold part; it is not drawn.
    QString head = l.head;
    if (head.endsWith(QLatin1Char('\r')))
        head.chop(1);
    l.head = head;
    const int wrap = qMax(1, width());
    g.setTextFont(Masse::EsystemFont);
    g.setTextSize(kHeadSize);
    g.setBold(true);
    const int headTop = kFirstBaseline - g.textAscent();
    const int headHeight = g.stringHeight(l.head, wrap);
    l.headBaseline = kFirstBaseline;
    int bottom = headTop + headHeight;
    if (!l.rest.isEmpty()) {
        g.setTextSize(kRestSize);
        g.setBold(false);
        l.restBaseline = bottom + g.textAscent();
        bottom += g.stringHeight(l.rest, wrap);
    }
    l.height = qMax(kLeastHeight, bottom);
    return l;
}

void selfresizeableTextCanvas::takeHeight(const Layout& l)
{
    if (height() != l.height)
        resize(width(), l.height);
    globalrunning::ccp(QStringLiteral("textcanvas height ") + QString::number(l.height));
}

void selfresizeableTextCanvas::redraw()
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    Graphics g(&scratch);
    takeHeight(layout(g));
    Canvas::redraw();
}

void selfresizeableTextCanvas::paint(Graphics& g)
{
    const Layout l = layout(g);
    const int wrap = qMax(1, width());
    g.setForeColor(kFrame);
    g.drawRect(0, 0, width(), height());
    g.setForeColor(Qt::black);
    g.setTextSize(kHeadSize);
    g.setBold(true);
    g.drawString(l.head, 0, l.headBaseline, wrap);
    if (!l.rest.isEmpty()) {
        g.setTextSize(kRestSize);
        g.setBold(false);
        g.drawString(l.rest, 0, l.restBaseline, wrap);
    }
    takeHeight(l);
}

bool selfresizeableTextCanvas::mouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    refresh();
    return false;
}
