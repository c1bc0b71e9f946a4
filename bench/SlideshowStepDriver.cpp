// Stepping through a presentation, timed inside the process, for bench/slideshowstep.py.
// Usage: pendrimory_slideshowstep FILE...
// Shows the files as the item set in a presentation covering the first screen, steps from
// each to the next as the Next command does and times each step until the picture view first
// paints the new picture; then times the scaled decode of each file into the same picture area
// (QImageReader with setScaledSize). Prints "step SECONDS NAME" and "decode SECONDS NAME" lines.
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "platform/FolderItem.h"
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

// Runs the event loop until the presentation's picture view paints a new picture.
bool waitForPicture(Slideshowwin& show)
{
    QEventLoop loop;
    bool shown = false;
    const auto connection = QObject::connect(&show, &Slideshowwin::pictureShown, &loop, [&] {
        shown = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return shown;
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
    show->ShowTheShow();
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    if (!waitForPicture(*show)) {
        std::fputs("pendrimory_slideshowstep: the first picture never showed\n", stderr);
        return 1;
    }
    const SlideshowLayout::Area area = show->pictureArea();
    for (int i = 1; i < items.size(); ++i) {
        const auto start = Clock::now();
        if (show->MDoStep(1) != 0)
            return 1;
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
        if (!waitForPicture(*show)) {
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
