/*
 * Answers version queries with one fixed value, through a shared default instance.
 */
#include "platform/SystemVersion.h"

int SystemVersion::query(int& response)
{
    response = kLinuxSystemVersion;
    return 0;
}

SystemVersion& SystemVersion::standard()
{
    static SystemVersion newest;
    return newest;
}
