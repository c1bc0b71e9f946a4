#pragma once

#include "preview/TembryImagedescription.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class Graphics;

// The left half of the image-info window: the picture's measurements, the colour under the
// pointer in decimal, as complement percentages and in hexadecimal, and its swatch.
class ImageInfoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ImageInfoCanvas(QWidget* parent = nullptr);

    // The colour under the pointer.
    const QColor& gcolor() const { return m_gcolor; }
    // None: nothing measured.
    const std::optional<TembryImagedescription>& idc() const { return m_idc; }
    // Each repaints the canvas with its new value.
    void setGcolor(const QColor& colour);
    void setIdc(const std::optional<TembryImagedescription>& idc);

    void draw(Graphics& g);
    void redraw();

    // The five value lines, each ended by a carriage return, or "No information available"
    // when idc measures nothing. metric: Masse::Emeasurement not 0.
    static QString valueText(const std::optional<TembryImagedescription>& idc, bool metric);
    // The physical size line; empty when a resolution is missing.
    static QString physicalSize(const TembryImagedescription& idc, bool metric);
    // 100 - v / 255 x 100 with one decimal and no digit before the point below 1, then " %".
    static QString complement(int channel);
    static QString hexColor(const QColor& color);   // six upper-case digits, RRGGBB

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_gcolor = Qt::black;
    std::optional<TembryImagedescription> m_idc;
};
