#pragma once

#include "desktop/Unmounter.h"

#include <QList>

// Records the mount points it was asked to unmount and answers result. It installs itself
// while it lives.
class FakeUnmounter : public Unmounter {
public:
    FakeUnmounter();
    int unmount(const QByteArray& mountPoint) override;

    QList<QByteArray> asked;
    int result = 0;
};
