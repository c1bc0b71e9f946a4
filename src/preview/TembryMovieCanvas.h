#pragma once

#include "preview/Movie.h"
#include "preview/PreviewViews.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class MPClass;

// The movie view of a preview host: the area where the movie belongs. It drives the player
// (MPClass) of its window, fitting it into its own area with room for the controller bar,
// and keeps the playing position when the area changes size. It draws nothing itself.
class TembryMovieCanvas : public QWidget, public PreviewMovieView {
    Q_OBJECT
public:
    explicit TembryMovieCanvas(QWidget* parent = nullptr);
    ~TembryMovieCanvas() override;

    void hide() override;             // the player loses its movie; both hidden
    void show() override;             // the view and its player shown
    void nili() override;
    void redraw() override;
    void setMov(const FolderItem& item) override;
    void setOpenedMov(const FolderItem& item, const std::shared_ptr<Movie>& movie) override;
    void calcMp() override;
    void play() override;
    bool readyPlayer() override;

    // The player is given the movie as it stands, without being placed.
    void showMov();
    void setwidth(int value);
    void setheight(int value);
    using QWidget::resize;
    void resize();                    // calcMp

    // The first player among the window's controls; nullptr when it has none.
    MPClass* getmppref();

    const std::shared_ptr<Movie>& movie() const { return gm; }
    // The size last given to the player.
    int oldw() const { return m_oldw; }
    int oldh() const { return m_oldh; }

private:
    int m_oldw = 0;
    int m_oldh = 0;
    std::shared_ptr<Movie> gm;
    QPointer<MPClass> mpp;
};
