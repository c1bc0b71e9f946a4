#include "hex/HexValues.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

// The side panel's values over any bytes at the cursor (first byte: byte order and string kind).
// Every value present must need no byte past the end, read the same in both byte orders when
// swapped, and the string must lie inside the bytes; the shown texts stay in their bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool little = data[0] & 1;
    const bool pstring = data[0] & 2;
    const QByteArray window = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const HexValues v = HexValueDecoding::decode(window, little, pstring);
    const qsizetype n = std::min<qsizetype>(window.size(), HexValueDecoding::kWindow);
    if (v.byte != std::uint8_t(window[0]) || v.character.size() != 1)
        std::abort();
    if (v.shortValue.has_value() != (n >= 2) || v.longValue.has_value() != (n >= 4))
        std::abort();
    if (v.ushortValue && (*v.ushortValue < 0 || *v.ushortValue > 0xFFFF || qint16(*v.ushortValue) != *v.shortValue))
        std::abort();
    if (v.ulongValue && (*v.ulongValue < 0 || *v.ulongValue > 0xFFFFFFFFLL || qint32(quint32(*v.ulongValue)) != *v.longValue))
        std::abort();
    if (n >= 4) {
        const HexValues other = HexValueDecoding::decode(window, !little, pstring);
        if (qToBigEndian(quint32(*other.ulongValue)) != quint32(*v.ulongValue))
            std::abort();
    }
    if (v.string.size() > n || (pstring && v.string.size() > std::uint8_t(window[0])) || (!pstring && v.string.contains('\0')))
        std::abort();
    if (!window.first(n).contains(v.string))
        std::abort();
    if (HexValueDecoding::shown(v.string, 50).size() > 50 || HexValueDecoding::shown(v.character, 1).size() != 1)
        std::abort();
    return 0;
}
