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
        check(JpegIptc::read(written, back, present) == 0 && present && back == found);
    }
    return 0;
}
