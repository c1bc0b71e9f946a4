/*
 * Asks for the module once; a failed load is kept as nullptr, not retried.
 */
#include "multimedia/JpegTransformModule.h"

#include "multimedia/ProgramModule.h"

namespace JpegTransformModule {

const JpegTransformModuleApi* api()
{
    static const JpegTransformModuleApi* const loaded =
        ProgramModule::load<JpegTransformModuleApi>(kFileName, kEntry, kVersion);
    return loaded;
}

}
