#pragma once

#include <QByteArrayView>

#include <cstdint>

// The orientation tag (274) of a JPEG's EXIF block: where its value lies in the file, so a
// picture whose pixels were turned can say it needs no more turning. The tag stands in
// directory 0 of the TIFF structure of the first APP1 segment, as a SHORT whose value sits in
// the entry itself, in the structure's byte order.
class ExifOrientation {
public:
    static constexpr std::uint16_t kTag = 274;
    static constexpr std::uint16_t kUpright = 1;

    struct Place {
        qsizetype at = 0;            // the value's two bytes, counted from the file's start
        bool bigEndian = true;
        std::uint16_t value = 0;
    };

    // found is false when the bytes have no EXIF block or its directory 0 no such SHORT;
    // ExifThumbnail::kNotJpeg for bytes without FF D8. A block or directory that runs past
    // the bytes (a head read too short, or damage) is not found either.
    static int find(QByteArrayView jpeg, Place& place, bool& found);

    // The two bytes that say value in the place's byte order.
    static void encode(std::uint16_t value, bool bigEndian, char out[2]);
};
