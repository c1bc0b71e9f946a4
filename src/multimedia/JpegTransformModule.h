#pragma once

#include <QByteArray>
#include <QString>

// The lossless JPEG transformation in this process (the TurboJPEG transform and libjpeg's
// coefficient interface) lives in a module beside the program, libpendrimory_jpegtransform.so,
// loaded the first time a file is turned where jpegtran is not installed.

// What the module is asked to do to the file's coefficients.
struct JpegTransformRequest {
    // The eight orientations, as the new pixels lie relative to the old.
    enum Turn { kNone, kMirrorHorizontal, kMirrorVertical, kTranspose, kTransverse, kRotate90, kRotate180, kRotate270 };
    // Which extra markers (COM, APPn) the new file keeps.
    enum Copy { kCopyNone, kCopyComments, kCopyAll };

    Turn turn = kNone;
    Copy copy = kCopyAll;
    bool trim = false;
    bool grayscale = false;
    bool progressive = false;
    bool optimize = false;
};

// What the module hands out; its entry point, pendrimory_jpegtransform_module, returns it.
struct JpegTransformModuleApi {
    int version;
    // true with the new file's bytes in out; false with the JPEG library's message when it
    // refuses the data.
    bool (*transform)(const QByteArray& jpeg, const JpegTransformRequest& request, QByteArray& out, QString& message);
};

namespace JpegTransformModule {

inline constexpr int kVersion = 1;
inline constexpr char kFileName[] = "libpendrimory_jpegtransform.so";
inline constexpr char kEntry[] = "pendrimory_jpegtransform_module";

// The module's interface, loaded once from the program's folder; nullptr when it is missing or
// of another version (files are then turned by jpegtran alone).
const JpegTransformModuleApi* api();

}
