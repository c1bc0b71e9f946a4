// Opens a file in the hex view offscreen and finds a pattern in it through the view's own
// searches, hex and text, hit after hit, printing one line of figures per step: the time to
// open, the extra memory it took, each search's time and the longest the event loop went
// without turning while it ran. Used by bench/hexsearch.py.
#include "hex/HexEdit.h"
#include "hex/HexEditorScrollbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE PATTERN HITS\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString pattern = QString::fromLatin1(argv[2]);
    const int hits = QByteArray(argv[3]).toInt();

    QWidget window;
    window.resize(615, 400);
    auto* view = new HexEdit(&window);
    view->setGeometry(0, 0, 600, 400);
    auto* bar = new HexEditorScrollbar(&window);
    bar->setGeometry(600, 0, 15, 400);
    window.show();
    QApplication::processEvents();

    const long before = residentKilobytes();
    QElapsedTimer clock;
    clock.start();
    const int result = view->Load(FolderItem::fromPath(path), nullptr, -1);
    view->repaint();
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("open result=%d ms=%.2f extra_kib=%ld\n", result, openMs, residentKilobytes() - before);

    for (const bool hex : {true, false}) {
        view->Selstart = view->selend = -1;
        for (int i = 0; i < hits; ++i) {
            QEventLoop loop;
            QObject::connect(view, &HexEdit::searchFinished, &loop, &QEventLoop::quit);
            QElapsedTimer gap;
            qint64 longest = 0;
            QTimer tick;
            tick.setInterval(1);
            QObject::connect(&tick, &QTimer::timeout, [&] {
                longest = std::max(longest, gap.nsecsElapsed());
                gap.restart();
            });
            const qint64 from = view->selend + 1;
            clock.restart();
            gap.start();
            tick.start();
            hex ? view->searchhex(QString::fromLatin1(pattern.toLatin1().toHex())) : view->searchAscii(pattern);
            loop.exec();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            std::printf("%s hit=%lld from=%lld ms=%.2f gap_ms=%.2f\n", hex ? "hex" : "text", static_cast<long long>(view->Selstart),
                        static_cast<long long>(from), ms, double(longest) / 1e6);
        }
    }
    return 0;
}
