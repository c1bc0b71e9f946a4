/*
 * Looks the playback module up on first use and keeps the answer for the whole process, a failed
 * load included.
 */
#include "multimedia/PlayerModule.h"

#include "multimedia/ProgramModule.h"

namespace PlayerModule {

const PlayerModuleApi* api()
{
    static const PlayerModuleApi* const loaded = ProgramModule::load<PlayerModuleApi>(kFileName, kEntry, kVersion);
    return loaded;
}

void prepare()
{
    if (const PlayerModuleApi* module = api())
        module->prepare();
}

}
