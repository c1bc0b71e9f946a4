#include "preview/MPClass.h"

#include "multimedia/PlayerModule.h"
#include "platform/support/MovieMaking.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>

// A window with a player of 256 x 192 pictures, for a movie of ffmpeg's colours.
class PlayerWindowTest : public TempHomeTest {
protected:
    // The colour movie at path, opened; nullptr when ffmpeg failed.
    std::shared_ptr<Movie> colourMovie(const QString& path)
    {
        if (!MovieMaking::colourChanges(path))
            return nullptr;
        return Movie::open(FolderItem::fromNativePath(QFile::encodeName(path)));
    }
    // The window shown with its player; nullptr when it never showed.
    MPClass* showPlayer()
    {
        PlayerModule::prepare();
        m_window.resize(300, 260);
        auto* player = new MPClass(&m_window);
        player->setGeometry(10, 10, 256, 192 + MPClass::kControllerHeight);
        m_window.show();
        return QTest::qWaitForWindowExposed(&m_window) ? player : nullptr;
    }
    // Which of red, green and blue the player's pictures show on the screen, as another X
    // client sees them.
    QColor shownColour(const MPClass& player)
    {
        const QRect area(player.mapToGlobal(QPoint(0, 0)), QSize(256, 192));
        return MovieMaking::dominant(
            m_window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage());
    }

    QWidget m_window;
};

using MoviePicturesX11 = PlayerWindowTest;
// A suite of its own, so its program has loaded no GL driver for another test before.
using PlayerGlQuestionX11 = PlayerWindowTest;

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

// The libraries of a GL driver this process has loaded (Mesa's drivers end in "_dri.so").
QStringList glDriversLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    QStringList drivers;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && (path.endsWith(QLatin1String("_dri.so")) || path.contains(QLatin1String("libLLVM")))
            && !drivers.contains(path))
            drivers.append(path);
    }
    return drivers;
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
    const std::shared_ptr<Movie> movie = colourMovie(workPath(QStringLiteral("colours.mov")));
    ASSERT_TRUE(movie);
    MPClass* player = showPlayer();
    ASSERT_TRUE(player);
    player->setMovie(movie);

    EXPECT_EQ(videoWindow(), nullptr);
    // The first picture (red) on the screen.
    QColor seen;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (seen = shownColour(*player)) == QColor(Qt::red); }, 10000))
        << seen.name().toStdString();
    // Playing, the pictures that follow take its place.
    player->play();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seen = shownColour(*player);
            return seen == QColor(Qt::green) || seen == QColor(Qt::blue);
        },
        10000))
        << seen.name().toStdString();
}

// The media backend opens a movie, probes its streams and readies its sound on the thread that
// gives it the movie, and waits there for the file: the player has a thread of its own for
// that, and the window answers meanwhile. Here the movie's file is a pipe whose bytes come only
// once the window has shown it goes on.
TEST_F(MoviePicturesX11, TheWindowGoesOnWhileThePlayerOpensTheMovie)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString path = workPath(QStringLiteral("colours.mov"));
    const std::shared_ptr<Movie> movie = colourMovie(path);
    ASSERT_TRUE(movie);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::unlink(native.constData()), 0);
    ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
    MPClass* player = showPlayer();
    ASSERT_TRUE(player);

    // The bytes go into the pipe once the window answered, or after a long wait for a player
    // that holds the window until they come.
    std::atomic<bool> answered = false;
    std::atomic<bool> written = false;
    std::thread writer([&] {
        QElapsedTimer waited;
        waited.start();
        while (!answered && waited.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (count <= 0)
                break;
            done += count;
        }
        ::close(fd);
        written = true;
    });
    player->setMovie(movie);
    bool turned = false;
    QTimer::singleShot(0, &m_window, [&] { turned = true; });
    const bool answeredFirst = QTest::qWaitFor([&] { return turned; }, 5000) && !written;
    answered = true;
    writer.join();
    EXPECT_TRUE(answeredFirst);
}

// Whether the X server's GL draws on the processor is asked by a program of its own: the GL
// driver the question loads (with a compiler library that can never be unloaded, tens of
// megabytes) stays out of the program, which paints the pictures without GL there.
TEST_F(PlayerGlQuestionX11, TheGlDriverStaysOutOfTheProgram)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_EQ(glDriversLoaded(), QStringList());
    const std::shared_ptr<Movie> movie = colourMovie(workPath(QStringLiteral("colours.mov")));
    ASSERT_TRUE(movie);

    MPClass* player = showPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(glDriversLoaded(), QStringList());
    player->setMovie(movie);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownColour(*player) == QColor(Qt::red); }, 10000));
    // A GL video output loads the driver for its own drawing; a processor's GL does not get one.
    if (videoWindow() == nullptr)
        EXPECT_EQ(glDriversLoaded(), QStringList());
}
