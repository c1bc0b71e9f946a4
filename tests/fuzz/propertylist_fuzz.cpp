#include "formats/PropertyListString.h"

#include <cstdint>
#include <cstdlib>

// A Finder comment comes from a foreign disk's sidecar as a binary property list: decoding must
// stay inside the bytes, and what decodes must encode to a list that decodes to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    if (PropertyListString::decode(bytes, text) != 0)
        return 0;
    const QByteArray encoded = PropertyListString::encode(text);
    QString again;
    if (PropertyListString::decode(encoded, again) != 0 || again != text || PropertyListString::encode(again) != encoded)
        std::abort();
    return 0;
}
