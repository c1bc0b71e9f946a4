#pragma once

#include "multimedia/SoundOutput.h"

#include <QList>

// Records every play instead of making a sound; installs itself while it lives.
class FakeSoundOutput : public SoundOutput {
public:
    struct Played {
        QByteArray wav;
        int volume;
    };

    FakeSoundOutput() { install(this); }
    void play(const QByteArray& wav, int volume) override;

    QList<Played> played;
};
