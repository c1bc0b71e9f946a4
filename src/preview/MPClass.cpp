#include "preview/MPClass.h"

#include "platform/MediaBackend.h"

#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isLoaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
           || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
}

}

MPClass::MPClass(QWidget* parent)
    : QWidget(parent)
{
    m_playButton = new QToolButton(this);
    m_playButton->setAutoRaise(true);
    m_playButton->setFocusPolicy(Qt::NoFocus);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setFocusPolicy(Qt::NoFocus);

    connect(m_playButton, &QToolButton::clicked, this, [this] {
        if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            play();
    });
    connect(m_slider, &QSlider::sliderMoved, this, [this](int ms) { setPosition(ms / 1000.0); });
    updateBar();
    layOut();
}

// The player and its picture are made for the first movie: every window has a player, and the
// media backend (its plugin and the libraries under it) need not load until a movie is shown.
void MPClass::makePlayer()
{
    if (m_player)
        return;
    MediaBackend::choose();
    m_player = new QMediaPlayer(this);
    m_video = new QVideoWidget(this);
    m_video->lower();
    m_player->setVideoOutput(m_video);
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        m_slider->setRange(0, int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (!m_slider->isSliderDown())
            m_slider->setValue(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MPClass::updateBar);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MPClass::mediaStatusChanged);
}

MPClass::~MPClass()
{
    if (m_player)
        m_player->stop();
}

void MPClass::setMovie(const std::shared_ptr<Movie>& movie)
{
    if (movie == m_movie)
        return;
    m_movie = movie;
    m_pendingPosition = -1;
    if (m_movie)
        makePlayer();
    if (m_player)
        m_player->stop();
    m_slider->setRange(0, 0);
    if (m_movie) {
        chooseAudioOutput();
        m_player->setSource(QUrl::fromLocalFile(m_movie->file().path()));
        // Paused, the player shows the picture at its position; stopped, it shows nothing.
        m_player->pause();
    } else if (m_player) {
        m_player->setSource(QUrl());
    }
    // A sound has no pictures: the bar alone stands for it.
    if (m_video)
        m_video->setVisible(m_movie && !m_movie->baseSize().isEmpty());
    updateBar();
    layOut();
}

// Without an audio output the media backend still opens a sink for the sound track, gets none
// and writes into it from its audio thread: a movie then plays without sound.
void MPClass::chooseAudioOutput()
{
    const QAudioDevice device = defaultAudioOutput ? defaultAudioOutput() : QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        m_player->setAudioOutput(nullptr);
        return;
    }
    if (!m_audio)
        m_audio = new QAudioOutput(this);
    m_audio->setDevice(device);
    m_player->setAudioOutput(m_audio);
}

double MPClass::position() const
{
    if (!m_movie)
        return 0.0;
    if (m_pendingPosition >= 0)
        return m_pendingPosition / 1000.0;
    return m_player->position() / 1000.0;
}

void MPClass::setPosition(double seconds)
{
    if (!m_movie)
        return;
    const qint64 ms = std::llround(std::max(seconds, 0.0) * 1000.0);
    if (isLoaded(m_player->mediaStatus())) {
        m_pendingPosition = -1;
        m_player->setPosition(ms);
    } else {
        m_pendingPosition = ms;
    }
}

void MPClass::play()
{
    if (m_movie)
        m_player->play();
}

void MPClass::mediaStatusChanged()
{
    if (isLoaded(m_player->mediaStatus()) && m_pendingPosition >= 0) {
        m_player->setPosition(m_pendingPosition);
        m_pendingPosition = -1;
    }
}

void MPClass::updateBar()
{
    const bool playing = m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
    m_playButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playButton->setEnabled(m_movie != nullptr);
    m_slider->setEnabled(m_movie != nullptr);
}

void MPClass::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void MPClass::layOut()
{
    const int bar = std::min(kControllerHeight, height());
    if (m_video)
        m_video->setGeometry(0, 0, width(), std::max(height() - kControllerHeight, 0));
    m_playButton->setGeometry(0, height() - bar, kControllerHeight, bar);
    const int icon = std::max(bar - 4, 0);
    m_playButton->setIconSize(QSize(icon, icon));
    m_slider->setGeometry(kControllerHeight, height() - bar, std::max(width() - kControllerHeight, 0), bar);
}
