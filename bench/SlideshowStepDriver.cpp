// Stepping through a presentation, timed inside the process, for bench/slideshowstep.py.
// Usage: pendrimory_slideshowstep FILE...
// Shows the files as the item set in a presentation covering the first screen, steps from
// each to the next as the Next command does and times each step until the picture view first
// paints the new picture; then times the scaled decode of each file into the same picture area
// (QImageReader with setScaledSize). Prints "step SECONDS NAME" and "decode SECONDS NAME" lines.
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/Slideshowwin.h"

#include <QApplication>
#include <QEventLoop>
#include <QImageReader>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Counts the pictures the presentation's view has painted; the count may move inside the
// display call itself, before any wait begins.
int g_shown = 0;

// Runs the event loop until the view has painted more than `before` pictures.
bool waitForPicture(int before)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (g_shown > before)
            loop.quit();
    });
    poll.start(0);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (g_shown <= before)
        loop.exec();
    return g_shown > before;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: pendrimory_slideshowstep FILE FILE...\n", stderr);
        return 2;
    }
    QList<FolderItem> items;
    for (int i = 1; i < argc; ++i)
        items << FolderItem::fromNativePath(QByteArray(argv[i]));

    XZelmoArray& set = XZelmoArray::makeCurrent();
    set.setGroupinfo(false);
    set.fill(items);
    set.setcurrTo(0);
    SlideshowHosts hosts;
    Masse::ESlideshowCanvasSize = 100;
    Masse::ESlideshowHideWins = true;
    Masse::EslideshowScreen = 0;

    Slideshowwin* show = Slideshowwin::instance();
    QObject::connect(show, &Slideshowwin::pictureShown, [] { ++g_shown; });
    show->ShowTheShow();
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    if (!waitForPicture(0)) {
        std::fputs("pendrimory_slideshowstep: the first picture never showed\n", stderr);
        return 1;
    }
    const SlideshowLayout::Area area = show->pictureArea();
    for (int i = 1; i < items.size(); ++i) {
        const int before = g_shown;
        const auto start = Clock::now();
        if (show->MDoStep(1) != 0)
            return 1;
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
        if (!waitForPicture(before)) {
            std::fprintf(stderr, "pendrimory_slideshowstep: %s never showed\n", argv[i + 1]);
            return 1;
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        std::printf("step %.6f %s\n", took.count(), argv[i + 1]);
    }
    for (int i = 1; i < items.size(); ++i) {
        const auto start = Clock::now();
        QImageReader reader(QString::fromLocal8Bit(argv[i + 1]));
        reader.setScaledSize(reader.size().scaled(area.w, area.h, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        const std::chrono::duration<double> took = Clock::now() - start;
        if (image.isNull())
            return 1;
        std::printf("decode %.6f %s\n", took.count(), argv[i + 1]);
    }
    std::printf("area %d %d\n", area.w, area.h);
    show->mcloseme(true);
    return 0;
}
