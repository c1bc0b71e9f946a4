#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class Timer;

// Steps a window's transparency from one value to another, one percent per timer tick, so the
// event loop runs between two steps without being entered again. The fade belongs to its window:
// it ends with it, and a new fade of the same window ends the old one without its done callback.
class WindowFade : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepPeriod = 3;    // milliseconds between two steps

    // Sets from at once and fades to to; with stepwise false, to at once. done runs after the
    // last step (synchronously when there is no fade). Answers the running fade, else nullptr.
    static WindowFade* start(QWidget* window, int from, int to, bool stepwise, std::function<void()> done = {});
    // The fade of that window that is running now, else nullptr.
    static WindowFade* running(const QWidget* window);

    ~WindowFade() override;
    int current() const { return m_current; }

private:
    WindowFade(QWidget* window, int from, int to, std::function<void()> done);
    void step();

    QPointer<QWidget> m_window;
    int m_current;
    int m_to;
    std::function<void()> m_done;
    std::unique_ptr<Timer> m_timer;
};
