/*
 * Tests what StandardWin does with Qt events before they reach a subclass: which ones it holds
 * back while another window's dialog has the lock, and how the subclass's answers affect keys,
 * presses and closing. A recording subclass counts the calls to its hooks, and a table of actions
 * is run against a table of lock states. Further tests cover moving a window by its background and
 * the floating state, which is remembered by window title in a list shared by all windows.
 */
#include "windows/StandardWin.h"

#include "windows/DialogLockGuard.h"
#include "windows/WindowParking.h"
#include "windows/support/WindowTest.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

// Counts what the base passes on to its subclass.
class RecordingWin : public StandardWin {
public:
    int activates = 0;
    int deactivates = 0;
    int drops = 0;
    int keys = 0;
    int moves = 0;
    int exits = 0;
    int enters = 0;
    int closeChecks = 0;
    int presses = 0;
    int drags = 0;
    int opens = 0;
    // Returned by CancelClose, where true means that the window stays open.
    bool refuseClose = false;
    bool keyHandled = true;
    bool pressAnswer = false;
    // Runs inside open, so a test can set up the window at the moment a real subclass would.
    std::function<void()> onOpen;

protected:
    void Activate() override { ++activates; }
    void Deactivate() override { ++deactivates; }
    void DropObject(QDropEvent*) override { ++drops; }
    bool keydown(QKeyEvent*) override { ++keys; return keyHandled; }
    void MouseMove(int, int) override { ++moves; }
    void MouseExit() override { ++exits; }
    void MouseEnter() override { ++enters; }
    bool CancelClose() override { ++closeChecks; return refuseClose; }
    bool mousedown(int, int) override { ++presses; return pressAnswer; }
    void MouseDrag(int, int) override { ++drags; }
    void open() override
    {
        ++opens;
        if (onOpen)
            onOpen();
    }
};

// sendEvent delivers before it returns, so the event can live on the stack.
void sendPlain(QWidget* target, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(target, &event);
}

void dropFile(QWidget* target)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/photo.jpg"))});
    // Qt hands a drop only to the widget that took the drag when it entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// One user action, the counter it should raise by one, and whether a foreign dialog holds it back.
struct Row {
    const char* name;
    std::function<void(RecordingWin&)> act;
    // A pointer to a member, so the same row can be read from a new window each time.
    int RecordingWin::*counter;
    bool blockable;
};

const Row kRows[] = {
    {"mouse move", [](RecordingWin& w) {
         QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(&w, &move);
     }, &RecordingWin::moves, true},
    {"mouse exit", [](RecordingWin& w) { sendPlain(&w, QEvent::Leave); }, &RecordingWin::exits, true},
    {"mouse enter", [](RecordingWin& w) {
         QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
         QApplication::sendEvent(&w, &enter);
     }, &RecordingWin::enters, true},
    {"key down", [](RecordingWin& w) { QTest::keyClick(&w, Qt::Key_A); }, &RecordingWin::keys, true},
    {"drop", [](RecordingWin& w) { dropFile(&w); }, &RecordingWin::drops, true},
    {"deactivate", [](RecordingWin& w) { sendPlain(&w, QEvent::ActivationChange); }, &RecordingWin::deactivates, true},
    {"cancel close", [](RecordingWin& w) { w.close(); }, &RecordingWin::closeChecks, true},
    {"mouse down", [](RecordingWin& w) { QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 10)); }, &RecordingWin::presses, false},
    {"mouse drag", [](RecordingWin& w) {
         // The drag needs a press before it. The move event then names no button of its own but
         // reports the left one as held, which sets it apart from the plain mouse move above.
         QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 10));
         QMouseEvent drag(QEvent::MouseMove, QPointF(30, 30), w.mapToGlobal(QPointF(30, 30)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&w, &drag);
         QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(30, 30));
     }, &RecordingWin::drags, false},
};

}

class StandardWinTest : public WindowTest {};

TEST_F(StandardWinTest, AnotherWindowsDialogBlocksEverythingButPressesDragsAndPaint)
{
    const struct {
        const char* name;
        int lock;
        bool dialogIsOther;    // the dialog window is another window (not the one tested)
        bool dialogIsSelf;
        bool blocked;
    } states[] = {
        {"lock free", 0, false, false, false},
        {"alert up", 1, true, false, true},
        {"the window is the dialog", 1, false, true, false},
        {"system dialog, no dialog window", 1, false, false, false},
        {"icon tool", 2, false, false, false},
    };
    // Each action meets each lock state. Blocking takes both a held lock and a dialog window other
    // than the tested one; with no dialog window known, as in the last two states, nothing is
    // blocked.
    for (const auto& state : states) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(state.name) + " / " + row.name);
            // A new window for each combination, so its counter starts at 0 and the action
            // accounts for the whole count.
            RecordingWin window;
            window.resize(200, 120);
            // Qt sends drops just to widgets that accept them, so without this the drop row would
            // count 0 even with the lock free.
            WindowModul::MwAcceptFileDrop(&window);
            window.show();
            RecordingWin alert;
            QWidget* dialog = state.dialogIsOther ? &alert : state.dialogIsSelf ? &window : nullptr;
            {
                // The lock lasts for the inner block alone and is free again before the windows
                // are destroyed.
                DialogLockGuard lock(state.lock, dialog);
                row.act(window);
            }
            // With an alert up, a mouse move is blockable and expects 0, while a mouse press isn't
            // and expects 1. With the lock free both expect 1.
            const int expected = row.blockable && state.blocked ? 0 : 1;
            EXPECT_EQ(window.*row.counter, expected);
        }
    }
}

TEST_F(StandardWinTest, ABlockedWindowSwallowsKeysAndStaysOpen)
{
    RecordingWin window;
    auto* field = new QLineEdit(&window);
    window.show();
    RecordingWin alert;
    alert.show();
    DialogLockGuard lock(1, &alert);

    // The keys go to a child field, not to the window itself, so the block has to cover the
    // contents as well.
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_TRUE(field->text().isEmpty());
    // close returns false when the close event is ignored, and the window stays visible.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    // The dialog itself behaves normally.
    auto* answer = new QLineEdit(&alert);
    QTest::keyClicks(answer, QStringLiteral("ok"));
    EXPECT_EQ(answer->text(), QStringLiteral("ok"));
    alert.refuseClose = false;
    EXPECT_TRUE(alert.close());
}

TEST_F(StandardWinTest, TheSubclassAnswersDecideKeysAndCloses)
{
    RecordingWin window;
    window.show();
    window.keyHandled = false;
    // Built by hand instead of through QTest, so that its accepted flag can be read after
    // delivery. An unaccepted key is one Qt may offer to a parent.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(&window, &key);
    EXPECT_FALSE(key.isAccepted());
    window.refuseClose = true;
    EXPECT_FALSE(window.close());
    window.refuseClose = false;
    EXPECT_TRUE(window.close());
}

TEST_F(StandardWinTest, DraggingTheBackgroundMovesTheWindowUnlessSwitchedOff)
{
    for (const bool dontdrag : {false, true}) {
        SCOPED_TRACE(dontdrag ? "dontdrag" : "drags");
        RecordingWin window;
        window.dontdrag = dontdrag;
        window.setGeometry(100, 100, 200, 120);
        window.show();
        // Read after show instead of assuming 100, 100, since the window system may place the
        // window elsewhere.
        const QPoint start = window.geometry().topLeft();
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent drag(QEvent::MouseMove, QPointF(40, 25), window.mapToGlobal(QPointF(40, 25)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drag);
        // The press at 10, 10 is the anchor and the pointer moves to 40, 25, so the window shifts
        // by 30, 15. A window at 100, 100 ends at 130, 115.
        const QPoint expected = dontdrag ? start : start + QPoint(30, 15);
        EXPECT_EQ(window.geometry().topLeft(), expected);
        // MouseDrag is called in both cases; dontdrag switches off the moving, not the notice to
        // the subclass.
        EXPECT_EQ(window.drags, 1);
    }
}

TEST_F(StandardWinTest, ThePressIsAlwaysTakenWhateverTheSubclassAnswers)
{
    for (const bool answer : {false, true}) {
        RecordingWin window;
        window.pressAnswer = answer;
        window.show();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // A new event starts out as accepted. Clearing the flag makes sure that the check below
        // sees the window's own doing.
        press.ignore();
        QApplication::sendEvent(&window, &press);
        EXPECT_TRUE(press.isAccepted());
    }
}

// Floating and the layer are separate: with a foreign application in front the window still counts
// as floating but stays in the normal layer.
TEST_F(StandardWinTest, OpeningRestoresTheRememberedFloatingState)
{
    const struct {
        const char* name;
        bool hasFloat;
        bool remembered;
        bool frontAccepts;
        bool floating;
        WindowLevels::Layer layer;
    } cases[] = {
        {"remembered", true, true, true, true, WindowLevels::Layer::AboveAllWindows},
        {"remembered, foreign front application", true, true, false, true, WindowLevels::Layer::Normal},
        {"not remembered", true, false, true, false, WindowLevels::Layer::Normal},
        {"no floating at all, remembered", false, true, true, false, WindowLevels::Layer::Normal},
        {"no floating at all", false, false, true, true, WindowLevels::Layer::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Win::WinFloatingWindowsNames = c.remembered ? QStringList{QStringLiteral("History")} : QStringList{};
        // The lambda refers to this round's row, so it must not be called once the loop is over;
        // the reset after the loop sees to that.
        StandardWin::EfrontAppAccepts = [&c] { return c.frontAccepts; };
        RecordingWin window;
        window.setWindowTitle(QStringLiteral("History"));
        // HasFloat is set from within open, so restoring the state has to come after open for
        // these rows to hold.
        window.onOpen = [&window, &c] { window.HasFloat = c.hasFloat; };
        window.show();
        EXPECT_EQ(window.opens, 1);
        // Without floating the state is left as the opposite of the remembered one.
        EXPECT_EQ(window.floating, c.floating);
        EXPECT_EQ(m_levels->layer(&window), c.layer);
        // Restoring must not enter the title a second time, so a remembered one is still there
        // exactly once.
        EXPECT_EQ(Win::WinFloatingWindowsNames.count(QStringLiteral("History")), c.remembered ? 1 : 0);
    }
    StandardWin::EfrontAppAccepts = {};
}

TEST_F(StandardWinTest, TheToggleRemembersAndForgetsTheTitle)
{
    RecordingWin window;
    window.setWindowTitle(QStringLiteral("Path"));
    window.HasFloat = true;
    window.Mfloat();
    EXPECT_TRUE(window.floating);
    // The suffix is for display. The list keeps the plain title, so it has to be taken off again
    // before a lookup or when floating ends.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Path:Floating"));
    EXPECT_EQ(window.whatsThis(), QStringLiteral("1"));
    EXPECT_TRUE(Win::WinIsWindowfloating(QStringLiteral("Path")));
    // The toolbar button leads to the same toggle as Mfloat, so it undoes the step above,
    // including the title and the remembered name.
    window.ToolbarButtonClicked();
    EXPECT_FALSE(window.floating);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Path"));
    EXPECT_EQ(window.whatsThis(), QStringLiteral("0"));
    EXPECT_FALSE(Win::WinIsWindowfloating(QStringLiteral("Path")));

    // Without HasFloat the button has no effect, and floating stays as the last toggle left it.
    window.HasFloat = false;
    window.ToolbarButtonClicked();
    EXPECT_FALSE(window.floating);
}
