#pragma once

#include "formats/TiffIptc.h"

// A TIFF's resolution from its first directory, reading only the header, the directory and
// the two rational values: tag 282 (X), 283 (Y), in the unit of tag 296 (1 none, 2 inch, the
// default, 3 centimetre). A directory often follows the pixels, at the file's end: the regions
// are fetched where they lie.
class TiffResolution {
public:
    static constexpr std::uint16_t kXTag = 282;
    static constexpr std::uint16_t kYTag = 283;
    static constexpr std::uint16_t kUnitTag = 296;

    // Dots per inch, truncated; both 0 when the directory tells none (no tags, unit none, a
    // zero denominator). 0, kDamagedFork for a header or directory out of place, or the fetch's
    // own code.
    static int read(const TiffIptc::Fetch& fetch, qint64 fileSize, int& horizontal, int& vertical);
};
