#include "formats/TgaImage.h"

#include <cstdint>
#include <cstdlib>

// A picture file comes from anywhere: decoding stays inside the bytes and the budget, and a
// failed decode leaves the caller's picture as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ImageBudget budget = ImageBudget::ofMegabytes(16);
    QImage out;
    if (TgaImage::decode(bytes, budget, out) != 0) {
        if (!out.isNull())
            std::abort();
        return 0;
    }
    if (out.isNull() || ImageBudget::imageBytes(out.width(), out.height(), out.format()) > budget.bytes())
        std::abort();
    return 0;
}
