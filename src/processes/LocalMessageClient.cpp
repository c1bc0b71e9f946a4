#include "processes/LocalMessageClient.h"

#include "formats/ResultCodes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalMessageClient {

namespace {

// Without a runtime folder the socket sits in the shared /tmp, where anyone may have made the
// folder first and listen in it; the server closes its folder, so only such a folder is trusted.
int checkFolder(const QString& socketPath)
{
    struct stat info{};
    const QByteArray folder = QFile::encodeName(QFileInfo(socketPath).absolutePath());
    if (lstat(folder.constData(), &info) != 0)
        return errno == ENOENT ? kNoRunningCopy : ResultCodes::fromErrno(errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0)
        return ResultCodes::kAccessDenied;
    return ResultCodes::kNoErr;
}

}

int send(const QString& socketPath, const QByteArray& line, QByteArray& reply, int timeoutMs)
{
    try {
        reply.clear();
        if (const int err = checkFolder(socketPath); err != 0)
            return err;
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(timeoutMs))
            return kNoRunningCopy;
        QByteArray message = line;
        message.replace('\n', ' ');   // the line is the frame; JSON never needs a raw newline
        message.append('\n');
        socket.write(message);
        QDeadlineTimer deadline(timeoutMs);
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
                return kNoAnswer;
        }
        while (!socket.canReadLine()) {
            if (deadline.hasExpired() ||
                !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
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
