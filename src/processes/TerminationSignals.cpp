/*
 * Carries the termination signals out of the handler and into the event loop through a
 * non-blocking pipe. The constructor opens the pipe before it installs the handler, and the
 * destructor resets the signals before it closes the pipe, because the handler writes to whatever
 * g_pipe holds. The pipe is shared by the whole file and also marks that an instance owns the
 * signals.
 */
#include "processes/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int number)
{
    // write may change errno while the interrupted code is about to read its own value.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a pending quit; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void restoreDefaults()
{
    for (const int number : kSignals)
        std::signal(number, SIG_DFL);
}

}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (g_pipe[0] >= 0)
        return;    // another instance owns the signals
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        if (::sigaction(number, &action, nullptr) != 0) {
            restoreDefaults();
            ::close(g_pipe[0]);
            ::close(g_pipe[1]);
            g_pipe[0] = g_pipe[1] = -1;
            return;
        }
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    m_active = true;
}

TerminationSignals::~TerminationSignals()
{
    // An instance that found the pipe taken must leave the owner's handler and pipe alone.
    if (!m_active)
        return;
    restoreDefaults();
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    // Empties the pipe; once nothing is left, the non-blocking read returns -1 and ends the loop
    // instead of stalling the event loop.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit received(byte);
}
