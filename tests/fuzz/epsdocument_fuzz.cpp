#include "formats/EpsDocument.h"

#include <cstdint>
#include <cstdlib>

// An EPS file comes from anywhere: its sections stay inside the bytes, its preview inside the
// budget, and a failed preview leaves the caller's picture as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    EpsDocument::Parts parts;
    if (EpsDocument::split(bytes, parts) != 0)
        return 0;
    const auto within = [&](QByteArrayView part) {
        return part.isEmpty() || (part.data() >= bytes.data() && part.data() + part.size() <= bytes.data() + bytes.size());
    };
    if (!within(parts.postScript) || !within(parts.tiffPreview))
        std::abort();
    QRect box;
    EpsDocument::boundingBox(parts.postScript, box);
    const ImageBudget budget = ImageBudget::ofMegabytes(16);
    QImage out;
    if (EpsDocument::epsiPreview(parts.postScript, budget, out) != 0) {
        if (!out.isNull())
            std::abort();
    } else if (out.isNull() || ImageBudget::imageBytes(out.width(), out.height(), out.format()) > budget.bytes()) {
        std::abort();
    }
    return 0;
}
