/*
 * Logs each unmount request and answers the preset result without unmounting.
 */
#include "desktop/FakeUnmounter.h"

FakeUnmounter::FakeUnmounter()
{
    install(this);
}

int FakeUnmounter::unmount(const QByteArray& mountPoint)
{
    asked << mountPoint;
    return result;
}
