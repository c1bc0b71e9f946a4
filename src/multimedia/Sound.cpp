/*
 * Keeps the WAV bytes as read and a clamped volume, and passes both to the current output at each
 * play.
 */
#include "multimedia/Sound.h"

#include "multimedia/SoundOutput.h"

Sound::Sound(QByteArray wav)
    : m_wav(std::move(wav))
{
}

int Sound::volume() const { return m_volume; }
void Sound::setVolume(int volume) { m_volume = qBound(0, volume, 100); }
const QByteArray& Sound::wav() const { return m_wav; }

void Sound::play() const
{
    SoundOutput::current().play(m_wav, m_volume);
}
