/*
 * Stands in as the sound output while it lives, collecting what is played.
 */
#include "platform/FakeSoundOutput.h"

FakeSoundOutput::FakeSoundOutput()
{
    SoundOutput::install(this);
}

FakeSoundOutput::~FakeSoundOutput()
{
    // An output installed since then stays in place.
    if (&SoundOutput::current() == this)
        SoundOutput::install(nullptr);
}

void FakeSoundOutput::play(const QByteArray& wav, int volume)
{
    played.append({wav, volume});
}
