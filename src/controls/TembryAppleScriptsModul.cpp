/*
 * Hands a script index to the installed runner, if any.
 */
#include "controls/TembryAppleScriptsModul.h"

namespace TembryAppleScriptsModul {

void DoSAS(int index)
{
    if (runScript)
        runScript(index);
}

}
