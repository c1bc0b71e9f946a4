#include "multimedia/PlayerModule.h"

#include "multimedia/playermodule/PaintedPictures.h"
#include "multimedia/playermodule/SoftwareRendering.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QByteArray>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include <atomic>
#include <mutex>

namespace {

// What prepare found: the window system's GL draws on the processor.
std::atomic<bool> g_softwareGl{false};

bool isLoaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
           || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
}

// Qt Multimedia plays through its FFmpeg backend, which decodes what libav decodes (the movie
// stills' library): the GStreamer backend needs plugins a system may lack, and without them
// Qt 6.4 crashes as the first player is made. A backend the user named in QT_MEDIA_BACKEND is
// kept.
void chooseBackend()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", QByteArray("ffmpeg"));
        return true;
    }();
    Q_UNUSED(chosen)
}

void prepare()
{
    static std::once_flag once;
    std::call_once(once, [] {
        chooseBackend();
        // The backend is made once per process, and lists what every codec and container can
        // do as it is made.
        [[maybe_unused]] const auto formats = QMediaFormat().supportedFileFormats(QMediaFormat::Decode);
        // Asking loads the driver, which the first video window would otherwise load; where it
        // draws on the processor the pictures are painted (PaintedPictures).
        g_softwareGl = SoftwareRendering::glDrawsOnProcessor();
    });
}

class QtMoviePlayback : public MoviePlayback {
public:
    QtMoviePlayback(QWidget* parent, Listener listener)
    {
        chooseBackend();
        // Children of the parent, so they live in its window; deleted here first.
        m_player = new QMediaPlayer(parent);
        if (g_softwareGl) {
            auto* painted = new PaintedPictures(parent);
            m_player->setVideoOutput(painted->sink());
            m_video = painted;
        } else {
            auto* video = new QVideoWidget(parent);
            m_player->setVideoOutput(video);
            m_video = video;
        }
        m_video->lower();
        QObject::connect(m_player, &QMediaPlayer::durationChanged, m_player, listener.durationChanged);
        QObject::connect(m_player, &QMediaPlayer::positionChanged, m_player, listener.positionChanged);
        QObject::connect(m_player, &QMediaPlayer::playbackStateChanged, m_player, listener.playingChanged);
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player, listener.loadedChanged);
        // The first look at the system's outputs starts the sound server's client, which waits
        // for its thread: done here, the first movie's source is set without it.
        [[maybe_unused]] const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    }
    ~QtMoviePlayback() override
    {
        m_player->stop();
        delete m_player;
        delete m_video;
        delete m_audio;
    }

    QWidget* picture() const override { return m_video; }

    void setSource(const QString& path, Sound sound) override
    {
        m_player->stop();
        if (path.isEmpty()) {
            m_player->setSource(QUrl());
            return;
        }
        chooseAudioOutput(sound);
        m_player->setSource(QUrl::fromLocalFile(path));
        // Paused, the player shows the picture at its position; stopped, it shows nothing.
        m_player->pause();
    }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }
    bool isLoaded() const override { return ::isLoaded(m_player->mediaStatus()); }
    qint64 position() const override { return m_player->position(); }
    void setPosition(qint64 ms) override { m_player->setPosition(ms); }

private:
    // Without an audio output the media backend still opens a sink for the sound track, gets
    // none and writes into it from its audio thread: a movie then plays without sound.
    void chooseAudioOutput(Sound sound)
    {
        const QAudioDevice device = sound == Sound::None ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            m_player->setAudioOutput(nullptr);
            return;
        }
        if (!m_audio)
            m_audio = new QAudioOutput(m_player->parent());
        m_audio->setDevice(device);
        m_player->setAudioOutput(m_audio);
    }

    QMediaPlayer* m_player = nullptr;
    QWidget* m_video = nullptr;
    QAudioOutput* m_audio = nullptr;
};

std::unique_ptr<MoviePlayback> make(QWidget* parent, MoviePlayback::Listener listener)
{
    return std::make_unique<QtMoviePlayback>(parent, std::move(listener));
}

}

extern "C" Q_DECL_EXPORT const PlayerModuleApi* pendrimory_player_module()
{
    static const PlayerModuleApi api{PlayerModule::kVersion, &make, &prepare};
    return &api;
}
