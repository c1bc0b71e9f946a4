/*
 * Supplies the shared default object, which makes no controls.
 */
#include "inspector/MainWindowControls.h"

MainWindowControls& MainWindowControls::standard()
{
    static MainWindowControls none;
    return none;
}
