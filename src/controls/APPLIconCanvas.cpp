#include "controls/APPLIconCanvas.h"

#include "foundation/Exc.h"
#include "resources/ProjectPictures.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace {

// The program's icon with its mask applied (black opaque, white clear); null without resources.
QImage programIcon()
{
    try {
        const PictureRef icon = appicon();
        const PictureRef mask = appiconmask();
        if (!icon)
            return {};
        QImage image = icon->pixels().convertToFormat(QImage::Format_ARGB32);
        if (mask && mask->size() == icon->size()) {
            const QImage alpha = mask->pixels().convertToFormat(QImage::Format_Grayscale8);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                const uchar* grey = alpha.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - grey[x]);
            }
        }
        return image;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("APPLIconCanvas"));
        return {};
    }
}

}

APPLIconCanvas::APPLIconCanvas(QWidget* parent)
    : Canvas(parent)
{
}

APPLIconCanvas::~APPLIconCanvas() = default;

void APPLIconCanvas::paint(Graphics& g)
{
    const bool caution = icontype == QLatin1String("caut");
    const bool note = icontype == QLatin1String("note");
    if (!caution && !note && icontype != QLatin1String("APPL"))
        return;
    const QImage own = programIcon();
    g.withPainter([&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (caution || note) {
            const QIcon sign = QApplication::style()->standardIcon(
                caution ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation);
            sign.paint(&painter, QRect(0, 0, width(), height()));
            if (!own.isNull())
                painter.drawImage(QRect(width() / 2, height() / 2, 32, 32), own);
        } else if (!own.isNull()) {
            painter.drawImage(0, 0, own);
        }
    });
}
