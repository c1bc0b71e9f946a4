#pragma once

#include <QByteArrayView>

// The segments of a JPEG file the info list takes its facts from, by a walk of its markers
// up to the scan (SOS) - the first of each kind counts:
//   APP1 "Exif\0\0" then a TIFF structure; APP13 (Photoshop resources); APP0 "JFIF\0", version
//   u16, units u8 (1 dpi, 2 dpcm), densities u16 x, y; SOF0, SOF2 or SOF1 (the first present in
//   that order): precision u8, lines u16, samples per line u16, components u8.
struct JpegSpecial {
    QByteArrayView exif;   // the TIFF structure inside APP1; empty without one
    QByteArrayView app13;  // the APP13 segment from its length field on; empty without one
    bool jfif = false;
    int units = 0, xDensity = 0, yDensity = 0;
    bool frame = false;
    int precision = 0, lines = 0, samples = 0, components = 0;

    static constexpr int kNotJpeg = -9001;
    // 0; kNotJpeg without FF D8; kDamagedFork when the segments run past the bytes before the
    // scan (out then holds the segments before: read more of the file and ask again).
    static int read(QByteArrayView bytes, JpegSpecial& out);
};
