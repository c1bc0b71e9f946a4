#pragma once

#include "inspector/AreaHeaderModel.h"
#include "multimedia/Picture.h"

#include <QImage>

#include <vector>

// Composes an area header bar in one off-screen image (background, title, buttons, anchors,
// load-data marker, hover band, menu arrow), so the bar is copied onto the screen in one step.
// The geometry comes from the model, which has to be laid out for the width first.
namespace AreaHeaderPainting {

// A null image when the size is empty or no image can be made.
QImage compose(const AreaHeaderModel& bar, int width, int height, const AreaHeaderSettings& settings,
               const std::vector<PictureRef>& anchorPictures);

// The hover band's darkening of one pixel: red and green less 50, blue less 40, never below 0.
QRgb darkened(QRgb pixel);

}
