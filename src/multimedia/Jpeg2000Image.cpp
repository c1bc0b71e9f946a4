/*
 * Recognises JPEG 2000 data by its first bytes and passes it to the decoder module, which is asked
 * for only after a signature has matched.
 */
#include "multimedia/Jpeg2000Image.h"

#include "formats/ResultCodes.h"
#include "multimedia/Jpeg2000Module.h"

namespace Jpeg2000Image {
namespace {

constexpr char kSignature[] = "\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A";
// The length leaves out the literal's closing NUL and has to be explicit: the signature begins
// with zero bytes, where a C string would already end.
constexpr qsizetype kSignatureSize = sizeof(kSignature) - 1;
constexpr char kCodestream[] = "\xFF\x4F\xFF\x51";
constexpr qsizetype kCodestreamSize = sizeof(kCodestream) - 1;

}

bool hasHeader(QByteArrayView head)
{
    return head.startsWith(QByteArrayView(kSignature, kSignatureSize))
        || head.startsWith(QByteArrayView(kCodestream, kCodestreamSize));
}

int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    const bool jp2 = bytes.startsWith(QByteArrayView(kSignature, kSignatureSize));
    if (!jp2 && !bytes.startsWith(QByteArrayView(kCodestream, kCodestreamSize)))
        return ResultCodes::kNoImageDecoder;
    const Jpeg2000ModuleApi* module = Jpeg2000Module::api();
    if (!module)
        return ResultCodes::kNoImageDecoder;
    return module->decode(bytes, jp2, budget, out);
}

}
