#pragma once

#include "formats/IptcRecord.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The IPTC record of a JPEG file: image resource 0x0404 of the Photoshop resources its APP13
// segments carry (those that start "Photoshop 3.0\0"; several are read as one run, as
// Photoshop splits long resources over them).
class JpegIptc {
public:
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
    // The file with the record bytes as resource 0x0404 and the URL as 0x040B, each block
    // dropped when its text is empty; the other resources and bytes stay as in write().
    // changed false (out the file as it was) when there is nothing to write: no Photoshop
    // segment and both texts empty.
    static int writeRecordAndUrl(QByteArrayView jpeg, const QByteArray& record, const QByteArray& url,
                                 QByteArray& out, bool& changed);
};
