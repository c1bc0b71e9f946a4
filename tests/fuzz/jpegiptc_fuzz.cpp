#include "formats/IptcRecord.h"
#include "formats/JpegIptc.h"
#include "formats/JpegSegments.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

// A JPEG, its Photoshop resources and its IPTC record come from anyone's camera or program:
// every layer must stay inside the bytes, answer success or damage only, and what decoded must
// encode to bytes that decode the same. A record written into a file must read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    JpegSegments jpeg;
    const int jpegCode = JpegSegments::decode(bytes, jpeg);
    check(jpegCode == 0 || jpegCode == ResultCodes::kDamagedFork);
    if (jpegCode == 0)
        check(jpeg.encode() == bytes);

    PhotoshopResources resources;
    const int resourcesCode = PhotoshopResources::decode(bytes, resources);
    check(resourcesCode == 0 || resourcesCode == ResultCodes::kDamagedFork);
    if (resourcesCode == 0) {
        PhotoshopResources again;
        check(PhotoshopResources::decode(resources.encode(), again) == 0 && again == resources);
    }

    IptcRecord record;
    const int recordCode = IptcRecord::decode(bytes, record);
    check(recordCode == 0 || recordCode == ResultCodes::kDamagedFork);
    if (recordCode == 0) {
        IptcRecord again;
        check(IptcRecord::decode(record.encode(), again) == 0 && again == record);
    }

    IptcRecord found;
    bool present = false;
    const int readCode = JpegIptc::read(bytes, found, present);
    check(readCode == 0 || readCode == ResultCodes::kDamagedFork);
    if (readCode == 0) {
        // The file's own record (with one dataset more) written back reads back.
        found.setValues(2, 105, {"fuzz"});
        QByteArray written;
        check(JpegIptc::write(bytes, found, written) == 0);
        IptcRecord back;
        bool backPresent = false;
        check(JpegIptc::read(written, back, backPresent) == 0 && backPresent && back == found);
    }

    // One resource read alone answers as the record read does; a record and a URL written
    // into a file whose resources decode read back as written.
    QByteArray resource = "stale";
    bool found0404 = true;
    const int resourceCode = JpegIptc::readResource(bytes, PhotoshopResources::kIptcResource, resource, found0404);
    check(resourceCode == 0 || resourceCode == ResultCodes::kDamagedFork);
    check(resourceCode == 0 || (resource.isEmpty() && !found0404));
    check(readCode != 0 || (resourceCode == 0 && found0404 == present));
    const QByteArray recordBytes("\x1c\x02\x05\x00\x04" "fuzz", 9);
    const QByteArray url = "http://fuzz";
    QByteArray withUrl;
    bool changed = false;
    const int urlCode = JpegIptc::writeRecordAndUrl(bytes, recordBytes, url, withUrl, changed);
    check(urlCode == 0 || urlCode == ResultCodes::kDamagedFork);
    check(resourceCode != 0 || (urlCode == 0 && changed));
    if (urlCode == 0 && changed) {
        QByteArray stored;
        bool there = false;
        check(JpegIptc::readResource(withUrl, PhotoshopResources::kUrlResource, stored, there) == 0 && there && stored == url);
        check(JpegIptc::readResource(withUrl, PhotoshopResources::kIptcResource, stored, there) == 0 && there
              && stored == recordBytes);
    }
    return 0;
}
