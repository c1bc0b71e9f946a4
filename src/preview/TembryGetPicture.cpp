#include "preview/TembryGetPicture.h"

#include "platform/Graphics.h"

PictureRef TembryGetPicture::ResizePic(const PictureRef& p, int w, int h, bool force) const
{
    if (!p)
        return nullptr;
    const int pw = p->width();
    const int ph = p->height();
    if (pw > w || ph > h || force) {
        if (pw <= 0 || ph <= 0)
            return nullptr;
        // Integer arithmetic cuts toward zero, as the sizes always were.
        const int nw = ph > pw ? static_cast<int>(qint64(h) * pw / ph) : w;
        const int nh = ph > pw ? h : static_cast<int>(qint64(w) * ph / pw);
        if (nw <= 0 || nh <= 0)
            return nullptr;
        PictureRef fitted = newPicture(nw, nh);
        if (!fitted)
            return nullptr;
        fitted->graphics().drawPicture(*p, 0, 0, nw, nh, 0, 0, pw, ph);
        return fitted;
    }
    PictureRef copy = newPicture(pw, ph);
    if (!copy)
        return p;
    copy->graphics().drawPicture(*p, 0, 0);
    return copy;
}
