/*
 * Sends each text to the installed sink or, when there is none, to stderr as one UTF-8 line. One
 * mutex guards both the calls and the replacement of the sink, so neither happens in the middle of
 * the other.
 */
#include "platform/DebugConsole.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace DebugConsole {

namespace {

QMutex& sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> current;
    return current;
}

}

void write(const QString& text)
{
    QMutexLocker lock(&sinkMutex());
    if (sink()) {
        // The mutex is still held here, so a sink must not call write() or setSinkForTesting()
        // itself: QMutex is not recursive.
        sink()(text);
        return;
    }
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void setSinkForTesting(std::function<void(const QString&)> newSink)
{
    QMutexLocker lock(&sinkMutex());
    sink() = std::move(newSink);
}

}
