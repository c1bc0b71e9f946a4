/*
 * Draws either the program's icon or a caution sign with that icon as a badge, as the icontype
 * string selects. open lets the owner set the type and then fetches the caution sign; paint reads
 * both on each drawing. Errors while painting are reported and go no further.
 */
#include "controls/APPLIconCanvas.h"

#include "foundation/Exc.h"
#include "desktop/SystemIcons.h"
#include "resources/ProjectPictures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <exception>

namespace {

// The program icon with its mask put in; the shared picture keeps that mask for later users.
PictureRef maskedAppIcon()
{
    PictureRef icon = appicon();
    PictureRef mask = appiconmask();
    // Without the icon or its mask the result is null, and callers then draw no program icon.
    if (!icon || !mask)
        return nullptr;
    icon->mask().graphics().drawPicture(*mask, 0, 0);
    return icon;
}

}

APPLIconCanvas::APPLIconCanvas(QWidget* parent)
    : Canvas(parent)
{
}

APPLIconCanvas::~APPLIconCanvas() = default;

void APPLIconCanvas::open()
{
    if (events.open)
        events.open();
    // Runs after the owner's handler, so an icon set there through setI is replaced.
    m_icon = SystemIcons::forTypeAndCreator(QStringLiteral("caut"), QStringLiteral("MACS"));
}

void APPLIconCanvas::paint(Graphics& g)
{
    try {
        if (m_icontype == QLatin1String("caut")) {
            drawCaution(g);
        } else if (m_icontype == QLatin1String("APPL")) {
            if (PictureRef icon = maskedAppIcon())
                g.drawPicture(*icon, 0, 0);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("APPLIconCanvas.Paint"));
    }
}

void APPLIconCanvas::drawCaution(Graphics& g)
{
    // Without a themed sign the style's own warning icon is drawn at its standard size, without
    // the badge.
    if (m_icon.isNull()) {
        const int side = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        const QIcon standard = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        g.withPainter([&](QPainter& p) { standard.paint(&p, QRect(0, 0, side, side)); });
        return;
    }
    g.withPainter([&](QPainter& p) { m_icon.paint(&p, QRect(0, 0, g.width(), g.height())); });
    if (PictureRef icon = maskedAppIcon())
        g.drawPicture(*icon, g.width() / 2, g.height() / 2, 32, 32, 0, 0, 64, 64);
}
