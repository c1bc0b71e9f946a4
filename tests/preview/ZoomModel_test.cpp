/*
 * Checks the arithmetic behind zooming without any widget: the step table, refused factors,
 * fitting, offsets, automatic zoom and scroll bar numbers. A small subclass supplies the view and
 * picture sizes and replaces the model's hooks, so permission to zoom can be switched off and
 * beeps can be counted. Most tests set a starting state through the setters, make one call and
 * compare the resulting factor, offsets or sizes. Factors are fractions, with 1.0 for full size,
 * whereas ZoomTo() and the panel value use percentages.
 */
#include "preview/ZoomModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A model that records what it asks of its view.
class RecordingModel : public ZoomModel {
public:
    // The loaded picture starts out as large as the image; tests that need a smaller preview call
    // setPicSize() afterwards.
    RecordingModel(int viewW, int viewH, int imageW, int imageH)
    {
        setZoomsteps();
        setWidth(viewW);
        setHeight(viewH);
        setOpw(imageW);
        setOph(imageH);
        setPicSize(QSize(imageW, imageH));
    }
    int beeps = 0;
    int repaints = 0;
    bool mayZoom = true;

protected:
    bool ZoomMayZoom() override { return mayZoom; }
    void redraw() override { ++repaints; }
    void beep() override { ++beeps; }
};

}

TEST(ZoomModelTest, StepsWalkTheTableAndStopAtBothEnds)
{
    const std::vector<double> table = ZoomModel::zoomTable();
    // Six entries from 3.125 % to 25 % and seventeen from 50 % to 1200 %.
    ASSERT_EQ(table.size(), 23u);

    RecordingModel up(800, 600, 1000, 800);
    up.setZoomvalue(0.25);
    std::vector<double> walked;
    for (int i = 0; i < 20; ++i) {
        // A step at the end of the table still reports success and leaves the factor where it is.
        ASSERT_TRUE(up.ZoomUp(-1, -1));
        walked.push_back(up.zoomvalue() * 100);
    }
    const std::vector<double> expectedUp = {50, 75, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700,
                                            800, 900, 1000, 1100, 1200, 1200, 1200, 1200};
    // Comparing doubles exactly works here because the factors are binary fractions, such as 3/32
    // for 9.375 %.
    EXPECT_EQ(walked, expectedUp);

    RecordingModel down(800, 600, 1000, 800);
    down.setZoomvalue(0.25);
    walked.clear();
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(down.zoomdown(-1, -1));
        walked.push_back(down.zoomvalue() * 100);
    }
    const std::vector<double> expectedDown = {12.5, 9.375, 6.25, 4.6875, 3.125, 3.125, 3.125};
    EXPECT_EQ(walked, expectedDown);
    // Manual steps leave mode 1 behind and turn the preview button off; ZoomToOrFit() undoes both.
    EXPECT_EQ(down.ZoomMode(), 1);
    EXPECT_FALSE(down.PreviewButton_show());
}

TEST(ZoomModelTest, StepsBetweenTableEntriesAndFromDividedDisplay)
{
    struct Case {
        const char* name;
        double zoomvalue;
        double diffw;
        bool up;
        double expected;
    };
    const Case cases[] = {
        {"fit 0.37 up", 0.37, 1.0, true, 0.5},
        {"fit 0.37 down", 0.37, 1.0, false, 0.25},
        {"0.5 up", 0.5, 1.0, true, 0.75},
        {"0.5 down", 0.5, 1.0, false, 0.25},
        // Automatic zoom at 2.0 with the picture shown at a quarter: the steps start from 0.5.
        {"divided down never enlarges", 2.0, 4.0, false, 0.25},
        {"divided up", 2.0, 4.0, true, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingModel m(800, 600, 700, 500);
        m.setZoomvalue(c.zoomvalue);
        // The factor on screen is the zoom value over this divisor, 2.0 / 4.0 = 0.5. Stepping down
        // from the bare 2.0 would give 1.5 and enlarge the picture. After the step the divisors
        // must be 1.0, or the new factor would be divided again.
        m.setDiffw(c.diffw);
        m.setDiffh(c.diffw);
        ASSERT_TRUE(c.up ? m.ZoomUp(-1, -1) : m.zoomdown(-1, -1));
        EXPECT_DOUBLE_EQ(m.zoomvalue(), c.expected);
        EXPECT_EQ(m.diffw(), 1.0);
        EXPECT_EQ(m.diffh(), 1.0);
    }
}

TEST(ZoomModelTest, RefusedZoomsChangeNothing)
{
    RecordingModel m(800, 600, 2000, 1500);
    m.setZoomvalue(0.5);
    m.setPx(-100);
    // 0.03 is a percentage, a factor of 0.0003, and is refused as too small. Infinity and NaN must
    // be caught before they reach the factor or the offsets.
    for (double percent : {0.0, -5.0, 0.03, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(percent);
        EXPECT_FALSE(m.ZoomTo(percent));
    }
    EXPECT_EQ(m.beeps, 5);
    EXPECT_EQ(m.zoomvalue(), 0.5);
    EXPECT_EQ(m.px(), -100);
    EXPECT_EQ(m.ZoomMode(), 0);

    m.mayZoom = false;
    EXPECT_FALSE(m.ZoomUp(-1, -1));
    EXPECT_FALSE(m.ZoomToFit());
    EXPECT_FALSE(m.ZoomTo100());
    EXPECT_EQ(m.zoomvalue(), 0.5);

    m.mayZoom = true;
    // The table's lowest entry does not limit ZoomTo(): 1 % is below 3.125 % and is accepted.
    EXPECT_TRUE(m.ZoomTo(1));
    EXPECT_DOUBLE_EQ(m.zoomvalue(), 0.01);
}

TEST(ZoomModelTest, FixedFactorsAndFit)
{
    RecordingModel m(800, 600, 3000, 2000);
    m.setOphres(300);
    m.setOpvres(300);
    EXPECT_TRUE(m.ZoomToPrintview());
    // 72 / 300 = 0.24.
    EXPECT_DOUBLE_EQ(m.zoomvalue(), 0.24);
    // A resolution of 0 counts as 72: print size is then 100 %.
    m.setOpvres(0);
    // The horizontal 300 is still set but does not fill in for the missing vertical resolution.
    EXPECT_TRUE(m.ZoomToPrintview());
    EXPECT_DOUBLE_EQ(m.zoomvalue(), 1.0);

    EXPECT_TRUE(m.ZoomToFit());
    // The smaller ratio wins: 800 / 3000 is about 0.267, 600 / 2000 is 0.3.
    EXPECT_DOUBLE_EQ(m.zoomvalue(), 800.0 / 3000);
    RecordingModel empty(800, 600, 0, 0);
    // An image without a size gets factor 1.0 instead of a division by zero.
    EXPECT_TRUE(empty.ZoomToFit());
    EXPECT_DOUBLE_EQ(empty.zoomvalue(), 1.0);
}

TEST(ZoomModelTest, FitZoomKeepsThePointUnderTheMouse)
{
    RecordingModel m(800, 600, 2000, 1500);
    m.setZoomvalue(0.5);
    m.setPx(-100);
    m.setPy(-50);
    // The mouse is over image column (400 + 100) / 0.5 = 1000, which moves to 750 at the new
    // factor, so the offset is 400 - 750 = -350. Vertically (300 + 50) / 0.5 = 700 becomes 525,
    // and 300 - 525 = -225.
    m.FitZoom(0.75, 400, 300);
    EXPECT_EQ(m.px(), -350);
    EXPECT_EQ(m.py(), -225);

    // A picture narrower than the view is centred at its new size, wherever the click was.
    RecordingModel narrow(800, 600, 400, 300);
    narrow.setZoomvalue(1.0);
    // The new size is 600 x 450, leaving margins of (800 - 600) / 2 = 100 and (600 - 450) / 2 =
    // 75.
    narrow.FitZoom(1.5, 10, 10);
    EXPECT_EQ(narrow.px(), 100);
    EXPECT_EQ(narrow.py(), 75);

    // Zooming out keeps the picture against the view's edges.
    RecordingModel out(800, 600, 2000, 1500);
    out.setZoomvalue(1.0);
    out.setPx(-1200);
    out.setPy(0);
    // Keeping the point alone would give offsets of -400 and 150, baring the view at the right and
    // at the top. They are limited to 800 - 1000 = -200 and 0.
    out.FitZoom(0.5, 400, 300);
    EXPECT_EQ(out.px(), 800 - 1000);
    EXPECT_EQ(out.py(), 0);
}

TEST(ZoomModelTest, AutomaticZoom)
{
    struct Case {
        const char* name;
        int imageW, imageH, picW, picH, preset, res;
        double factor, diff;
        const char* mode;
        bool warner;
        int shownW, shownH;
        double panel;
    };
    // A preset of 0 fits the picture and -1 takes print size. In the preview row the factor is 700
    // / 350 = 2.0, and the shown width is 700 * 2.0 / 4.0 = 350, the preview's own size. The panel
    // then gets -1, since no true percentage applies.
    const Case cases[] = {
        {"too large, fitted", 4000, 3000, 1024, 768, 0, 72, 0.2, 1.0, "O", true, 800, 600, 20},
        {"small preview of a fitting image", 700, 500, 350, 250, 0, 72, 2.0, 4.0, "O", false, 350, 250, -1},
        {"original fits", 700, 500, 700, 500, 0, 72, 1.0, 1.0, "O", false, 700, 500, 100},
        {"print size", 1500, 1200, 1500, 1200, -1, 300, 0.24, 1.0, "P", false, 360, 288, 24},
        {"print size without resolution", 700, 500, 700, 500, -1, 0, 1.0, 1.0, "P", false, 700, 500, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingModel m(800, 600, c.imageW, c.imageH);
        m.setPicSize(QSize(c.picW, c.picH));
        m.setZoom(c.preset);
        m.setOphres(c.res);
        m.setOpvres(c.res);
        // Leaves the automatic state first, so the last two checks prove that ZoomToOrFit()
        // restores it.
        m.ZoomUp(-1, -1);
        m.ZoomToOrFit();
        EXPECT_DOUBLE_EQ(m.zoomvalue(), c.factor);
        EXPECT_DOUBLE_EQ(m.diffw(), c.diff);
        EXPECT_EQ(m.mode(), QString::fromLatin1(c.mode));
        EXPECT_EQ(m.modewarner(), c.warner);
        EXPECT_EQ(m.displayedWidth(), c.shownW);
        EXPECT_EQ(m.displayedHeight(), c.shownH);
        EXPECT_DOUBLE_EQ(m.panelZoomvalue(), c.panel);
        EXPECT_EQ(m.ZoomMode(), 0);
        EXPECT_TRUE(m.PreviewButton_show());
    }
}

TEST(ZoomModelTest, ScrollBarNumbers)
{
    struct Case {
        const char* name;
        int imageW, imageH;
        bool hasZoomViewer;
        ZoomScrollNumbers expected;
        int width, height;
    };
    // The steps are taken crosswise: for 3000 x 2000 the horizontal one is 2000 / 20 = 100 and the
    // vertical one 3000 / 20 = 150, with a page of five steps. Without a zoom viewer the
    // horizontal bar costs 15 pixels of height, so the vertical range grows to 2000 - 585 = 1415.
    const Case cases[] = {
        {"main window", 3000, 2000, true, {true, 2216, 100, 500, 0, 1400, 150, 750, 0}, 784, 600},
        {"slideshow", 3000, 2000, false, {true, 2216, 100, 500, 0, 1415, 150, 750, 0}, 784, 585},
        // Wide and low: the vertical range would be negative and is 0.
        {"low picture", 2000, 300, true, {true, 1216, 15, 75, 0, 0, 100, 500, 0}, 784, 600},
        {"fits", 700, 500, true, {false, 0, 0, 0, 0, 0, 0, 0, 0}, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingModel m(800, 600, c.imageW, c.imageH);
        m.setHasZoomViewer(c.hasZoomViewer);
        const ZoomScrollNumbers n = m.setScrollerNumbers(16, 15);
        EXPECT_EQ(n.visible, c.expected.visible);
        EXPECT_EQ(n.hMaximum, c.expected.hMaximum);
        EXPECT_EQ(n.hLineStep, c.expected.hLineStep);
        EXPECT_EQ(n.hPageStep, c.expected.hPageStep);
        EXPECT_EQ(n.vMaximum, c.expected.vMaximum);
        EXPECT_EQ(n.vLineStep, c.expected.vLineStep);
        EXPECT_EQ(n.vPageStep, c.expected.vPageStep);
        EXPECT_EQ(m.Width(), c.width);
        EXPECT_EQ(m.Height(), c.height);
        // Shrinking happens once, and is undone once when the bars go.
        m.setScrollerNumbers(16, 15);
        EXPECT_EQ(m.Width(), c.width);
        // A default QSize is invalid and stands for no picture, which makes the bars go.
        m.setPicSize(QSize());
        m.setPx(-20);
        m.setScrollerNumbers(16, 15);
        EXPECT_EQ(m.Width(), 800);
        EXPECT_EQ(m.Height(), 600);
        EXPECT_EQ(m.px(), 0);
        EXPECT_FALSE(m.Scrollervisible());
    }
}

TEST(ZoomModelTest, HugeAndTinyFactorsStayInRange)
{
    RecordingModel m(800, 600, 100000, 100000);
    // The setter takes factors that ZoomTo() might refuse. Here 100000 * 1e6 = 1e11 does not fit
    // an int and is held at the maximum.
    m.setZoomvalue(1e6);
    EXPECT_EQ(m.displayedWidth(), std::numeric_limits<int>::max());
    m.setZoomvalue(1e-9);
    // The product is 0.0001, but a picture never shrinks below one pixel.
    EXPECT_EQ(m.displayedWidth(), 1);
    EXPECT_EQ(m.displayedHeight(), 1);
    // Converting a double outside the int range is undefined in C++, so toInt() has to limit the
    // value first. Within the range it cuts towards zero: -2.7 becomes -2, not -3.
    EXPECT_EQ(ZoomModel::toInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(ZoomModel::toInt(-2.7), -2);
}
