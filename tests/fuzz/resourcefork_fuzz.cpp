#include "formats/ResourceForkCodec.h"

#include <cstdint>
#include <cstdlib>

// A resource fork comes from a foreign disk's sidecar: decoding must stay inside the bytes,
// and whatever decodes and fits the layout must encode to a fork that decodes to the same
// resources.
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
    QByteArray encoded;
    if (fork.encode(encoded) != 0)
        return 0;              // bodies or names shared by many resources: too big to write
    ResourceForkCodec again;
    QByteArray twice;
    if (ResourceForkCodec::decode(encoded, again) != 0 || again.resources() != fork.resources()
        || again.encode(twice) != 0 || twice != encoded)
        std::abort();
    return 0;
}
