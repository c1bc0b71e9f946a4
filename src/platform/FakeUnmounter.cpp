/*
 * Notes each mount point and answers with the preset result, unmounting nothing.
 */
#include "platform/FakeUnmounter.h"

FakeUnmounter::FakeUnmounter()
{
    install(this);
}

FakeUnmounter::~FakeUnmounter() = default;

int FakeUnmounter::unmount(const QByteArray& mountPoint)
{
    asked << mountPoint;
    return result;
}
