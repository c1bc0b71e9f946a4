/*
 * Loads the xcb call table on first use and keeps the result.
 */
#include "desktop/XcbCalls.h"

#include "multimedia/ProgramModule.h"

namespace XcbModule {

const XcbCalls* calls()
{
    static const XcbCalls* const loaded = ProgramModule::load<XcbCalls>(kFileName, kEntry, kVersion);
    return loaded;
}

}
