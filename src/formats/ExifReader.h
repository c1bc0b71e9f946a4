#pragma once

#include "formats/ByteReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// What the TIFF tag walk found, each fact under the name of its field in the special-data
// record; a fact the walk did not write stays unset, and the record keeps what it held.
struct ExifFacts {
    using Fact = std::optional<QString>;
    // Image facts of directory 0, replaced by those of a raw file's sub-directory.
    Fact SDwidth, SDheight, SDbitdepth, SDCompression, SDPhotometricInterpretation, SDorientation;
    Fact SDXresolution, SDYresolution, SDResolutionunit, SDPageNumber;
    Fact SDTitle, SDCreationDate, SDCreator, SDSoftware, SDModel, SDHostComputer, SDTargetPrinter;
    // Camera facts of the EXIF sub-directory, as the info list shows them.
    Fact SDExifmakerstring, SDExifversion, SDdateTimeOriginal, SDdateTimedigitized, SDExposuretime, SDFNumber,
        SDExposureBias, SDExposureProgramm, SDExposureIndex, SDLensfocalLenght, SDMeteringMode, SDFlash,
        SDBrightness, SDLightsource, SDSubjectDistance, SDSensingMethod, SDISOspeedrating, SDcustomimageprocessing,
        SDExposuremode, SDWhiteBallance, SDdigitalzoomration, SDfocallenghtin35mm, SDsceencapturetype,
        SDgaincontrol, SDcontrast, SDsaturation, SDsharpness, SDsubjectdistancerange;
    // Working facts the shown texts are built from; a JPEG takes its pixel size from the last two.
    Fact SDArtist, SDMake, SDShutterspeed, SDAperture, SDFlashpixversion, SDImagewidth, SDImageheight;
};

// The tag directories of a TIFF structure (a TIFF or raw file's start, a JPEG's EXIF block)
// read into texts: directory 0, the raw image's sub-directory (tag 330) and the EXIF
// sub-directory (tag 34665), each visited at most once, each at most 100 entries.
//   header: byte order "II" (little-endian; anything else big-endian), 42, offset of directory 0
//   directory: count u16, entries of 12 bytes (tag u16, type u16, count u32, value u32), next u32
// Every offset counts from the header's first byte; the bytes given are the structure from
// there on, as far as its container holds it. A value or directory that does not lie inside
// them is not read; the furthest byte such a read wanted is told, so a caller holding only a
// file's head can read on and walk again.
class ExifReader {
public:
    static constexpr int kNotTiff = -9001;             // the header's number is not 42
    static constexpr int kDirectoryTooLong = -47856;   // directory 0 has more than 100 entries
    static constexpr int kExifTooLong = -47857;        // the EXIF sub-directory has more than 100
    static constexpr int kRawTooLong = -47858;         // the raw sub-directory has more than 100
    static constexpr int kLongestDirectory = 100;

    struct Entry {
        std::uint16_t tag = 0;
        std::uint16_t type = 0;
        std::uint32_t count = 0;
        std::uint32_t value = 0;     // the value itself when it fits in 4 bytes, else its offset
        qsizetype valueAt = 0;       // where the entry's value field lies in the structure
    };

    // Reads the structure into facts and hands back in irb the Photoshop image resources of
    // directory 0 (tag 34377). With followNext the EXIF sub-directory is read too. 0;
    // kNotTiff, kDirectoryTooLong (nothing written), kExifTooLong (directory 0's facts kept,
    // no finishing texts) or ResultCodes::kDamagedFork when the header or directory 0 does
    // not lie inside tiff (nothing written). needed, when given, becomes the end of the
    // furthest region a read wanted beyond tiff (0 when every read fitted).
    static int MgetEXIF(QByteArrayView tiff, bool followNext, ExifFacts& facts, QByteArray& irb,
                        qint64* needed = nullptr);

    // The text of one entry's value, read in order. Numbers are joined without separator
    // ("888"); a rational with denominator 0 gives "INF" (or "-INF"), 0/0 "NAN(000)"; ASCII
    // turns NUL bytes into blanks; BYTE and UNDEFINED values at an offset are their bytes.
    // "" for a type it does not know or a value outside tiff. length, when given, becomes
    // the value's length in bytes for a known type and is left alone otherwise.
    static QString ExifGetTag(QByteArrayView tiff, ByteOrder order, const Entry& entry, qint64* length = nullptr,
                              qint64* needed = nullptr);

    // The order a header's mark selects: "II" little-endian, anything else big-endian.
    static ByteOrder headerOrder(QByteArrayView tiff);
};
