#include "formats/ResourceForkCodec.h"

#include <cstdint>
#include <cstdlib>

// A resource fork comes from a foreign disk's sidecar: decoding must stay inside the bytes,
// and whatever decodes must encode to a fork that decodes to the same resources.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ResourceForkCodec fork;
    if (ResourceForkCodec::decode(bytes, fork) != 0)
        return 0;
    for (const QByteArray& type : fork.types()) {
        for (int i = 0; i < fork.count(type); ++i)
            (void)fork.byName(type, fork.at(type, i)->name);
    }
    const QByteArray encoded = fork.encode();
    ResourceForkCodec again;
    if (ResourceForkCodec::decode(encoded, again) != 0 || again.encode() != encoded)
        std::abort();
    return 0;
}
