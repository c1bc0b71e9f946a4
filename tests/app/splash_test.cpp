/*
 * Drives the about window through real mouse and key events and a hand-moved clock, and checks its
 * texts, the scrolling credits, the link and the ways to close it. The window and the link's
 * address are static state shared by the tests, so the fixture clears both after each one. Closing
 * deletes the window only through a posted event, which the tests deliver themselves before they
 * look at their QPointer.
 */
#include "app/splash.h"

#include "controls/autoscrollcanvas.h"
#include "platform/FakeTimerClock.h"
#include "multimedia/SystemBeep.h"
#include "desktop/WebBrowser.h"
#include "support/TempHome.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
    }
    void TearDown() override
    {
        splash::makerAddress.clear();
        // get() makes a window when there is none, so this also works after a test that closed or
        // deleted its own. It goes before the base class takes down the temporary home.
        delete splash::get();
        TempHomeTest::TearDown();
    }

    FakeWebBrowser browser;
};

TEST_F(AboutBoxTest, OneWindowShowsNameVersionAndTheCreditsInTheirPlaces)
{
    splash* about = splash::get();
    about->showasInfo();
    EXPECT_EQ(splash::get(), about);
    EXPECT_EQ(about->StaticText3->text(), "Pendrimory");
    EXPECT_EQ(about->version->text(), "Version 1.0.0");   // from just after the name

    const QStringList lines = splash::displaymessage().split('\r');
    // An ASSERT, because the indexes up to 23 used below would be out of range in a shorter list.
    ASSERT_EQ(lines.size(), 25);   // 24 lines, each ended by a carriage return
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(lines[0].contains("Ostrel Software"));
    EXPECT_EQ(lines[5], "Thanks to:");
    EXPECT_EQ(lines[14], "Parts of the software:");
    EXPECT_TRUE(lines[15].startsWith("Qt 6"));
    for (int empty : {1, 2, 3, 4, 12, 13, 20})
        EXPECT_TRUE(lines[empty].isEmpty()) << empty;
    EXPECT_EQ(lines[21], "Apple, Mac, Macintosh, OS X and Quicktime");
    EXPECT_EQ(lines[22], "are registered Trademarks of Apple Inc.");
    EXPECT_EQ(lines[23], "This product includes software developed by the University of California, Berkeley and its contributors");
}

TEST_F(AboutBoxTest, CreditsPauseThirtyNineStepsThenRiseAndStartAgain)
{
    FakeTimerClock clock;
    splash* about = splash::get();
    about->showasInfo();
    autoscrollcanvas* credits = about->c;
    EXPECT_EQ(credits->start(), 71);
    EXPECT_EQ(credits->counter(), 1);

    // One step is 10 ms. 39 steps take the counter from 1 to 40 with the text still at 0; the 40th
    // sets the counter to -1 and moves the text to -1.
    clock.advance(39 * 10);
    EXPECT_EQ(credits->counter(), 40);
    EXPECT_EQ(credits->nn(), 0);
    clock.advance(10);
    EXPECT_EQ(credits->counter(), -1);
    EXPECT_EQ(credits->nn(), -1);

    // Run until the text has left the top edge: the next step restarts below the bottom.
    int steps = 0;
    // The offset is -1 on entry, so the loop runs at least once; the cap of 10000 steps ends it if
    // the offset never comes back to 0.
    while (credits->nn() != 0 && steps < 10000) {
        clock.advance(10);
        ++steps;
    }
    ASSERT_LT(steps, 10000);
    EXPECT_GT(steps, credits->start());   // the whole text had to pass
    EXPECT_EQ(credits->counter(), 1);
    // The second pause is as long as the first: the counter is at 1 again, 38 steps leave the text
    // at 0, and two more make the 40 after which it moves.
    clock.advance(38 * 10);
    EXPECT_EQ(credits->nn(), 0);
    clock.advance(2 * 10);
    EXPECT_EQ(credits->nn(), -1);
    delete about;   // its timer must not outlive the clock
}

TEST_F(AboutBoxTest, TheLinkOpensOnReleaseAndTheBackgroundCloses)
{
    splash::makerAddress = QStringLiteral("https://maker.test/");
    // A QPointer turns null when the window is deleted, which a plain pointer could not show.
    QPointer<splash> about = splash::get();
    about->showasInfo();
    QTest::mousePress(about->StaticText1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(about->StaticText1->palette().color(QPalette::WindowText), QColor(100, 100, 100));
    EXPECT_TRUE(browser.opened.isEmpty());
    // The point lies far from the press at (5, 5): the release opens the address wherever it
    // happens, while the press only changed the colour.
    QTest::mouseRelease(about->StaticText1, Qt::LeftButton, {}, QPoint(500, 500));   // released elsewhere
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].toString(), splash::makerAddress);
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());

    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(290, 210));
    // No event loop runs here, so the pending deletion has to be delivered by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

}

namespace {

TEST_F(AboutBoxTest, EscapeAndCommandPeriodCloseIt)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Command-period", Qt::Key_Period, Qt::ControlModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        QPointer<splash> about = splash::get();
        about->showasInfo();
        QTest::keyClick(about, k.key, k.modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(about.isNull());
        // Does nothing after a pass, as the pointer is null. After a failed check it removes the
        // window left open, so that the next key starts with a new one.
        delete about.data();
    }
}

TEST_F(AboutBoxTest, WithoutAnAddressTheLinkOnlyBeeps)
{
    CountingBeep beeps;
    SystemBeep::install(&beeps);
    splash* about = splash::get();
    about->showasInfo();
    QTest::mouseClick(about->StaticText1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(beeps.count, 1);
    // The beep counter is a local of this test, so it must be uninstalled before it goes out of
    // scope.
    SystemBeep::install(nullptr);
}

}
