#include "multimedia/GhostscriptRender.h"

#include "platform/Cancellation.h"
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
