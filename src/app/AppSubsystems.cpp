/*
 * Supplies one shared object, built at the first call, whose virtual methods keep the base
 * defaults.
 */
#include "app/AppSubsystems.h"

AppSubsystems& AppSubsystems::standard()
{
    static AppSubsystems none;
    return none;
}
