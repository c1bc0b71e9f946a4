/*
 * Steps a scrolling text by calling update() by hand, and checks its pause, its path and what it
 * paints. The text rests at offset 0 below the bottom edge, moves up one pixel per update, and
 * returns to 0 once it has passed the top. Its content is supplied in the open event, so the
 * handler must be set before the window is shown.
 */
#include "controls/autoscrollcanvas.h"

#include <gtest/gtest.h>

namespace {

// Updates until the text first moves; answers how many updates paused.
int pausedUpdates(autoscrollcanvas& canvas)
{
    int paused = 0;
    // The update that moves the text is not counted: with a wait time of 2 the first pauses and
    // the second moves. The limit of 1000 ends the loop for a canvas that never moves.
    while (canvas.nn() == 0 && paused < 1000) {
        canvas.update();
        if (canvas.nn() == 0)
            ++paused;
    }
    return paused;
}

// Font and size must match those the canvas draws with, or the computed end of the pass will be
// off.
int textHeight(const QString& text, int width)
{
    Graphics g(nullptr);
    g.setTextFont(QStringLiteral("System.utf8"));
    g.setTextSize(11);
    return g.stringHeight(text, width);
}

}

TEST(autoscrollcanvas, PausesWaittimeMinusOneUpdatesBeforeEveryPass)
{
    const QString credits = QStringLiteral("Made with care\nfor people who care about their files");
    const struct {
        int waittime;
        int paused;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {40, 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waittime);
        QWidget window;
        auto* canvas = new autoscrollcanvas(&window);
        canvas->setGeometry(0, 0, 120, 30);
        canvas->events.open = [&] {
            canvas->setS(credits);
            canvas->setWaittime(c.waittime);
        };
        window.show();
        EXPECT_EQ(canvas->start(), 30);
        EXPECT_EQ(canvas->counter(), 1);
        EXPECT_EQ(pausedUpdates(*canvas), c.paused);
        EXPECT_EQ(canvas->nn(), -1);
        EXPECT_EQ(canvas->counter(), -1);
        // The pass ends when the text has left the top edge; the next one starts after the pause.
        const int end = -(canvas->start() + textHeight(credits, 120));
        while (canvas->nn() > end)
            canvas->update();
        EXPECT_EQ(canvas->nn(), end);
        // One update past the end restores offset and counter, so the next pass has the same
        // pause.
        canvas->update();
        EXPECT_EQ(canvas->nn(), 0);
        EXPECT_EQ(canvas->counter(), 1);
        EXPECT_EQ(pausedUpdates(*canvas), c.paused);
    }
}

TEST(autoscrollcanvas, DrawsOverItsPartOfTheBackgroundAndScrollsUp)
{
    QWidget window;
    window.resize(200, 100);
    auto* canvas = new autoscrollcanvas(&window);
    canvas->setGeometry(50, 20, 100, 40);
    // The picture covers the window, not the canvas. The canvas must cut out its own part, so
    // window point (50, 20) becomes its (0, 0).
    PictureRef background = newPicture(200, 100);
    background->graphics().setForeColor(QColor(170, 200, 255));
    background->graphics().fillRect(0, 0, 200, 100);
    background->graphics().setForeColor(QColor(255, 170, 170));
    background->graphics().fillRect(50, 20, 10, 10);      // the canvas's own top-left corner
    canvas->events.open = [&] {
        canvas->setS(QStringLiteral("WWWWWW"));
        canvas->setWaittime(1);
        canvas->setBc(background);
    };
    window.show();
    ASSERT_TRUE(canvas->pic());
    EXPECT_EQ(canvas->pic()->size(), QSize(100, 40));
    EXPECT_EQ(QColor(canvas->pic()->pixel(5, 5)), QColor(255, 170, 170));
    EXPECT_EQ(QColor(canvas->pic()->pixel(50, 30)), QColor(170, 200, 255));

    // Finds the topmost row with dark pixels, or -1 if there are none. It starts at x 12 to stay
    // clear of the coloured corner; both background colours are too light to count.
    auto inkRows = [&] {
        const QImage frame = canvas->grab().toImage();
        int first = -1;
        for (int y = 0; y < frame.height() && first < 0; ++y)
            for (int x = 12; x < frame.width(); ++x)
                if (qGray(frame.pixel(x, y)) < 80)
                    first = y;
        return first;
    };
    EXPECT_EQ(inkRows(), -1);                    // the text starts below the bottom edge
    for (int step = 0; step < 20; ++step)
        canvas->update();
    const int risen = inkRows();
    ASSERT_GE(risen, 0);
    for (int step = 0; step < 5; ++step)
        canvas->update();
    // Five updates, five rows higher.
    EXPECT_EQ(inkRows(), risen - 5);
    EXPECT_EQ(QColor(canvas->grab().toImage().pixel(5, 5)), QColor(255, 170, 170));
}
