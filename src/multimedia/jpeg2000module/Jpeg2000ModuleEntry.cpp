/*
 * Decodes a JPEG 2000 file or bare codestream held in memory into a QImage and offers that
 * function through the module's entry point. OpenJPEG pulls its input through callbacks that share
 * one Reading and move its position. decode() reads the header first, so that size, component
 * count and memory budget are settled before the pixels are decoded, and then samples the
 * components into 8-bit colours. The caller's image is set only on success.
 */
#include "multimedia/Jpeg2000Module.h"

#include "formats/ImageBudget.h"
#include "formats/ResultCodes.h"

#include <openjpeg-2.5/openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// OpenJPEG reads from the bytes in memory through these callbacks.
struct Reading {
    QByteArrayView bytes;
    qsizetype at = 0;
};

OPJ_SIZE_T readBytes(void* buffer, OPJ_SIZE_T size, void* data)
{
    auto* reading = static_cast<Reading*>(data);
    const qsizetype left = reading->bytes.size() - reading->at;
    // The library takes -1, not 0, as the end of the stream.
    if (left <= 0)
        return OPJ_SIZE_T(-1);
    // size is limited while still unsigned, since a huge one cast to qsizetype could turn
    // negative.
    const qsizetype n = std::min<qsizetype>(left, qsizetype(std::min<OPJ_SIZE_T>(size, OPJ_SIZE_T(left))));
    std::memcpy(buffer, reading->bytes.data() + reading->at, std::size_t(n));
    reading->at += n;
    return OPJ_SIZE_T(n);
}

// Stops at either end of the bytes and returns the distance covered: skipping 50 with 20 left
// gives 20.
OPJ_OFF_T skipBytes(OPJ_OFF_T count, void* data)
{
    auto* reading = static_cast<Reading*>(data);
    const qsizetype to = std::clamp<qsizetype>(reading->at + qsizetype(count), 0, reading->bytes.size());
    const OPJ_OFF_T moved = OPJ_OFF_T(to - reading->at);
    reading->at = to;
    return moved;
}

OPJ_BOOL seekBytes(OPJ_OFF_T to, void* data)
{
    auto* reading = static_cast<Reading*>(data);
    // The end itself is a valid position; a refused seek leaves the old one in place.
    if (to < 0 || to > OPJ_OFF_T(reading->bytes.size()))
        return OPJ_FALSE;
    reading->at = qsizetype(to);
    return OPJ_TRUE;
}

// These deleters free the library's objects on every early return of decode().
struct CodecCloser {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamCloser {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageCloser {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// A component's value at a picture position as 8 bits.
int valueAt(const opj_image_comp_t& comp, int x, int y)
{
    // A subsampled component holds one value for dx by dy pixels: with dx 2, x 5 reads column 2.
    // The min repeats the last column where the component is narrower than that.
    const int cx = std::min(int(x / std::max<OPJ_UINT32>(comp.dx, 1)), int(comp.w) - 1);
    const int cy = std::min(int(y / std::max<OPJ_UINT32>(comp.dy, 1)), int(comp.h) - 1);
    int v = comp.data[std::size_t(cy) * comp.w + std::size_t(cx)];
    // Signed values are moved up to start at zero: at 8 bits -128 becomes 0 and 127 becomes 255.
    if (comp.sgnd)
        v += 1 << (comp.prec - 1);
    // Deeper values lose their low bits: at 12 bits, 4095 >> 4 gives 255.
    if (comp.prec > 8)
        v >>= comp.prec - 8;
    else if (comp.prec < 8)
        v <<= 8 - comp.prec;
    return std::clamp(v, 0, 255);
}

// Checks what valueAt() relies on: data to read, a last row and column to clamp to, and a
// precision for which 1 << (prec - 1) still fits an int.
bool usable(const opj_image_t& image, int components)
{
    for (int i = 0; i < components; ++i) {
        const opj_image_comp_t& comp = image.comps[i];
        if (comp.data == nullptr || comp.w == 0 || comp.h == 0 || comp.prec < 1 || comp.prec > 31)
            return false;
    }
    return true;
}

int decode(QByteArrayView bytes, bool jp2, const ImageBudget& budget, QImage& out)
{
    Reading reading{bytes, 0};
    const std::unique_ptr<opj_stream_t, StreamCloser> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    const std::unique_ptr<opj_codec_t, CodecCloser> codec(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!stream || !codec)
        return ResultCodes::kOutOfMemory;
    // No free function is given because reading belongs to this frame; declared before the stream,
    // it also outlives it.
    opj_stream_set_user_data(stream.get(), &reading, nullptr);
    // A callback stream cannot tell its length, so the library learns here how many bytes there
    // are.
    opj_stream_set_user_data_length(stream.get(), OPJ_UINT64(bytes.size()));
    opj_stream_set_read_function(stream.get(), readBytes);
    opj_stream_set_skip_function(stream.get(), skipBytes);
    opj_stream_set_seek_function(stream.get(), seekBytes);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return ResultCodes::kNoImageDecoder;
    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header))
        return ResultCodes::kNoImageDecoder;
    const std::unique_ptr<opj_image_t, ImageCloser> image(header);
    // The corners are unsigned, so they are widened first: a reversed pair then gives a negative
    // size, not a huge one.
    const qint64 width = qint64(image->x1) - image->x0;
    const qint64 height = qint64(image->y1) - image->y0;
    const int components = int(image->numcomps);
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || components < 1 || components > 4)
        return ResultCodes::kNoImageDecoder;
    const bool alpha = components == 2 || components == 4;
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // The decoder holds every component at 32 bits a value besides the picture.
    if (const int err = budget.allows(int(width), int(height) * (components + 1), format); err != 0)
        return err;
    QImage picture;
    if (const int err = budget.allocate(int(width), int(height), format, picture); err != 0)
        return err;
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return ResultCodes::kNoImageDecoder;
    // The component buffers are filled by the decode, so they can be checked only now.
    if (!usable(*image, components))
        return ResultCodes::kNoImageDecoder;
    const bool grey = components < 3;
    for (int y = 0; y < int(height); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < int(width); ++x) {
            const int r = valueAt(image->comps[0], x, y);
            const int g = grey ? r : valueAt(image->comps[1], x, y);
            const int b = grey ? r : valueAt(image->comps[2], x, y);
            // Alpha is the last component: the second beside grey, the fourth beside colour.
            const int a = alpha ? valueAt(image->comps[components - 1], x, y) : 255;
            row[x] = qRgba(r, g, b, a);
        }
    }
    out = std::move(picture);
    return 0;
}

}

extern "C" Q_DECL_EXPORT const Jpeg2000ModuleApi* pendrimory_jpeg2000_module()
{
    // Static, so the returned pointer stays valid after the call.
    static const Jpeg2000ModuleApi api{Jpeg2000Module::kVersion, &decode};
    return &api;
}
