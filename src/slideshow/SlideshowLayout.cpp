#include "slideshow/SlideshowLayout.h"

namespace SlideshowLayout {

Area pictureArea(int windowWidth, int windowHeight, int size, int randr, int rand)
{
    // Above 100 the picture would leave the window: it is taken as 90, not 100.
    const int s = size > 100 ? 90 : size;
    // In integers: the exact quotient truncated toward zero, where a floating product such
    // as 10.09 x 100 may land a hair under the whole number and lose a pixel.
    Area area;
    area.w = (windowWidth - randr) * s / 100;
    area.x = (windowWidth - area.w) / 2;
    area.h = (windowHeight - 2 * rand) * s / 100;
    area.y = (windowHeight - area.h) / 2;
    return area;
}

}
