/*
 * The first call loads the module; calls from other threads meanwhile wait for it.
 */
#include "multimedia/MediaModule.h"

#include "multimedia/ProgramModule.h"

namespace MediaModule {

const MediaModuleApi* api()
{
    static const MediaModuleApi* const loaded = ProgramModule::load<MediaModuleApi>(kFileName, kEntry, kVersion);
    return loaded;
}

}
