/*
 * Appends each play to a list, in call order, silently.
 */
#include "multimedia/FakeSoundOutput.h"

void FakeSoundOutput::play(const QByteArray& wav, int volume)
{
    played.append({wav, volume});
}
