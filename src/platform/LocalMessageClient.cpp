/*
 * Sends one line to a local socket and reads one line back, telling a failed connection
 * (kNoRunningCopy) from a reply that never came (kNoAnswer).
 */
#include "platform/LocalMessageClient.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace LocalMessageClient {

int send(const QString& socketPath, const QByteArray& line, QByteArray& reply, int timeoutMs)
{
    try {
        reply.clear();
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(timeoutMs))
            return kNoRunningCopy;
        QByteArray message = line;
        message.replace('\n', ' ');   // the line is the frame; JSON never needs a raw newline
        message.append('\n');
        socket.write(message);
        // Writing and reading share this deadline; connecting had its own timeoutMs.
        QDeadlineTimer deadline(timeoutMs);
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
                return kNoAnswer;
        }
        while (!socket.canReadLine()) {
            if (deadline.hasExpired() ||
                !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                // The wait may end just as the last bytes arrive, so the buffer is looked at once
                // more before giving up.
                if (!socket.canReadLine())
                    return kNoAnswer;
            }
        }
        reply = socket.readLine();
        if (reply.endsWith('\n'))
            reply.chop(1);
        return 0;
    } catch (...) {
        return kNoAnswer;
    }
}

}
