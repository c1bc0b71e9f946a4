#pragma once

#include "multimedia/PlayerModule.h"
#include "preview/Movie.h"

#include <QWidget>

#include <functional>
#include <memory>

class QSlider;
class QToolButton;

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
    // Makes the player now, as the first movie would; true when it made it now.
    bool readyPlayer();

    bool isPlaying() const;
    // Whether the system has an audio output, asked as each movie is given: without one, the
    // movie plays without sound. Unset, the system's default output is asked; tests give their own.
    static inline std::function<bool()> systemHasAudioOutput;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePlayer();
    void layOut();
    void mediaStatusChanged();
    void updateBar();

    // Made for the first movie, by the player module; nullptr before, or without the module.
    std::unique_ptr<MoviePlayback> m_playback;
    QToolButton* m_playButton = nullptr;
    QSlider* m_slider = nullptr;
    std::shared_ptr<Movie> m_movie;
    qint64 m_pendingPosition = -1;      // milliseconds, until the movie is loaded
};
