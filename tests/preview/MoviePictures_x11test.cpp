#include "preview/MPClass.h"

#include "multimedia/PlayerModule.h"
#include "platform/support/MovieMaking.h"
#include "support/TempHome.h"

#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using MoviePicturesX11 = TempHomeTest;

namespace {

// The X server's GL renderer as GL names it, asked on this thread.
QString glRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromLatin1(name ? name : "");
    context.doneCurrent();
    return renderer;
}

QWindow* videoWindow()
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (qstrcmp(window->metaObject()->className(), "QVideoWindow") == 0)
            return window;
    return nullptr;
}

}

// On a GL that draws on the processor (Mesa's llvmpipe, as on Xvfb), Qt's GL video output
// compiles its shaders on the window thread as the first picture is drawn: there the player
// paints the pictures without GL, and the movie's first picture shows as before.
TEST_F(MoviePicturesX11, OnAGlThatDrawsOnTheProcessorThePlayerPaintsThePictures)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString renderer = glRenderer();
    if (!renderer.contains(QLatin1String("llvmpipe")) && !renderer.contains(QLatin1String("softpipe")))
        GTEST_SKIP() << "the GL renderer is " << renderer.toStdString();
    const QString path = workPath(QStringLiteral("colours.mov"));
    ASSERT_TRUE(MovieMaking::colourChanges(path));
    const std::shared_ptr<Movie> movie = Movie::open(FolderItem::fromNativePath(QFile::encodeName(path)));
    ASSERT_TRUE(movie);

    PlayerModule::prepare();
    QWidget window;
    window.resize(300, 260);
    auto* player = new MPClass(&window);
    player->setGeometry(10, 10, 256, 192 + MPClass::kControllerHeight);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    player->setMovie(movie);

    EXPECT_EQ(videoWindow(), nullptr);
    // The first picture (red) on the screen, as another X client sees it.
    const QRect area(player->mapToGlobal(QPoint(0, 0)), QSize(256, 192));
    QColor seen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seen = MovieMaking::dominant(
                window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage());
            return seen == QColor(Qt::red);
        },
        10000))
        << seen.name().toStdString();
    // Playing, the pictures that follow take its place.
    player->play();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seen = MovieMaking::dominant(
                window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage());
            return seen == QColor(Qt::green) || seen == QColor(Qt::blue);
        },
        10000))
        << seen.name().toStdString();
}
