/*
 * Makes in-memory copies of an image for the clipboard. Sizes are worked out and checked against a
 * pixel budget before anything is allocated, and each refusal travels on as a null image, which
 * putOnClipboard turns into false.
 */
#include "preview/ScrollCanvasCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <limits>

namespace ScrollCanvasCopy {

namespace {

int side(double value)
{
    // Tested before the cast, since converting a double beyond int is undefined. A division by a
    // zero diff gives infinity or NaN and ends as 0 here.
    if (!std::isfinite(value) || value < 1 || value > double(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(value);
}

bool withinBudget(QSize size, qint64 budget)
{
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, more than an int holds.
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= budget;
}

}

QSize zoomedSize(int opw, int oph, double zoom, double diffw, double diffh)
{
    return {side(opw * zoom / diffw), side(oph * zoom / diffh)};
}

QImage scaledCopy(const QImage& original, QSize size, qint64 budget)
{
    if (original.isNull() || !withinBudget(size, budget))
        return {};
    QImage copy(size, QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull())
        return {};   // no memory for it
    // A new QImage starts with undefined pixels; white also backs the transparent parts.
    copy.fill(Qt::white);
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(QPoint(0, 0), size), original);
    painter.end();
    return copy;
}

QImage fullCopy(const PictureRef& original, qint64 budget)
{
    if (!original || !withinBudget(original->size(), budget))
        return {};
    return original->composed();
}

bool putOnClipboard(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image.isNull() || !clipboard)
        return false;
    clipboard->setImage(image);
    return true;
}

}
