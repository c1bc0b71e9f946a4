#include "formats/QuickTimeImage.h"

#include <cstdint>
#include <cstdlib>

// A picture comes from any file: decoding stays inside the bytes and inside the budget, a
// failure leaves the caller's picture alone, and a success is a picture of a real size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ImageBudget budget = ImageBudget::ofBytes(16 * 1024 * 1024);
    QImage image;
    const int code = QuickTimeImage::decode(bytes, budget, image);
    if ((code == 0) == image.isNull() || (code == 0 && image.sizeInBytes() > budget.bytes()))
        std::abort();
    return 0;
}
