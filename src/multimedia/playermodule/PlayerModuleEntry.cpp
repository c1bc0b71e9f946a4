#include "multimedia/PlayerModule.h"

#include "multimedia/playermodule/PaintedPictures.h"
#include "multimedia/playermodule/SoftwareRendering.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QByteArray>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QThread>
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

// The player lives on a thread of its own: Qt 6.4's media backend opens a movie, probes its
// streams and readies its sound output on the thread that sets the source, a tenth of a second
// and more for a plain movie and far more for one with many atoms to walk, and waits there for
// its own threads as it lets a movie go. The window's side keeps what the player last told (its
// state, status and position), so the views ask without waiting; what they ask of the player
// reaches its thread in the order they asked.
class QtMoviePlayback : public MoviePlayback {
public:
    QtMoviePlayback(QWidget* parent, Listener listener)
        : m_listener(std::move(listener))
    {
        chooseBackend();
        QVideoSink* sink = nullptr;
        if (g_softwareGl) {
            auto* painted = new PaintedPictures(parent);
            sink = painted->sink();
            m_video = painted;
        } else {
            auto* video = new QVideoWidget(parent);
            sink = video->videoSink();
            m_video = video;
        }
        m_video->lower();
        m_told = new QObject;
        m_thread.setObjectName(QStringLiteral("movie player"));
        m_thread.start();
        // Made on the thread, so the objects the backend makes for it live there too.
        m_onThread = new QObject;
        m_onThread->moveToThread(&m_thread);
        onThread([this, sink, onThread = m_onThread, told = m_told](OwnObjects& own) {
            own.player = new QMediaPlayer(onThread);
            own.player->setVideoOutput(sink);
            connectTold(own.player, told);
            // The first look at the system's outputs starts the sound server's client, which
            // waits for its thread: done here, the first movie's source is set without it.
            [[maybe_unused]] const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        });
    }
    ~QtMoviePlayback() override
    {
        // After what was asked before; the thread ends once the player is gone.
        onThread([onThread = m_onThread](OwnObjects& own) {
            own.player->stop();
            delete own.player;
            delete own.audio;
            own = {};
            onThread->deleteLater();
            QThread::currentThread()->quit();
        });
        m_thread.wait();
        // What the player still told is dropped with the object it was told through.
        delete m_told;
        delete m_video;
    }

    QWidget* picture() const override { return m_video; }

    void setSource(const QString& path, Sound sound) override
    {
        m_position = 0;
        m_state = path.isEmpty() ? QMediaPlayer::StoppedState : QMediaPlayer::PausedState;
        m_status = path.isEmpty() ? QMediaPlayer::NoMedia : QMediaPlayer::LoadingMedia;
        onThread([path, sound](OwnObjects& own) {
            own.player->stop();
            if (path.isEmpty()) {
                own.player->setSource(QUrl());
                return;
            }
            chooseAudioOutput(own, sound);
            own.player->setSource(QUrl::fromLocalFile(path));
            // Paused, the player shows the picture at its position; stopped, it shows nothing.
            own.player->pause();
        });
    }
    void play() override
    {
        m_state = QMediaPlayer::PlayingState;
        onThread([](OwnObjects& own) { own.player->play(); });
    }
    void pause() override
    {
        m_state = QMediaPlayer::PausedState;
        onThread([](OwnObjects& own) { own.player->pause(); });
    }
    void stop() override
    {
        m_state = QMediaPlayer::StoppedState;
        onThread([](OwnObjects& own) { own.player->stop(); });
    }
    bool isPlaying() const override { return m_state == QMediaPlayer::PlayingState; }
    bool isLoaded() const override { return ::isLoaded(m_status); }
    qint64 position() const override { return m_position; }
    void setPosition(qint64 ms) override
    {
        m_position = ms;
        onThread([ms](OwnObjects& own) { own.player->setPosition(ms); });
    }

private:
    // What lives on the player's thread, touched only there.
    struct OwnObjects {
        QMediaPlayer* player = nullptr;
        QAudioOutput* audio = nullptr;
    };

    template <class Work>
    void onThread(Work work)
    {
        QMetaObject::invokeMethod(
            m_onThread, [own = m_own, work = std::move(work)]() mutable { work(*own); }, Qt::QueuedConnection);
    }

    // What the player tells reaches the views on the window thread, through told.
    void connectTold(QMediaPlayer* player, QObject* told)
    {
        QObject::connect(player, &QMediaPlayer::durationChanged, told,
                         [this](qint64 ms) { m_listener.durationChanged(ms); });
        QObject::connect(player, &QMediaPlayer::positionChanged, told, [this](qint64 ms) {
            m_position = ms;
            m_listener.positionChanged(ms);
        });
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, told,
                         [this](QMediaPlayer::PlaybackState state) {
                             m_state = state;
                             m_listener.playingChanged();
                         });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, told, [this](QMediaPlayer::MediaStatus status) {
            m_status = status;
            m_listener.loadedChanged();
        });
    }

    // Without an audio output the media backend still opens a sink for the sound track, gets
    // none and writes into it from its audio thread: a movie then plays without sound.
    static void chooseAudioOutput(OwnObjects& own, Sound sound)
    {
        const QAudioDevice device = sound == Sound::None ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            own.player->setAudioOutput(nullptr);
            return;
        }
        if (!own.audio)
            own.audio = new QAudioOutput(own.player->parent());
        own.audio->setDevice(device);
        own.player->setAudioOutput(own.audio);
    }

    Listener m_listener;
    QWidget* m_video = nullptr;
    QObject* m_told = nullptr;
    QThread m_thread;
    QObject* m_onThread = nullptr;
    std::shared_ptr<OwnObjects> m_own = std::make_shared<OwnObjects>();
    QMediaPlayer::PlaybackState m_state = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus m_status = QMediaPlayer::NoMedia;
    qint64 m_position = 0;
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
