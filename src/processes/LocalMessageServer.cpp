#include "processes/LocalMessageServer.h"

#include "formats/ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kProbeTimeoutMs = 1000;
const QString kIdleTimerName = QStringLiteral("idle");
const QString kPendingLineName = QStringLiteral("line");

// What a connection has sent so far, until its line is complete.
class PendingLine : public QObject {
public:
    explicit PendingLine(QObject* socket) : QObject(socket) { setObjectName(kPendingLineName); }

    static PendingLine* of(QObject* socket)
    {
        // Found by name: the class has no meta-object of its own to be told apart by.
        return static_cast<PendingLine*>(socket->findChild<QObject*>(kPendingLineName, Qt::FindDirectChildrenOnly));
    }

    QByteArray bytes;
    bool answered = false;
};

bool peerIs(QLocalSocket* socket, uid_t uid)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == uid;
}

LocalMessageServer::Answer readingOf(const LocalMessageServer::Reader& reader, const QByteArray& line)
{
    try {
        return reader(line);
    } catch (...) {
        return nullptr;
    }
}

bool someoneAnswersOn(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool live = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return live;
}

}

LocalMessageServer::LocalMessageServer(Answerer answerer, QObject* parent)
    : QObject(parent)
    , m_answerer(std::move(answerer))
    , m_allowedUid(getuid())
{
}

LocalMessageServer::LocalMessageServer(Reader reader, QObject* parent)
    : QObject(parent)
    , m_reader(std::move(reader))
    , m_allowedUid(getuid())
{
}

LocalMessageServer::~LocalMessageServer()
{
    close();
    // A line still being read hands its answer to this object: it must be done first.
    if (m_readers)
        m_readers->waitForDone();
}

QString LocalMessageServer::defaultSocketPath()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return QDir::tempPath() + QStringLiteral("/pendrimory-%1/socket").arg(getuid());
    return base + QStringLiteral("/pendrimory/socket");
}

int LocalMessageServer::prepareFolder(const QString& folder)
{
    try {
        const QByteArray path = QFile::encodeName(folder);
        if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return ResultCodes::fromErrno(errno);
        struct stat info{};
        // lstat: a symbolic link planted at this name must not lead the socket elsewhere.
        if (lstat(path.constData(), &info) != 0)
            return ResultCodes::fromErrno(errno);
        if (!S_ISDIR(info.st_mode) || info.st_uid != getuid())
            return ResultCodes::kAccessDenied;
        if ((info.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
            return ResultCodes::fromErrno(errno);
        return ResultCodes::kNoErr;
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

int LocalMessageServer::listen(const QString& socketPath)
{
    try {
        close();
        const QString folder = QFileInfo(socketPath).absolutePath();
        if (const int err = prepareFolder(folder); err != 0)
            return err;
        // Two copies started at once must not both find the socket dead and both listen.
        QLockFile lock(folder + QStringLiteral("/socket.lock"));
        if (!lock.lock())
            return ResultCodes::kFileBusy;
        if (someoneAnswersOn(socketPath))
            return kAlreadyRunning;
        QLocalServer::removeServer(socketPath);

        auto* server = new QLocalServer(this);
        if (!server->listen(socketPath)) {
            delete server;
            return ResultCodes::kIOError;
        }
        if (!QFile::setPermissions(socketPath, QFile::ReadOwner | QFile::WriteOwner)) {
            delete server;
            QLocalServer::removeServer(socketPath);
            return ResultCodes::kAccessDenied;
        }
        m_server = server;
        m_socketPath = socketPath;
        connect(m_server, &QLocalServer::newConnection, this,
                &LocalMessageServer::acceptConnections);
        return ResultCodes::kNoErr;
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

void LocalMessageServer::close()
{
    if (m_server == nullptr)
        return;
    m_server->close();
    // Its connections go now; the server itself later, as an answer given inside the server's
    // own signal may be what closes it.
    qDeleteAll(m_server->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly));
    m_server->deleteLater();
    m_server = nullptr;
    QLocalServer::removeServer(m_socketPath);
    m_socketPath.clear();
}

bool LocalMessageServer::isListening() const
{
    return m_server != nullptr && m_server->isListening();
}

QString LocalMessageServer::socketPath() const
{
    return m_socketPath;
}

void LocalMessageServer::setAllowedPeerUid(uid_t uid)
{
    m_allowedUid = uid;
}

void LocalMessageServer::setIdleTimeout(int ms)
{
    m_idleTimeoutMs = ms;
}

void LocalMessageServer::acceptConnections()
{
    // An answer's own loop may end this object (and close the server) before the next peer.
    const QPointer<LocalMessageServer> self(this);
    try {
        while (self && m_server != nullptr && m_server->hasPendingConnections()) {
            QLocalSocket* socket = m_server->nextPendingConnection();
            if (socket == nullptr)
                break;
            if (!peerIs(socket, m_allowedUid)) {
                socket->abort();
                socket->deleteLater();
                emit peerRefused();
                continue;
            }
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            new PendingLine(socket);
            // Read from the event loop, never inside the socket's own signal: the answer may run
            // a loop of its own in which the socket is freed, and Qt goes on using the socket
            // once the slot returns.
            const QPointer<QLocalSocket> peer(socket);
            const auto readPeer = [this, peer] {
                if (peer)
                    readLine(peer);
            };
            connect(socket, &QLocalSocket::readyRead, this, readPeer, Qt::QueuedConnection);
            // A peer that connects and says nothing must not hold a socket for ever. The limit
            // covers the wait for the line only: the answer may take as long as the user does.
            auto* idle = new QTimer(socket);
            idle->setObjectName(kIdleTimerName);
            idle->setSingleShot(true);
            connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
            idle->start(m_idleTimeoutMs);
            // The line is most often there already: a peer that called while the program started
            // is answered now, not after the window-system events this turn of the loop still
            // holds (a start's first paints). This is the server's signal, not the socket's.
            readLine(socket);
        }
    } catch (...) {
    }
}

void LocalMessageServer::readLine(QLocalSocket* socket)
{
    // The answerer may run an event loop (a modal question, a long selection) in which the
    // peer goes or the server closes, and either deletes the socket.
    const QPointer<QLocalSocket> peer(socket);
    try {
        PendingLine* pending = PendingLine::of(socket);
        if (pending == nullptr || pending->answered)
            return;
        // A connection just taken has had no read notice yet: what the peer sent may still
        // wait in the kernel.
        if (socket->bytesAvailable() == 0)
            socket->waitForReadyRead(0);
        // A big message comes in many pieces: only the bytes of this one are searched for the
        // line's end, never again the whole line so far.
        const qsizetype searched = pending->bytes.size();
        pending->bytes.append(socket->readAll());
        const qsizetype end = pending->bytes.indexOf('\n', searched);
        if (end < 0) {
            if (pending->bytes.size() > kMaxLineBytes)
                socket->abort();
            return;
        }
        QByteArray line = std::move(pending->bytes);
        line.truncate(std::min<qsizetype>(end, kMaxLineBytes));
        pending->bytes = QByteArray();
        pending->answered = true;
        if (auto* idle = socket->findChild<QTimer*>(kIdleTimerName, Qt::FindDirectChildrenOnly))
            idle->stop();
        // Lines are answered in the order they came: behind one still on the worker, a short
        // line goes there too.
        if (m_reader && (line.size() > kReadHereBytes || m_linesElsewhere > 0)) {
            readElsewhere(socket, line);
            return;
        }
        // Copies: the server itself may be gone when the answer returns.
        QByteArray reply;
        if (m_reader) {
            const Answer answer = readingOf(m_reader, line);
            reply = answer ? answer() : QByteArray();
        } else {
            const Answerer answer = m_answerer;
            reply = answer ? answer(line) : QByteArray();
        }
        LocalMessageServer::reply(peer, std::move(reply));
    } catch (...) {
        if (peer)
            peer->abort();
    }
}

void LocalMessageServer::readElsewhere(QLocalSocket* socket, const QByteArray& line)
{
    if (!m_readers) {
        m_readers = std::make_unique<QThreadPool>();
        m_readers->setMaxThreadCount(1);
    }
    ++m_linesElsewhere;
    m_readers->start([this, reader = m_reader, peer = QPointer<QLocalSocket>(socket), line] {
        Answer answer = readingOf(reader, line);
        // The destructor waits for this thread, so the server still lives here.
        QMetaObject::invokeMethod(
            this,
            [this, peer, answer = std::move(answer)] {
                --m_linesElsewhere;
                try {
                    QByteArray reply = answer ? answer() : QByteArray();
                    LocalMessageServer::reply(peer, std::move(reply));
                } catch (...) {
                    if (peer)
                        peer->abort();
                }
            },
            Qt::QueuedConnection);
    });
}

void LocalMessageServer::reply(QLocalSocket* socket, QByteArray reply)
{
    if (socket == nullptr || socket->state() != QLocalSocket::ConnectedState)
        return;    // the peer gave up waiting: nobody reads the reply
    if (!reply.endsWith('\n'))
        reply.append('\n');
    socket->write(reply);
    // Out now, not at the loop's next turn, which may first paint whole windows.
    socket->flush();
    socket->disconnectFromServer();
}
