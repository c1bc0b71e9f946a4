#include "platform/MediaModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace MediaModule {

const MediaModuleApi* api()
{
    static const MediaModuleApi* const loaded = []() -> const MediaModuleApi* {
        // Only the program's own folder: never a library a search path happens to offer.
        QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kFileName));
        using Entry = const MediaModuleApi* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve(kEntry));
        if (!entry) {
            qWarning("media module: %s", qUtf8Printable(library.errorString()));
            return nullptr;
        }
        const MediaModuleApi* module = entry();
        if (!module || module->version != kVersion) {
            library.unload();
            return nullptr;
        }
        // Kept for the life of the process: its objects outlive any one caller.
        return module;
    }();
    return loaded;
}

}
