#pragma once

#include <QByteArrayView>
#include <QImage>

class ImageBudget;

// JPEG 2000 pictures are decoded by OpenJPEG in a module beside the program,
// libpendrimory_jpeg2000.so, loaded when the first such picture is shown.

// What the module hands out; its entry point, pendrimory_jpeg2000_module, returns it.
struct Jpeg2000ModuleApi {
    int version;
    // As Jpeg2000Image::decode, for bytes that start like a JP2 file or a codestream.
    int (*decode)(QByteArrayView bytes, bool jp2, const ImageBudget& budget, QImage& out);
};

namespace Jpeg2000Module {

inline constexpr int kVersion = 1;
inline constexpr char kFileName[] = "libpendrimory_jpeg2000.so";
inline constexpr char kEntry[] = "pendrimory_jpeg2000_module";

// The module's interface, loaded once from the program's folder; nullptr when it is missing or
// of another version (JPEG 2000 pictures then show no picture).
const Jpeg2000ModuleApi* api();

}
