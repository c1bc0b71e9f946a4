/*
 * Exercises a slider's arithmetic, mouse handling and drawing, mostly on one slider in a shown
 * window whose Open handler gives it the range 5 to 100. SetValue and DragSlider are called
 * directly to test the mapping between value and pin; presses, drags and releases are simulated
 * for the pop-out behaviour. Drawing tests render the slider onto a white image and read its
 * pixels, so white stands for nothing drawn. The last two tests do without the fixture and cover
 * the tint of a picture and a canvas that refuses presses.
 */
#include "controls/CSlider.h"
#include "controls/slidercanvas.h"

#include "desktop/FakeKeyTracker.h"
#include "multimedia/Graphics.h"
#include "resources/ProjectPictures.h"
#include "support/DrawnControls.h"

#include <gtest/gtest.h>

namespace {

// A slider at (20, 10), 80 x 12, range 5 to 100, in a shown window; ValueChanged is counted.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        slider = new CSlider(&window);
        slider->setGeometry(20, 10, 80, 12);
        slider->events.Open = [this] {
            slider->setMinimum(5);
            slider->setMaximum(100);
        };
        slider->events.ValueChanged = [this] { ++changes; };
        window.show();
    }

    QImage drawn()
    {
        return DrawnControls::drawnOnWhite(slider->size(), [this](Graphics& g) { slider->Draw(g); });
    }

    FakeKeyTracker keys;
    QWidget window;
    CSlider* slider = nullptr;
    int changes = 0;
};

}

TEST_F(SliderTest, OpenSetsPinSizeAndCollapsedWidth)
{
    EXPECT_EQ(slider->pinsize(), 11);
    EXPECT_EQ(slider->Popoffw(), 80);
}

// The pin has 80 - 11 = 69 pixels to move for 95 steps of value, and positions round to the
// nearest: 50 gives 45 * 69 / 95 = 32.7, so 33. Values outside the range are clamped, so 250 lands
// like 100.
TEST_F(SliderTest, SetValuePlacesThePinOnTheTrackWithoutAnEvent)
{
    const struct {
        int set;
        int value;
        int pin;
    } cases[] = {
        {5, 5, 0}, {6, 6, 1}, {50, 50, 33}, {99, 99, 68}, {100, 100, 69}, {-3, 5, 0}, {250, 100, 69},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(slider->PValue(), c.pin);
    }
    EXPECT_EQ(changes, 0);
}

// The mouse holds the pin's middle, 5.5 pixels from its left edge: x = 74 gives 68.5 * 95 / 69 =
// 94.3, so value 99, and the pin is then placed from that value, at 68. Each call reports a
// change, even 75 followed by 80, which both give 100.
TEST_F(SliderTest, DragStepsFollowTheTable)
{
    const struct {
        int x;
        int value;
        int pin;
    } cases[] = {
        {0, 5, 0}, {5, 5, 0}, {6, 6, 1}, {40, 53, 35}, {74, 99, 68}, {75, 100, 69}, {80, 100, 69},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const int before = changes;
        slider->DragSlider(c.x);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(slider->PValue(), c.pin);
        EXPECT_EQ(changes, before + 1);
    }
}

TEST_F(SliderTest, ValueAndPinMapTheSameWayBothWaysAndThePinStaysOnTheTrack)
{
    int lastValue = slider->minimum();
    for (int x = -10; x <= 90; ++x) {
        SCOPED_TRACE(x);
        slider->DragSlider(x);
        EXPECT_GE(slider->Value(), lastValue);
        lastValue = slider->Value();
        EXPECT_GE(slider->PValue(), 0);
        EXPECT_LE(slider->PValue() + slider->pinsize(), slider->width());
        // Setting the value the drag chose puts the pin where the drag left it.
        const int pin = slider->PValue();
        slider->SetValue(slider->Value());
        EXPECT_EQ(slider->PValue(), pin);
    }
    // With no more values than pixels every value survives the way to the pin and back; an even
    // pin lets the mouse sit exactly on the pin's middle.
    slider->setMaximum(60);
    slider->setPinsize(10);
    // The range is 55 on a track of 70: value 6 puts the pin at 70 / 55 = 1.27, so 1, and on the
    // way back 55 / 70 = 0.79 rounds to one step, value 6 again. Rounding the pin shifts the value
    // by at most 0.5 * 55 / 70 = 0.39, too little to reach a neighbour.
    for (int v = slider->minimum(); v <= slider->Maximum(); ++v) {
        SCOPED_TRACE(v);
        slider->SetValue(v);
        slider->DragSlider(slider->PValue() + slider->pinsize() / 2);
        EXPECT_EQ(slider->Value(), v);
    }
}

TEST_F(SliderTest, LineStepKeepsTheOldValueButStillReports)
{
    slider->setMinimum(0);
    slider->setMaximum(70);
    slider->setLineStep(3);
    slider->SetValue(30);
    ASSERT_EQ(slider->PValue(), 30);
    slider->DragSlider(40);           // 35 is no multiple of 3
    EXPECT_EQ(slider->Value(), 30);
    EXPECT_EQ(slider->PValue(), 30);
    EXPECT_EQ(changes, 1);
    // With the range 0 to 70, x = 41 gives 35.5 * 70 / 69 = 36.0, a multiple of 3, so it is taken;
    // the pin then goes to 36 * 69 / 70 = 35.49, hence 35.
    slider->DragSlider(41);
    EXPECT_EQ(slider->Value(), 36);
    EXPECT_EQ(slider->PValue(), 35);
}

TEST_F(SliderTest, EmptyRangeNeverDividesByZero)
{
    slider->setMaximum(slider->minimum());
    slider->DragSlider(40);
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(slider->PValue(), 0);
}

TEST_F(SliderTest, PopOutSliderWidensCatchesThePinAndCollapses)
{
    slider->setIsPop(true);
    slider->setPoponW(80);
    slider->setPopoffw(18);
    slider->resize(18, 12);
    slider->SetValue(50);
    DrawnControls::press(slider, {3, 5});
    EXPECT_EQ(slider->state(), 1);
    EXPECT_EQ(slider->width(), 80);
    EXPECT_EQ(slider->PValue(), 33);   // the pin follows the value onto the wide track
    // The pin covers 33 to 43, so x = 10 is 23 pixels off and is ignored, while 26, only 7 pixels
    // off, is near enough to catch it.
    DrawnControls::drag(slider, {10, 5});
    EXPECT_EQ(changes, 0);           // too far from the pin
    DrawnControls::drag(slider, {26, 5});
    EXPECT_EQ(changes, 1);
    DrawnControls::drag(slider, {70, 5});
    EXPECT_EQ(changes, 2);           // once caught, followed anywhere
    EXPECT_EQ(slider->Value(), 94);
    DrawnControls::release(slider, {5, 5});
    EXPECT_EQ(slider->state(), 0);
    EXPECT_EQ(slider->width(), 18);
    EXPECT_FALSE(slider->firstenter());
    EXPECT_TRUE(slider->mo());

    DrawnControls::press(slider, {3, 5});
    // x = 40 lies within the 80 pixels of the open slider but past the 18 it shrinks to, and the
    // collapsed width decides mo.
    DrawnControls::release(slider, {40, 5});   // outside the collapsed control
    EXPECT_FALSE(slider->mo());
}

TEST_F(SliderTest, CommandHeldAndAnOverlappingCanvasStopDrawing)
{
    auto* overlapping = new slidercanvas(&window);
    // Only the horizontal spans count: the canvas lies at row 60, far below the slider, yet its
    // left edge at 90 falls between 20 and 100. A canvas that encloses the slider has neither edge
    // inside that span, so it does not count as covering.
    overlapping->setGeometry(90, 60, 40, 10);   // its left edge inside the slider's span
    slider->SetValue(50);
    keys.setModifiers(Qt::ControlModifier);
    EXPECT_TRUE(slider->Abgedeckt());
    const QImage covered = drawn();
    EXPECT_EQ(covered.pixel(40, 6), qRgb(255, 255, 255));

    overlapping->setGeometry(10, 60, 120, 10);   // encloses the slider's span
    EXPECT_FALSE(slider->Abgedeckt());
    overlapping->setGeometry(90, 60, 40, 10);
    keys.setModifiers(Qt::NoModifier);
    EXPECT_FALSE(slider->Abgedeckt());
}

TEST_F(SliderTest, PinPictureDarkensWhileTheButtonIsDown)
{
    slider->SetValue(50);
    const int pinX = slider->PValue() + 5;
    const QImage light = drawn();
    // The press lands on the window away from the slider, so the darker pin comes from the state
    // of the mouse button, not from a press on the slider itself.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    const QImage dark = drawn();
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_LT(qGray(dark.pixel(pinX, 6)), qGray(light.pixel(pinX, 6)));
    // The track is the same either way, away from the pin.
    EXPECT_EQ(dark.pixel(5, 6), light.pixel(5, 6));
    EXPECT_NE(light.pixel(5, 6), qRgb(255, 255, 255));
}

TEST_F(SliderTest, FlatLookDrawsLineAndPinInItsColour)
{
    slider->setNOTheme(true);
    slider->setNOThemeBGcolor(QColor(200, 20, 40));
    slider->SetValue(5);
    const QImage flat = drawn();
    EXPECT_EQ(flat.pixel(60, 5), qRgb(200, 20, 40));     // the line, rows 5 and 6
    EXPECT_EQ(flat.pixel(60, 6), qRgb(200, 20, 40));
    EXPECT_EQ(flat.pixel(60, 9), qRgb(0, 0, 0));         // the rest in the pen's black
    EXPECT_EQ(flat.pixel(3, 2), qRgb(200, 20, 40));      // the pin
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    const QImage pressed = drawn();
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    // Each channel drops by 30 and stops at 0: 200 to 170, 20 to 0, 40 to 10.
    EXPECT_EQ(pressed.pixel(3, 2), qRgb(170, 0, 10));
}

TEST_F(SliderTest, CollapsedIconDarkensUnderTheMouse)
{
    slider->setIsPop(true);
    slider->setUsemo(true);
    slider->setMyIcon(sdgroesse());
    ASSERT_TRUE(slider->myIcon());
    slider->resize(18, 12);
    const QImage plain = drawn();
    DrawnControls::enter(slider);
    EXPECT_TRUE(slider->mo());
    const QImage hovered = drawn();
    bool darker = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 18; ++x) {
            if (plain.pixel(x, y) == qRgb(255, 255, 255))
                EXPECT_EQ(hovered.pixel(x, y), plain.pixel(x, y));
            else
                darker = darker || qGray(hovered.pixel(x, y)) < qGray(plain.pixel(x, y));
        }
    EXPECT_TRUE(darker);
    DrawnControls::leave(slider);
    EXPECT_FALSE(slider->mo());
}

TEST_F(SliderTest, CollapsedPanelIconsShowWholeInTheirControl)
{
    // The presentation panel's pop-out sliders are 18 x 12 while collapsed.
    const struct {
        const char* name;
        PictureRef (*icon)();
    } cases[] = {{"presentation size", sdgroesse}, {"transparency", sdtransparenz}};
    slider->setIsPop(true);
    slider->resize(18, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slider->setMyIcon(c.icon());
        ASSERT_TRUE(slider->myIcon());
        const PictureRef icon = slider->myIcon();
        const QImage alone = DrawnControls::drawnOnWhite(QSize(icon->width(), icon->height()),
                                                         [&](Graphics& g) { g.drawPicture(*icon, 0, 0); });
        const QImage shown = drawn();
        int iconPixels = 0;
        int shownPixels = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                iconPixels += qGray(alone.pixel(x, y)) < 200 ? 1 : 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                shownPixels += qGray(shown.pixel(x, y)) < 200 ? 1 : 0;
        // Guards against an empty icon, for which equal counts of 0 would prove nothing.
        EXPECT_GT(iconPixels, 10);
        EXPECT_EQ(shownPixels, iconPixels);   // nothing of the icon cut off
    }
}

TEST(SliderTint, DividesTheValueAndKeepsWhite)
{
    CSlider slider;
    Picture pic(2, 1);
    pic.graphics().setForeColor(QColor(200, 100, 50));
    pic.graphics().fillRect(1, 0, 1, 1);
    slider.modGraphics(1.2, pic);
    EXPECT_EQ(pic.pixel(0, 0), qRgb(255, 255, 255));
    const QColor tinted = QColor::fromRgb(pic.pixel(1, 0));
    // 200 / 255 / 1.2 = 0.654, about 167 of 255; the tolerance of 0.01 covers rounding to 8 bits.
    // Pixel 0 stays white, although dividing its value would give 0.833.
    EXPECT_NEAR(tinted.valueF(), 200.0 / 255 / 1.2, 0.01);
    EXPECT_NEAR(tinted.hsvHueF(), QColor(200, 100, 50).hsvHueF(), 0.01);
    EXPECT_NEAR(tinted.hsvSaturationF(), QColor(200, 100, 50).hsvSaturationF(), 0.01);
}

TEST(SliderCanvas, DeclinesEveryPressSoNoDragOrReleaseFollows)
{
    // Overrides only what follows a press and leaves the press to the base class, so the count
    // shows whether that declined it.
    class Box : public slidercanvas {
    public:
        using slidercanvas::slidercanvas;
        int followed = 0;

    protected:
        void mouseDrag(int, int) override { ++followed; }
        void mouseUp(int, int) override { ++followed; }
    };
    QWidget window;
    auto* box = new Box(&window);
    box->setGeometry(0, 0, 21, 18);
    window.show();
    DrawnControls::press(box, {5, 5});
    DrawnControls::drag(box, {6, 6});
    DrawnControls::release(box, {6, 6});
    EXPECT_EQ(box->followed, 0);
}
