/*
 * Drives the running program with random user input, messages, file changes and outside processes,
 * drawn from a seeded generator. A single-shot timer calls tick(), which sets the next tick and
 * then runs step(); a step answers an open pop-up or modal window first and otherwise draws one
 * action from a weighted list. An action that opens a nested event loop is answered by ticks
 * inside it: m_depth counts the levels, m_loopWaited tells whether the loop has waited, and m_mode
 * limits what a tick may do. At the step or time limit, end() closes what is open and makes the
 * program quit.
 */
#include "MonkeyDriver.h"

#include "MonkeyFixture.h"
#include "MonkeyWatchdog.h"

#include "app/App.h"
#include "app/AppleEventDispatcher.h"
#include "app/AppleEventMessage.h"
#include "inspector/list.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/FakeHotKeys.h"
#include "items/PathTexts.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>


namespace {

// Nested event loops (menus, alerts, the program's own waits) the driver goes into before it
// only answers, so the stack stays bounded.
constexpr int kMostDepth = 6;

// Names a widget for the log by class, object name and, cut to 30 characters, button text or
// window title. Null is allowed, since callers pass childAt(), which finds nothing on bare window
// ground.
QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char(' ') + widget->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(button->text().left(30));
    else if (widget->isWindow() && !widget->windowTitle().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(widget->windowTitle().left(30));
    return text;
}

QString describe(const QPoint& point)
{
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}

// Each name ends in a plus, so the result can stand directly before a key name or a button:
// Ctrl+Shift+ and A give Ctrl+Shift+A.
QString modifierText(Qt::KeyboardModifiers modifiers)
{
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    if (modifiers & Qt::MetaModifier)
        text += QStringLiteral("Meta+");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    return text;
}

// The window the events go to, made if a shown widget has none yet.
QWindow* handleOf(QWidget* window)
{
    // Null for no widget and for one without a window handle, so the callers check the result
    // before they send anything.
    return window ? window->windowHandle() : nullptr;
}

// Quit ends the program, and with it the run; every run ends with a quit anyway.
bool endsTheRun(const QAction* action)
{
    return action->objectName() == QLatin1String("FileQuit");
}

// The entries a user could pick from one menu level. Submenus are not entered: an entry that opens
// one counts as a choice, and the opened pop-up is answered by a later step.
QList<QAction*> choosable(const QList<QAction*>& actions)
{
    QList<QAction*> list;
    for (QAction* action : actions) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !endsTheRun(action))
            list.append(action);
    }
    return list;
}

// A key pressed and released as the window system sends it, the held modifiers around it. A key
// may close and delete its window at any of these events (Escape in a dialog): the window is
// looked at again before each, which QTest's own sequence does not do.
void keyClick(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {})
{
    static constexpr struct {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
    } modifierKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control},
                        {Qt::AltModifier, Qt::Key_Alt}, {Qt::MetaModifier, Qt::Key_Meta}};
    // The key codes from space to tilde equal their ASCII characters, so the typed text follows
    // from the code: Key_A gives a, with Shift A. Shift changes letters only, so Shift with Key_1
    // still types 1. With Control no text is made up.
    if (text.isEmpty() && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier)) {
        const QChar c(key);
        text = modifiers & Qt::ShiftModifier ? QString(c) : QString(c.toLower());
    }
    const QPointer<QWindow> target(window);
    // Each event is followed by a turn of the event loop, so its effects, including the end of the
    // window, are there before the next event is sent.
    const auto send = [&target](QEvent::Type type, int code, Qt::KeyboardModifiers held, const QString& typed) {
        if (!target)
            return;
        qt_handleKeyEvent(target, type, code, held, typed);
        QCoreApplication::processEvents();
    };
    // A modifier's press carries the state before it and its release the state after it.
    // Ctrl+Shift+A sends Shift with nothing held, Control with Shift held, A with both, then
    // Shift's release with Control left and Control's release with nothing.
    Qt::KeyboardModifiers held;
    for (const auto& m : modifierKeys) {
        if (modifiers & m.modifier) {
            send(QEvent::KeyPress, m.key, held, {});
            held |= m.modifier;
        }
    }
    send(QEvent::KeyPress, key, modifiers, text);
    send(QEvent::KeyRelease, key, modifiers, text);
    for (const auto& m : modifierKeys) {
        if (modifiers & m.modifier) {
            held &= ~m.modifier;
            send(QEvent::KeyRelease, m.key, held, {});
        }
    }
}

// The pointer moved to a point and a button pressed and released there; the window may go at
// each of them.
void clickAt(QWindow* window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at)
{
    const QPointer<QWindow> handle(window);
    if (handle)
        QTest::mouseMove(handle, at);
    if (handle)
        QTest::mousePress(handle, button, modifiers, at);
    if (handle)
        QTest::mouseRelease(handle, button, modifiers, at);
}

// Walks the menus recursively. An action that opens a menu is replaced by that menu's entries, and
// disabled actions stay in the list, so their keys get pressed too.
QList<QAction*> withShortcuts(const QList<QAction*>& actions)
{
    QList<QAction*> list;
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            list += withShortcuts(menu->actions());
        else if (!action->shortcut().isEmpty() && !endsTheRun(action))
            list.append(action);
    }
    return list;
}

struct KeyChoice {
    Qt::Key key;
    const char* name;
};

constexpr KeyChoice kKeys[] = {
    {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Escape, "Escape"}, {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Delete, "Delete"},
    {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}, {Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"},
    {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}, {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Space, "Space"}, {Qt::Key_Period, "Period"}, {Qt::Key_Comma, "Comma"}, {Qt::Key_Minus, "Minus"},
    {Qt::Key_Plus, "Plus"}, {Qt::Key_Less, "Less"}, {Qt::Key_Greater, "Greater"}, {Qt::Key_F1, "F1"},
    {Qt::Key_F5, "F5"}, {Qt::Key_A, "A"}, {Qt::Key_C, "C"}, {Qt::Key_E, "E"}, {Qt::Key_F, "F"}, {Qt::Key_G, "G"},
    {Qt::Key_H, "H"}, {Qt::Key_I, "I"}, {Qt::Key_O, "O"}, {Qt::Key_P, "P"}, {Qt::Key_Q, "Q"}, {Qt::Key_R, "R"},
    {Qt::Key_S, "S"}, {Qt::Key_T, "T"}, {Qt::Key_V, "V"}, {Qt::Key_W, "W"}, {Qt::Key_X, "X"}, {Qt::Key_Z, "Z"},
    {Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_3, "3"}, {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_8, "8"},
    {Qt::Key_9, "9"}, {Qt::Key_0, "0"},
};

// Input for typing, drops and the clipboard, chosen to strain a field: characters outside ASCII
// and outside the 16-bit range, blanks only, 300 characters in a row, a negative number and one
// too large for 32 bits.
const QString kTexts[] = {
    QStringLiteral("hello"), QStringLiteral("Caption \u00fc\u00e9\u00df"), QStringLiteral("12345"),
    QStringLiteral("%date%"), QStringLiteral("<IPTC:Caption>"), QStringLiteral("a/b:c"), QStringLiteral("   "),
    QStringLiteral("\u65e5\u672c\u8a9e"), QStringLiteral("\U0001F600 smile"), QString(300, QLatin1Char('x')),
    QStringLiteral("-1"), QStringLiteral("99999999999"), QStringLiteral("0.5"), QStringLiteral("ffd8ff"),
    QStringLiteral("\\par {\\rtf1}"), QStringLiteral("#"),
};

// Sort orders sent with a selection, including none at all and a word that names no order.
const QString kSortOrders[] = {
    QString(), QStringLiteral("name"), QStringLiteral("size column-reversed"), QStringLiteral("date modified"),
    QStringLiteral("kind"), QStringLiteral("nonsense"),
};

}

MonkeyDriver::MonkeyDriver(std::uint64_t seed, Limits limits, MonkeyFixture& fixture, const QString& program,
                           FakeFrontApplication& front, FakeHotKeys& hotKeys, MonkeyWatchdog& watchdog)
    : m_random(seed)
    , m_limits(limits)
    , m_fixture(fixture)
    , m_program(program)
    , m_front(front)
    , m_hotKeys(hotKeys)
    , m_watchdog(watchdog)
{
    // Single-shot, so the run goes on only because every path through tick() and end() starts the
    // timer again. A new path that forgets this stops the driver silently.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MonkeyDriver::tick);
}

// The senders have no parent object, so those still in the list are ended and deleted here. Each
// is killed and waited for first, as deleting a QProcess that still runs is not a clean end for
// it.
MonkeyDriver::~MonkeyDriver()
{
    for (QProcess* sender : std::as_const(m_senders)) {
        sender->kill();
        sender->waitForFinished(5000);
        delete sender;
    }
}

void MonkeyDriver::start()
{
    m_clock.start();
    // The dispatcher signals aboutToBlock just before it sleeps for lack of events. That tells a
    // loop waiting for the user from one that only turns to deliver events, and tick() relies on
    // the difference.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { m_loopWaited = true; });
    m_watchdog.start();
    m_timer.start(0);
}

// The step prefix goes on the first line only, so further lines of the same step stand indented
// without it. The stream is flushed each time, and actions log before they act, so after a crash
// the last line names the action that led to it.
void MonkeyDriver::log(const QString& line)
{
    const QByteArray bytes = (m_prefix + line).toUtf8();
    m_prefix.clear();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void MonkeyDriver::schedule()
{
    // Mostly at once, as fast as the program answers; now and then after its own short timers.
    static constexpr int delays[] = {0, 0, 0, 0, 5, 20, 60, 250};
    // Half of the draws give no delay. The bound 8 has to match the length of the array.
    m_timer.start(delays[m_random.below(8)]);
}

void MonkeyDriver::tick()
{
    // The driver's own events are delivered at once (QTest and keyClick turn the loop without
    // waiting), and a tick met there would step inside the step that sent them, each one a level
    // deeper: no user can do that. A step runs inside another only from a loop that waits for
    // the user (a menu, a question, the program's own wait).
    if (m_depth > 0 && !m_loopWaited) {
        // The tick is not lost but tried again shortly, until the step has returned or its loop
        // has waited.
        m_timer.start(5);
        return;
    }
    // Comes before the modes, so once the run is ending neither a wait nor an open question holds
    // end() back.
    if (m_ending) {
        end();
        return;
    }
    switch (m_mode) {
    case Mode::Waiting:
        // A wait past its end has a loop above it that the program opened meanwhile (a question
        // a message raised): the user, done waiting, turns to it.
        if (m_clock.elapsed() < m_waitUntil) {
            // Looks again every 50 ms instead of sleeping through to the end, so a loop opened
            // above the wait is noticed soon after the time is over.
            m_timer.start(50);
            return;
        }
        break;
    case Mode::Answering:
        // A question without a window is open: only the world outside goes on.
        schedule();
        // The same bracket as around a step: a message sent from here may open a loop of its own,
        // and ticks in it need the raised depth and a fresh flag.
        m_loopWaited = false;
        ++m_depth;
        outside();
        --m_depth;
        m_loopWaited = false;
        return;
    case Mode::Acting:
        break;
    }
    // Whichever limit comes first ends the run. The seconds are widened before the multiplication,
    // so a long run does not overflow an int.
    if (m_step >= m_limits.steps || m_clock.elapsed() >= qint64(m_limits.seconds) * 1000) {
        log(QStringLiteral("monkey: %1 steps in %2 s; ending").arg(m_step).arg(m_clock.elapsed() / 1000));
        m_ending = true;
        m_timer.start(0);
        return;
    }
    // The next tick is set before the step: a step that opens a menu or a question runs a nested
    // event loop, and the next steps answer it from inside.
    schedule();
    // Cleared before the step, so that ticks inside it wait until a loop opened by this very step
    // has blocked. Cleared again afterwards, since a flag left by an inner loop would let a tick
    // into the outer step although its own loop has not waited yet.
    m_loopWaited = false;
    ++m_depth;
    step();
    --m_depth;
    m_loopWaited = false;
}

// One move of the user. The order of the checks matters: held keys that are due go up first, then
// a pop-up, then a modal window, as these take the input from all other windows; only after that
// is a free action drawn.
void MonkeyDriver::step()
{
    ++m_step;
    m_watchdog.progress(m_step);
    m_prefix = QStringLiteral("step %1 [%2 ms, depth %3] ").arg(m_step).arg(m_clock.elapsed()).arg(m_depth);
    if (m_step == m_limits.hangAtStep) {
        // The loop keeps timers and sockets served while this step never returns, so the program
        // looks alive although the run stands still.
        log(QStringLiteral("hang on purpose in a loop that serves events"));
        for (;;)
            QCoreApplication::processEvents();
    }
    if (m_held && --m_heldSteps <= 0) {
        // The held keys go up again by themselves after a while, as a user lets go.
        QWidget* window = QApplication::activeWindow();
        // The held state is copied and cleared before any release is sent, since a release may run
        // program code that leads to another step, which must not find the keys still down.
        const Qt::KeyboardModifiers held = m_held;
        m_held = {};
        const struct {
            Qt::KeyboardModifier modifier;
            Qt::Key key;
        } keys[] = {{Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt},
                    {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::MetaModifier, Qt::Key_Meta}};
        log(QStringLiteral("let go of %1").arg(modifierText(held)));
        // Each release carries the modifiers that remain: with Control and Shift held, Control's
        // release still shows Shift, and Shift's release shows none.
        Qt::KeyboardModifiers still = held;
        for (const auto& key : keys) {
            if (!(held & key.modifier))
                continue;
            still &= ~key.modifier;
            if (QWindow* handle = handleOf(window))
                qt_handleKeyEvent(handle, QEvent::KeyRelease, key.key, still);
        }
        return;
    }
    // Answered at any depth, as is a modal window below: these are what keeps the nested loops
    // open, so the limit on the depth must not stop their answers.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        answerPopup(popup);
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        answerModal(modal);
        return;
    }
    // Past the limit nothing new is started, which could open yet another loop. Escape goes to
    // whatever has the focus, in the hope of ending the loop on top.
    if (m_depth > kMostDepth) {
        log(QStringLiteral("deep in nested loops: Escape"));
        if (QWindow* focus = QGuiApplication::focusWindow())
            keyClick(focus, Qt::Key_Escape);
        return;
    }
    // A question the user answers late: until then the rest of the world goes on.
    for (int tries = 0; tries < 4; ++tries) {
        // Picked afresh for each try, because an action that returned false may still have used up
        // random numbers or changed what is shown.
        QWidget* window = pickWindow();
        bool done = false;
        // The weights belong to the cases by position. They add up to 86, so input to a window is
        // drawn in 40 of 86 tries; the last weight, 4, falls to the default, the wait. An action
        // returns false when it has nothing to work on, and another is drawn, up to four times.
        switch (m_random.weighted({40, 12, 6, 8, 5, 3, 2, 2, 2, 2, 4})) {
        case 0:
            done = window && actInWindow(window, true);
            break;
        case 1:
            done = chooseFromMenuBar();
            break;
        case 2:
            done = pressShortcut();
            break;
        case 3:
            done = sendMessage();
            break;
        case 4:
            done = outside();
            break;
        case 5:
            done = areaBar();
            break;
        case 6:
            done = sendFromOutside();
            break;
        case 7:
            done = switchFrontApplication();
            break;
        case 8:
            done = pressHotKey();
            break;
        case 9:
            done = fillClipboard();
            break;
        default:
            // Turns a nested loop in which ticks do nothing until the time is over, so the program
            // runs undisturbed for that long.
            wait(m_random.pick(QList<int>{100, 300, 1000, 3000}), Mode::Waiting);
            done = true;
            break;
        }
        if (done)
            return;
    }
    log(QStringLiteral("nothing to act on"));
}

// Null when no window is shown. A pop-up or a modal window is returned without drawing a number,
// as nothing else would get the input.
QWidget* MonkeyDriver::pickWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const QList<QWidget*> windows = visibleWindows();
    if (windows.isEmpty())
        return nullptr;
    // The window in front has the user's attention more often, and a big window more than the
    // zoom corner's few pixels.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible() && m_random.chance(30))
        return active;
    QList<int> weights;
    int total = 0;
    for (const QWidget* window : windows) {
        // One unit of weight for each 2000 square pixels, kept within 1 and 100: a window of 265
        // by 700 gets 92, one of 10 by 10 still gets 1, so a tiny window can be hit and a huge one
        // does not take all.
        weights.append(std::clamp(window->width() * window->height() / 2000, 1, 100));
        total += weights.last();
    }
    // Walks down the weights until the roll falls inside one. With weights 92 and 1 the total is
    // 93: rolls 0 to 91 take the first window, and 92 leaves 0 after the subtraction and takes the
    // second.
    int roll = m_random.below(total);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (roll < weights[i])
            return windows[i];
        roll -= weights[i];
    }
    return windows.last();
}

// Draws one kind of input for the window. With mayAnswer false the window is a question whose
// answer is not due yet: clicks keep off buttons, keys that would confirm or cancel are replaced,
// and closing turns into a click.
bool MonkeyDriver::actInWindow(QWidget* window, bool mayAnswer)
{
    switch (m_random.weighted({34, 6, 5, 8, 5, 16, 5, 3, 4, 8, 2})) {
    case 0:
        return click(window, mayAnswer);
    case 1: {
        // The context menu: the right button, or Control with the left one.
        const QPoint at = pickPoint(window);
        // Held keys are merged in before the button is chosen, so a Meta key already down also
        // makes this a left click.
        const Qt::KeyboardModifiers modifiers = m_held | (m_random.chance(30) ? Qt::MetaModifier : Qt::NoModifier);
        const Qt::MouseButton button = modifiers & Qt::MetaModifier ? Qt::LeftButton : Qt::RightButton;
        log(QStringLiteral("context click %1%2 at %3 in %4").arg(modifierText(modifiers), button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"), describe(at), describe(window)));
        clickAt(handleOf(window), button, modifiers, at);
        return true;
    }
    case 2:
        return doubleClick(window);
    case 3:
        return drag(window);
    case 4:
        return wheel(window);
    case 5:
        return pressKey(window, mayAnswer);
    case 6:
        return typeText(window);
    case 7:
        return holdModifier(window);
    case 8:
        return drop(window);
    case 9:
        return resizeOrMove(window);
    default:
        return mayAnswer ? closeWindow(window) : click(window, false);
    }
}

// Only windows that can receive events count: shown, with a window handle and with some area.
QList<QWidget*> MonkeyDriver::visibleWindows() const
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowHandle() && !window->size().isEmpty())
            windows.append(window);
    }
    // The application's list of windows is a hash: sorted by what they show, so a seed picks the
    // same window again.
    std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        const auto key = [](const QWidget* w) {
            return std::make_tuple(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(), w->objectName(),
                                   w->x(), w->y(), w->width(), w->height());
        };
        return key(a) < key(b);
    });
    return windows;
}

// A point in window coordinates. The widths and heights are kept at 1 or more for the draw, which
// has no valid result below 0.
QPoint MonkeyDriver::pickPoint(QWidget* window)
{
    // Mostly on a control, where something happens; now and then anywhere.
    if (m_random.chance(70)) {
        QList<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isVisibleTo(window) && child->isEnabled() && !child->size().isEmpty())
                controls.append(child);
        }
        if (!controls.isEmpty()) {
            QWidget* control = m_random.pick(controls);
            const QPoint inside(m_random.below(control->width()), m_random.below(control->height()));
            const QPoint at = control->mapTo(window, inside);
            // A control may reach beyond the window, for example scrolled out of view. Such a
            // point is given up, and any point of the window is taken instead.
            if (window->rect().contains(at))
                return at;
        }
    }
    return {m_random.below(std::max(1, window->width())), m_random.below(std::max(1, window->height()))};
}

// Seven draws in ten add no modifier. Keys held down by holdModifier() are always part of the
// result, so they colour every click and key until they are let go.
Qt::KeyboardModifiers MonkeyDriver::pickModifiers()
{
    static constexpr Qt::KeyboardModifiers choices[] = {
        Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier, Qt::MetaModifier,
        Qt::AltModifier | Qt::ShiftModifier};
    return m_held | choices[m_random.weighted({70, 12, 6, 5, 3, 2, 1, 1})];
}

// Left alone while a pop-up is open, as the pop-up has the keyboard and the mouse then.
void MonkeyDriver::activate(QWidget* window)
{
    if (window && !window->isActiveWindow() && !QApplication::activePopupWidget())
        window->activateWindow();
}

// The window is not activated first: a click is sent to it as it stands, in front or not.
bool MonkeyDriver::click(QWidget* window, bool mayAnswer)
{
    QPoint at = pickPoint(window);
    // Inside a question, a click that is no answer: on what is not a button.
    if (!mayAnswer) {
        QWidget* under = window->childAt(at);
        if (qobject_cast<QAbstractButton*>(under))
            at = QPoint(1, 1);
    }
    const Qt::MouseButton button = m_random.chance(94) ? Qt::LeftButton : Qt::MiddleButton;
    const Qt::KeyboardModifiers modifiers = pickModifiers();
    log(QStringLiteral("click %1%2 at %3 in %4 on %5")
            .arg(modifierText(modifiers), button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("middle"),
                 describe(at), describe(window), describe(window->childAt(at))));
    clickAt(handleOf(window), button, modifiers, at);
    return true;
}

bool MonkeyDriver::doubleClick(QWidget* window)
{
    const QPoint at = pickPoint(window);
    const Qt::KeyboardModifiers modifiers = pickModifiers();
    log(QStringLiteral("double-click %1at %2 in %3 on %4").arg(modifierText(modifiers), describe(at), describe(window), describe(window->childAt(at))));
    // Guarded because the handle may be missing, in which case the action counts as done without
    // sending anything.
    QPointer<QWindow> handle = handleOf(window);
    if (handle)
        QTest::mouseDClick(handle, Qt::LeftButton, modifiers, at);
    return true;
}

// Presses, moves in equal parts and releases, all sent to the window where the press fell, as a
// held button keeps the mouse there even outside its frame. The wide range for the end point also
// covers the window itself, so such a drag may still end inside.
bool MonkeyDriver::drag(QWidget* window)
{
    const QPoint from = pickPoint(window);
    QPoint to = pickPoint(window);
    // A third of the drags end outside the window: tear-offs, drags out to other windows.
    if (m_random.chance(30))
        to = QPoint(m_random.between(-300, window->width() + 300), m_random.between(-300, window->height() + 300));
    const Qt::KeyboardModifiers modifiers = pickModifiers();
    const int moves = m_random.between(1, 8);
    log(QStringLiteral("drag %1from %2 to %3 in %4, from %5").arg(modifierText(modifiers), describe(from), describe(to), describe(window), describe(window->childAt(from))));
    QPointer<QWindow> handle = handleOf(window);
    if (!handle)
        return true;
    QTest::mouseMove(handle, from);
    if (handle)
        QTest::mousePress(handle, Qt::LeftButton, modifiers, from);
    // The last move lands exactly on the end point before the release. From (10,10) to (50,90) in
    // 4 moves the points are (20,30), (30,50), (40,70) and (50,90). The handle is looked at before
    // each one, since a move may close the window.
    for (int i = 1; i <= moves && handle; ++i)
        QTest::mouseMove(handle, from + (to - from) * i / moves);
    if (handle)
        QTest::mouseRelease(handle, Qt::LeftButton, modifiers, to);
    return true;
}

bool MonkeyDriver::wheel(QWidget* window)
{
    const QPoint at = pickPoint(window);
    // The innermost child under the point gets the event, or the window where there is none.
    QPointer<QWidget> target = window->childAt(at) ? window->childAt(at) : window;
    const int notches = m_random.pick(QList<int>{-10, -3, -1, 1, 2, 5, 20});
    const bool sideways = m_random.chance(15);
    const Qt::KeyboardModifiers modifiers = pickModifiers();
    log(QStringLiteral("wheel %1%2 notches%3 at %4 in %5 on %6").arg(modifierText(modifiers)).arg(notches).arg(sideways ? QStringLiteral(" sideways") : QString(), describe(at), describe(window), describe(target)));
    // Qt counts wheel turns in eighths of a degree, and a usual notch of 15 degrees is 120: -3
    // notches give an angle of -360.
    const QPoint angle = sideways ? QPoint(notches * 120, 0) : QPoint(0, notches * 120);
    QWheelEvent event(target->mapFrom(window, at), window->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return true;
}

bool MonkeyDriver::pressKey(QWidget* window, bool mayAnswer)
{
    KeyChoice key = kKeys[m_random.below(int(std::size(kKeys)))];
    Qt::KeyboardModifiers modifiers = pickModifiers();
    // Inside a question only keys that are no answer: no Return, Escape or shortcut.
    if (!mayAnswer && (key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.key == Qt::Key_Escape
                       || modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Tab moves the focus without giving an answer. The modifiers are dropped with the key,
        // including any still held, as Control or Meta could make a shortcut of it.
        key = {Qt::Key_Tab, "Tab"};
        modifiers = Qt::NoModifier;
    }
    // Ctrl+Q is Quit.
    if (key.key == Qt::Key_Q)
        modifiers &= ~Qt::ControlModifier;
    // An open pop-up takes the keyboard, so the key goes there whatever window was picked.
    if (QWidget* popup = QApplication::activePopupWidget())
        window = popup;
    activate(window);
    log(QStringLiteral("key %1%2 in %3, focus on %4").arg(modifierText(modifiers), QLatin1String(key.name), describe(window), describe(QApplication::focusWidget())));
    if (QPointer<QWindow> handle = handleOf(window))
        keyClick(handle, key.key, modifiers);
    return true;
}

bool MonkeyDriver::typeText(QWidget* window)
{
    // The text is typed unit by unit, and the window is looked at before each, since a character
    // may close it.
    const QString text = kTexts[m_random.below(int(std::size(kTexts)))];
    activate(window);
    log(QStringLiteral("type \"%1\" in %2, focus on %3").arg(text.left(40), describe(window), describe(QApplication::focusWidget())));
    QPointer<QWindow> handle = handleOf(window);
    for (const QChar c : text) {
        if (!handle)
            break;
        // The unknown key code leaves the text as the only content. A character outside the 16-bit
        // range, such as the smile, goes out as two halves, one key each.
        keyClick(handle, Qt::Key_unknown, m_held, QString(c));
    }
    return true;
}

bool MonkeyDriver::holdModifier(QWidget* window)
{
    static constexpr struct {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
    } keys[] = {{Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt},
                {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::MetaModifier, Qt::Key_Meta}};
    // False for a key that is already down, so the step draws another action instead of pressing
    // it twice.
    const auto& key = keys[m_random.weighted({3, 5, 3, 1})];
    if (m_held & key.modifier)
        return false;
    m_held |= key.modifier;
    // One count serves all held keys: pressing a second one starts the count anew, and both go up
    // together when it runs out in step().
    m_heldSteps = m_random.between(1, 12);
    log(QStringLiteral("hold %1 for %2 steps in %3").arg(modifierText(key.modifier)).arg(m_heldSteps).arg(describe(window)));
    if (QWindow* handle = handleOf(window))
        qt_handleKeyEvent(handle, QEvent::KeyPress, key.key, m_held);
    return true;
}

bool MonkeyDriver::drop(QWidget* window)
{
    const QPoint at = pickPoint(window);
    QPointer<QWidget> target = window->childAt(at) ? window->childAt(at) : window;
    // Climbs from the child under the point to the nearest widget that takes drops, stopping at
    // the window. Without one the action is refused and another is drawn.
    while (target && !target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    if (!target || !target->acceptDrops())
        return false;
    // Lives on the stack for the whole sequence: the events only point to it, and sendEvent()
    // returns after the handlers have run.
    QMimeData data;
    QString what;
    switch (m_random.weighted({80, 10, 10})) {
    case 0: {
        QByteArray uris;
        const QList<QByteArray> entries = m_fixture.entries();
        const int count = m_random.chance(70) ? 1 : m_random.between(2, 5);
        for (int i = 0; i < count; ++i) {
            const QByteArray path = m_random.pick(entries);
            // The raw bytes of the path are percent-encoded with the slashes kept, so a name that
            // is no UTF-8 survives. Each address ends in CR LF, as the uri-list format asks.
            uris += "file://" + path.toPercentEncoding("/") + "\r\n";
            what += QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1).left(30)) + QLatin1Char(' ');
        }
        data.setData(QStringLiteral("text/uri-list"), uris);
        break;
    }
    case 1:
        what = kTexts[m_random.below(int(std::size(kTexts)))];
        data.setText(what);
        break;
    default:
        data.setImageData(QImage(m_random.between(1, 64), m_random.between(1, 64), QImage::Format_RGB32));
        what = QStringLiteral("a picture");
        break;
    }
    const Qt::DropActions actions = m_random.pick(QList<Qt::DropActions>{Qt::CopyAction, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::LinkAction, Qt::MoveAction});
    const Qt::KeyboardModifiers modifiers = pickModifiers();
    log(QStringLiteral("drop %1%2 at %3 in %4 on %5").arg(modifierText(modifiers), what.left(80), describe(at), describe(window), describe(target)));
    const QPoint local = target->mapFrom(window, at);
    // The events follow the order of a real drag: enter, move, then leave or drop. A target that
    // refuses the enter gets nothing more, and the guard is checked after the handlers, which may
    // delete the widget.
    QDragEnterEvent enter(local, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    if (!target || !enter.isAccepted()) {
        log(QStringLiteral("  refused"));
        return true;
    }
    QDragMoveEvent move(local, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &move);
    if (!target)
        return true;
    // A refused move ends in a leave, and so does one accepted move in ten, so that targets also
    // have to clear what they showed for a drag that goes away.
    if (!move.isAccepted() || m_random.chance(10)) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        log(QStringLiteral("  left again"));
        return true;
    }
    // Carries the action the target settled on while answering the move, not the first one
    // offered.
    QDropEvent dropped(QPointF(local), move.dropAction(), &data, Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &dropped);
    return true;
}

bool MonkeyDriver::resizeOrMove(QWidget* window)
{
    // Half of the tries on a modal window are given up, leaving more of the input to answering it.
    if (window->isModal() && m_random.chance(50))
        return false;
    QPointer<QWidget> guard(window);
    if (m_random.chance(70)) {
        QSize size = m_random.chance(50)
                         ? QSize(window->width() + m_random.between(-60, 60), window->height() + m_random.between(-60, 60))
                         : QSize(m_random.between(10, 1800), m_random.between(10, 1300));
        // The change may exceed the size: 30 pixels less 60 would be -30 and becomes 1.
        size = size.expandedTo(QSize(1, 1));
        log(QStringLiteral("resize %1 to %2x%3").arg(describe(window)).arg(size.width()).arg(size.height()));
        window->resize(size);
    } else {
        const QPoint to(m_random.between(-400, 1800), m_random.between(-200, 1200));
        log(QStringLiteral("move %1 to %2").arg(describe(window), describe(to)));
        window->move(to);
    }
    return true;
}

// Asks the window to close as its frame's button would; the window may refuse, and the driver goes
// on either way.
bool MonkeyDriver::closeWindow(QWidget* window)
{
    log(QStringLiteral("close %1").arg(describe(window)));
    window->close();
    return true;
}

// Presses on one of the bars of the main window, which a random point in a window would seldom
// hit, and releases in place, higher or lower, or beyond the right edge. Returns false when the
// main window or the bar is not shown.
bool MonkeyDriver::areaBar()
{
    class list* main = existingList();
    if (!main || !main->isVisible())
        return false;
    QPointer<QWidget> bar = main->wdrag()[static_cast<std::size_t>(m_random.between(2, 4))];
    if (!bar || !bar->isVisible() || bar->width() <= 0)
        return false;
    QPointer<QWindow> handle = handleOf(main);
    if (!handle)
        return false;
    // The width is known to be above 0 here but the height is not, hence its lower bound of 1.
    const QPoint from = bar->mapTo(main, QPoint(m_random.below(bar->width()), m_random.below(std::max(1, bar->height()))));
    QPoint to = from;
    switch (m_random.below(3)) {
    case 0:   // a click: the window button, a fold
        break;
    case 1:   // up or down: the areas' heights
        to.ry() += m_random.between(-200, 200);
        break;
    default:  // out of the window: a tear-off
        to = QPoint(main->width() + m_random.between(10, 600), m_random.between(-100, main->height() + 100));
        break;
    }
    log(QStringLiteral("area bar %1 of the main window: press at %2, release at %3").arg(describe(bar), describe(from), describe(to)));
    QTest::mouseMove(handle, from);
    if (handle)
        QTest::mousePress(handle, Qt::LeftButton, m_held, from);
    // For a plain click the start and end are equal, so these moves stay on the spot and do not
    // turn it into a drag.
    for (int i = 1; i <= 4 && handle; ++i)
        QTest::mouseMove(handle, from + (to - from) * i / 4);
    if (handle)
        QTest::mouseRelease(handle, Qt::LeftButton, m_held, to);
    return true;
}

// Only opens a menu. The pop-up is then the active one, and the next steps choose from it or
// dismiss it in answerPopup().
bool MonkeyDriver::chooseFromMenuBar()
{
    QMenuBar* bar = ApplicationMenuBar::get();
    if (!bar || !bar->isVisible() || !bar->window()->isVisible())
        return false;
    const QList<QAction*> menus = choosable(bar->actions());
    if (menus.isEmpty())
        return false;
    QAction* menu = m_random.pick(menus);
    QWidget* window = bar->window();
    const QPoint at = bar->mapTo(window, bar->actionGeometry(menu).center());
    log(QStringLiteral("open the menu \"%1\" of the bar in %2").arg(menu->text(), describe(window)));
    activate(window);
    QPointer<QWindow> handle = handleOf(window);
    // Activating the window may have run program code, so the handle is taken after it and checked
    // again after the mouse move.
    if (!handle)
        return true;
    QTest::mouseMove(handle, at);
    if (handle)
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Works from the menu bar's actions even when the bar itself is hidden, since the keys are sent to
// a window and not to the bar.
bool MonkeyDriver::pressShortcut()
{
    QMenuBar* bar = ApplicationMenuBar::get();
    if (!bar)
        return false;
    const QList<QAction*> actions = withShortcuts(bar->actions());
    const QList<QWidget*> windows = visibleWindows();
    if (actions.isEmpty() || windows.isEmpty())
        return false;
    QAction* action = m_random.pick(actions);
    // Only the first combination of a shortcut is pressed. The list holds actions with a shortcut
    // only, so there is a first one.
    const QKeyCombination keys = action->shortcut()[0];
    QWidget* window = QApplication::activeWindow() && QApplication::activeWindow()->isVisible() ? QApplication::activeWindow() : m_random.pick(windows);
    log(QStringLiteral("shortcut %1 (\"%2\") in %3").arg(action->shortcut().toString(), action->text(), describe(window)));
    activate(window);
    if (QPointer<QWindow> handle = handleOf(window))
        keyClick(handle, keys.key(), keys.keyboardModifiers());
    return true;
}

// One answer to a pop-up: an entry, Escape, a click somewhere in it or a click outside. Whether
// the pop-up goes away is not checked here; the next step finds it again if it is still open.
bool MonkeyDriver::answerPopup(QWidget* popup)
{
    QPointer<QWindow> handle = handleOf(popup);
    if (!handle)
        return false;
    auto* menu = qobject_cast<QMenu*>(popup);
    const QList<QAction*> actions = menu ? choosable(menu->actions()) : QList<QAction*>();
    // Weight 0 keeps the first case from being drawn when there is nothing to choose, which covers
    // a pop-up that is no menu; so the menu is never null in that case.
    const int choice = m_random.weighted({actions.isEmpty() ? 0 : 80, 10, 5, 5});
    if (choice == 0) {
        QAction* action = m_random.pick(actions);
        const QPoint at = menu->actionGeometry(action).center();
        log(QStringLiteral("choose \"%1\" in the menu \"%2\"").arg(action->text(), menu->title()));
        QTest::mouseMove(handle, at);
        if (handle)
            QTest::mouseClick(handle, Qt::LeftButton, m_held, at);
    } else if (choice == 1) {
        log(QStringLiteral("Escape in the pop-up %1").arg(describe(popup)));
        keyClick(handle, Qt::Key_Escape);
    } else if (choice == 2) {
        const QPoint at(m_random.below(std::max(1, popup->width())), m_random.below(std::max(1, popup->height())));
        log(QStringLiteral("click at %1 in the pop-up %2").arg(describe(at), describe(popup)));
        QTest::mouseClick(handle, Qt::LeftButton, m_held, at);
    } else {
        // Negative coordinates lie to the left of and above the pop-up, which a menu takes as a
        // click elsewhere.
        const QPoint at(-m_random.between(5, 200), -m_random.between(5, 200));
        log(QStringLiteral("click outside the pop-up %1").arg(describe(popup)));
        QTest::mouseClick(handle, Qt::LeftButton, m_held, at);
    }
    return true;
}

// The first step that meets a question only notes it and draws the time of its answer. Later steps
// fill the time until then, and after it each step tries one answer until the window is gone. When
// a second question covers the first, the first counts as new once it is back and gets a new
// delay.
bool MonkeyDriver::answerModal(QWidget* modal)
{
    if (modal != m_question) {
        m_question = modal;
        QStringList texts;
        for (const QWidget* child : modal->findChildren<QWidget*>()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(child); button && button->isVisible())
                texts << button->text();
        }
        // Most answers come at once; some after a while, a few after long enough for a waiting
        // peer to give up.
        static constexpr int delays[] = {0, 0, 0, 0, 200, 1000, 3000, 12000, 20000};
        const int delay = delays[m_random.weighted({30, 10, 10, 10, 12, 12, 8, 5, 3})];
        // Kept as a point in time, not as a wait: the loop stays free, and the steps in between
        // decide for themselves what to do.
        m_answerAt = m_clock.elapsed() + delay;
        log(QStringLiteral("question %1, buttons [%2], answered after %3 ms").arg(describe(modal), texts.join(QStringLiteral(", "))).arg(delay));
        return true;
    }
    if (m_clock.elapsed() < m_answerAt) {
        // Until the answer: the world outside, or input into the question that is no answer.
        if (m_random.chance(60))
            return outside();
        return actInWindow(modal, false);
    }
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(modal) && button->isEnabled())
            buttons.append(button);
    }
    // A modal window without usable buttons gets weight 0 for the button case, so the pick never
    // runs on an empty list.
    switch (m_random.weighted({buttons.isEmpty() ? 0 : 55, 12, 12, 3, 18})) {
    case 0: {
        QAbstractButton* button = m_random.pick(buttons);
        const QPoint at = button->mapTo(modal, button->rect().center());
        log(QStringLiteral("answer %1 with %2").arg(describe(modal), describe(button)));
        if (QPointer<QWindow> handle = handleOf(modal))
            QTest::mouseClick(handle, Qt::LeftButton, m_held, at);
        return true;
    }
    case 1:
        log(QStringLiteral("answer %1 with Return").arg(describe(modal)));
        if (QPointer<QWindow> handle = handleOf(modal))
            keyClick(handle, Qt::Key_Return);
        return true;
    case 2:
        log(QStringLiteral("answer %1 with Escape").arg(describe(modal)));
        if (QPointer<QWindow> handle = handleOf(modal))
            keyClick(handle, Qt::Key_Escape);
        return true;
    case 3:
        return closeWindow(modal);
    default:
        // Works on the window as on any other, such as typing into a field before it is confirmed.
        // The question usually stays open, and the next step tries again.
        return actInWindow(modal, true);
    }
}

// What happens without the user touching a window. It is therefore also used while a question
// waits for its answer, where a click or a key would be wrong.
bool MonkeyDriver::outside()
{
    switch (m_random.weighted({50, 25, 15, 10})) {
    case 0:
        log(QStringLiteral("outside: ") + m_fixture.change(m_random));
        return true;
    case 1:
        return sendMessage();
    case 2:
        return sendFromOutside();
    default:
        log(QStringLiteral("outside: nothing happens"));
        return true;
    }
}

// Builds a message and hands it to the dispatcher within this process, without the socket. The
// call returns with the reply, so a question the message raises is answered by ticks nested inside
// it.
bool MonkeyDriver::sendMessage()
{
    const QList<QByteArray> entries = m_fixture.entries();
    AppleEventMessage message;
    static const struct {
        const char* eventClass;
        const char* id;
        int weight;
    } kinds[] = {
        {"fndr", "sele", 45}, {"Core", "sfss", 30}, {"aevt", "odoc", 8}, {"Core", "sfsi", 5},
        {"Core", "zoom", 3}, {"Core", "zooi", 2}, {"Core", "zooo", 2}, {"aevt", "rapp", 4}, {"aevt", "quit", 1},
    };
    // The index drawn here picks the row of the table, so the weights must keep the order and the
    // number of its rows.
    const auto& kind = kinds[m_random.weighted({45, 30, 8, 5, 3, 2, 2, 4, 1})];
    message.eventClass = QString::fromLatin1(kind.eventClass);
    message.eventId = QString::fromLatin1(kind.id);
    const int count = m_random.weighted({5, 50, 30, 10, 5});
    // From none through one, a few and as many as there are entries up to 40. The picks are
    // independent, so the same item may come twice, and the larger counts test long lists with
    // repeats.
    const int wanted = count == 0 ? 0 : count == 1 ? 1 : count == 2 ? m_random.between(2, 5) : count == 3 ? int(entries.size()) : 40;
    for (int i = 0; i < wanted; ++i)
        message.items << PathTexts::of(m_random.pick(entries));
    message.floatWindows = m_random.chance(10);
    message.activate = m_random.chance(50);
    // The sort order and the folder belong to a selection; other messages leave them unset. Three
    // selections in ten come without a folder.
    if (message.isSelection()) {
        message.sortOrder = kSortOrders[m_random.below(int(std::size(kSortOrders)))];
        message.folder = m_random.chance(70) ? PathTexts::of(m_fixture.items()) : QString();
    }
    log(QStringLiteral("message %1/%2 with %3 items%4").arg(message.eventClass, message.eventId).arg(message.items.size()).arg(message.items.isEmpty() ? QString() : QStringLiteral(", first ") + message.items.first().section(QLatin1Char('/'), -1).left(40)));
    // Goes through the JSON form, so the message is written and parsed as one that came from
    // outside would be.
    const QByteArray reply = AppleEventDispatcher::shared().answer(message.toJson());
    log(QStringLiteral("  reply %1").arg(QString::fromUtf8(reply)));
    return true;
}

bool MonkeyDriver::sendFromOutside()
{
    // The file manager's action: the program itself started again with the selection, through
    // the socket. A few at once at most; each start is a process of its own.
    m_senders.erase(std::remove_if(m_senders.begin(), m_senders.end(),
                                   [](QProcess* p) {
                                       if (p->state() != QProcess::NotRunning)
                                           return false;
                                       p->deleteLater();
                                       return true;
                                   }),
                    m_senders.end());
    // Counted after the finished ones are removed, so a slow process holds its place and a
    // finished one frees it. A process that failed to start is not running either and goes the
    // same way.
    if (m_senders.size() >= 3 || m_program.isEmpty())
        return false;
    QStringList arguments;
    if (m_random.chance(70)) {
        arguments << QStringLiteral("--select");
        if (m_random.chance(30))
            arguments << QStringLiteral("--sort") << kSortOrders[m_random.below(int(std::size(kSortOrders)))];
        arguments << QStringLiteral("--");
    } else {
        arguments << QStringLiteral("--send") << QStringLiteral("Core") << QStringLiteral("sfss");
    }
    const QList<QByteArray> entries = m_fixture.entries();
    const int count = m_random.between(1, 4);
    for (int i = 0; i < count; ++i) {
        // The check is a round trip: decoding and encoding again must give the same bytes. Paths
        // that fail it are left out, so fewer than count may be sent, even none.
        const QByteArray path = m_random.pick(entries);
        // An argument list carries text: a name that is no UTF-8 goes by the program's other ways.
        if (QString::fromUtf8(path).toUtf8() == path)
            arguments << QString::fromUtf8(path);
    }
    log(QStringLiteral("outside: pendrimory %1").arg(arguments.join(QLatin1Char(' ')).left(200)));
    // Started without waiting, because this program has to keep its event loop free to serve it.
    // Errors go to the driver's own error stream and stand among its log lines; normal output is
    // thrown away.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(m_program, arguments);
    m_senders.append(process);
    return true;
}

bool MonkeyDriver::switchFrontApplication()
{
    static const struct {
        const char* code;
        const char* name;
    } applications[] = {{"MACS", "Files"}, {"????", ""}, {"ttxt", "Text Editor"}, {"Pnd+", "Pendrimory"}};
    const auto& application = applications[m_random.below(4)];
    log(QStringLiteral("bring %1 (%2) to the front").arg(QLatin1String(application.code), QLatin1String(application.name)));
    m_front.bringToFront(QString::fromLatin1(application.code), m_random.between(100, 200), QString::fromLatin1(application.name));
    return true;
}

bool MonkeyDriver::pressHotKey()
{
    const auto& registrations = m_hotKeys.registrations();
    if (registrations.isEmpty())
        return false;
    // A copy, not a reference: the press may run a handler that changes the registrations, and the
    // release must still name the same key.
    const auto registration = registrations.at(m_random.below(int(registrations.size())));
    log(QStringLiteral("hot key %1 (mask %2)").arg(registration.macKeyCode).arg(registration.carbonMask));
    m_hotKeys.press(registration.macKeyCode, registration.carbonMask);
    m_hotKeys.release(registration.macKeyCode, registration.carbonMask);
    return true;
}

// Replaces the clipboard with a text, a picture or a file address, as if another program had
// copied it, so that pasting meets each kind.
bool MonkeyDriver::fillClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (m_random.below(3)) {
    case 0: {
        const QString text = kTexts[m_random.below(int(std::size(kTexts)))];
        log(QStringLiteral("copy the text \"%1\" in another program").arg(text.left(40)));
        clipboard->setText(text);
        break;
    }
    case 1:
        log(QStringLiteral("copy a picture in another program"));
        clipboard->setImage(QImage(m_random.between(1, 300), m_random.between(1, 300), QImage::Format_ARGB32));
        break;
    default: {
        const QByteArray path = m_random.pick(m_fixture.entries());
        log(QStringLiteral("copy the item %1 in the file manager").arg(QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1))));
        // The clipboard takes ownership of the data, so it is not deleted here.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), "file://" + path.toPercentEncoding("/") + "\r\n");
        clipboard->setMimeData(data);
        break;
    }
    }
    return true;
}

// Blocks the caller in a nested loop while events go on. If a message opens another loop on top,
// this one cannot return until that one has ended, although its timer has already fired.
void MonkeyDriver::wait(int ms, Mode mode)
{
    log(QStringLiteral("wait %1 ms").arg(ms));
    // Both values are saved and put back because waits can nest: a step in a loop above this one
    // may call wait() again.
    const Mode before = m_mode;
    const qint64 untilBefore = m_waitUntil;
    m_mode = mode;
    m_waitUntil = m_clock.elapsed() + ms;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    m_mode = before;
    m_waitUntil = untilBefore;
}

// Called by the choosers in the middle of the program's own call, so the depth is already raised.
// Half of the answers come at once, without turning any loop.
void MonkeyDriver::awaitAnswer(const QString& question)
{
    static constexpr int delays[] = {0, 200, 1000, 4000, 12000};
    const int delay = delays[m_random.weighted({50, 20, 15, 10, 5})];
    log(QStringLiteral("question %1, answered after %2 ms").arg(question).arg(delay));
    // While the run is ending there is no delay, so a chooser opened on the way out returns
    // directly.
    if (delay > 0 && !m_ending) {
        const Mode before = m_mode;
        m_mode = Mode::Answering;
        QEventLoop loop;
        QTimer::singleShot(delay, &loop, &QEventLoop::quit);
        loop.exec();
        m_mode = before;
    }
}

// Gives what end() does the same bracket as a step has in tick(), so that ticks met inside follow
// the same rule about loops that have waited.
void MonkeyDriver::actNested(const std::function<void()>& act)
{
    m_loopWaited = false;
    ++m_depth;
    act();
    --m_depth;
    m_loopWaited = false;
}

void MonkeyDriver::end()
{
    // Whatever is still open is answered, then the program quits as the session's end quits it.
    // The next tick is set before what the driver does here, as for a step: a key that ends a
    // menu may raise a question (a comment that cannot be saved), answered from inside.
    if (m_held) {
        // With the count at 0 the next step takes the branch that lets the keys go and returns,
        // before it could start anything else. The keys must be up first, or Escape would arrive
        // with modifiers.
        m_heldSteps = 0;
        m_timer.start(10);
        actNested([this] { step(); });
        return;
    }
    // Counts the tries of all kinds together and is not reset here. The watchdog is told of each
    // try, although the step number hardly changes any more.
    ++m_endTries;
    m_watchdog.progress(m_step);
    QPointer<QWidget> open = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    if (!open && m_depth > 0) {
        // A nested loop with no modal window: a window of the program that waits for an answer.
        const QList<QWidget*> windows = visibleWindows();
        // The main window is left out, since closing it is not an answer. If no other window is
        // active, every fifth try goes to the last window of the sorted list, whichever that is,
        // so that a window without the focus is reached as well.
        for (QWidget* window : windows) {
            if (window != existingList() && window->isActiveWindow())
                open = window;
        }
        if (!open && !windows.isEmpty() && m_endTries % 5 == 0)
            open = windows.last();
    }
    if (open) {
        // With at least 20 ms between tries, 400 of them leave a window some 8 seconds. Aborting
        // makes the run fail visibly instead of hanging.
        if (m_endTries > 400) {
            log(QStringLiteral("monkey: %1 does not go away").arg(describe(open)));
            std::abort();
        }
        // Tries 1 and 2 send Escape, 3 closes, 4 to 6 send Escape, 7 closes, and so on: a window
        // that ignores one way is met with the other.
        log(QStringLiteral("end: %1 %2").arg(m_endTries % 4 == 3 ? QStringLiteral("close") : QStringLiteral("Escape in"), describe(open)));
        m_timer.start(20);
        actNested([&] {
            if (m_endTries % 4 == 3)
                open->close();
            else if (QPointer<QWindow> handle = handleOf(open))
                keyClick(handle, Qt::Key_Escape);
        });
        return;
    }
    // The quit further down is reached only at depth 0, when every nested step has returned. Until
    // then there is nothing to press, only to look again, for about a minute at 20 ms a try.
    if (m_depth > 0) {
        // The program's own wait (a process, a worker): it ends by itself.
        if (m_endTries > 3000) {
            log(QStringLiteral("monkey: a nested event loop does not end"));
            std::abort();
        }
        m_timer.start(20);
        return;
    }
    if (!m_ended) {
        // The processes started by sendFromOutside() get up to 30 seconds each before the quit.
        // The wait also reports false for one that is already over, where the kill has no effect.
        // Progress is reported after each, as several waits in a row can take long.
        for (QProcess* sender : std::as_const(m_senders)) {
            if (!sender->waitForFinished(30000))
                sender->kill();
            m_watchdog.progress(m_step);
        }
        // Set before the quit, so later ticks take the branch below, which repeats the quit
        // instead of waiting for the senders again.
        m_ended = true;
        m_quitAt = m_clock.elapsed();
        log(QStringLiteral("monkey: quit after %1 steps").arg(m_step));
        App::finalQuit();
        m_timer.start(1000);
        return;
    }
    // Still running: a window refused the quit, or a question came up on the way out.
    QStringList shown;
    for (const QWidget* window : visibleWindows())
        shown << describe(window);
    // Measured from the first quit, not from the last. With 3 seconds between tries the quit is
    // repeated about 20 times before the run is given up, and the log names the windows still
    // shown.
    if (m_clock.elapsed() - m_quitAt > 60000) {
        log(QStringLiteral("monkey: the program did not quit within a minute; shown: %1").arg(shown.join(QStringLiteral(", "))));
        std::abort();
    }
    log(QStringLiteral("end: quit again; shown: %1").arg(shown.join(QStringLiteral(", "))));
    App::finalQuit();
    m_timer.start(3000);
}
