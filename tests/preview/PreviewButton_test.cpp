/*
 * Drives a preview button on a white window through its modes and through mouse clicks, and checks
 * what it then shows. The fixture builds a new window and button for each test. The counting
 * subclass tallies redraw() calls, which shows when a mode change repaints and when it does not.
 * Presses are judged from the drawn pixels: shot() grabs the button's area and greySum() turns the
 * picture into one number to compare.
 */
#include "preview/PreviewButton.h"

#include "controls/TembryThemes.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "resources/ProjectPictures.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the repaints the button asks for at once.
class CountingPreviewButton : public PreviewButton {
public:
    using PreviewButton::PreviewButton;
    void redraw() override
    {
        ++redraws;
        PreviewButton::redraw();
    }
    int redraws = 0;
};

// A white window with the button over it, laid out as the presentation window's strip does.
class PreviewButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The themes object is global, so it is made only when none exists yet, and it stays in
        // place for later tests.
        if (!TembryThemesModul::SThemes)
            TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        window.resize(100, 60);
        // The window is the Qt parent and deletes the button along with itself, so the fixture
        // must not delete it.
        button = new CountingPreviewButton(&window);
        button->setGeometry(20, 10, 24, 24);
        button->setBalloonhelp(QStringLiteral("Create Preview for this file"));
        window.show();
        // Setting up and showing may already have repainted, so the count starts from zero here.
        button->redraws = 0;
    }

    // Grabs the window rather than the button, so the white behind the face is part of the
    // picture. The fixed format lets two shots be compared pixel by pixel.
    QImage shot() { return window.grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32); }

    // Members are destroyed in reverse order, so both fakes outlast the window and the button it
    // owns.
    FakeKeyTracker keys;
    FakeTimerClock clock;
    QWidget window;
    CountingPreviewButton* button = nullptr;
};

// The darker the picture, the smaller the sum: 24 x 24 white pixels give 576 * 255 = 146880.
qint64 greySum(const QImage& image)
{
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum;
}

}

TEST_F(PreviewButtonTest, OpeningGivesTheOverlayLook)
{
    EXPECT_EQ(button->ButtonType(), 50);
    EXPECT_TRUE(button->HasMo());
    EXPECT_TRUE(button->dontclear());
}

TEST_F(PreviewButtonTest, ModesSetSymbolAndTooltipAndRepaintOnlyOnAChange)
{
    enum Symbol { Layout, Preview, Controller };
    const struct {
        const char* name;
        std::vector<int> modes;      // show(mode) calls in order; -1 hide, -2 show()
        bool visible;
        const char* tooltip;
        Symbol symbol;
        // {1, 0} counts 2, because going back to mode 0 is a change even though the symbol stays.
        // {2, -1, -2} counts 1, because hide() and show() add none.
        int redraws;
        int artold;
    } cases[] = {
        {"preview", {1}, true, "Show Preview", Preview, 1, 1},
        {"preview twice repaints once", {1, 1}, true, "Show Preview", Preview, 1, 1},
        {"movie controller", {2}, true, "Show controller", Controller, 1, 2},
        {"mode 3 is the controller too", {3}, true, "Show controller", Controller, 1, 3},
        {"mode 0 on a new button keeps the layout's", {-1, 0}, true, "Create Preview for this file", Layout, 0, 0},
        {"mode 0 keeps the last symbol", {1, 0}, true, "Show Preview", Preview, 2, 0},
        {"hide", {2, -1}, false, "Show controller", Controller, 1, 2},
        {"show after hide brings the last mode back", {2, -1, -2}, true, "Show controller", Controller, 1, 2},
        {"preview then controller", {1, 2}, true, "Show controller", Controller, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 0 keeps the last symbol and tooltip, so the next two lines must reset those by hand
        // or one row would leak into the next.
        button->show(0);   // no mode asked for or shown
        button->setMaskIcon(nullptr);
        button->setBalloonhelp(QStringLiteral("Create Preview for this file"));
        button->setVisible(true);
        button->redraws = 0;
        for (int mode : c.modes) {
            if (mode == -1)
                button->hide();
            else if (mode == -2)
                button->show();
            else
                button->show(mode);
        }
        EXPECT_EQ(button->isVisible(), c.visible);
        EXPECT_EQ(button->Balloonhelp(), QLatin1String(c.tooltip));
        switch (c.symbol) {
        case Layout: EXPECT_EQ(button->MaskIcon(), nullptr); break;
        case Preview: EXPECT_EQ(button->MaskIcon(), Vorschau()); break;
        case Controller: EXPECT_EQ(button->MaskIcon(), XBcontroller()); break;
        }
        EXPECT_EQ(button->redraws, c.redraws);
        EXPECT_EQ(button->artold(), c.artold);
    }
}

TEST_F(PreviewButtonTest, ClicksOnlyDarkenWhilePressed)
{
    button->show(1);
    const QImage idle = shot();
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
    } cases[] = {
        {"plain click", Qt::NoModifier},
        {"option click", Qt::AltModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The modifiers go to the fake tracker as well as into the mouse events, so both sources
        // agree during the click.
        keys.setModifiers(c.held);
        QTest::mousePress(button, Qt::LeftButton, c.held, QPoint(12, 12));
        // Taken between press and release, the only time the face is dark.
        const QImage pressed = shot();
        QTest::mouseRelease(button, Qt::LeftButton, c.held, QPoint(12, 12));
        // Pressed, the whole face is washed darker; released, the look is back.
        EXPECT_LT(greySum(pressed), greySum(idle));
        EXPECT_EQ(button->art(), 1);
        EXPECT_EQ(button->Balloonhelp(), QLatin1String("Show Preview"));
        EXPECT_EQ(button->MaskIcon(), Vorschau());
        keys.setModifiers(Qt::NoModifier);
        EXPECT_EQ(shot(), idle);
    }
}
