#pragma once

#include "preview/Movie.h"

#include <QAudioDevice>
#include <QWidget>

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

// The movie player of a preview host: the movie's pictures over a controller bar of
// kControllerHeight pixels with a play/pause button and a position slider. A sound shows the
// bar alone. The movie canvas of the same window places it and hands it its movie.
class MPClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControllerHeight = 16;

    explicit MPClass(QWidget* parent = nullptr);
    ~MPClass() override;

    const std::shared_ptr<Movie>& movie() const { return m_movie; }
    // Plays movie from its start; the same movie again changes nothing; nullptr stops and
    // empties the player.
    void setMovie(const std::shared_ptr<Movie>& movie);

    // Seconds into the movie; 0 without one. A position set before the movie is loaded is
    // taken once it is.
    double position() const;
    void setPosition(double seconds);

    void play();

    // nullptr until the first movie is given.
    QMediaPlayer* mediaPlayer() const { return m_player; }
    // The system's default audio output, asked as each movie is given: without one, the movie
    // plays without sound. Unset, the system is asked; tests give their own.
    static inline std::function<QAudioDevice()> defaultAudioOutput;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void makePlayer();
    void layOut();
    void chooseAudioOutput();
    void mediaStatusChanged();
    void updateBar();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
    QToolButton* m_playButton = nullptr;
    QSlider* m_slider = nullptr;
    std::shared_ptr<Movie> m_movie;
    qint64 m_pendingPosition = -1;      // milliseconds, until the movie is loaded
};
