/*
 * Loads the module on the first call and keeps the result, nullptr included.
 */
#include "multimedia/Jpeg2000Module.h"

#include "multimedia/ProgramModule.h"

namespace Jpeg2000Module {

const Jpeg2000ModuleApi* api()
{
    static const Jpeg2000ModuleApi* const loaded = ProgramModule::load<Jpeg2000ModuleApi>(kFileName, kEntry, kVersion);
    return loaded;
}

}
