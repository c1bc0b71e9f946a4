// The leak check's own witness, run by a test of its own (tests/CMakeLists.txt): a program that
// draws with the X server's GL, as the movie tests do, and leaves one block of its own behind.
// Its run must report that block, and nothing of the GL driver's.

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

void* g_lost = nullptr;

// Not inlined: the report must name it.
__attribute__((noinline)) void leakOfOurOwn()
{
    g_lost = std::malloc(48);
    std::memset(g_lost, 1, 48);
    g_lost = nullptr;
}

}

TEST(LeakWitness, DrawsWithGlAndLeavesABlockOfItsOwn)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create());
    ASSERT_TRUE(context.makeCurrent(&surface));
    EXPECT_NE(context.functions()->glGetString(GL_RENDERER), nullptr);
    context.doneCurrent();
    leakOfOurOwn();
}
