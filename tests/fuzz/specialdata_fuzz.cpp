#include "formats/EpsDocument.h"
#include "formats/GifInfo.h"
#include "formats/JpegSpecial.h"
#include "formats/PictHeader.h"
#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool inside(QByteArrayView part, QByteArrayView whole)
{
    return part.isEmpty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}

// The special-data layouts read whatever a file holds: EPS comments (the bytes as head and
// tail alike), a PICT header found by search, a GIF's blocks and a JPEG's segments. Each
// stays inside the bytes and answers success, damage or "not this kind" only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    qint64 at = -1;
    const int startCode = EpsDocument::commentStart(bytes, at);
    check(startCode == 0 || startCode == EpsDocument::kNotEps);
    check(startCode != 0 || at >= 0);
    EpsDocument::Comments comments;
    EpsDocument::readComments(bytes, [&] { return bytes.toByteArray(); }, comments);
    check(!comments.dataFormat.isEmpty() && comments.colourUsage.size() >= 4);

    PictHeader pict;
    PictHeader::read(bytes, pict);

    GifInfo gif;
    const int gifCode = GifInfo::read(bytes, gif);
    check(gifCode == 0 || gifCode == ResultCodes::kDamagedFork || gifCode == GifInfo::kNotGif);
    check(gif.frames >= 0 && gif.colours <= 256 && gif.loopCount <= 0xFFFF);

    JpegSpecial jpeg;
    const int jpegCode = JpegSpecial::read(bytes, jpeg);
    check(jpegCode == 0 || jpegCode == ResultCodes::kDamagedFork || jpegCode == JpegSpecial::kNotJpeg);
    check(inside(jpeg.exif, bytes) && inside(jpeg.app13, bytes));
    return 0;
}
