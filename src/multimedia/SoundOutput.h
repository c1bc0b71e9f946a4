#pragma once

#include "platform/Installable.h"

#include <QByteArray>

// Where sounds are played: the real output hands the samples, scaled to the volume, to the
// desktop's sound player; tests install a fake that records what was played.
class SoundOutput : public Installable<SoundOutput> {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QByteArray& wav, int volume) = 0;

    static SoundOutput& standard();

    // The WAV with its 16-bit samples scaled to volume (0 to 100); other formats unchanged.
    static QByteArray scaled(const QByteArray& wav, int volume);
};
