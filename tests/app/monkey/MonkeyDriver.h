#pragma once

#include "MonkeyRandom.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class FakeFrontApplication;
class FakeHotKeys;
class MonkeyFixture;
class MonkeyWatchdog;
class QMenu;
class QProcess;
class QWidget;
class QWindow;

// Uses the running program at random, as a user with no plan would: menus, clicks, drags and
// the wheel in every window, keys, drops, resizes, closes, the area bars' tear-offs, selections
// and documents sent as the file manager sends them, another program's changes to the items,
// and the program's questions answered at once or after a long wait. Every choice comes from
// the seed, and every step is logged before it runs, so the log of a crash names its step and
// the seed replays it.
class MonkeyDriver : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int steps = 2000;
        int seconds = 60;
        // The watchdog's own test: at this step the window thread spins in a loop that serves
        // events and never ends (0: never).
        int hangAtStep = 0;
    };

    MonkeyDriver(std::uint64_t seed, Limits limits, MonkeyFixture& fixture, const QString& program,
                 FakeFrontApplication& front, FakeHotKeys& hotKeys, MonkeyWatchdog& watchdog);
    ~MonkeyDriver() override;

    // The first step once the start-up has run.
    void start();

    MonkeyRandom& random() { return m_random; }
    MonkeyFixture& fixture() { return m_fixture; }
    void log(const QString& line);

    // A question the program asks without a window (file and colour choosers): answered at once
    // or after a wait in which only the world outside the program goes on.
    void awaitAnswer(const QString& question);

    // The run reached its limits, left no window of a question open and asked for the quit.
    bool ended() const { return m_ended; }

private:
    enum class Mode { Acting, Waiting, Answering };

    void schedule();
    void tick();
    void step();
    void finishStep();
    void end();
    // What the driver does counted as a step's depth: a tick met inside acts only from a loop
    // that waits for the user.
    void actNested(const std::function<void()>& act);

    // What a step does; false when it had nothing to act on.
    bool answerPopup(QWidget* popup);
    bool answerModal(QWidget* modal);
    bool actInWindow(QWidget* window, bool mayAnswer);
    bool outside();
    bool chooseFromMenuBar();
    bool pressShortcut();
    bool click(QWidget* window, bool mayAnswer);
    bool doubleClick(QWidget* window);
    bool drag(QWidget* window);
    bool wheel(QWidget* window);
    bool pressKey(QWidget* window, bool mayAnswer);
    bool typeText(QWidget* window);
    bool holdModifier(QWidget* window);
    bool drop(QWidget* window);
    bool resizeOrMove(QWidget* window);
    bool closeWindow(QWidget* window);
    bool areaBar();
    bool sendMessage();
    bool sendFromOutside();
    bool switchFrontApplication();
    bool pressHotKey();
    bool fillClipboard();
    void wait(int ms, Mode mode);

    QList<QWidget*> visibleWindows() const;
    QWidget* pickWindow();
    QPoint pickPoint(QWidget* window);
    Qt::KeyboardModifiers pickModifiers();
    void activate(QWidget* window);

    MonkeyRandom m_random;
    Limits m_limits;
    MonkeyFixture& m_fixture;
    QString m_program;
    FakeFrontApplication& m_front;
    FakeHotKeys& m_hotKeys;

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_step = 0;
    QString m_prefix;                 // the step's number, until its first line is logged
    int m_depth = 0;
    bool m_loopWaited = false;        // a loop waited for events since the running step began
    Mode m_mode = Mode::Acting;
    qint64 m_waitUntil = 0;     // the driver's clock, when the wait under way ends
    bool m_ending = false;
    bool m_ended = false;             // the quit was asked for
    qint64 m_quitAt = 0;
    int m_endTries = 0;
    QPointer<QWidget> m_question;     // the modal window whose answer is being delayed
    qint64 m_answerAt = 0;            // when it gets its answer, on m_clock
    Qt::KeyboardModifiers m_held;     // modifier keys pressed and not yet released
    int m_heldSteps = 0;
    QList<QProcess*> m_senders;
    MonkeyWatchdog& m_watchdog;
};
