#include "preview/MPClass.h"

#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int sliderValue(qint64 ms)
{
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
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
        if (isPlaying())
            m_playback->pause();
        else
            play();
    });
    // Every move the user makes: a drag, a step, a click that put the handle where it fell.
    connect(m_slider, &QSlider::actionTriggered, this, [this] { setPosition(m_slider->sliderPosition() / 1000.0); });
    m_slider->installEventFilter(this);
    updateBar();
    layOut();
}

// The player and its picture are made for the first movie: every window has a player, and the
// player module with the media backend (its plugin and the libraries under it) need not load
// until a movie is shown.
void MPClass::makePlayer()
{
    if (m_playback)
        return;
    const PlayerModuleApi* module = PlayerModule::api();
    if (!module)
        return;
    MoviePlayback::Listener listener;
    listener.durationChanged = [this](qint64 ms) { m_slider->setRange(0, sliderValue(ms)); };
    listener.positionChanged = [this](qint64 ms) {
        if (!m_slider->isSliderDown())
            m_slider->setValue(sliderValue(ms));
    };
    listener.playingChanged = [this] { updateBar(); };
    listener.loadedChanged = [this] { mediaStatusChanged(); };
    m_playback = module->make(this, std::move(listener));
}

MPClass::~MPClass() = default;

bool MPClass::readyPlayer()
{
    if (m_playback)
        return false;
    makePlayer();
    if (!m_playback)
        return false;
    // Nothing to show until the movie is given.
    m_playback->picture()->setVisible(false);
    layOut();
    return true;
}

void MPClass::setMovie(const std::shared_ptr<Movie>& movie)
{
    if (movie == m_movie)
        return;
    m_movie = movie;
    m_pendingPosition = -1;
    if (m_movie)
        makePlayer();
    m_slider->setRange(0, 0);
    if (m_playback) {
        const bool sound = systemHasAudioOutput ? systemHasAudioOutput() : true;
        m_playback->setSource(m_movie ? m_movie->file().path() : QString(),
                              sound ? MoviePlayback::Sound::SystemOutput : MoviePlayback::Sound::None);
        // A sound has no pictures: the bar alone stands for it.
        m_playback->picture()->setVisible(m_movie && !m_movie->baseSize().isEmpty());
    }
    updateBar();
    layOut();
}

bool MPClass::isPlaying() const
{
    return m_playback && m_playback->isPlaying();
}

double MPClass::position() const
{
    if (!m_movie || !m_playback)
        return 0.0;
    if (m_pendingPosition >= 0)
        return m_pendingPosition / 1000.0;
    return m_playback->position() / 1000.0;
}

void MPClass::setPosition(double seconds)
{
    if (!m_movie || !m_playback)
        return;
    const qint64 ms = std::llround(std::max(seconds, 0.0) * 1000.0);
    if (m_playback->isLoaded()) {
        m_pendingPosition = -1;
        m_playback->setPosition(ms);
    } else {
        m_pendingPosition = ms;
    }
}

void MPClass::play()
{
    if (m_movie && m_playback)
        m_playback->play();
}

void MPClass::mediaStatusChanged()
{
    if (m_playback->isLoaded() && m_pendingPosition >= 0) {
        m_playback->setPosition(m_pendingPosition);
        m_pendingPosition = -1;
    }
}

void MPClass::updateBar()
{
    m_playButton->setIcon(style()->standardIcon(isPlaying() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    // Without the player module a movie cannot be played: the bar does not pretend it can.
    const bool playable = m_movie && m_playback;
    m_playButton->setEnabled(playable);
    m_slider->setEnabled(playable);
}

// A click on the bar puts the movie there, as on a movie controller; the slider itself would
// step a page of ten milliseconds towards it. The handle put under the pointer, the press goes
// on to the slider as one on the handle, and a drag follows.
bool MPClass::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider && event->type() == QEvent::MouseButtonPress && m_slider->isEnabled()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            m_slider->setSliderPosition(QStyle::sliderValueFromPosition(
                m_slider->minimum(), m_slider->maximum(), int(press->position().x()), std::max(m_slider->width(), 1)));
    }
    return QWidget::eventFilter(watched, event);
}

void MPClass::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void MPClass::layOut()
{
    const int bar = std::min(kControllerHeight, height());
    if (m_playback)
        m_playback->picture()->setGeometry(0, 0, width(), std::max(height() - kControllerHeight, 0));
    m_playButton->setGeometry(0, height() - bar, kControllerHeight, bar);
    const int icon = std::max(bar - 4, 0);
    m_playButton->setIconSize(QSize(icon, icon));
    m_slider->setGeometry(kControllerHeight, height() - bar, std::max(width() - kControllerHeight, 0), bar);
}
