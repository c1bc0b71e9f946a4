#include "preview/PreviewLayout.h"

#include <algorithm>

namespace {

int atLeast0(int v)
{
    return std::max(v, 0);
}

}

PreviewLayout PreviewLayout::compute(QSize window, const Groups& groups)
{
    const int w = atLeast0(window.width());
    const int h = atLeast0(window.height());
    const int a = groups.titleHeight + groups.headingHeight;
    PreviewLayout out;

    // Text group: with the bar, the styled view starts 2 below the plain one and ends 1 lower;
    // 16 pixels stay free under the plain-text view.
    const int tb = groups.textBarHeight;
    if (groups.textBar) {
        out.textBar = QRect(0, a, w, tb);
        out.wasteR = QRect(1, a + tb + 2, atLeast0(w - 1), atLeast0(h - a - tb - 17));
        out.editT = QRect(1, a + tb, atLeast0(w - 1), atLeast0(h - a - tb - 16));
    } else {
        out.textBar = QRect(0, kTextBarParked, w, tb);
        out.wasteR = QRect(1, a, atLeast0(w - 1), atLeast0(h - a - 16));
        out.editT = QRect(1, a, atLeast0(w - 1), atLeast0(h - a - 16));
    }
    out.dragC = QRect(0, out.editT.top(), out.editT.width(), out.editT.height());

    // Hex group: 10 pixels stay free below; too low a view pushes its bar out of sight.
    int panel = 0;
    if (groups.hexPanel) {
        panel = groups.hexValues ? groups.hexPanelHeight : groups.hexPanelHeightSmall;
        out.hexPanel = QRect(0, a, w, atLeast0(panel));
    } else {
        out.hexPanel = QRect(0, kHexPanelParked, w, 0);
    }
    out.hexView = QRect(0, a + panel, atLeast0(w - kHexScrollWidth), atLeast0(h - a - panel - 10));
    const int barLeft = out.hexView.height() >= 50 ? w - kHexScrollWidth : w;
    out.hexScroll = QRect(barLeft, out.hexView.top(), kHexScrollWidth, out.hexView.height());

    // Picture view: its setheight takes off the bottom bar's room; 12 more stay below.
    out.picturePos = QPoint(0, groups.headingHeight);
    out.pictureWidth = w;
    out.pictureHeight = atLeast0(h - groups.headingHeight - groups.titleHeight - kPictureBottom);

    // Movie view: the whole region under the header strip.
    out.movie = QRect(0, groups.headingHeight + groups.titleHeight, w,
                      atLeast0(h - groups.headingHeight - groups.titleHeight));
    return out;
}
