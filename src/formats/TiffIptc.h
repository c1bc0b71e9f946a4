#pragma once

#include "formats/IptcRecord.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

// The IPTC record of a TIFF file (II or MM), from its first directory: tag 34377 (Photoshop
// image resources) resource 0x0404 and its URL 0x040B, else the datasets of tag 33723. Only
// the regions it asks for are read: the header, the first directory, the two tags' values.
//   header: byte order "II" or "MM", 42, offset of the first directory (u32)
//   directory: count u16, then 12-byte entries: tag u16, type u16, count u32, value or offset u32
class TiffIptc {
public:
    static constexpr std::uint16_t kIptcTag = 33723;
    static constexpr std::uint16_t kPhotoshopTag = 34377;
    static constexpr qint64 kHeaderBytes = 8;

    // Hands over length bytes at offset of the file, or the code of a failed read. The
    // region always lies inside the file's size.
    using Fetch = std::function<int(qint64 offset, qint64 length, QByteArray& out)>;

    // The first bytes of a TIFF.
    static bool isTiff(QByteArrayView head);
    // 0, present false when the directory holds no IPTC; kDamagedFork (out and url empty) when
    // the header, directory, a value's place or the record is damaged; a fetch's own code.
    static int read(const Fetch& fetch, qint64 fileSize, IptcRecord& out, QByteArray& url, bool& present);
};
