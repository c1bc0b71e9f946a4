/*
 * Holds a movie in gm and places the window's MPClass player over this widget to show it. setMov
 * and setOpenedMov only store the movie; it reaches the player when calcMp, which also sizes and
 * centres the player, or showMov runs. show and play then act on that same player. nili and hide
 * drop the movie as well, so one has to be set again before calcMp places anything.
 */
#include "preview/TembryMovieCanvas.h"

#include "foundation/Exc.h"
#include "desktop/KeyTracker.h"
#include "preview/MPClass.h"

#include <QPalette>

#include <cmath>
#include <cstdlib>
#include <exception>

TembryMovieCanvas::TembryMovieCanvas(QWidget* parent)
    : QWidget(parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
}

TembryMovieCanvas::~TembryMovieCanvas() = default;

MPClass* TembryMovieCanvas::getmppref()
{
    // A QPointer turns null when the player is destroyed, so the next call searches the window
    // again instead of using a dead pointer.
    if (!mpp) {
        const QList<MPClass*> players = window()->findChildren<MPClass*>();
        if (!players.isEmpty())
            mpp = players.first();
    }
    return mpp;
}

void TembryMovieCanvas::setMov(const FolderItem& item)
{
    // A nil item leaves the movie set before in place.
    if (item.isNil())
        return;
    gm = Movie::open(item);
}

void TembryMovieCanvas::setOpenedMov(const FolderItem& item, const std::shared_ptr<Movie>& movie)
{
    if (item.isNil())
        return;
    gm = movie;
}

void TembryMovieCanvas::showMov()
{
    if (MPClass* player = getmppref())
        player->setMovie(gm);
}

void TembryMovieCanvas::calcMp()
{
    try {
        double position = 0.0;
        if (MPClass* player = getmppref())
            position = player->movie() ? player->position() : 0.0;
        // Forgetting the player makes the second getmppref below search the window again; the
        // position had to be read from the old one first.
        mpp = nullptr;
        if (!gm)
            return;
        const int W = width();
        const int H = height();
        const int room = H - MPClass::kControllerHeight;
        const int BW = gm->baseSize().width();
        const int BH = gm->baseSize().height();
        int w = 0;
        int h = 0;
        if (BW <= 0 || BH <= 0) {
            // A sound: the bar across the whole width.
            w = W;
            h = MPClass::kControllerHeight;
        } else if (room < BH || W < BW) {
            // BH / BW < room / W, multiplied out: the same answer also for a width of 0.
            if (double(BH) * W < double(room) * BW) {
                // With 400 x 300 of room, an 800 x 400 movie gives 160000 < 240000, so the width
                // decides: 400 x 200.
                w = W;
                h = int(BH * (double(W) / BW));
            } else {
                h = room;
                w = int(BW * (double(room) / BH));
            }
        } else {
            w = BW;
            h = BH;
        }
        MPClass* player = getmppref();
        h = std::abs(h + MPClass::kControllerHeight);
        // A canvas lower than the controller bar makes room negative, and the width computed from
        // it too.
        w = std::abs(w);
        if (!player)
            return;
        // The canvas's corner where the player lies, whichever widget holds the player.
        QPoint corner = pos();
        // pos() counts from the canvas's parent; a player held by another widget needs the corner
        // in that widget's coordinates, reached through the window both share.
        if (QWidget* holder = player->parentWidget(); holder && parentWidget() && holder != parentWidget())
            corner = holder->mapFrom(window(), mapTo(window(), QPoint(0, 0)));
        const int left = int(corner.x() + (W - w) / 2.0);
        // h includes the bar by now, so it is taken off again to centre the picture alone: 200 in
        // a room of 300 starts 50 down.
        const int top = int(corner.y() + (room - (h - MPClass::kControllerHeight)) / 2.0);
        player->setGeometry(left, top, w, h);
        m_oldw = w;
        m_oldh = h;
        player->setMovie(gm);
        if (player->movie())
            player->setPosition(position);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryMovieCanvas.calcMp"));
    }
}

void TembryMovieCanvas::resize()
{
    calcMp();
}

void TembryMovieCanvas::show()
{
    // setVisible, because show() here would call this method again.
    if (isHidden())
        setVisible(true);
    if (MPClass* player = getmppref(); player && player->isHidden())
        player->setVisible(true);
}

void TembryMovieCanvas::play()
{
    MPClass* player = getmppref();
    if (player && !KeyTracker::current().commandKey())
        player->play();
}

bool TembryMovieCanvas::readyPlayer()
{
    MPClass* player = getmppref();
    return player && player->readyPlayer();
}

void TembryMovieCanvas::nili()
{
    gm.reset();
    if (MPClass* player = getmppref()) {
        player->setMovie(nullptr);
        player->setVisible(false);
    }
}

void TembryMovieCanvas::hide()
{
    // Runs before the test, so the movie is released even when the canvas is hidden already.
    nili();
    if (isHidden())
        return;
    setVisible(false);
    if (MPClass* player = getmppref()) {
        player->setMovie(nullptr);
        player->setVisible(false);
    }
}

void TembryMovieCanvas::redraw()
{
    update();
}

void TembryMovieCanvas::setwidth(int value)
{
    QWidget::resize(value, height());
}

void TembryMovieCanvas::setheight(int value)
{
    QWidget::resize(width(), value);
}
