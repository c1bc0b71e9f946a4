/*
 * Tests the drawn push button through its events, its state and the pixels it paints. The fixture
 * places one button in a white window and turns its handler calls into strings, so a test can
 * compare the sequence of events in order. Modifier keys and time come from fakes. State 1 is the
 * released look and 2 the pressed one; a press sets 2, and a release inside raises the action
 * between mousedown and mouseup. The painting tests grab the window and read single pixels or
 * compare whole pictures.
 */
#include "controls/TembryButton.h"
#include "controls/TembryThemes.h"

#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A white window with one button at (20, 10); events are recorded by name.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TembryThemesModul::SThemes)
            TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        window.resize(200, 80);
        button = new TembryButton(&window);
        button->setGeometry(20, 10, 80, 22);
        auto log = [this](const char* name) { return [this, name] { events.append(QLatin1String(name)); }; };
        auto logXY = [this](const char* name) {
            return [this, name](int x, int y) {
                events.append(QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(x).arg(y));
                return true;
            };
        };
        button->events.action = log("action");
        button->events.actioncommand = log("actioncommand");
        button->events.actionoption = log("actionoption");
        button->events.actioncontrol = log("actioncontrol");
        button->events.actionshift = log("actionshift");
        button->events.mouseenter = log("mouseenter");
        button->events.eMouseExit = log("eMouseExit");
        button->events.mousedown = logXY("mousedown");
        button->events.mouseup = logXY("mouseup");
        button->events.mousedrag = logXY("mousedrag");
    }

    void show()
    {
        window.show();
        // Showing the window may itself raise events, such as an enter when the pointer happens to
        // be there.
        events.clear();
    }
    void press(QPoint at) { QTest::mousePress(button, Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(button, Qt::LeftButton, {}, at); }
    void click(QPoint at)
    {
        // The press always lands at (10, 10); the parameter is only the place of the release.
        press(QPoint(10, 10));
        release(at);
    }
    void drag(QPoint at)
    {
        // Moves with the left button held, which makes it a drag. The point is in the button's own
        // coordinates and may lie outside it, as (120, 10) does for a width of 80.
        QMouseEvent event(QEvent::MouseMove, at, button->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
    void enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(button, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button, &event);
    }
    // Grabs from the window, so whatever the button leaves unpainted shows the white behind it.
    // The fixed format lets two shots be compared and their pixels read as plain RGB.
    QImage shot() { return window.grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32); }

    // The fakes stand before window, so they are destroyed after it and last as long as the
    // button.
    FakeKeyTracker keys;
    FakeTimerClock clock;
    QWidget window;
    TembryButton* button = nullptr;
    QStringList events;
};

PictureRef square(int size, QColor colour, int inset)
{
    auto picture = newPicture(size, size);
    picture->graphics().setForeColor(colour);
    picture->graphics().fillRect(inset, inset, size - 2 * inset, size - 2 * inset);
    return picture;
}

int greyAt(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

}

TEST_F(ButtonTest, ReleaseInsideRaisesOneActionChosenByModifier)
{
    const struct {
        const char* name;
        // Whether the button listens for Command, Option, Control and Shift, in this order. The
        // first key that is both held and listened for picks the action: Command and Option held
        // with flags for both give actioncommand, with the flag for Option alone actionoption. A
        // held key without its flag counts as not held.
        bool flags[4];
        Qt::KeyboardModifiers held;
        // The place of the release. Of the 80 by 22 pixels, (79, 21) still counts as inside, while
        // column 0 and row 0 do not.
        QPoint at;
        const char* raised;       // nullptr: no action event
    } cases[] = {
        {"plain click", {false, false, false, false}, Qt::NoModifier, {10, 10}, "action"},
        {"command and option, both listened to", {true, true, false, false},
         Qt::ControlModifier | Qt::AltModifier, {10, 10}, "actioncommand"},
        {"command and option, option only", {false, true, false, false},
         Qt::ControlModifier | Qt::AltModifier, {10, 10}, "actionoption"},
        {"command not listened to", {false, false, false, false}, Qt::ControlModifier, {10, 10}, "action"},
        {"control", {false, false, true, true}, Qt::MetaModifier | Qt::ShiftModifier, {10, 10}, "actioncontrol"},
        {"shift", {false, false, false, true}, Qt::ShiftModifier, {79, 21}, "actionshift"},
        {"column 0 is outside", {false, false, false, false}, Qt::NoModifier, {0, 10}, nullptr},
        {"row 0 is outside", {false, false, false, false}, Qt::NoModifier, {10, 0}, nullptr},
        {"released off the button", {false, false, false, false}, Qt::NoModifier, {120, 10}, nullptr},
    };
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setHasmodkey1(c.flags[0]);
        button->setHasmodkey2(c.flags[1]);
        button->setHasmodkey3(c.flags[2]);
        button->setHasmodkey4(c.flags[3]);
        keys.setModifiers(c.held);
        events.clear();
        click(c.at);
        QStringList expected{QStringLiteral("mousedown 10,10")};
        // The action, if there is one, comes after mousedown and before mouseup; a release outside
        // still raises mouseup.
        if (c.raised)
            expected.append(QLatin1String(c.raised));
        expected.append(QStringLiteral("mouseup %1,%2").arg(c.at.x()).arg(c.at.y()));
        EXPECT_EQ(events, expected);
        EXPECT_EQ(button->state(), 1);
    }
}

TEST_F(ButtonTest, TogglesMixedStateAndSetValue)
{
    button->setButtonType(1);             // a check box always toggles
    show();
    EXPECT_TRUE(button->toggles());
    click({10, 10});
    EXPECT_TRUE(button->value());
    click({0, 10});                     // outside: unchanged
    EXPECT_TRUE(button->value());
    click({10, 10});
    EXPECT_FALSE(button->value());

    button->setValue(-1);
    EXPECT_TRUE(button->mixed());
    EXPECT_TRUE(button->value());
    click({10, 10});                    // mixed goes on and stays mixed until the owner settles it
    EXPECT_TRUE(button->value());
    EXPECT_TRUE(button->mixed());

    // Only 1 gives a plain on. 2 is off like 0, and each of the three leaves the mixed state that
    // -1 sets.
    const struct {
        int v;
        bool value;
        bool mixed;
    } cases[] = {{-1, true, true}, {1, true, false}, {2, false, false}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        button->setValue(c.v);
        EXPECT_EQ(button->value(), c.value);
        EXPECT_EQ(button->mixed(), c.mixed);
    }

    button->setValue(-1);
    button->hide();
    button->setValue(0);                // hidden: only the mixed state goes
    EXPECT_FALSE(button->mixed());
    EXPECT_TRUE(button->value());
    button->enable(false);              // hidden: not changed
    EXPECT_TRUE(button->isEnabled());
    button->show();
    button->enable(false);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(ButtonTest, DisabledButtonTakesNoPressAndNeverLooksPressed)
{
    // The hover and dark looks are both switched on, so a press that got through would have
    // something to change in the picture.
    button->setHasMo(true);
    button->setHasdarkmd(true);
    button->setCaption(QStringLiteral("Rename"));
    show();
    const QImage before = shot();
    button->setEnabled(false);
    const QImage disabled = shot();
    // Even a press delivered to it leaves the state and the look alone.
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &pressEvent);
    EXPECT_EQ(button->state(), 1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(shot(), disabled);
    // Guards the comparison above: had disabling not shown in the picture, equal shots would say
    // little about the disabled look.
    EXPECT_NE(disabled, before);
}

TEST_F(ButtonTest, DraggingOutAndBackInSwitchesTheLook)
{
    button->setCandrag(true);
    show();
    press({10, 10});
    EXPECT_EQ(button->state(), 2);
    // Leaving takes the button back to 1 while the mouse button is still down; coming back presses
    // it again, so the release at (30, 10) raises the action.
    drag({120, 10});
    EXPECT_EQ(button->state(), 1);
    EXPECT_FALSE(button->gin());
    drag({30, 10});
    EXPECT_EQ(button->state(), 2);
    EXPECT_TRUE(button->mo());
    release({30, 10});
    EXPECT_EQ(events, QStringList({"mousedown 10,10", "mousedrag 120,10", "mousedrag 30,10", "action",
                                   "mouseup 30,10"}));

    button->setCandrag(false);            // without it the pressed look stays until release
    events.clear();
    press({10, 10});
    drag({120, 10});
    EXPECT_EQ(button->state(), 2);
    release({120, 10});
    // Without candrag the move raises no mousedrag either, and the release outside gives no
    // action.
    EXPECT_EQ(events, QStringList({"mousedown 10,10", "mouseup 120,10"}));
}

TEST_F(ButtonTest, ModifierWatchSwapsTheIconWithinAQuarterSecond)
{
    const PictureRef plain = square(12, Qt::black, 0);
    const PictureRef shifted = square(12, Qt::black, 3);
    button->setMaskIcon(plain);
    button->setMaskicon4(shifted);
    button->setHasmodkey4(true);
    button->setBalloonhelp4(QStringLiteral("Shift-click to reveal"));
    show();
    EXPECT_TRUE(button->useTTtimer());
    enter();
    EXPECT_EQ(events, QStringList({"mouseenter"}));
    ASSERT_NE(button->sbt(), nullptr);
    EXPECT_EQ(button->getmaskicon(), plain);
    // getmaskicon() reads the keys itself and changes at once, while oldkeyd() keeps the key last
    // seen by the timed watch and follows only at its next tick, at most 250 ms later.
    keys.setModifiers(Qt::ShiftModifier);
    EXPECT_EQ(button->getmaskicon(), shifted);   // read at the moment of the call
    EXPECT_EQ(button->oldkeyd(), 0);
    clock.advance(250);
    EXPECT_EQ(button->oldkeyd(), 4);
    // Shift stays held, so it is the leaving that ends the watch and brings the plain icon back.
    leave();
    EXPECT_EQ(button->sbt(), nullptr);
    EXPECT_EQ(button->getmaskicon(), plain);     // outside, the modifier does not count
}

TEST_F(ButtonTest, IconsWashesAndArrowsOnTheRenderedFace)
{
    const int W = 80;
    const int H = 22;
    const struct {
        const char* name;
        std::function<void(TembryButton&)> setUp;
        QPoint probe;
        int minGrey;
        int maxGrey;
    } cases[] = {
        {"mask icon in its colour", [](TembryButton& b) {
             b.setButtonType(57);
             b.setMaskIcon(square(10, Qt::black, 0));
             // qGray weighs blue with 5/32, so 200 reads as 31, within 0 to 40.
             b.setMaskColor(QColor(0, 0, 200));
         }, {W / 2, H / 2}, 0, 40},
        {"full icon wins over the mask icon", [](TembryButton& b) {
             b.setButtonType(57);
             b.setMaskIcon(square(10, Qt::black, 0));
             // The mask icon would cover the same middle pixel (40, 11), as the row before shows,
             // so a reading near 200 tells that the full icon was drawn.
             b.setIcon(square(10, QColor(200, 200, 200), 0));
         }, {W / 2, H / 2}, 190, 210},
        {"disabled icon is lightened", [](TembryButton& b) {
             b.setButtonType(57);
             b.setIcon(square(10, Qt::black, 0));
             b.setEnabled(false);
         }, {W / 2, H / 2}, 95, 115},
        {"hover darkens the darkening kind", [](TembryButton& b) {
             b.setButtonType(50);
             b.setHasMo(true);
             b.setMo(true);
         }, {5, 5}, 215, 225},
        {"pressed darkens the darkening kind strongly", [](TembryButton& b) {
             b.setButtonType(50);
             // At the same pixel the hover above reads about 220 and the press about 150.
             b.setState(2);
         }, {5, 5}, 145, 155},
        {"pressed with the dark look", [](TembryButton& b) {
             b.setButtonType(57);
             b.setHasdarkmd(true);
             b.setState(2);
         }, {5, 5}, 215, 225},
        {"bottom-right triangle", [](TembryButton& b) {
             b.setButtonType(57);
             b.setArrow(20);
         }, {W - 6, H - 4}, 0, 10},
        {"right of the triangle stays clear", [](TembryButton& b) {
             b.setButtonType(57);
             // The same arrow as above, probed 5 pixels further right in the last column, where
             // white marks the end of the triangle.
             b.setArrow(20);
         }, {W - 1, H - 4}, 250, 255},
        {"right direction arrow tip", [](TembryButton& b) {
             b.setButtonType(57);
             b.setArrow(11);
         }, {7 + 7, 5 + 5}, 0, 10},
        {"tiled face line", [](TembryButton& b) {
             b.setButtonType(57);
             b.setTiled(-1);
         }, {W - 1, H / 2}, 198, 202},
    };
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = new TembryButton(&window);
        // Row 40 is below the fixture's button, which ends at row 31, so the two do not overlap.
        b->setGeometry(20, 40, W, H);
        b->show();
        // Set before the row's setUp, which may choose another state.
        b->setState(1);
        c.setUp(*b);
        const QImage image = window.grab(b->geometry()).toImage();
        const int g = greyAt(image, c.probe.x(), c.probe.y());
        EXPECT_GE(g, c.minGrey);
        EXPECT_LE(g, c.maxGrey);
        // Otherwise the next row's button would share its place with this one.
        delete b;
    }
}

TEST_F(ButtonTest, CaptionIsCentredInItsOwnFont)
{
    button->setButtonType(15);
    button->setCaption(QStringLiteral("WWWWWW"));
    button->setTextsize(16);
    button->setBold(true);
    button->setCaptioncolor(Qt::black);
    button->setGeometry(20, 10, 140, 26);
    show();
    button->setCaptioncolor(Qt::black);
    const QImage image = shot();
    // The darkest columns of the caption: their middle is the button's middle.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (greyAt(image, x, y) < 60) {
                // Columns are visited from left to right, so first is set once, while last moves
                // on with each dark column. The break then skips the rest of the column.
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, 140 / 2.0, 3.0);
}

TEST_F(ButtonTest, SampleFaceFollowsTheAppearance)
{
    // The appearance is a setting shared by the whole program. The loop uses only EXPECT, so a
    // failed row still reaches the line that puts it back.
    const int saved = Masse::Eaquacolor;
    button->setButtonType(51);
    button->setSample(square(8, QColor(0, 180, 0), 0));
    button->setSampleMDb(square(8, QColor(0, 0, 200), 0));
    button->setSampleMDg(square(8, QColor(120, 120, 120), 0));
    show();
    const struct {
        int appearance;
        // The appearance chooses the sample while the button is on: 2 takes SampleMDb, 1 takes
        // SampleMDg. Off, the plain sample shows even with 2.
        bool value;
        QRgb colour;
    } cases[] = {{2, true, qRgb(0, 0, 200)}, {1, true, qRgb(120, 120, 120)}, {2, false, qRgb(0, 180, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appearance * 10 + c.value);
        Masse::Eaquacolor = c.appearance;
        button->setOn(c.value);
        EXPECT_EQ(shot().pixel(40, 11) & 0xFFFFFF, c.colour & 0xFFFFFF);
    }
    Masse::Eaquacolor = saved;
}

TEST_F(ButtonTest, PopUpCaptionIsShortenedBeforeTheArrow)
{
    const struct {
        const char* name;
        int width;
        bool icon;
    } cases[] = {{"narrow", 80, false}, {"wide", 140, false}, {"wide with an icon", 140, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->resize(c.width, 22);
        button->setButtonType(5);
        button->setDrawpopupicon(c.icon);
        button->setIcon(c.icon ? standardfolder() : nullptr);
        // The caption of the row before must go, or the face would not be empty.
        button->setCaption(QString());
        show();
        const QImage empty = shot();
        // Where the arrow's ink begins, as the empty face shows it.
        int arrowLeft = c.width;
        // Only the right half is searched, so an icon at the left is not taken for the arrow.
        // arrowLeft stays at the full width when nothing dark is found, which the assertion below
        // catches.
        for (int x = c.width / 2; x < c.width; ++x)
            for (int y = 0; y < 22; ++y)
                if (greyAt(empty, x, y) < 100)
                    arrowLeft = std::min(arrowLeft, x);
        ASSERT_LT(arrowLeft, c.width - 4);
        button->setCaption(QStringLiteral("A caption far too long for so narrow a pop-up button"));
        const QImage full = shot();
        bool captionDrawn = false;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // From 2 pixels before the arrow to the right edge the caption must change
                // nothing; further left at least one pixel has to differ, or no caption was drawn.
                if (x >= arrowLeft - 2)
                    ASSERT_EQ(full.pixel(x, y), empty.pixel(x, y)) << x << "," << y;
                else
                    captionDrawn = captionDrawn || full.pixel(x, y) != empty.pixel(x, y);
            }
        }
        EXPECT_TRUE(captionDrawn);
    }
}
