#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QThreadPool;

// The program's message socket. Each connection carries one line in and gets one line back.
// Only the user's own processes get through: the socket sits in a 0700 folder, is itself 0600,
// and every peer's uid is checked before anything it sends is read.
class LocalMessageServer : public QObject {
    Q_OBJECT
public:
    using Answerer = std::function<QByteArray(const QByteArray& line)>;
    // A big line is read on a worker, so it never holds the server's thread: the reader turns
    // it into what answers it, which then runs on the server's thread. A short one is read
    // where it arrives.
    using Answer = std::function<QByteArray()>;
    using Reader = std::function<Answer(const QByteArray& line)>;

    static constexpr int kAlreadyRunning = -609;      // another copy answers on the socket
    static constexpr qint64 kMaxLineBytes = 16 * 1024 * 1024;
    // Lines up to this size: reading one costs less than the hop to the worker and back.
    static constexpr qint64 kReadHereBytes = 64 * 1024;
    static constexpr int kIdleTimeoutMs = 10000;

    explicit LocalMessageServer(Answerer answerer, QObject* parent = nullptr);
    explicit LocalMessageServer(Reader reader, QObject* parent = nullptr);
    ~LocalMessageServer() override;

    // 0 when listening, kAlreadyRunning when a live copy holds the socket, else a result code.
    // A socket left behind by a copy that died is replaced.
    int listen(const QString& socketPath);
    void close();
    bool isListening() const;
    QString socketPath() const;

    // Tests move this to see a stranger's connection refused.
    void setAllowedPeerUid(uid_t uid);
    // How long a peer may take to send its line; tests shorten it.
    void setIdleTimeout(int ms);

    // $XDG_RUNTIME_DIR/pendrimory/socket, or a private folder in /tmp without a runtime folder.
    static QString defaultSocketPath();
    // Makes the folder (0700) or checks an existing one: ours, a real folder, closed to others.
    static int prepareFolder(const QString& folder);

signals:
    void peerRefused();

private:
    void acceptConnections();
    void readLine(QLocalSocket* socket);
    void readElsewhere(QLocalSocket* socket, const QByteArray& line);
    static void reply(QLocalSocket* socket, QByteArray reply);

    Answerer m_answerer;
    Reader m_reader;
    std::unique_ptr<QThreadPool> m_readers;    // one thread: lines are read in the order they came
    QLocalServer* m_server = nullptr;
    QString m_socketPath;
    uid_t m_allowedUid;
    int m_idleTimeoutMs = kIdleTimeoutMs;
    int m_linesElsewhere = 0;    // read on the worker, not yet answered: later lines queue behind
};
