// Loaded into the unchanged program (and into the minimal Qt program beside it) with LD_PRELOAD
// by bench/startup.py. It writes the moment the first window is first painted to the file
// $PENDRIMORY_FIRSTPAINT as "NS\n" (CLOCK_MONOTONIC, the clock of Python's time.monotonic): the
// end of the first paint event a window itself receives, which a window gets before any of the
// controls in it. The program needs nothing of its own for it: Qt's public interface alone.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(int out)
        : m_out(out)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        // Let the window paint, then note the time and step aside.
        QCoreApplication::instance()->removeEventFilter(this);
        watched->event(event);
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", monotonicNs());
        const ssize_t written = write(m_out, line, static_cast<size_t>(length));
        static_cast<void>(written);
        close(m_out);
        deleteLater();
        return true;
    }

private:
    int m_out;
};

void startWatch()
{
    const QByteArray path = qgetenv("PENDRIMORY_FIRSTPAINT");
    if (path.isEmpty())
        return;
    const int out = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(out));
}

}

Q_COREAPP_STARTUP_FUNCTION(startWatch)
