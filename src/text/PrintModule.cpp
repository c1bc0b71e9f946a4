/*
 * Loads the print module once and keeps the answer, even a nullptr.
 */
#include "text/PrintModule.h"

#include "multimedia/ProgramModule.h"

namespace PrintModule {

const PrintModuleApi* api()
{
    static const PrintModuleApi* const loaded = ProgramModule::load<PrintModuleApi>(kFileName, kEntry, kVersion);
    return loaded;
}

}
