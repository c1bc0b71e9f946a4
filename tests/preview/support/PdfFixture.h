/*
 * Writes a PDF with one filled page for each given size and returns whether painting ended well.
 */
#pragma once

#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

// A PDF whose pages have the given sizes in points, each filled with one colour.
inline bool writePdf(const QString& path, const QList<QSizeF>& pages, QColor colour = Qt::blue)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the sizes serve unscaled as
    // rectangles.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    const auto size = [](QSizeF points) {
        return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    };
    // The first page's size must be set before the painter begins; an empty list gives one blank
    // 612 x 792 page.
    writer.setPageSize(size(pages.value(0, QSizeF(612, 792))));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A size set now applies from the next newPage(), hence this order.
            writer.setPageSize(size(pages[i]));
            writer.newPage();
        }
        painter.fillRect(QRectF(QPointF(), pages[i]), colour);
    }
    return painter.end();
}
