/*
 * Paints an area header bar into an off-screen image in layers: theme background, grip, title,
 * buttons, anchors and load-data marker through a Graphics object, then the hover band by direct
 * pixel access, then the menu arrow on top. Positions come from the model and on/off choices from
 * the settings passed in. Errors are reported to Exc::MR and not passed on, so the caller still
 * gets an image.
 */
#include "inspector/AreaHeaderPainting.h"

#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "multimedia/Graphics.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kButtonTop = 3;

// The accessor runs inside the try, so a picture that fails to load costs only its own button and
// the rest of the bar is still drawn. A null picture draws nothing.
void drawButton(Graphics& g, PictureRef (*accessor)(), int x)
{
    try {
        if (const PictureRef picture = accessor())
            g.drawPicture(*picture, x, kButtonTop);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.drawButton"));
    }
}

// Cell i starts at Ankstart + i * Ankw. The separator at a cell's left edge is drawn even when its
// picture is missing or too wide, so the list of pictures may be shorter than the number of
// anchors.
void drawAnker(Graphics& g, const AreaHeaderModel& bar, int width, int height, bool dark,
               const std::vector<PictureRef>& pictures)
{
    const int drawn = bar.drawnAnchors();
    for (int i = 0; i < drawn; ++i) {
        const int cell = bar.Ankstart() + i * bar.Ankw();
        if (std::size_t(i) < pictures.size() && pictures[std::size_t(i)]) {
            const Picture& picture = *pictures[std::size_t(i)];
            // Centres the picture in its cell: a 14 pixel picture in a 20 pixel cell starts 3
            // pixels in.
            const int x = cell + (bar.Ankw() - picture.width()) / 2;
            if (x + picture.width() < width)
                g.drawPicture(picture, x, 2);
        }
        if (cell + 1 < width) {
            g.setForeColor(dark ? QColor(115, 115, 115) : QColor(200, 200, 200));
            g.drawLine(cell, 0, cell, height);
        }
    }
}

}

namespace AreaHeaderPainting {

QRgb darkened(QRgb pixel)
{
    // Each channel is clamped at 0 because a negative value would wrap when packed: (40, 200, 255)
    // becomes (0, 150, 215). Alpha is kept.
    return qRgba(std::max(qRed(pixel) - 50, 0), std::max(qGreen(pixel) - 50, 0), std::max(qBlue(pixel) - 40, 0),
                 qAlpha(pixel));
}

QImage compose(const AreaHeaderModel& bar, int width, int height, const AreaHeaderSettings& settings,
               const std::vector<PictureRef>& anchorPictures)
{
    if (width <= 0 || height <= 0)
        return {};
    // 32 bits per pixel, which the hover band relies on when it treats scan lines as QRgb.
    QImage buffer(width, height, QImage::Format_RGB32);
    if (buffer.isNull())
        return {};
    buffer.fill(Qt::white);
    try {
        {
            Graphics g(&buffer);
            g.holdPainter();
            TembryThemes* theme = TembryThemesModul::SThemes.get();
            if (theme) {
                theme->DrawCocoaHeader(g, false, true);
                g.setForeColor(QColor(115, 115, 115));
                g.drawLine(width - 1, 0, width - 1, height);
            }

            if (!bar.gstatic() && bar.hasresizer()) {
                // Four one-pixel lines at y 4, 6, 8 and 10, alternating darker and lighter grey.
                const int grips[] = {180, 220, 180, 220};
                for (int i = 0; i < 4; ++i) {
                    g.setForeColor(QColor(grips[i], grips[i], grips[i]));
                    g.fillRect(bar.startdb(), 4 + 2 * i, 12, 1);
                }
            }

            g.setForeColor(bar.titleColor(settings));
            g.setTextFont(Masse::EsystemFont);
            g.setTextSize(Masse::Esystemfontsize);
            g.setBold(false);
            g.drawString(bar.titleText(settings), bar.gstatic() ? 3 : 0, 12);

            // The kind can differ from the index in a torn-off window, so the area's own buttons
            // go by kind, while the window and drag-out buttons go by index and need a movable
            // bar.
            const int kind = bar.drawKind();
            if (!bar.gstatic() && bar.index() != AreaHeaderModel::kTopArea) {
                drawButton(g, &Icon642, bar.bup2());
                drawButton(g, &Fensterrausziehen1, bar.bup1());
            }
            if (kind == AreaHeaderModel::kInfo) {
                drawButton(g, &Farbmenu, bar.bup3());
                drawButton(g, &Metamenu, bar.bup4());
                if (settings.Ehideanker == 1)
                    drawAnker(g, bar, width, height, settings.XXusedarkHeaders, anchorPictures);
            } else if (kind == AreaHeaderModel::kComment) {
                drawButton(g, &Metamenu, bar.bup3());
            } else if (kind == AreaHeaderModel::kPreview) {
                drawButton(g, settings.EAutoplay > 0 ? &Autoplayon : &Autoplayoff, bar.bup3());
                drawButton(g, &Presenter, bar.bup4());
                drawButton(g, &quickpreview, bar.bup5());
            }

            if (bar.gstatic()) {
                g.setForeColor(QColor(50, 50, 50));
                g.fillRect(0, height - 1, width, 3);
            }
            if (bar.showsLoadMarker(settings))
                drawButton(g, &warnbutton, bar.warnb());
        }

        // Runs after the block above has ended its Graphics object. The right end is clamped to
        // the image: start 10 and width 20 in a 25 pixel bar darken columns 10 to 24.
        if (bar.MOstart() >= 1) {
            const int last = std::min(bar.MOstart() + bar.MDwidth() - 1, width - 1);
            for (int y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(buffer.scanLine(y));
                for (int x = bar.MOstart(); x <= last; ++x)
                    line[x] = darkened(line[x]);
            }
        }

        // Drawn after the band, so hovering never darkens the arrow.
        if (TembryThemes* theme = TembryThemesModul::SThemes.get()) {
            if (const PictureRef arrow = theme->DrawBlackArrow(QColor(100, 100, 100), 3, 6)) {
                Graphics g(&buffer);
                g.drawPicture(*arrow, width - 8, (height - arrow->height()) / 2);
            }
        }
    } catch (...) {
        // Whatever was painted before the exception stays in the buffer and is returned.
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.draw"));
    }
    return buffer;
}

}
