#include "formats/AppleDouble.h"
#include "items/MacMetadata.h"
#include "formats/PropertyListString.h"
#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

// Any bytes may sit in a "._name" file on a foreign disk: decoding must never read outside
// them, and what decodes must encode to a sidecar that decodes to the same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    PropertyListString::decode(bytes, text);

    // The fork's length read from the head alone, as a folder-size walk reads it, agrees with
    // the whole decode.
    std::uint32_t forkLength = 1;
    const int lengthCode = AppleDouble::resourceForkLength(
        QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), AppleDouble::kLongestHeader)), bytes.size(), forkLength);
    if (lengthCode != 0 && (lengthCode != ResultCodes::kDamagedFork || forkLength != 0))
        std::abort();

    AppleDouble sidecar;
    if (AppleDouble::decode(bytes, sidecar) != 0)
        return 0;
    if (lengthCode != 0 || forkLength != std::uint32_t(sidecar.resourceFork().size()))
        std::abort();
    const MacMetadata metadata(sidecar);
    (void)metadata.comment();
    (void)metadata.type();
    (void)metadata.locked();
    const QByteArray encoded = sidecar.encode();
    AppleDouble again;
    if (AppleDouble::decode(encoded, again) != 0 || again.encode() != encoded)
        std::abort();
    return 0;
}
