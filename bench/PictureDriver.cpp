// Pictures opened as the previews open them, timed inside the process, for bench/pictures.py.
// Usage: pendrimory_pictures fit FILE W H RUNS     the picture fitted into W x H, RUNS times
//        pendrimory_pictures original FILE RUNS    the full original, decoded and held
//        pendrimory_pictures loupe FILE STEPS      the loupe's squares along a diagonal
// Prints one line per run: seconds, the picture's width and height, then the process's processor
// seconds (user + system) over the run.
#include "items/FolderItem.h"
#include "preview/QTIzoom.h"
#include "preview/TembryGetPicture.h"

#include <QGuiApplication>
#include <QImageReader>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double processorSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int openRuns(const FolderItem& item, int w, int h, int runs)
{
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = processorSeconds();
        TembryGetPicture opener;
        PictureRef picture;
        const int result = opener.IOpenAsPictureFull(item, w, h, picture, 1);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double processor = processorSeconds() - startProcessor;
        if (result != 0 || !picture) {
            std::fprintf(stderr, "pendrimory_pictures: %d\n", result);
            return 1;
        }
        std::printf("%.6f %d %d %.6f\n", took.count(), picture->width(), picture->height(), processor);
    }
    return 0;
}

int loupe(const FolderItem& item, int steps)
{
    const QSize size = QImageReader(QString::fromLocal8Bit(item.nativePath())).size();
    const int width = size.width(), height = size.height();
    if (width <= 0 || height <= 0)
        return 1;
    // The marker tells a system-call trace where the loupe begins.
    std::fputs("loupe\n", stderr);
    std::fflush(stderr);
    QTIzoom zoom;
    constexpr int kSquare = 200, kRegion = 100;
    for (int step = 0; step < steps; ++step) {
        const int x = static_cast<int>(static_cast<long long>(width - kRegion) * step / steps);
        const int y = static_cast<int>(static_cast<long long>(height - kRegion) * step / steps);
        const auto start = std::chrono::steady_clock::now();
        const PictureRef square = zoom.getzoom(item, kSquare, x, y, kRegion, kRegion);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!square)
            return 1;
        std::printf("%.6f %d %d\n", took.count(), square->width(), square->height());
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], "fit") == 0)
        return openRuns(FolderItem::fromNativePath(QByteArray(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]),
                        std::atoi(argv[5]));
    if (argc == 4 && std::strcmp(argv[1], "original") == 0)
        return openRuns(FolderItem::fromNativePath(QByteArray(argv[2])), 0, 0, std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "loupe") == 0)
        return loupe(FolderItem::fromNativePath(QByteArray(argv[2])), std::atoi(argv[3]));
    std::fputs("usage: pendrimory_pictures fit FILE W H RUNS | original FILE RUNS | loupe FILE STEPS\n", stderr);
    return 2;
}
