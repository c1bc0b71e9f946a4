// The Size row's background count as a whole process, for bench/foldersize.py.
// Usage: pendrimory_foldersize count FOLDER   prints the seconds the count took, then its text
//        pendrimory_foldersize stall FOLDER   the same, with the longest the event loop went
//                                             without turning while it counted
// Both turn a core event loop: the count reaches the window's thread only by posted events,
// which it serves as a window's loop does, and the process then loads only what the count needs
// (no windowing libraries).
#include "infolist/FolderSizeCount.h"
#include "items/FolderItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "count") != 0 && std::strcmp(argv[1], "stall") != 0)) {
        std::fputs("usage: pendrimory_foldersize count|stall FOLDER\n", stderr);
        return 2;
    }
    const bool stall = std::strcmp(argv[1], "stall") == 0;
    QCoreApplication app(argc, argv);
    FolderSizeCount count;
    QElapsedTimer clock;
    QString text;
    QObject::connect(&count, &FolderSizeCount::sizeText, [&](const QString& result) {
        text = result;
        app.quit();
    });

    // A precise 1 ms timer: the longest gap between two of its turns is the longest the loop
    // was kept from events.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    qint64 lastTurn = 0;
    qint64 longestGap = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTurn);
        lastTurn = now;
    });
    if (stall)
        ticker.start();

    clock.start();
    count.calcSize({FolderItem::fromNativePath(argv[2])});
    app.exec();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("%.6f\n", seconds);
    if (stall)
        std::printf("longest stall %.3f ms\n", static_cast<double>(longestGap) / 1e6);
    std::printf("%s\n", text.replace(QChar(13), QLatin1Char('|')).toUtf8().constData());
    return text.isEmpty() ? 1 : 0;
}
