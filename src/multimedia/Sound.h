#pragma once

#include <QByteArray>

#include <memory>

// A sound read from the program's resources (a WAV file) with a volume of 0 to 100 that applies
// to every later play.
class Sound {
public:
    explicit Sound(QByteArray wav);

    int volume() const;
    void setVolume(int volume);
    const QByteArray& wav() const;
    void play() const;

private:
    QByteArray m_wav;
    int m_volume = 100;
};

using SoundRef = std::shared_ptr<Sound>;
