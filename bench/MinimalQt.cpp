// The yardstick for start-up: a plain Qt Widgets program that does what a start of ours must do
// before it counts as ready. It shows a window, answers every line on a local socket once its
// event loop runs, and quits on SIGTERM. Usage: pendrimory_minimal_qt SOCKET
#include <QApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {

int quitPipe[2];

void onTerm(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(quitPipe[1], &byte, 1);
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2 || pipe(quitPipe) != 0)
        return 2;
    QSocketNotifier quitNotifier(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, &QApplication::quit);
    std::signal(SIGTERM, onTerm);

    QLocalServer server;
    QLocalServer::removeServer(QString::fromLocal8Bit(argv[1]));
    if (!server.listen(QString::fromLocal8Bit(argv[1])))
        return 1;
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server] {
        while (QLocalSocket* peer = server.nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            const auto answer = [peer] {
                if (!peer->canReadLine())
                    return;
                peer->readLine();
                peer->write("{\"handled\":true}\n");
                peer->disconnectFromServer();
            };
            QObject::connect(peer, &QLocalSocket::readyRead, peer, answer);
            answer();
        }
    });

    QLabel label(QStringLiteral("ready"));
    label.resize(320, 200);
    label.show();
    return app.exec();
}
