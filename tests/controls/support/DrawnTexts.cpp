#include "DrawnTexts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace DrawnTexts {

namespace {

// Draws nothing; keeps each text run with its box and clip in device coordinates.
class Recorder : public QPaintEngine {
public:
    explicit Recorder(QRect device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QFontMetricsF metrics(item.font());
        const QRectF run(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                         metrics.ascent() + metrics.descent());
        const QTransform toDevice = painter()->deviceTransform();
        const QRect clip = painter()->hasClipping()
            ? toDevice.mapRect(painter()->clipBoundingRect()).toAlignedRect()
            : m_device;
        runs.append({item.text(), toDevice.mapRect(run).toAlignedRect(), clip});
    }

    QList<Run> runs;

private:
    QRect m_device;
};

class Device : public QPaintDevice {
public:
    explicit Device(QSize size) : m_size(size), m_engine(QRect(QPoint(0, 0), size)) {}
    ~Device() override = default;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<Run>& runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable Recorder m_engine;
};

// Whether next continues run on its line: the same line box, starting where run ends.
bool continues(const Run& run, const Run& next)
{
    return next.box.top() == run.box.top() && next.box.height() == run.box.height()
        && std::abs(next.box.left() - (run.box.right() + 1)) <= 1;
}

}

QList<Run> of(QWidget* widget)
{
    Device device(widget->size());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<Run> joined;
    for (const Run& run : device.runs()) {
        if (!joined.isEmpty() && continues(joined.last(), run)) {
            joined.last().text += run.text;
            joined.last().box = joined.last().box.united(run.box);
        } else {
            joined.append(run);
        }
    }
    return joined;
}

}
