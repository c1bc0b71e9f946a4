/*
 * Supplies the default busy cursor, which lifts and shows nothing.
 */
#include "desktop/BusyCursor.h"

BusyCursor& BusyCursor::standard()
{
    static BusyCursor none;
    return none;
}
