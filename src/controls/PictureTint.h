#pragma once

class Picture;

// The darkening of the drawn picture controls: every pixel but pure white keeps its hue and
// saturation and has its HSV value divided by factor.
namespace PictureTint {

void darken(double factor, Picture& pic);

}
