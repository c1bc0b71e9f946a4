/*
 * Tests the program's alerts from two sides. Layout tests build a dialog directly, give it
 * captions and a message, and measure it; the others call the MacErrors functions, which run the
 * alert modally and return 1 for OK, 2 for the cancel button and 3 for the third button. Because
 * such a call blocks, the answer is queued with whenAlertIsUp beforehand and runs inside the
 * alert's own event loop. The dialog lock, the open-dialog flag and the current dialog are static
 * state that must be back to rest once the call returns.
 */
#include "windows/AlertWindow.h"

#include "controls/APPLIconCanvas.h"
#include "controls/Pushbutton12p.h"
#include "controls/selfresizeableTextCanvas.h"
#include "filesystem/FinderAlert.h"
#include "foundation/MacErrors.h"
#include "platform/FakeTimerClock.h"
#include "processes/ProcessTable.h"
#include "multimedia/SystemBeep.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/DialogStanding.h"
#include "windows/dialog2.h"
#include "windows/dialog3.h"
#include "windows/dialog4.h"
#include "windows/WindowShell.h"
#include "windows/support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs answer on the alert window once its modal run has started.
void whenAlertIsUp(const std::function<void(AlertWindow&)>& answer)
{
    // A zero timer fires when an event loop next runs, which is the alert's modal one, so this
    // must be called before the blocking call. The function is copied into the timer because this
    // helper returns first; variables it captures by reference must live until the alert is
    // answered.
    QTimer::singleShot(0, [answer] {
        auto* window = qobject_cast<AlertWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        answer(*window);
    });
}

// Short enough to leave an alert at its least height of 131.
const QString kShort = QStringLiteral("The item 'Photo.jpg' couldn't be copied.");

}

class AlertWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Gives the fake process table an entry for the program itself and makes it the current
        // process, so the tests do not depend on the processes of the machine.
        ProcessRecord own;
        own.name = QStringLiteral("pendrimory");
        m_processes.add(4242, own);
        m_processes.setCurrentPid(4242);
        AlertWindowPresenter::install();
        globalrunning::gOpenDialog = false;
    }
    void TearDown() override
    {
        // The presenters are static, so they are taken out before the next fixture starts.
        AlertPresenter::install(nullptr);
        FinderAlert::install(nullptr);
        WindowTest::TearDown();
    }

    FakeProcessTable m_processes;
    CountingBeep m_beeps;
};

TEST_F(AlertWindowTest, MessageAlertShowsTheButtonsItIsGiven)
{
    // An empty caption hides C or B3 but leaves OK in place with its standard text. OK starts at
    // 307 and B3 is 115 wide, so without C its left edge is 307 - 115 - 30 = 162, and it is moved
    // there even when hidden.
    const struct {
        const char* name;
        QString captions[3];
        bool shown[3];
        QString okText;
        int b3Left;
    } cases[] = {
        {"OK alone", {"", "", ""}, {true, false, false}, "OK", 307 - 115 - 30},
        {"three buttons", {"Replace", "Stop", "Not replace"}, {true, true, true}, "Replace", 76},
        // Without C, B3's right edge stands 30 pixels left of OK.
        {"no cancel, third button", {"Continue", "", "Skip"}, {true, false, true}, "Continue", 307 - 115 - 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog2 window;
        window.setbutts(c.captions[0], c.captions[1], c.captions[2], kShort);
        // The window itself is not shown, so isVisible() would be false for every button;
        // isVisibleTo() tells whether a button would appear along with its window.
        EXPECT_EQ(window.OK->isVisibleTo(&window), c.shown[0]);
        EXPECT_EQ(window.C->isVisibleTo(&window), c.shown[1]);
        EXPECT_EQ(window.B3->isVisibleTo(&window), c.shown[2]);
        EXPECT_EQ(window.OK->text(), c.okText);
        EXPECT_EQ(window.B3->x(), c.b3Left);
        // The title is made of blanks, not empty.
        EXPECT_EQ(window.windowTitle(), QString(27, QLatin1Char(' ')));
    }
}

TEST_F(AlertWindowTest, MessageAlertsTakeTheHeightTheirTextNeeds)
{
    // The return ends the first line, and 120 words after it wrap to far more lines than the least
    // height holds.
    const QString longMessage = QStringLiteral("The item couldn't be copied.\r") + QStringLiteral(" word").repeated(120);
    {
        dialog2 window;
        window.setbutts(QString(), QString(), QString(), kShort);
        // The window stays at 131 while the text canvas plus 42 fits into it. Beyond that it
        // becomes the canvas plus 50: a canvas of 89 still gives 131, one of 90 gives 140.
        EXPECT_EQ(window.height(), 131);
        EXPECT_EQ(window.OK->y(), 102);
        EXPECT_GE(window.c1->height(), 20);
    }
    {
        dialog2 window;
        window.setbutts(QString(), QStringLiteral("Stop"), QString(), longMessage);
        // Makes sure the message really is too tall for 131, or the checks below would test the
        // wrong case.
        ASSERT_GT(window.c1->height() + 42, 131);
        EXPECT_EQ(window.height(), window.c1->height() + 50);
        EXPECT_EQ(window.OK->y(), window.height() - 29);   // the buttons keep to the bottom edge
        EXPECT_EQ(window.C->y(), window.OK->y());
    }
    {
        // The check-box alert also shrinks to 131 for a short message; its box moves along.
        dialog4 window;
        // The height before any message is set, so the 131 further down is a real change.
        EXPECT_EQ(window.height(), 168);
        window.setbutts(QString(), QString(), QString(), kShort);
        EXPECT_EQ(window.height(), 131);
        // OK keeps 45 pixels from the bottom edge and the box 23, which puts them at 86 and 108.
        EXPECT_EQ(window.OK->y(), 131 - 45);
        EXPECT_EQ(window.checkbox1->y(), 131 - 23);
    }
}

TEST_F(AlertWindowTest, TheAlertFollowsANewMessageInItsCanvas)
{
    const QString longMessage = QStringLiteral("The item couldn't be copied.\r") + QStringLiteral(" word").repeated(120);
    dialog2 window;
    window.setbutts(QString(), QString(), QString(), kShort);
    window.show();
    ASSERT_EQ(window.height(), 131);
    struct Case {
        const char* name;
        QString message;
        bool taller;
    };
    // The second case starts from the tall window, so it shows that the alert shrinks again as
    // well as grows.
    for (const Case& c : {Case{"longer", longMessage, true}, Case{"short again", kShort, false}}) {
        SCOPED_TRACE(c.name);
        // The shown canvas lays the new message out at its next paint.
        window.c1->setText(c.message);
        // Waits until the canvas has crossed the limit in the wanted direction; only then is its
        // height the one to reckon the window's from.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (window.c1->height() + 42 > 131) == c.taller; }));
        const int expected = c.taller ? window.c1->height() + 50 : 131;
        // The window follows its canvas and may do so later, so it gets a wait of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.height() == expected; })) << window.height();
        EXPECT_EQ(window.OK->y(), window.height() - 29);
    }
}

TEST_F(AlertWindowTest, BoldFirstLineAddsToTheHeight)
{
    selfresizeableTextCanvas oneLine;
    oneLine.resize(302, 81);
    oneLine.setText(QStringLiteral("Short."));
    // These canvases are not shown and get no paint event, so the layout is asked for directly.
    // Both have the same width, which leaves the text as the only cause of a difference in height.
    oneLine.redraw();
    selfresizeableTextCanvas twoParts;
    twoParts.resize(302, 81);
    twoParts.setText(QStringLiteral("Short.\rAnd a plain second part."));
    twoParts.redraw();
    EXPECT_GE(oneLine.height(), 20);
    EXPECT_GT(twoParts.height(), oneLine.height());
}

TEST_F(AlertWindowTest, WrapperRunsTheWindowAndAnswersTheButtonPressed)
{
    const struct {
        const char* name;
        const char* button;
        int expected;
    } cases[] = {
        {"default button", "OK", 1},
        {"cancel button", "C", 2},
        {"third button", "B3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting values are ones the checks below reject, so an answer that did not run
        // cannot pass unnoticed.
        int lockWhileUp = -1;
        QWidget* currentDialog = nullptr;
        bool openWhileUp = false;
        AlertWindow* shown = nullptr;
        whenAlertIsUp([&](AlertWindow& window) {
            // Read while the alert is up, since all of this is put back before the call returns.
            lockWhileUp = globalrunning::EdialogLock;
            currentDialog = Masse::EcurrdialogWin.data();
            openWhileUp = globalrunning::gOpenDialog;
            // Kept only to compare addresses afterwards; the window must not be used once the call
            // has returned.
            shown = &window;
            // Moved before the button is pressed, so the place stored for the next alert can be
            // told from the old one.
            window.move(140, 220);
            window.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        });
        // Cleared for each case, or the 140 left by the case before would satisfy the check.
        Masse::dialog1x = 0;
        EXPECT_EQ(MacErrors::Mdialog2(kShort, QStringLiteral("Replace"), QStringLiteral("Stop"), QStringLiteral("Not replace")),
                  c.expected);
        EXPECT_EQ(lockWhileUp, 1);
        EXPECT_EQ(currentDialog, shown);
        EXPECT_TRUE(openWhileUp);
        EXPECT_EQ(globalrunning::EdialogLock, 0);
        EXPECT_EQ(Masse::EcurrdialogWin, nullptr);
        EXPECT_FALSE(globalrunning::gOpenDialog);
        EXPECT_EQ(Masse::dialog1x, 140);
        EXPECT_EQ(Masse::dialog1y, 220);
    }
}

// At the final quit nobody is left to answer: an alert up is answered as if cancelled (the save
// question's "Don't Save"), and an alert asked later answers so at once, never shown.
TEST_F(AlertWindowTest, TheFinalQuitAnswersEveryAlertAsCancelled)
{
    // The flag is static and would have later alerts answered unseen, so the guard resets it
    // however the test ends.
    const auto clearQuit = qScopeGuard([] { WindowShell::EFinalQuit = false; });
    // The cancelled answer is the cancel button's if there is one, otherwise the third button's,
    // and with OK alone it is OK's: 2, 3 and 1.
    const struct {
        const char* name;
        QString captions[3];
        int cancelled;
    } cases[] = {
        {"OK and Stop", {"OK", "Stop", ""}, 2},
        {"the save question", {"OK", "", "Don't Save"}, 3},
        {"OK alone", {"OK", "", ""}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lowered again for each case, since the first alert has to come up for its answer to run.
        WindowShell::EFinalQuit = false;
        whenAlertIsUp([](AlertWindow&) {
            // The flag is raised before the open alerts are ended, the state in which a quitting
            // program would ask again.
            WindowShell::EFinalQuit = true;
            AlertWindow::endAll();
        });
        EXPECT_EQ(MacErrors::Mdialog2(kShort, c.captions[0], c.captions[1], c.captions[2]), c.cancelled);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Asked after it: answered before any event is served.
        bool served = false;
        // This timer would fire in any event loop the second alert ran, so served staying false
        // shows that none was started.
        QTimer::singleShot(0, [&] { served = true; });
        EXPECT_EQ(MacErrors::Mdialog2(kShort, c.captions[0], c.captions[1], c.captions[2]), c.cancelled);
        EXPECT_FALSE(served);
        EXPECT_EQ(globalrunning::EdialogLock, 0);
        EXPECT_FALSE(globalrunning::gOpenDialog);
        // Lets the pending timer fire now, while the local variable it writes to still exists.
        QCoreApplication::processEvents();
    }
}

TEST_F(AlertWindowTest, CheckBoxStateAtThePressIsReturnedAlsoForStop)
{
    whenAlertIsUp([](AlertWindow& window) {
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("checkbox1"));
        ASSERT_NE(box, nullptr);
        // The box starts unchecked, so the true that comes back can only be from the click.
        EXPECT_FALSE(box->isChecked());
        box->click();
        window.C->click();
    });
    bool dontShowAgain = false;
    // The state comes back through the last argument, next to the answer 2 for Stop; a caller gets
    // it even when the user declines.
    EXPECT_EQ(MacErrors::Mdialog2(false, QStringLiteral("You have mounted two volumes with equal names."),
                                  QStringLiteral("OK"), QStringLiteral("Stop"), QString(), dontShowAgain), 2);
    EXPECT_TRUE(dontShowAgain);
}

TEST_F(AlertWindowTest, LongTextAlertShowsTitleAndWholeText)
{
    // 400 lines are far more than the window can show at once; its height is still expected to be
    // 309.
    const QString output = QStringLiteral("line\n").repeated(400);
    QString title;
    QString text;
    int height = 0;
    QString iconType;
    whenAlertIsUp([&](AlertWindow& window) {
        // The cast is unchecked and relies on Mdialog3 bringing up a dialog3; another kind of
        // alert here would be undefined behaviour.
        auto& alert = static_cast<dialog3&>(window);
        // Everything is copied out here, as the window is not to be relied on after the call
        // returns.
        title = alert.tit->text();
        text = alert.c1->toPlainText();
        height = alert.height();
        iconType = alert.Canvas1->icontype();
        alert.B3->click();
    });
    EXPECT_EQ(MacErrors::Mdialog3(true, QStringLiteral("Script finished"), output, QStringLiteral("OK"), QString(),
                                  QStringLiteral("Save")), 3);
    EXPECT_EQ(title, QStringLiteral("Script finished"));
    EXPECT_EQ(text, output);
    EXPECT_EQ(height, 309);
    EXPECT_EQ(iconType, QStringLiteral("note"));
    EXPECT_EQ(m_beeps.count, 1);
}

TEST_F(AlertWindowTest, KeysPressTheButtonsTheyStandFor)
{
    const struct {
        const char* name;
        QString cancelCaption;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;    // 0: the key did nothing, OK pressed afterwards
    } cases[] = {
        {"Return", "Stop", Qt::Key_Return, Qt::NoModifier, 1},
        {"Escape", "Stop", Qt::Key_Escape, Qt::NoModifier, 2},
        {"Ctrl-period", "Stop", Qt::Key_Period, Qt::ControlModifier, 2},
        {"Escape without cancel button", "", Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool stillUp = false;
        whenAlertIsUp([&](AlertWindow& window) {
            QTest::keyClick(&window, c.key, c.modifiers);
            // The key has been handled by now, so a hidden window means that it pressed a button.
            // If the alert is still up, OK has to be clicked, or the modal call would not return.
            stillUp = window.isVisible();
            if (stillUp)
                window.OK->click();
        });
        const int answer = MacErrors::Mdialog2(false, kShort, QString(), c.cancelCaption, QString());
        // A key that did nothing leaves the click on OK to answer, hence 1 in place of the 0 in
        // the table.
        EXPECT_EQ(answer, c.expected == 0 ? 1 : c.expected);
        EXPECT_EQ(stillUp, c.expected == 0);
    }
}

TEST_F(AlertWindowTest, DefaultRingFollowsTheFocusEverySecond)
{
    // The fake clock is moved by hand, so the one-second check runs without the test waiting for
    // it.
    FakeTimerClock clock;
    dialog2 window;
    QWidget other;
    window.setbutts(QString(), QStringLiteral("Stop"), QString(), kShort);
    window.show();
    other.show();
    other.activateWindow();
    // The other window has to be active before the clock moves on, because the ring is judged by
    // the focus at that moment.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    clock.advance(1000);
    EXPECT_FALSE(window.OK->isDefault());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clock.advance(1000);
    // Back in the active window, OK regains its ring at the next tick.
    EXPECT_TRUE(window.OK->isDefault());
}

TEST_F(AlertWindowTest, FocusGoesBackToTheProgramWindowThatHadIt)
{
    QWidget inspector;
    inspector.setWindowTitle(QStringLiteral("Pendrimory"));
    inspector.show();
    inspector.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inspector));
    bool alertHadFocus = false;
    whenAlertIsUp([&](AlertWindow& window) {
        // Waits inside the alert's own loop until it is active. Had the focus not left the first
        // window, finding it there at the end would prove nothing.
        alertHadFocus = QTest::qWaitForWindowActive(&window);
        window.OK->click();
    });
    EXPECT_EQ(MacErrors::Mdialog2(false, kShort, QString(), QString(), QString()), 1);
    EXPECT_TRUE(alertHadFocus);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&inspector));
}

TEST_F(AlertWindowTest, FinderLayerAlertsComeUpInTheMessageAlert)
{
    QString shown;
    // Starts as true, so the false expected below has to come from the alert itself.
    bool cancelShown = true;
    whenAlertIsUp([&](AlertWindow& window) {
        shown = static_cast<dialog2&>(window).c1->text();
        cancelShown = window.C->isVisibleTo(&window);
        window.OK->click();
    });
    // This alert returns no answer; the click on OK only ends it, and the lock must be free again
    // afterwards.
    FinderAlert::current().alert(QStringLiteral("The Finder could not reveal the item."));
    EXPECT_EQ(shown, QStringLiteral("The Finder could not reveal the item."));
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(globalrunning::EdialogLock, 0);
}

// Which window the alert belongs to and where it stacks are the window manager's to tell: the
// x11 test reads them.
TEST_F(AlertWindowTest, AlertTakesTheHighestLayerTheProgramUses)
{
    using Layer = WindowLevels::Layer;
    // The program's watcher of dialogs, installed at start, gives the alert its layer.
    DialogStanding::install();
    const struct {
        const char* name;
        Layer frontLayer;
        Layer alertLayer;
    } cases[] = {
        {"ordinary window", Layer::Normal, Layer::Normal},
        {"window floating above every application", Layer::AboveAllWindows, Layer::AboveAllWindows},
        // A leveled window bypasses the window manager; the alert does not join it there.
        {"only a leveled tooltip", Layer::Leveled, Layer::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round and destroyed at its end, so the layer of one case cannot affect
        // the next alert.
        QWidget front;
        m_levels->setLayer(&front, c.frontLayer, TBMacWindows::kTooltipLevel);
        front.show();
        // The front window must be on the screen before the alert is asked for, as the alert's
        // layer depends on the windows in use.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
        // No case expects Leveled, so an answer that did not run shows up as a failure.
        Layer alertLayer = Layer::Leveled;
        whenAlertIsUp([&](AlertWindow& window) {
            alertLayer = m_levels->layer(&window);
            window.OK->click();
        });
        EXPECT_EQ(MacErrors::Mdialog2(false, kShort, QString(), QString(), QString()), 1);
        EXPECT_EQ(alertLayer, c.alertLayer);
    }
    DialogStanding::uninstall();
}
