#include "processes/LocalMessageClient.h"
#include "processes/LocalMessageServer.h"
#include "formats/ResultCodes.h"

#include "support/Serving.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace {

class LocalMessageServerTest : public TempHomeTest {
protected:
    QString socketPath() const { return m_home->runtimeDir() + QStringLiteral("/pendrimory/socket"); }

    static mode_t modeOf(const QString& path)
    {
        struct stat info{};
        if (lstat(QFile::encodeName(path).constData(), &info) != 0)
            return 0;
        return info.st_mode & 07777;
    }

    // The client blocks, so it runs on a thread while this one serves.
    static int sendFromThread(const QString& path, const QByteArray& line, QByteArray& reply)
    {
        int result = 1;
        Serving::runInThread([&] { result = LocalMessageClient::send(path, line, reply, 5000); });
        return result;
    }

    QList<QByteArray> m_received;
    LocalMessageServer::Answerer echo()
    {
        return [this](const QByteArray& line) {
            m_received.append(line);
            return QByteArray("{\"seen\":") + QByteArray::number(line.size()) + "}";
        };
    }
};

TEST_F(LocalMessageServerTest, ListensInAPrivateFolderAndAnswersOneLine)
{
    LocalMessageServer server(echo());
    ASSERT_EQ(server.listen(socketPath()), 0);
    EXPECT_EQ(modeOf(QFileInfo(socketPath()).absolutePath()), 0700u);
    EXPECT_EQ(modeOf(socketPath()) & 0777, 0600u);

    QByteArray reply;
    ASSERT_EQ(sendFromThread(socketPath(), "{\"class\":\"Core\"}", reply), 0);
    EXPECT_EQ(reply, "{\"seen\":16}");
    ASSERT_EQ(m_received.size(), 1);
    EXPECT_EQ(m_received.first(), "{\"class\":\"Core\"}");
}

TEST_F(LocalMessageServerTest, DefaultSocketLivesInTheRuntimeFolder)
{
    EXPECT_EQ(LocalMessageServer::defaultSocketPath(), socketPath());
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(LocalMessageServer::defaultSocketPath(),
              QDir::tempPath() + QStringLiteral("/pendrimory-%1/socket").arg(getuid()));
}

TEST_F(LocalMessageServerTest, OneCopyHoldsTheSocketAndADeadOneIsReplaced)
{
    LocalMessageServer first(echo());
    ASSERT_EQ(first.listen(socketPath()), 0);
    LocalMessageServer second(echo());
    EXPECT_EQ(second.listen(socketPath()), LocalMessageServer::kAlreadyRunning);
    EXPECT_TRUE(first.isListening());

    // A copy that died leaves its socket file; the next start takes the name over.
    first.close();
    ASSERT_TRUE(Fixtures::writeFile(socketPath(), "left behind"));
    EXPECT_EQ(second.listen(socketPath()), 0);
    QByteArray reply;
    EXPECT_EQ(sendFromThread(socketPath(), "x", reply), 0);
}

TEST_F(LocalMessageServerTest, RefusesFoldersOthersCouldReach)
{
    const QString folder = QFileInfo(socketPath()).absolutePath();
    const QString elsewhere = workPath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(Fixtures::makeFolder(elsewhere));

    // A loose folder of our own is closed; a planted link is refused, whatever it points to.
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(LocalMessageServer::prepareFolder(folder), 0);
    EXPECT_EQ(modeOf(folder), 0700u);

    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    LocalMessageServer server(echo());
    EXPECT_EQ(server.listen(socketPath()), ResultCodes::kAccessDenied);
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/socket")));
}

TEST_F(LocalMessageServerTest, ClientSendsNothingThroughAFolderItCannotTrust)
{
    // A live server in each case: only the folder check keeps the line from it.
    const QString folder = QFileInfo(socketPath()).absolutePath();
    const QString real = workPath(QStringLiteral("real"));
    const QString linkedSocket = workPath(QStringLiteral("linked/socket"));
    ASSERT_TRUE(Fixtures::makeFolder(real));
    ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(real, workPath(QStringLiteral("linked"))));
    LocalMessageServer server(echo());
    LocalMessageServer behindLink(echo());
    ASSERT_EQ(server.listen(socketPath()), 0);
    ASSERT_EQ(behindLink.listen(real + QStringLiteral("/socket")), 0);

    const struct {
        const char* name;
        QString socket;
        mode_t folderMode;
    } cases[] = {
        {"folder others may enter", socketPath(), 0755},
        {"folder others may write", socketPath(), 0733},
        {"folder is a link", linkedSocket, 0700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        QByteArray reply;
        EXPECT_EQ(sendFromThread(c.socket, "{}", reply), ResultCodes::kAccessDenied);
        EXPECT_TRUE(reply.isEmpty());
    }
    EXPECT_TRUE(m_received.isEmpty());

    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0700), 0);
    QByteArray reply;
    EXPECT_EQ(sendFromThread(socketPath(), "{}", reply), 0);
}

TEST_F(LocalMessageServerTest, AStrangersConnectionIsDroppedUnread)
{
    LocalMessageServer server(echo());
    ASSERT_EQ(server.listen(socketPath()), 0);
    server.setAllowedPeerUid(getuid() + 1);
    QSignalSpy refused(&server, &LocalMessageServer::peerRefused);

    QByteArray reply;
    EXPECT_EQ(sendFromThread(socketPath(), "{}", reply), LocalMessageClient::kNoAnswer);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(m_received.isEmpty());
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(LocalMessageServerTest, ClientWithoutServerSaysSo)
{
    QByteArray reply;
    EXPECT_EQ(LocalMessageClient::send(socketPath(), "{}", reply, 2000),
              LocalMessageClient::kNoRunningCopy);
}

TEST_F(LocalMessageServerTest, RawNewlinesNeverSplitAMessage)
{
    LocalMessageServer server(echo());
    ASSERT_EQ(server.listen(socketPath()), 0);
    QByteArray reply;
    ASSERT_EQ(sendFromThread(socketPath(), "{\"a\":\n1}", reply), 0);
    ASSERT_EQ(m_received.size(), 1);
    EXPECT_EQ(m_received.first(), "{\"a\": 1}");
}

// A selection of a hundred thousand items is a line of megabytes: it is read on a worker while
// the server's thread goes on turning, and what the reader makes of it answers on that thread.
TEST_F(LocalMessageServerTest, ALineIsReadOnAWorkerWhileTheServersThreadTurns)
{
    QThread* const serverThread = QThread::currentThread();
    std::atomic<bool> reading{false};
    QSemaphore turns;
    std::atomic<QThread*> readOn{nullptr};
    QThread* answeredOn = nullptr;
    LocalMessageServer server(LocalMessageServer::Reader([&](const QByteArray& line) {
        readOn = QThread::currentThread();
        reading = true;
        // A turn of the server's thread while the line is read.
        const bool turned = turns.tryAcquire(1, 3000);
        reading = false;
        return [&answeredOn, line, turned] {
            answeredOn = QThread::currentThread();
            return QByteArray(turned ? "turned " : "held ") + line;
        };
    }));
    ASSERT_EQ(server.listen(socketPath()), 0);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (reading)
            turns.release();
    });
    ticker.start(5);

    const QByteArray line = QByteArray("{\"items\":\"") +
                            QByteArray(LocalMessageServer::kReadHereBytes, 'x') + "\"}";
    QByteArray reply;
    ASSERT_EQ(sendFromThread(socketPath(), line, reply), 0);
    EXPECT_EQ(reply, "turned " + line);
    EXPECT_NE(readOn.load(), serverThread);
    EXPECT_EQ(answeredOn, serverThread);
}

// A short line is read where it arrives, but never ahead of a big one still on the worker:
// the file manager's last selection must be the one that stays.
TEST_F(LocalMessageServerTest, AShortLineIsAnsweredAfterABigOneSentBeforeIt)
{
    QSemaphore bigRead;
    QStringList answered;
    LocalMessageServer server(LocalMessageServer::Reader([&](const QByteArray& line) {
        const bool big = line.size() > LocalMessageServer::kReadHereBytes;
        if (big)
            bigRead.tryAcquire(1, 10000);
        return [&answered, big] {
            answered.append(big ? QStringLiteral("big") : QStringLiteral("short"));
            return QByteArray("{\"handled\":true}");
        };
    }));
    ASSERT_EQ(server.listen(socketPath()), 0);

    const QByteArray bigLine = QByteArray("{\"items\":\"") +
                               QByteArray(2 * LocalMessageServer::kReadHereBytes, 'x') + "\"}\n";
    QLocalSocket first;
    first.connectToServer(socketPath());
    ASSERT_TRUE(first.waitForConnected(5000));
    first.write(bigLine);
    ASSERT_TRUE(Serving::waitUntil([&] { return first.bytesToWrite() == 0; }));
    QLocalSocket second;
    second.connectToServer(socketPath());
    ASSERT_TRUE(second.waitForConnected(5000));
    second.write("{}\n");
    // Time for the short line to overtake, were it let.
    EXPECT_FALSE(Serving::waitUntil([&] { return !answered.isEmpty(); }, 300));
    bigRead.release();
    ASSERT_TRUE(Serving::waitUntil([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered, QStringList({QStringLiteral("big"), QStringLiteral("short")}));
}

// A peer that called while the program was busy (starting, say) has its line waiting when the
// connection is taken: it is answered, and the answer sent, within that one turn of the loop,
// ahead of the window-system events the same turn may bring.
TEST_F(LocalMessageServerTest, ALineWaitingWhenItsConnectionIsTakenIsAnsweredInThatTurn)
{
    const struct {
        const char* name;
        bool reader;
    } cases[] = {
        {"answerer", false},
        {"reader", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_received.clear();
        auto server = c.reader ? std::make_unique<LocalMessageServer>(LocalMessageServer::Reader([this](const QByteArray& line) {
                                     return [this, line] { return echo()(line); };
                                 }))
                               : std::make_unique<LocalMessageServer>(echo());
        ASSERT_EQ(server->listen(socketPath()), 0);
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        ASSERT_TRUE(peer.waitForConnected(5000));
        peer.write("{\"class\":\"aevt\"}\n");
        ASSERT_TRUE(peer.waitForBytesWritten(5000));

        QCoreApplication::processEvents();
        // Waits on the peer's socket alone: the server's loop does not turn again.
        ASSERT_TRUE(peer.waitForReadyRead(5000));
        EXPECT_EQ(peer.readAll(), "{\"seen\":16}\n");
    }
}

// The line comes in pieces as the peer writes them; it ends at its first newline.
TEST_F(LocalMessageServerTest, ALineSentInPiecesIsAnsweredWholeAndEndsAtItsNewline)
{
    const QByteArray body = QByteArray("{\"items\":\"") + QByteArray(200000, 'x') + "\"}";
    const struct {
        const char* name;
        QByteArray sent;
        int piece;
    } cases[] = {
        {"many pieces", body + "\n", 4096},
        {"bytes after the newline", body + "\n{\"more\":1}\n", 65536},
        {"the newline alone in the last piece", body + "\n", int(body.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_received.clear();
        LocalMessageServer server(echo());
        ASSERT_EQ(server.listen(socketPath()), 0);
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        ASSERT_TRUE(peer.waitForConnected(5000));
        for (qsizetype at = 0; at < c.sent.size(); at += c.piece) {
            // The server reads on this thread: wait with the loop turning, or a full socket
            // buffer would block both ends.
            peer.write(c.sent.mid(at, c.piece));
            ASSERT_TRUE(Serving::waitUntil([&] { return peer.bytesToWrite() == 0; }));
        }
        ASSERT_TRUE(Serving::waitUntil([&] { return peer.canReadLine(); }));
        EXPECT_EQ(peer.readLine(), "{\"seen\":" + QByteArray::number(body.size()) + "}\n");
        ASSERT_EQ(m_received.size(), 1);
        EXPECT_EQ(m_received.first(), body);
    }
}

// Answering may take longer than a peer is given to send its line: a modal question or a long
// selection runs an event loop of its own meanwhile, and the peer may give up in it.
TEST_F(LocalMessageServerTest, AnAnswerSlowerThanTheIdleLimitReachesAPeerThatWaitedAndNoOther)
{
    constexpr int kIdleMs = 400;
    const struct {
        const char* name;
        bool peerWaits;
    } cases[] = {
        {"the peer waits", true},
        {"the peer hangs up meanwhile", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_received.clear();
        auto peer = std::make_unique<QLocalSocket>();
        QElapsedTimer connected;
        LocalMessageServer server([&](const QByteArray& line) {
            m_received.append(line);
            if (!c.peerWaits)
                peer.reset();
            QEventLoop modal;
            QTimer::singleShot(3 * kIdleMs, &modal, &QEventLoop::quit);
            modal.exec();
            return QByteArray("{\"handled\":true}");
        });
        server.setIdleTimeout(kIdleMs);
        ASSERT_EQ(server.listen(socketPath()), 0);

        connected.start();
        peer->connectToServer(socketPath());
        ASSERT_TRUE(peer->waitForConnected(5000));
        peer->write("{}\n");
        ASSERT_TRUE(peer->waitForBytesWritten(5000));
        // Returns once the answer is out.
        ASSERT_TRUE(Serving::waitUntil([&] { return !m_received.isEmpty(); }));
        EXPECT_GT(connected.elapsed(), kIdleMs);

        if (c.peerWaits) {
            // Both ends live on this thread: the server's write goes out while the loop turns.
            EXPECT_TRUE(Serving::waitUntil([&] { return peer->canReadLine(); }));
            EXPECT_EQ(peer->readLine(), "{\"handled\":true}\n");
        }
        // The server goes on answering.
        QByteArray reply;
        EXPECT_EQ(sendFromThread(socketPath(), "{}", reply), 0);
        EXPECT_EQ(reply, "{\"handled\":true}");
    }
}

// An answer that waits on the user (a modal question) runs a loop of its own; another peer is
// still answered meanwhile, whether the first line was read as its connection was taken or later.
TEST_F(LocalMessageServerTest, WhileOneAnswerWaitsOnTheUserAnotherPeerIsAnswered)
{
    QByteArray secondReply;
    bool secondAnsweredInside = false;
    LocalMessageServer server([&](const QByteArray& line) {
        m_received.append(line);
        if (line != "first")
            return QByteArray("{\"handled\":true}");
        // The other peer's wait turns a loop of its own here, as a modal question would.
        sendFromThread(socketPath(), "second", secondReply);
        secondAnsweredInside = m_received.size() == 2;
        return QByteArray("{\"handled\":true}");
    });
    ASSERT_EQ(server.listen(socketPath()), 0);
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    ASSERT_TRUE(peer.waitForConnected(5000));
    peer.write("first\n");
    ASSERT_TRUE(peer.waitForBytesWritten(5000));
    ASSERT_TRUE(Serving::waitUntil([&] { return peer.canReadLine(); }));
    EXPECT_TRUE(secondAnsweredInside);
    EXPECT_EQ(secondReply, "{\"handled\":true}");
}

// The answer's own loop may free the socket it answers: the peer hangs up and the socket goes
// with its connection, or the program closes the server on its way out. Qt must not be left
// using the freed socket once the answer returns.
TEST_F(LocalMessageServerTest, ASocketFreedWhileItsLineIsAnsweredIsNotUsedAgain)
{
    const struct {
        const char* name;
        bool serverCloses;
    } cases[] = {
        {"the peer hangs up", false},
        {"the server closes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_received.clear();
        auto peer = std::make_unique<QLocalSocket>();
        std::unique_ptr<LocalMessageServer> server;
        bool freed = false;
        server = std::make_unique<LocalMessageServer>([&](const QByteArray& line) {
            m_received.append(line);
            if (m_received.size() > 1)
                return QByteArray("{\"handled\":true}");
            const QPointer<QLocalSocket> served = server->findChild<QLocalSocket*>();
            QEventLoop modal;
            if (served)
                QObject::connect(served, &QObject::destroyed, &modal, &QEventLoop::quit);
            QTimer::singleShot(5000, &modal, &QEventLoop::quit);
            if (c.serverCloses)
                server->close();
            else
                peer.reset();
            if (served)
                modal.exec();
            freed = served.isNull();
            return QByteArray("{\"handled\":true}");
        });
        ASSERT_EQ(server->listen(socketPath()), 0);

        peer->connectToServer(socketPath());
        ASSERT_TRUE(peer->waitForConnected(5000));
        peer->write("{}\n");
        ASSERT_TRUE(peer->waitForBytesWritten(5000));
        ASSERT_TRUE(Serving::waitUntil([&] { return !m_received.isEmpty(); }));
        EXPECT_TRUE(freed);
        // Whatever the socket's signal still had to do has run by now.
        QTest::qWait(50);

        if (!c.serverCloses) {
            QByteArray reply;
            EXPECT_EQ(sendFromThread(socketPath(), "{}", reply), 0);
            EXPECT_EQ(reply, "{\"handled\":true}");
        }
    }
}

}
