#include "multimedia/JpegTransformModule.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <turbojpeg.h>

namespace {

// The JPEG library reports a failure by calling error_exit, which must not return: it jumps
// back to the one frame that set the jump, which holds nothing with a destructor.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failJpeg(j_common_ptr info)
{
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// Damaged data is a warning to the library; a file rewritten from it would lose the damaged
// part for good, so it ends the transformation like an error.
void warnJpeg(j_common_ptr info, int level)
{
    if (level < 0)
        failJpeg(info);
}

bool isExifMarker(const jpeg_saved_marker_ptr marker)
{
    return marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 && std::memcmp(marker->data, "Exif\0\0", 6) == 0;
}

bool markerStartsWith(const jpeg_saved_marker_ptr marker, const char* tag)
{
    return marker->data_length >= 5 && std::memcmp(marker->data, tag, 5) == 0;
}

// Writes the coefficients of in anew, keeping the markers copyOption keeps, with optimised
// Huffman tables or progressive scans. in is already transformed; the pixels do not change.
// Markers are kept as jpegtran keeps them: a leading Exif block stands in for the JFIF header,
// and the JFIF and Adobe markers the encoder writes itself are not copied twice.
int recode(const unsigned char* in, unsigned long inSize, JpegTransformRequest::Copy copyOption, bool optimize,
           bool progressive, unsigned char** out, unsigned long* outSize, char* message)
{
    JpegFailure failure;
    jpeg_decompress_struct source;
    jpeg_compress_struct target;
    source.err = jpeg_std_error(&failure.manager);
    target.err = &failure.manager;
    failure.manager.error_exit = failJpeg;
    failure.manager.emit_message = warnJpeg;
    jpeg_create_decompress(&source);
    jpeg_create_compress(&target);
    if (setjmp(failure.jump) != 0) {
        std::strncpy(message, failure.message, JMSG_LENGTH_MAX);
        jpeg_destroy_compress(&target);
        jpeg_destroy_decompress(&source);
        return -1;
    }
    jpeg_mem_src(&source, in, inSize);
    if (copyOption != JpegTransformRequest::kCopyNone)
        jpeg_save_markers(&source, JPEG_COM, 0xFFFF);
    if (copyOption == JpegTransformRequest::kCopyAll) {
        for (int app = 0; app < 16; ++app)
            jpeg_save_markers(&source, JPEG_APP0 + app, 0xFFFF);
    }
    jpeg_read_header(&source, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&source);
    jpeg_copy_critical_parameters(&source, &target);
    if (source.marker_list != nullptr && isExifMarker(source.marker_list))
        target.write_JFIF_header = FALSE;
    target.optimize_coding = optimize ? TRUE : FALSE;
    if (progressive)
        jpeg_simple_progression(&target);
    jpeg_mem_dest(&target, out, outSize);
    jpeg_write_coefficients(&target, coefficients);
    for (jpeg_saved_marker_ptr marker = source.marker_list; marker != nullptr; marker = marker->next) {
        if (target.write_JFIF_header && marker->marker == JPEG_APP0 && markerStartsWith(marker, "JFIF"))
            continue;
        if (target.write_Adobe_marker && marker->marker == JPEG_APP0 + 14 && markerStartsWith(marker, "Adobe"))
            continue;
        jpeg_write_marker(&target, marker->marker, marker->data, marker->data_length);
    }
    jpeg_finish_compress(&target);
    jpeg_finish_decompress(&source);
    jpeg_destroy_compress(&target);
    jpeg_destroy_decompress(&source);
    return 0;
}

int tjOperation(JpegTransformRequest::Turn turn)
{
    switch (turn) {
    case JpegTransformRequest::kNone: return TJXOP_NONE;
    case JpegTransformRequest::kMirrorHorizontal: return TJXOP_HFLIP;
    case JpegTransformRequest::kMirrorVertical: return TJXOP_VFLIP;
    case JpegTransformRequest::kTranspose: return TJXOP_TRANSPOSE;
    case JpegTransformRequest::kTransverse: return TJXOP_TRANSVERSE;
    case JpegTransformRequest::kRotate90: return TJXOP_ROT90;
    case JpegTransformRequest::kRotate180: return TJXOP_ROT180;
    case JpegTransformRequest::kRotate270: return TJXOP_ROT270;
    }
    return TJXOP_NONE;
}

bool transformJpeg(const QByteArray& jpeg, const JpegTransformRequest& request, QByteArray& out, QString& message)
{
    // The TurboJPEG transform does the geometry, trimming, grey and (alone) progressive scans;
    // optimised coding and keeping comments only take a second, coefficient-level pass.
    const bool recoded = request.optimize || request.copy == JpegTransformRequest::kCopyComments;
    tjtransform transform {};
    transform.op = tjOperation(request.turn);
    if (request.trim)
        transform.options |= TJXOPT_TRIM;
    if (request.grayscale)
        transform.options |= TJXOPT_GRAY;
    if (request.progressive && !recoded)
        transform.options |= TJXOPT_PROGRESSIVE;
    if (request.copy == JpegTransformRequest::kCopyNone)
        transform.options |= TJXOPT_COPYNONE;

    tjhandle handle = tjInitTransform();
    if (handle == nullptr) {
        message = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
        return false;
    }
    unsigned char* turned = nullptr;
    unsigned long turnedSize = 0;
    const int failed = tjTransform(handle, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                   static_cast<unsigned long>(jpeg.size()), 1, &turned, &turnedSize, &transform, 0);
    if (failed != 0) {
        message = QString::fromLocal8Bit(tjGetErrorStr2(handle));
        tjFree(turned);
        tjDestroy(handle);
        return false;
    }
    tjDestroy(handle);
    if (!recoded) {
        out = QByteArray(reinterpret_cast<const char*>(turned), static_cast<qsizetype>(turnedSize));
        tjFree(turned);
        return true;
    }
    unsigned char* recodedBytes = nullptr;
    unsigned long recodedSize = 0;
    char text[JMSG_LENGTH_MAX] = {};
    const int recodeFailed = recode(turned, turnedSize, request.copy, request.optimize, request.progressive,
                                    &recodedBytes, &recodedSize, text);
    tjFree(turned);
    if (recodeFailed != 0) {
        std::free(recodedBytes);
        message = QString::fromLocal8Bit(text);
        return false;
    }
    out = QByteArray(reinterpret_cast<const char*>(recodedBytes), static_cast<qsizetype>(recodedSize));
    std::free(recodedBytes);
    return true;
}

}

extern "C" Q_DECL_EXPORT const JpegTransformModuleApi* pendrimory_jpegtransform_module()
{
    static const JpegTransformModuleApi api{JpegTransformModule::kVersion, &transformJpeg};
    return &api;
}
