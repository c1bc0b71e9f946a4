#include "multimedia/Graphics.h"

#include "multimedia/Picture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <vector>

namespace {

struct TextLine {
    int start;
    int length;
};

// Text layout breaks lines only at line separators: CR (the Mac's), LF and CR LF become one,
// the CR of a pair a zero-width space, so offsets stay those of the text.
QString withLineSeparators(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            text[i] = QChar(0x200B);
        else if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            text[i] = QChar::LineSeparator;
    }
    return text;
}

// Text that text layout would lay out as one line, with nothing to take off its end.
bool isOneLine(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029 || u == 0x200B)
            return false;
    }
    return true;
}

// Lines of text wrapped at width (0: no wrapping; line breaks in the text always count).
std::vector<TextLine> wrapLines(const QString& text, const QFont& font, int width)
{
    std::vector<TextLine> lines;
    QTextLayout layout(withLineSeparators(text), font);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width > 0 ? width : 1.0e6);
        lines.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return lines;
}

}

Graphics::Graphics(QPaintDevice* device, Picture* owner)
    : m_device(device)
    , m_owner(owner)
    // A painter costs more to open than most strokes cost to draw: widgets (only painted inside
    // their paint event) and pictures (which end it before a read) keep one.
    , m_holdsPainter(owner != nullptr || (device && device->devType() == QInternal::Widget))
{
}

Graphics::~Graphics() = default;

void Graphics::holdPainter()
{
    m_holdsPainter = true;
}

void Graphics::end()
{
    m_painter.reset();
    m_fontChanged = false;
}

QPainter* Graphics::heldPainter()
{
    if (!m_painter) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(m_device))
            return nullptr;
        m_deviceFont = painter->font();
        m_painter = std::move(painter);
    }
    return m_painter.get();
}

int Graphics::width() const { return m_device ? m_device->width() : 0; }
int Graphics::height() const { return m_device ? m_device->height() : 0; }
QPoint Graphics::portOrigin() const { return m_portOrigin; }
void Graphics::setPortOrigin(QPoint origin) { m_portOrigin = origin; }

void Graphics::withPainter(const std::function<void(QPainter&)>& draw)
{
    paint([&](QPainter& painter) {
        if (!m_holdsPainter) {
            draw(painter);
            return;
        }
        // What the drawing sets stays with it, and it starts from the device's own font.
        if (m_fontChanged) {
            painter.setFont(m_deviceFont);
            m_fontChanged = false;
        }
        painter.save();
        draw(painter);
        painter.restore();
    });
}

QColor Graphics::foreColor() const { return m_foreColor; }
void Graphics::setForeColor(const QColor& color) { m_foreColor = color; }
QColor Graphics::backColor() const { return m_backColor; }
void Graphics::setBackColor(const QColor& color) { m_backColor = color; }
QString Graphics::textFont() const { return m_textFont; }
void Graphics::setTextFont(const QString& family) { m_textFont = family; }
int Graphics::textSize() const { return m_textSize; }
void Graphics::setTextSize(int pixels) { m_textSize = pixels; }
bool Graphics::bold() const { return m_bold; }
void Graphics::setBold(bool on) { m_bold = on; }
bool Graphics::italic() const { return m_italic; }
void Graphics::setItalic(bool on) { m_italic = on; }

QFont Graphics::font() const
{
    QFont font = QApplication::font();
    if (!m_textFont.isEmpty() && !m_textFont.startsWith(QLatin1String("System")))
        font.setFamily(m_textFont);
    // Sizes are pixels so that the layouts, measured in pixels, hold on every screen.
    if (m_textSize > 0)
        font.setPixelSize(m_textSize);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    return font;
}

void Graphics::begin(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_foreColor, 1));
    painter.setBrush(m_foreColor);
}

void Graphics::done()
{
    if (m_owner)
        m_owner->changed();
}

// A stroke leaves the painter as it found it, but for pen, brush and antialiasing, which every
// stroke sets, and the font, which only text and withPainter use.
template <typename Stroke>
void Graphics::paint(Stroke&& stroke)
{
    if (!m_device)
        return;
    if (!m_holdsPainter) {
        QPainter painter(m_device);
        begin(painter);
        stroke(painter);
    } else if (QPainter* painter = heldPainter()) {
        begin(*painter);
        stroke(*painter);
    }
    done();
}

void Graphics::drawLine(int x1, int y1, int x2, int y2)
{
    paint([&](QPainter& painter) {
        painter.drawLine(x1, y1, x2, y2);
        painter.drawPoint(x2, y2);
    });
}

void Graphics::drawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    paint([&](QPainter& painter) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(x, y, w - 1, h - 1);
    });
}

void Graphics::fillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    paint([&](QPainter& painter) {
        painter.fillRect(x, y, w, h, m_foreColor);
    });
}

void Graphics::clearRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    paint([&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(x, y, w, h, m_backColor);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    });
}

void Graphics::fillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(x, y, w, h);
    });
}

void Graphics::drawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    paint([&](QPainter& painter) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(x, y, w - 1, h - 1);
    });
}

void Graphics::fillRoundRect(int x, int y, int w, int h, int cornerW, int cornerH)
{
    if (w <= 0 || h <= 0)
        return;
    paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(x, y, w, h), cornerW / 2.0, cornerH / 2.0);
    });
}

void Graphics::fillPolygon(const QPolygon& points)
{
    if (points.isEmpty())
        return;
    paint([&](QPainter& painter) {
        // Outline and inside: a filled shape includes its edges and every corner.
        painter.drawPolygon(points);
        painter.drawPoints(points);
    });
}

void Graphics::drawPicture(const Picture& picture, int x, int y)
{
    // Composed before the painter is taken: reading a picture ends its own painter, and a
    // picture may be drawn into itself.
    drawImage(picture.composed(), x, y);
}

void Graphics::drawImage(const QImage& image, int x, int y)
{
    paint([&](QPainter& painter) {
        painter.drawImage(x, y, image);
    });
}

void Graphics::drawPicture(const Picture& picture, int x, int y, int w, int h,
                           int sourceX, int sourceY, int sourceW, int sourceH)
{
    if (w <= 0 || h <= 0)
        return;
    const QImage image = picture.composed();
    paint([&](QPainter& painter) {
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(x, y, w, h), image, QRect(sourceX, sourceY, sourceW, sourceH));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    });
}

void Graphics::drawString(const QString& text, int x, int y, int wrapWidth)
{
    if (text.isEmpty())
        return;
    paint([&](QPainter& painter) {
        const QFont f = font();
        painter.setFont(f);
        m_fontChanged = true;
        const QFontMetrics metrics(f);
        if (wrapWidth <= 0 && isOneLine(text)) {
            painter.drawText(x, y, text);
            return;
        }
        int baseline = y;
        const QString laid = withLineSeparators(text);
        for (const TextLine& line : wrapLines(text, f, wrapWidth)) {
            QString part = laid.mid(line.start, line.length);
            while (part.endsWith(QChar::LineSeparator) || part.endsWith(QChar(0x200B)))
                part.chop(1);
            painter.drawText(x, baseline, part);
            baseline += metrics.height();
        }
    });
}

int Graphics::stringWidth(const QString& text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

int Graphics::stringHeight(const QString& text, int wrapWidth) const
{
    const QFontMetrics metrics(font());
    const auto lines = wrapLines(text, font(), wrapWidth);
    return metrics.height() * qMax<int>(1, static_cast<int>(lines.size()));
}

int Graphics::textAscent() const { return QFontMetrics(font()).ascent(); }
int Graphics::textHeight() const { return QFontMetrics(font()).height(); }
