/*
 * Exports one static table holding the module's version and its movie and camera raw entry points.
 */
#include "multimedia/mediamodule/MediaModuleParts.h"

#include "multimedia/MediaModule.h"

extern "C" Q_DECL_EXPORT const MediaModuleApi* pendrimory_media_module()
{
    static const MediaModuleApi api{MediaModule::kVersion, &MediaModuleParts::openMovie,
                                    &MediaModuleParts::decodeCameraRaw};
    return &api;
}
