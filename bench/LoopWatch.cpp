// Loaded into the unchanged program with LD_PRELOAD by bench/itemdisplay.py. It times the window
// thread's event loop from the inside without adding work to it: Qt's GLib event loop waits for
// events in the poll function of GLib's default context, once per turn, so the time from one
// poll's return to the next poll is the time the thread spent away from the loop. Every such
// stall over kReportedStall goes to the file $PENDRIMORY_LOOPWATCH as one line "START_NS END_NS"
// (CLOCK_MONOTONIC, the clock of Python's time.monotonic). The first line is "glib" when the
// watch is in place, "no glib" when the loop is another one (then nothing is measured).
// The program needs nothing of its own for it: Qt's public interface and GLib's, found at run time.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr long long kReportedStall = 2'000'000;   // ns: below it a turn is no stall worth a line

// GLib's own declarations, so no GLib headers are needed: a GPollFD list is passed on untouched.
using PollFunction = int (*)(void* fds, unsigned count, int timeout);
using DefaultContext = void* (*)();
using GetPoll = PollFunction (*)(void* context);
using SetPoll = void (*)(void* context, PollFunction function);

int g_out = -1;
PollFunction g_poll = nullptr;
long long g_lastReturn = 0;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void writeLine(const char* text, int length)
{
    // A lost line only leaves the figures incomplete; the watch goes on.
    const ssize_t written = length > 0 ? write(g_out, text, static_cast<size_t>(length)) : 0;
    static_cast<void>(written);
}

// Only the window thread polls the default context.
int watchedPoll(void* fds, unsigned count, int timeout)
{
    const long long entered = monotonicNs();
    if (g_lastReturn != 0 && entered - g_lastReturn > kReportedStall) {
        char line[64];
        writeLine(line, std::snprintf(line, sizeof line, "%lld %lld\n", g_lastReturn, entered));
    }
    const int result = g_poll(fds, count, timeout);
    g_lastReturn = monotonicNs();
    return result;
}

void install()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const auto defaultContext = reinterpret_cast<DefaultContext>(dlsym(RTLD_DEFAULT, "g_main_context_default"));
    const auto getPoll = reinterpret_cast<GetPoll>(dlsym(RTLD_DEFAULT, "g_main_context_get_poll_func"));
    const auto setPoll = reinterpret_cast<SetPoll>(dlsym(RTLD_DEFAULT, "g_main_context_set_poll_func"));
    if (!dispatcher || !dispatcher->inherits("QEventDispatcherGlib") || !defaultContext || !getPoll || !setPoll) {
        writeLine("no glib\n", 8);
        return;
    }
    void* context = defaultContext();
    g_poll = getPoll(context);
    if (!g_poll) {
        writeLine("no glib\n", 8);
        return;
    }
    writeLine("glib\n", 5);
    setPoll(context, &watchedPoll);
}

void startWatch()
{
    const QByteArray path = qgetenv("PENDRIMORY_LOOPWATCH");
    if (path.isEmpty())
        return;
    // Written line by line, unbuffered, so a killed program still leaves what it saw.
    g_out = open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (g_out < 0)
        return;
    // From the first turn of the loop: the dispatcher and its context exist by then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &install, Qt::QueuedConnection);
}

}

Q_COREAPP_STARTUP_FUNCTION(startWatch)
