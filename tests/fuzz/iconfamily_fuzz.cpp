#include "formats/IconFamily.h"

#include <cstdint>
#include <cstdlib>

// An icon family comes from a foreign disk's resource fork: decoding and drawing every member
// must stay inside the bytes, and whatever decodes must encode to the same family again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IconFamily family;
    if (IconFamily::decode(bytes, family) != 0)
        return 0;
    for (int iconSize : {16, 32, 48, 128})
        (void)family.image(iconSize);
    const QByteArray encoded = family.encode();
    IconFamily again;
    if (IconFamily::decode(encoded, again) != 0 || !(again == family))
        std::abort();
    return 0;
}
