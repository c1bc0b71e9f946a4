#pragma once

#include <QRect>

// Where the presentation's picture goes: a share of the window less its margins, centred.
namespace SlideshowLayout {

struct Area {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    QRect rect() const { return QRect(x, y, w, h); }
    bool operator==(const Area&) const = default;
};

// size: percent of the window; above 100 means 90. Every value is truncated, never rounded.
Area pictureArea(int windowWidth, int windowHeight, int size, int randr = 15, int rand = 25);

}
