#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Pictures for the decoders' tests: a sample to write with outside tools, the tools, and the
// comparison of what we decoded with what was written.
namespace PictureWitness {

// Flat blocks (long runs), light and dark colours, a stepped gradient and a checkerboard, in
// fewer than 256 colours so a palette holds it exactly; with alpha, a clear and a half
// transparent band.
QImage sample(int width, int height, bool withAlpha = false);

// The largest difference of one channel between the two pictures (alpha included when asked);
// -1 when their sizes differ or one is null.
int largestDifference(const QImage& ours, const QImage& theirs, bool withAlpha = false);

// ImageMagick's convert with an argument list; false when it is missing or failed.
bool hasConvert();
bool convert(const QStringList& arguments);

// tests/formats/support/pictures.py with an argument list; false when it failed.
bool buildPicture(const QStringList& arguments);

}
