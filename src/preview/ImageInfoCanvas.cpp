/*
 * Paints measurements and colour values as columns of text. The setters only store a value and ask
 * for a repaint; paintEvent later runs draw, which fetches its strings from static helpers that
 * hold no state. A label stands beside its value because both columns start at the same height and
 * break their lines at the same places, so a line added to one column needs its partner in the
 * other.
 */
#include "preview/ImageInfoCanvas.h"

#include "foundation/Exc.h"
#include "foundation/binaryTools.h"
#include "multimedia/Graphics.h"
#include "settings/Masse.h"

#include <QPainter>

#include <algorithm>

namespace {

const QString kCR = QStringLiteral("\r");

}

ImageInfoCanvas::ImageInfoCanvas(QWidget* parent)
    : QWidget(parent)
{
}

QString ImageInfoCanvas::physicalSize(const TembryImagedescription& idc, bool metric)
{
    // Both resolutions are divisors below, so a missing one leaves the text empty.
    if (idc.hres <= 0 || idc.vres <= 0)
        return {};
    // Pixels by dots per inch give inches, then millimetres: 3000 pixels at 300 dpi are 10 inches,
    // shown as 254.0.
    if (metric)
        return QString::number(double(idc.width) / idc.hres * 2.54 * 10, 'f', 1) + QStringLiteral(" x ")
               + QString::number(double(idc.height) / idc.vres * 2.54 * 10, 'f', 1) + QStringLiteral(" mm");
    return QString::number(double(idc.width) / idc.hres, 'f', 2) + QStringLiteral(" x ")
           + QString::number(double(idc.height) / idc.vres, 'f', 2) + QStringLiteral(" \"");
}

QString ImageInfoCanvas::valueText(const std::optional<TembryImagedescription>& idc, bool metric)
{
    if (!idc || idc->width <= 0)
        return QStringLiteral("No information available");
    const QString mode = idc->mode.isEmpty() ? QStringLiteral("RGB") : idc->mode;
    // The break after the physical size is written even when that text is empty; without it the
    // dpi value would move up a line, away from "Resolution".
    return QString::number(idc->width) + QStringLiteral(" x ") + QString::number(idc->height) + QStringLiteral(" px") + kCR
           + physicalSize(*idc, metric) + kCR
           + QString::number(idc->hres) + QStringLiteral(" dpi") + kCR
           + mode + QStringLiteral(", ") + QString::number(idc->bit) + QStringLiteral(" bit") + kCR
           + idc->codec + kCR;
}

QString ImageInfoCanvas::complement(int channel)
{
    // 128 gives "49.8 %"; 254 gives 0.4, shortened to ".4 %", and 255 gives ".0 %".
    QString text = QString::number(100.0 - channel / 255.0 * 100.0, 'f', 1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text + QStringLiteral(" %");
}

QString ImageInfoCanvas::hexColor(const QColor& color)
{
    return binaryTools::superhexbyte(color.red()) + binaryTools::superhexbyte(color.green())
           + binaryTools::superhexbyte(color.blue());
}

void ImageInfoCanvas::draw(Graphics& g)
{
    try {
        const int w = g.width();
        g.clearRect(0, 0, w, g.height());
        g.setTextFont(QStringLiteral("System"));
        g.setTextSize(11);
        g.setForeColor(Qt::black);
        g.setBold(true);
        // The doubled break after "W x H" leaves the second line without a label, for the physical
        // size.
        g.drawString(QStringLiteral("W x H") + kCR + kCR + QStringLiteral("Resolution") + kCR + QStringLiteral("Color")
                         + kCR + QStringLiteral("Codec"),
                     0, 11, w);
        // The values start at 63 unless this machine's bold "Resolution" reaches there.
        const int values = std::max(63, g.stringWidth(QStringLiteral("Resolution")) + 4);
        g.drawString(QStringLiteral("R") + kCR + QStringLiteral("G") + kCR + QStringLiteral("B"), 0, 90, w);
        g.drawString(QStringLiteral("HEX"), 90, 116, w);
        g.setBold(false);
        // The width shrinks by the column's start, so the text area ends at the canvas edge.
        g.drawString(valueText(m_idc, Masse::Emeasurement != 0), values, 11, w - values);
        g.drawString(QString::number(m_gcolor.red()) + kCR + QString::number(m_gcolor.green()) + kCR
                         + QString::number(m_gcolor.blue()),
                     15, 90, w);
        g.drawString(complement(m_gcolor.red()) + kCR + complement(m_gcolor.green()) + kCR + complement(m_gcolor.blue()), 42,
                     90, w);
        g.drawString(hexColor(m_gcolor), 120, 116, w);
        g.setForeColor(QColor(150, 150, 150));
        g.drawString(QStringLiteral("Command key: View original"), 0, 147, w);
        // The swatch is filled with the current fore colour, so this has to come after the last
        // text.
        g.setForeColor(m_gcolor);
        g.fillRect(90, 81, 22, 21);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ImageInfoCanvas.draw"));
    }
}

void ImageInfoCanvas::setGcolor(const QColor& colour)
{
    m_gcolor = colour;
    redraw();
}

void ImageInfoCanvas::setIdc(const std::optional<TembryImagedescription>& idc)
{
    m_idc = idc;
    redraw();
}

void ImageInfoCanvas::redraw()
{
    // Only schedules the painting: a new colour and new measurements set in one go normally cost a
    // single repaint.
    update();
}

void ImageInfoCanvas::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    Graphics g(this);
    draw(g);
}
