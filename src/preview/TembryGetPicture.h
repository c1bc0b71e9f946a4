#pragma once

#include "platform/Picture.h"

// Picture reading and fitting for the previews.
class TembryGetPicture {
public:
    // p fitted into w x h keeping its proportions when it is larger or force is set (a picture
    // higher than wide gets height h, any other width w, the other side cut toward zero);
    // otherwise an unscaled 32-bit copy. nullptr for no picture.
    PictureRef ResizePic(const PictureRef& p, int w, int h, bool force) const;
};
