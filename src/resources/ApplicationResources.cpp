/*
 * Supplies the default application resources: one CompiledResources, built on the first call.
 */
#include "resources/ApplicationResources.h"

#include "resources/CompiledResources.h"

ApplicationResources& ApplicationResources::standard()
{
    static CompiledResources compiled;
    return compiled;
}
