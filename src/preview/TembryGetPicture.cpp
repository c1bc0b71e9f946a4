#include "preview/TembryGetPicture.h"

PictureRef TembryGetPicture::ResizePic(const PictureRef& p, int w, int h, bool force) const
{
    return fittedPicture(p, w, h, force);
}
