/*
 * Drives a check box inside a shown window with simulated mouse input and compares the recorded
 * events, value and state with what each gesture should give. Looks are judged apart from that:
 * the face is drawn offscreen onto white and its pixels are counted or compared. The fixture
 * leaves the box off, with its open event already in the list, so tests that compare events clear
 * the list first. The theme object is shared by the whole program, and the test that takes it away
 * has to put it back.
 */
#include "controls/TembryCheckbox.h"
#include "controls/TembryThemes.h"

#include "multimedia/Graphics.h"
#include "support/DrawnControls.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A white window with one 120 x 22 check box at (20, 10); events are recorded by name.
class CheckboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawnControls::ensureThemes();
        DrawnControls::paintWhite(window);
        window.resize(200, 80);
        box = new TembryCheckbox(&window);
        box->setGeometry(20, 10, 120, 22);
        box->setCaption(QStringLiteral("Locked"));
        // Reads the value inside the handler, so the recorded text tells whether the flip came
        // before the event.
        box->events.Action = [this] {
            events.append(QStringLiteral("Action %1").arg(box->value() ? "on" : "off"));
        };
        box->events.mousedown = [this](int x, int y) {
            events.append(QStringLiteral("mousedown %1,%2").arg(x).arg(y));
            return true;
        };
        box->events.mouseup = [this](int x, int y) {
            events.append(QStringLiteral("mouseup %1,%2").arg(x).arg(y));
            return true;
        };
        // Has to be set before the window is shown: the open event is raised during this setup,
        // and one test expects it as the only entry.
        box->events.open = [this] { events.append(QStringLiteral("open")); };
        window.show();
        QCoreApplication::processEvents();   // exposed: drawing at once now reaches the box
    }

    // The face drawn offscreen onto white.
    QImage face()
    {
        // Draws at the box's present size without waiting for a paint event, so a changed value or
        // size shows in the next image.
        return DrawnControls::drawnOnWhite({box->width(), box->height()}, [this](Graphics& g) { box->draw(g); });
    }

    // Pixels clearly darker than the background inside a column range.
    static int darkPixels(const QImage& image, int fromX, int toX)
    {
        // toX is exclusive and cut at the image width: (118, 120) on a 120 wide face counts
        // columns 118 and 119. A grey of exactly 120 is not counted.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = fromX; x < toX && x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 120 ? 1 : 0;
        return count;
    }

    QWidget window;
    // Created with the window as its parent, which deletes it; tests only borrow the pointer.
    TembryCheckbox* box = nullptr;
    QStringList events;
};

}

TEST_F(CheckboxTest, OpensNormalAndRaisesOpen)
{
    // The states met in these tests are 0 for disabled, 1 for normal and 2 for pressed with the
    // mouse inside.
    EXPECT_EQ(box->state(), 1);
    EXPECT_EQ(events, QStringList{QStringLiteral("open")});
}

TEST_F(CheckboxTest, OnlyAReleaseInsideFlipsTheValueBeforeAction)
{
    // Inside means 0 < x < 120 and 0 < y < 22, so column 0 and row 0 miss while (119, 21) still
    // hits. The rows share one box and the value carries over: the first turns it on, the second
    // off, and the other three leave it off.
    const struct {
        const char* name;
        QPoint at;
        bool flips;
    } cases[] = {
        {"inside", {10, 10}, true},
        {"last column and row", {119, 21}, true},
        {"column 0", {0, 10}, false},
        {"row 0", {10, 0}, false},
        {"past the right edge", {130, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const bool before = box->value();
        DrawnControls::press(box, {5, 5});
        EXPECT_EQ(box->state(), 2);
        DrawnControls::release(box, c.at);
        QStringList expected{QStringLiteral("mousedown 5,5")};
        if (c.flips) {
            // A release outside raises neither mouseup nor Action; a release inside raises both,
            // in this order.
            expected.append(QStringLiteral("mouseup %1,%2").arg(c.at.x()).arg(c.at.y()));
            expected.append(QStringLiteral("Action %1").arg(before ? "off" : "on"));
        }
        EXPECT_EQ(events, expected);
        EXPECT_EQ(box->value(), c.flips ? !before : before);
        EXPECT_EQ(box->state(), 1);
    }
}

TEST_F(CheckboxTest, DisabledBoxIgnoresClicks)
{
    box->enable(false);
    // Drops the open event from the setup, so that an empty list proves the clicks raised nothing.
    events.clear();
    DrawnControls::press(box, {5, 5});
    DrawnControls::release(box, {5, 5});
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(box->value());
    EXPECT_EQ(box->state(), 0);
}

TEST_F(CheckboxTest, DraggingOutShowsNormalAtOnceAndBackInOnlyMarksPressed)
{
    DrawnControls::press(box, {5, 5});
    // Column 150 lies beyond the width of 120; the state falls back without waiting for the
    // release.
    DrawnControls::drag(box, {150, 5});
    EXPECT_EQ(box->state(), 1);
    DrawnControls::drag(box, {6, 6});
    EXPECT_EQ(box->state(), 2);
    DrawnControls::release(box, {6, 6});
    // Leaving and coming back does not cancel the click: the release inside still turns the value
    // on.
    EXPECT_TRUE(box->value());
}

TEST_F(CheckboxTest, FaceShowsValueEnabledStateAndCaption)
{
    const QImage off = face();
    box->setValue(true);
    const QImage on = face();
    // The check mark darkens the box; the caption starts at x 20.
    EXPECT_GT(darkPixels(on, 0, 18), darkPixels(off, 0, 18));
    EXPECT_GT(darkPixels(off, 20, 120), 10);
    // The light corner is drawn under the picture, where the face leaves it free.
    EXPECT_EQ(off.pixel(116, 2), qRgb(250, 250, 250));

    box->enable(false);
    EXPECT_EQ(box->state(), 0);
    const QImage inactive = face();
    // The value is still on here, so the fewer dark pixels come from the disabled look and not
    // from a missing check mark.
    EXPECT_LT(darkPixels(inactive, 0, 18), darkPixels(on, 0, 18));
    box->enable(true);
    // The image is dropped; the draw is here so that the state is read after the enabled box has
    // been drawn.
    face();
    EXPECT_EQ(box->state(), 1);
}

TEST(CheckboxDrawing, SetValueWaitsForRedrawAndEnableDrawsAtOnce)
{
    QWidget window;
    auto* box = new DrawnControls::CountingDraws<TembryCheckbox>(&window);
    box->setGeometry(0, 0, 100, 20);
    DrawnControls::showSettled(*box);
    // Showing may draw more than once, so later counts are taken relative to this one.
    const int shown = box->draws;
    box->setValue(true);
    // Gives a repaint that setValue might have scheduled the chance to run and be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(box->draws, shown);
    box->redraw();
    EXPECT_EQ(box->draws, shown + 1);
    box->enable(false);
    // No events are processed in between, so this draw must have happened inside enable itself.
    EXPECT_EQ(box->draws, shown + 2);
}

TEST_F(CheckboxTest, BigLookIsARoundButtonWithoutCaption)
{
    box->setSize(QStringLiteral("big"));
    const QImage withCaption = face();
    EXPECT_EQ(box->ButtonType(), 11);
    box->setCaption(QString());
    // An image equal to the one with the caption "Locked" proves that the big look ignores the
    // caption.
    EXPECT_EQ(face(), withCaption);
    box->setSize(QString());
    face();
    EXPECT_EQ(box->ButtonType(), 13);
}

TEST_F(CheckboxTest, BigLookIsRoundAndTellsOnFromOff)
{
    box->setSize(QStringLiteral("big"));
    // Much wider than high, so a shape stretched to the box would be about 150 wide instead of
    // about 20.
    box->resize(150, 20);
    const QImage off = face();
    box->setValue(true);
    const QImage on = face();
    const struct {
        const char* name;
        const QImage& image;
    } looks[] = {{"off", off}, {"on", on}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        // A circle of the box's height, not an oval stretched over its width.
        QRect drawn;
        for (int y = 0; y < look.image.height(); ++y)
            for (int x = 0; x < look.image.width(); ++x)
                if (qGray(look.image.pixel(x, y)) < 235)
                    drawn |= QRect(x, y, 1, 1);
        EXPECT_LE(drawn.width(), 21);
        EXPECT_GE(drawn.width(), 16);
        EXPECT_LE(std::abs(drawn.width() - drawn.height()), 2);
    }
    // More than a shade apart: a good part of the disc changes clearly.
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QColor a = off.pixelColor(x, y);
            const QColor b = on.pixelColor(x, y);
            // Adds 1 for a pixel whose three channel differences sum to more than 90; 31 in each
            // channel gives 93 and counts. Over 100 of the 400 pixels must do so.
            changed += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 90;
        }
    EXPECT_GT(changed, 100);
}

TEST_F(CheckboxTest, LongCaptionWrapsInsideTheBox)
{
    box->setCaption(QStringLiteral("A caption far too long for one line of this little check box"));
    const QImage image = face();
    // The wrap width is 120 - 23 = 97, so text starting at x 20 ends by column 117; the check
    // below covers the two columns after it.
    EXPECT_GT(darkPixels(image, 20, 97), 10);
    // Nothing right of the wrap width W - 23 from x 20.
    EXPECT_EQ(darkPixels(image, 118, 120), 0);
}

TEST_F(CheckboxTest, WithoutThemeOnlyTheLightCornerIsDrawn)
{
    auto themes = std::move(TembryThemesModul::SThemes);
    box->setCaption(QStringLiteral("Locked"));
    const QImage image = face();
    // Put back right after the drawing, since other controls and tests use the same theme object.
    TembryThemesModul::SThemes = std::move(themes);
    EXPECT_EQ(darkPixels(image, 0, 120), 0);
    EXPECT_EQ(image.pixel(116, 2), qRgb(250, 250, 250));
}

TEST_F(CheckboxTest, TooltipCanvasEventsReachTheOwnerUnchanged)
{
    box->events.MouseEnter = [this] { events.append(QStringLiteral("MouseEnter")); };
    box->events.MouseMove = [this](int x, int y) { events.append(QStringLiteral("MouseMove %1,%2").arg(x).arg(y)); };
    box->events.MouseExit = [this] { events.append(QStringLiteral("MouseExit")); };
    // Cleared after the handlers are set, so the list holds just the three mouse events, in order.
    events.clear();
    DrawnControls::enter(box);
    DrawnControls::hover(box, {7, 8});
    DrawnControls::leave(box);
    EXPECT_EQ(events, (QStringList{QStringLiteral("MouseEnter"), QStringLiteral("MouseMove 7,8"),
                                   QStringLiteral("MouseExit")}));
}
