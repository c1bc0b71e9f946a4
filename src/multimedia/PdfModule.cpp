/*
 * Loads the module on first use; later calls get the same pointer.
 */
#include "multimedia/PdfModule.h"

#include "multimedia/ProgramModule.h"

namespace PdfModule {

const PdfModuleApi* api()
{
    static const PdfModuleApi* const loaded = ProgramModule::load<PdfModuleApi>(kFileName, kEntry, kVersion);
    return loaded;
}

}
