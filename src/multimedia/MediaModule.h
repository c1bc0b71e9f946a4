#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <memory>

class ImageBudget;

// Movie stills (libav) and camera-raw previews (libraw) live in a module beside the program,
// libpendrimory_media.so, loaded the first time an item needs one of them: the program starts
// without mapping those libraries and the hundred they pull in. Loading happens on the thread
// that asks, which is the item display's worker.

// One open movie or sound file; MovieStill's source.
class MovieStillSource {
public:
    virtual ~MovieStillSource() = default;
    virtual QSize size() const = 0;
    virtual double duration() const = 0;
    virtual QImage frameAt(double seconds, QSize target) = 0;
};

// What the module hands out; its entry point, pendrimory_media_module, returns it.
struct MediaModuleApi {
    int version;
    std::unique_ptr<MovieStillSource> (*openMovie)(const QByteArray& nativePath);
    int (*decodeCameraRaw)(QByteArrayView bytes, const ImageBudget& budget, QImage& out);
};

namespace MediaModule {

inline constexpr int kVersion = 1;
inline constexpr char kFileName[] = "libpendrimory_media.so";
inline constexpr char kEntry[] = "pendrimory_media_module";

// The module's interface, loaded once from the program's folder; nullptr when it is missing or
// of another version (movies then show no still, raw files no preview).
const MediaModuleApi* api();

}
