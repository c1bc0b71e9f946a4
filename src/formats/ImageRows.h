#pragma once

#include <QByteArrayView>
#include <QImage>

#include <cstdint>

// What the picture decoders share: the allocation budget every picture and buffer is checked
// against before it is made, and the run-length packing of rows (PackBits) that PICT and
// Photoshop files use.
namespace ImageRows {

// Bytes a width x height picture of bytesPerPixel takes; -1 for a side of 0 or less, or one
// so large the product does not fit.
std::int64_t bytesFor(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel);

// A width x height picture of format when it and the extra bytes the caller still needs fit
// into limitBytes; a null picture and code kOutOfMemory (kDamagedFork for a side of 0 or
// less) otherwise. Nothing is allocated for a picture that does not fit.
QImage allocate(std::int64_t width, std::int64_t height, QImage::Format format, std::int64_t extraBytes,
                std::int64_t limitBytes, int& code);

// Unpacks PackBits runs of unit bytes (1, or 2 for 16-bit words) from packed into out, which
// it fills up to its size; a run past the end of out is cut there. False when packed ends
// before out is full.
bool unpackBits(QByteArrayView packed, int unit, std::uint8_t* out, qsizetype outSize);

}
