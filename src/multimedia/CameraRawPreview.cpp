/*
 * Guesses from a file's first bytes whether it is camera raw, and leaves the decoding to the media
 * module.
 */
#include "multimedia/CameraRawPreview.h"

#include "formats/ResultCodes.h"
#include "multimedia/MediaModule.h"

namespace CameraRawPreview {

bool looksLikeRaw(QByteArrayView head)
{
    static constexpr QByteArrayView kStarts[] = {"II*\0", "MM\0*", "IIRO", "IIRS", "MMOR", "IIU\0", "FUJIFILMCCD-RAW"};
    for (const QByteArrayView start : kStarts)
        if (head.startsWith(start))
            return true;
    // The size is tested first because sliced() must stay inside head: it needs bytes 4 to 11.
    return head.size() >= 12 && head.sliced(4, 8) == QByteArrayView("ftypcrx ");
}

int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    const MediaModuleApi* module = MediaModule::api();
    if (!module)
        return ResultCodes::kNoImageDecoder;
    return module->decodeCameraRaw(bytes, budget, out);
}

}
