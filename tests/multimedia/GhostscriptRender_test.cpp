#include "multimedia/GhostscriptRender.h"

#include "platform/Cancellation.h"
#include "support/Fixtures.h"
#include "support/StuckProgram.h"
#include "support/TempHome.h"

#include <QTest>

#include <atomic>
#include <thread>

using GhostscriptRenderTest = TempHomeTest;

// A newer request for the work a render belongs to ends Ghostscript at once: a document that
// loops for ever no longer holds the worker until the time limit.
TEST_F(GhostscriptRenderTest, ACancelledRenderEndsGhostscriptAndSaysSo)
{
    const StuckProgram gs(workPath(QStringLiteral("fake")), QStringLiteral("gs"));
    ASSERT_TRUE(gs.ready());
    std::atomic<bool> cancelled{false};
    QImage page;
    int result = 0;
    std::thread render([&] {
        const Cancellation::Scope scope(&cancelled);
        result = GhostscriptRender::render("%!PS\n{ } loop\n", ImageBudget::ofMegabytes(64), page, 20000);
    });
    const bool started = QTest::qWaitFor([&] { return gs.running(); }, 30000);
    cancelled = true;
    render.join();

    ASSERT_TRUE(started);
    EXPECT_EQ(result, GhostscriptRender::kCancelled);
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(gs.ended());
}

// A document of many megabytes that Ghostscript gets through in a blink reading a file renders
// as quickly from the program: Ghostscript reading its input a byte a call took minutes for it.
TEST_F(GhostscriptRenderTest, RendersALongDocumentWithinTheLimit)
{
    if (!Fixtures::hasTool(QStringLiteral("gs")))
        GTEST_SKIP() << "Ghostscript is not installed";
    QByteArray document = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 30\n%%EndComments\n";
    // Thirty megabytes of comment lines: cheap to interpret, costly to read a byte at a time.
    const QByteArray line = "% a comment line Ghostscript reads past, as a long drawing's own notes are\n";
    document.reserve(document.size() + 400000 * line.size() + 100);
    for (int i = 0; i < 400000; ++i)
        document += line;
    document += "0 0 1 setrgbcolor 0 0 40 30 rectfill showpage\n%%EOF\n";

    QImage page;
    ASSERT_EQ(GhostscriptRender::render(document, ImageBudget::ofMegabytes(64), page), 0);
    EXPECT_EQ(page.size(), QSize(40, 30));
    EXPECT_EQ(page.pixel(20, 15), qRgb(0, 0, 255));
}
