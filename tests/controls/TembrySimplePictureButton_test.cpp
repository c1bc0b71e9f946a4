/*
 * Gives a picture button plain coloured icons and reads single pixels of its offscreen face, so
 * that each tint, mask and triangle can be checked by number. The look depends on flags for
 * pressed, on and mouse over, which some tests set directly and others reach through simulated
 * presses, drags and releases. Events are recorded in order, and Action notes the state at that
 * moment. A separate test counts real draws to tell which calls ask for a repaint.
 */
#include "controls/TembrySimplePictureButton.h"
#include "controls/TembryThemes.h"

#include "multimedia/Graphics.h"
#include "support/DrawnControls.h"

#include <gtest/gtest.h>

namespace {

// A 20 x 20 icon: white border, a red (200, 40, 40) square inside.
PictureRef redSquare()
{
    auto picture = newPicture(20, 20);
    picture->graphics().setForeColor(QColor(200, 40, 40));
    // Covers columns and rows 4 to 15, so (10, 10) is always red and (1, 1) always white.
    picture->graphics().fillRect(4, 4, 12, 12);
    return picture;
}

PictureRef blueSquare()
{
    auto picture = newPicture(20, 20);
    picture->graphics().setForeColor(QColor(40, 40, 200));
    // The same place as the red square, so pixel (10, 10) alone tells which icon is shown.
    picture->graphics().fillRect(4, 4, 12, 12);
    return picture;
}

// The HSV value (0 to 255) of a pixel.
int valueOf(QRgb pixel)
{
    // This is the largest of the three channels: 200 for (200, 40, 40). Darkening by a factor
    // divides it by that factor.
    return QColor::fromRgb(pixel).value();
}

// A 20 x 20 button at (10, 10) in a white window; events recorded by name.
class PictureButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawnControls::ensureThemes();
        window.resize(100, 60);
        button = new TembrySimplePictureButton(&window);
        button->setGeometry(10, 10, 20, 20);
        button->setMyIcon(redSquare());
        button->events.Action = [this] {
            events.append(QStringLiteral("Action %1").arg(button->state() ? "on" : "off"));
        };
        button->events.Mouseup = [this](int x, int y) {
            events.append(QStringLiteral("Mouseup %1,%2").arg(x).arg(y));
            return true;
        };
        button->events.mouseDown = [this](int, int) {
            events.append(QStringLiteral("mouseDown"));
            return true;
        };
        button->events.MouseDrag = [this](int x, int y) { events.append(QStringLiteral("MouseDrag %1,%2").arg(x).arg(y)); };
        window.show();
        // Drops whatever showing the window recorded, so tests start with an empty list.
        events.clear();
    }

    QImage drawn()
    {
        return DrawnControls::drawnOnWhite(button->size(), [this](Graphics& g) { button->draw(g); });
    }

    QWidget window;
    TembrySimplePictureButton* button = nullptr;
    QStringList events;
};

}

TEST_F(PictureButtonTest, ClickNeedsAReleaseStrictlyInside)
{
    // Each row presses at (5, 5), drags out, drags to dragTo and releases at releaseAt. A click
    // needs 0 < x < 20, so both 0 and 20 miss. The state carries over: only the second row clicks
    // and turns the button on, and the last two leave it on.
    const struct {
        const char* name;
        QPoint dragTo;
        QPoint releaseAt;
        bool click;
    } cases[] = {
        {"out and released outside", {30, 5}, {30, 5}, false},
        {"out and back in", {30, 5}, {5, 5}, true},
        {"released on the left edge", {5, 5}, {0, 5}, false},
        {"released on the right edge", {5, 5}, {20, 5}, false},
    };
    // Without toggling, a click would not be expected to change the state checked below.
    button->setDoesToggle(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const bool before = button->state();
        DrawnControls::press(button, {5, 5});
        EXPECT_TRUE(button->md());
        // The click in the second row leaves mo set, so in the third row this shows that a press
        // clears it.
        EXPECT_FALSE(button->mo());
        DrawnControls::drag(button, {30, 5});
        // The pressed look ends as soon as the mouse is dragged out, before any release.
        EXPECT_FALSE(button->md());
        DrawnControls::drag(button, c.dragTo);
        DrawnControls::release(button, c.releaseAt);
        QStringList expected{QStringLiteral("mouseDown"), QStringLiteral("MouseDrag 30,5"),
                             QStringLiteral("MouseDrag %1,%2").arg(c.dragTo.x()).arg(c.dragTo.y())};
        if (c.click)
            expected.append(QStringLiteral("Action %1").arg(before ? "off" : "on"));   // sees the new state
        // Mouseup comes for every release, inside or not, and after Action when there is one.
        expected.append(QStringLiteral("Mouseup %1,%2").arg(c.releaseAt.x()).arg(c.releaseAt.y()));
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(button->md());
        EXPECT_EQ(button->mo(), c.click);
        EXPECT_EQ(button->state(), c.click ? !before : before);
    }
}

TEST_F(PictureButtonTest, TintsFollowPressOnAndHoverAndLeaveWhiteAlone)
{
    // Taken before any flag is set, as the untinted value that the factors below divide.
    const int red = valueOf(drawn().pixel(10, 10));
    // From a value of 200 the factors give about 143, 154 and 167. Pressed wins over on and mouse
    // over, as the second row sets all three and still expects 1.4.
    const struct {
        const char* name;
        bool md;
        bool state;
        bool mo;
        double factor;
    } cases[] = {
        {"pressed", true, false, false, 1.4},
        {"pressed while on", true, true, true, 1.4},
        {"on without a second icon", false, true, false, 1.3},
        {"under the mouse", false, false, true, 1.2},
        {"mouse over without useMO", false, false, true, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All flags are set in every row because the same button is used throughout.
        button->setMd(c.md);
        button->setState(c.state);
        button->setMo(c.mo);
        // True only for the row with factor 1.2; both sides are the same literal, so the exact
        // comparison holds.
        button->setUseMO(c.factor == 1.2);
        const QImage image = drawn();
        EXPECT_NEAR(valueOf(image.pixel(10, 10)), red / c.factor, 1.5);
        // The white border must stay white whatever the tint.
        EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    }
}

TEST_F(PictureButtonTest, SecondIconShowsUntintedWhileOn)
{
    button->setMyIcon2(blueSquare());
    // Switches the button on, which brings up the second icon.
    button->update(true);
    const QImage on = drawn();
    // The exact colour shows that the 1.3 tint for a button that is on is left out when a second
    // icon exists.
    EXPECT_EQ(on.pixel(10, 10), qRgb(40, 40, 200));
    button->setMd(true);
    EXPECT_NEAR(valueOf(drawn().pixel(10, 10)), 200 / 1.4, 1.5);
}

TEST_F(PictureButtonTest, MasksCutTheIcon)
{
    auto full = newPicture(20, 20);
    full->graphics().setForeColor(QColor(200, 40, 40));
    // Filled to the corners, so a white corner can only come from a mask.
    full->graphics().fillRect(0, 0, 20, 20);
    button->setMyIcon(full);
    button->setHasRoundMask(true);
    QImage round = drawn();
    EXPECT_EQ(round.pixel(0, 0), qRgb(255, 255, 255));     // outside the oval
    EXPECT_EQ(round.pixel(10, 10), qRgb(200, 40, 40));

    auto mask = newPicture(20, 20);
    mask->graphics().setForeColor(Qt::black);
    mask->graphics().fillRect(0, 0, 10, 20);              // the left half shows
    // The round mask is still switched on, yet the corner is expected red below: the button's own
    // mask takes the place of the oval.
    button->setMyMask(mask);
    const QImage halved = drawn();
    EXPECT_EQ(halved.pixel(0, 0), qRgb(200, 40, 40));
    EXPECT_EQ(halved.pixel(15, 10), qRgb(255, 255, 255));
}

TEST_F(PictureButtonTest, DisabledIconIsFaded)
{
    button->setEnabled(false);
    const QRgb faded = drawn().pixel(10, 10);
    // The grey must lie between that of the plain red, 95, and white: lighter, but still visible.
    EXPECT_GT(qGray(faded), qGray(qRgb(200, 40, 40)));
    EXPECT_LT(qGray(faded), 255);
}

TEST_F(PictureButtonTest, DisclosureTriangleFlipsOnClickAndIsBlackWhilePressed)
{
    // Removes the icon so that nothing but the triangle is drawn.
    button->myIcon().reset();
    button->setDisclosureTriangle(true);
    button->setTriangleColor(QColor(0, 0, 200));
    const QImage closed = drawn();
    EXPECT_EQ(closed.pixel(5, 7), qRgb(0, 0, 200));        // inside the right-pointing triangle
    EXPECT_EQ(closed.pixel(12, 4), qRgb(255, 255, 255));
    DrawnControls::press(button, {5, 5});
    // While pressed, black replaces the triangle colour set above.
    EXPECT_EQ(drawn().pixel(5, 7), qRgb(0, 0, 0));
    DrawnControls::release(button, {5, 5});
    EXPECT_TRUE(button->dstate());
    const QImage open = drawn();
    EXPECT_EQ(open.pixel(8, 5), qRgb(0, 0, 200));           // inside the down-pointing triangle
    EXPECT_EQ(open.pixel(4, 10), qRgb(255, 255, 255));
}

TEST_F(PictureButtonTest, PopupTriangleArrowAndCaption)
{
    button->myIcon().reset();
    button->setPopupTriangle(true);
    button->setTriangleColor(QColor(0, 120, 0));
    // The same pixel as in the closed disclosure triangle, here with the popup flag instead.
    EXPECT_EQ(drawn().pixel(5, 7), qRgb(0, 120, 0));

    button->setPopupTriangle(false);
    button->setDrawPopArrow(true);
    QImage arrow = drawn();
    int dark = 0;
    // Looks only at the bottom right corner, columns 12 to 19 and rows 14 to 19, where the arrow
    // belongs.
    for (int y = 14; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            dark += qGray(arrow.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 0);
    // The arrow comes from the theme, so without one the face must stay entirely white.
    auto themes = std::move(TembryThemesModul::SThemes);
    const QImage noTheme = drawn();
    TembryThemesModul::SThemes = std::move(themes);
    // QImage treats images of different formats as unequal, so the format here must match that of
    // the drawn face.
    QImage white(button->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(noTheme, white);

    button->setDrawPopArrow(false);
    button->setCaption(QStringLiteral("Go"));
    EXPECT_NE(drawn(), white);                              // only the caption is drawn
}

TEST(PictureButtonPainting, DoToggleWaitsForARepaintAndUpdateAsksForOne)
{
    QWidget window;
    auto* button = new DrawnControls::CountingDraws<TembrySimplePictureButton>(&window);
    button->setGeometry(0, 0, 20, 20);
    DrawnControls::showSettled(*button);
    const int shown = button->draws;
    button->DoToggle();
    // Would run a repaint if DoToggle had asked for one; the unchanged count shows it did not.
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->state());
    EXPECT_EQ(button->draws, shown);
    button->update(false);
    EXPECT_EQ(button->draws, shown);      // not at once: at the next paint
    QCoreApplication::processEvents();
    EXPECT_EQ(button->draws, shown + 1);
    EXPECT_FALSE(button->state());
}
