#pragma once

#include "formats/IptcRecord.h"
#include "formats/SplicePlan.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>

// The IPTC record of a JPEG file: image resource 0x0404 of the Photoshop resources its APP13
// segments carry (those that start "Photoshop 3.0\0"; several are read as one run, as
// Photoshop splits long resources over them).
// Only the segment headers up to the scan and the APP13 payloads are read, through a region
// reader, so a file is never held whole; the in-memory forms read through one over the bytes.
class JpegIptc {
public:
    // Hands over length bytes at offset of the file (fewer past its end), or the code of a
    // failed read.
    using Fetch = std::function<int(qint64 offset, qint64 length, QByteArray& out)>;
    static Fetch fetchFrom(QByteArrayView bytes);

    // 0, present false when the file carries no record; kDamagedFork (out then empty) when the
    // file's segments, its resources or the record are damaged.
    static int read(QByteArrayView jpeg, IptcRecord& out, bool& present);
    // The file with its IPTC record replaced by record: the Photoshop segments are written
    // anew where the first of them stood (after the leading APPn segments when there was
    // none), each other resource kept; every byte outside them stays. An empty record drops
    // the block, and a file without Photoshop segments then stays as it was. kDamagedFork for
    // a file that does not decode.
    static int write(QByteArrayView jpeg, const IptcRecord& record, QByteArray& out);
    // The data of one image resource of the Photoshop segments; found false when absent.
    static int readResource(QByteArrayView jpeg, std::uint16_t id, QByteArray& data, bool& found);
    static int readResource(const Fetch& fetch, qint64 fileSize, std::uint16_t id, QByteArray& data, bool& found);
    // The file with the record bytes as resource 0x0404 and the URL as 0x040B, each block
    // dropped when its text is empty; a digest of the record (0x0425) already there becomes
    // the new record's, or goes with it; the other resources and bytes stay as in write().
    // changed false (out the file as it was) when there is nothing to write: no Photoshop
    // segment and both texts empty.
    static int writeRecordAndUrl(QByteArrayView jpeg, const QByteArray& record, const QByteArray& url,
                                 QByteArray& out, bool& changed);
    // The same as a plan over the old file: its bytes before the first Photoshop segment, the
    // new segments, the bytes between and after the old ones. changed false (plan empty) when
    // there is nothing to write.
    static int planRecordAndUrl(const Fetch& fetch, qint64 fileSize, const QByteArray& record, const QByteArray& url,
                                SplicePlan& plan, bool& changed);
};
