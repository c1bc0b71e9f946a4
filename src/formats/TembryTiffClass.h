#pragma once

#include "formats/SplicePlan.h"
#include "formats/TiffIptc.h"

#include <QByteArray>
#include <QByteArrayView>

// Puts an IPTC record and its URL into the first directory of a TIFF (II or MM): the record as
// tag 33723, the image-resource section of tag 34377 with blocks 0x0404 (the same record) and
// 0x040B (the URL). Every other entry of the directory is kept byte for byte, so nothing the
// kept entries point at moves. The new directory, record and section go where the old ones
// ended the file, or else after its end with the old directory's bytes zeroed; directories and
// values start on even offsets. Only the header, the directory and the two old values are read.
//   directory: count u16, 12-byte entries (tag u16, type u16, count u32, value or offset u32),
//   next directory u32
class TembryTiffClass {
public:
    static constexpr int kNotTiff = -9001;
    static constexpr int kNoDirectory = -1;
    static constexpr int kDirectoryUnreadable = -880002;
    static constexpr int kNoEntries = -880003;
    static constexpr int kTooManyEntries = -880004;
    static constexpr int kMostEntries = 300;

    // The new file as a plan over the old one of fileSize bytes, read through fetch. An empty
    // iim or url takes its block (and an empty iim tag 33723) out; a section left empty takes
    // tag 34377 out. 0 or a code above, kDamagedFork for a directory or value past the end or a
    // damaged section, or a fetch's own code; plan is only set on 0.
    static int setMetaData(const TiffIptc::Fetch& fetch, qint64 fileSize, QByteArrayView iim, QByteArrayView url,
                           SplicePlan& plan);

    // s with zero bytes up to a multiple of 4: tag 33723 is stored as LONGs.
    static QByteArray Paddiptcnaa(QByteArrayView s);
};
