#include "formats/IptcRecord.h"
#include "formats/ResultCodes.h"
#include "formats/TiffIptc.h"
#include "formats/TiffResolution.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

// A TIFF's first directory and the IPTC and resolution tags it points at come from anyone's scanner or
// program: the search must ask only for regions inside the file, answer success or damage
// only, and a record it found must encode to bytes that decode the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TiffIptc::Fetch fetch = [&](qint64 offset, qint64 length, QByteArray& out) {
        check(offset >= 0 && length >= 0 && offset <= bytes.size() && length <= bytes.size() - offset);
        out = bytes.mid(offset, length);
        return 0;
    };
    IptcRecord record;
    QByteArray url;
    bool present = false;
    const int code = TiffIptc::read(fetch, bytes.size(), record, url, present);
    check(code == 0 || code == ResultCodes::kDamagedFork);
    check(code == 0 || (!present && record.isEmpty() && url.isEmpty()));
    check(present || record.isEmpty());
    if (present) {
        IptcRecord again;
        check(IptcRecord::decode(record.encode(), again) == 0 && again == record);
    }
    // The resolution is read through the same fetch: regions inside the file only.
    int horizontal = -1;
    int vertical = -1;
    const int resolution = TiffResolution::read(fetch, bytes.size(), horizontal, vertical);
    check(resolution == 0 || resolution == ResultCodes::kDamagedFork);
    check(horizontal >= 0 && vertical >= 0 && (horizontal == 0) == (vertical == 0));
    return 0;
}
