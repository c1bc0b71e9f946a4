/*
 * Checks that a hidden current process is made visible again, with a short-lived modal helper
 * window, and that a visible one is left alone. A fake process table holds one process, 4242, and
 * counts the show calls. The single calls report through a return code and an output argument, and
 * both are checked.
 */
#include "foundation/HideShowModul.h"

#include "foundation/PrMProcInfo.h"
#include "foundation/ProcessManager.h"
#include "processes/ProcessTable.h"
#include "windows/HideShowBugWindow.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class HideShowModulTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProcessRecord own;
        own.name = QStringLiteral("pendrimory");
        m_table.add(4242, own);
        m_table.setCurrentPid(4242);
        // Keeps the helper window's modal loop short; the field is static, so TearDown puts 50
        // back.
        HideShowBugWindow::periodMs = 0;
        HideShowBugWindow::install();
    }
    void TearDown() override { HideShowBugWindow::periodMs = 50; }

    FakeProcessTable m_table;
};

TEST_F(HideShowModulTest, VisibleProcessMakesNoWindow)
{
    HideShowModul::PrM2CheckVisibility();
    EXPECT_EQ(m_table.showCalls(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<HideShowBugWindow*>(widget), nullptr);
}

TEST_F(HideShowModulTest, HiddenProcessIsShownAndTheHelperWindowComesAndGoes)
{
    m_table.setHidden(4242, true);
    QPoint shownAt;
    QString title;
    // These are filled from inside the modal loop, since the helper window is gone once the check
    // returns.
    bool wasModal = false;
    // Runs inside the helper window's modal loop, before its timer closes it.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<HideShowBugWindow*>(widget)) {
                shownAt = window->pos();
                title = window->windowTitle();
                wasModal = window->isModal();
            }
        }
    });
    // Blocks until the helper window closes, so the callback queued above has run and its
    // references to locals are still valid.
    HideShowModul::PrM2CheckVisibility();
    bool visible = false;
    EXPECT_EQ(HideShowModul::PrM2IsProcessVisible(PrMProcess(0, 4242).psn, visible), 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(m_table.showCalls(), 1);
    EXPECT_EQ(shownAt, QPoint(0, -1000));
    EXPECT_EQ(title, QStringLiteral("Namenlos"));
    EXPECT_TRUE(wasModal);
    // The closed helper window is deleted later; without this flush it could still be among the
    // top-level widgets.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<HideShowBugWindow*>(widget), nullptr);
}

TEST_F(HideShowModulTest, SingleCalls)
{
    QByteArray psn("untouched");
    EXPECT_EQ(HideShowModul::PrM2GetCurrentProcess(psn), 0);
    // Eight bytes, high half first: the high part is 0 and the low part is 4242, which is 0x1092.
    EXPECT_EQ(psn, QByteArray("\x00\x00\x00\x00\x00\x00\x10\x92", 8));

    bool visible = false;
    m_table.setHidden(4242, true);
    EXPECT_EQ(HideShowModul::PrM2IsProcessVisible(psn, visible), 0);
    EXPECT_FALSE(visible);
    EXPECT_EQ(HideShowModul::PrM2ShowHideProcess(psn, true), 0);
    EXPECT_EQ(HideShowModul::PrM2IsProcessVisible(psn, visible), 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(HideShowModul::PrM2ShowHideProcess(PrMProcess(0, 99).psn, true), ProcessManager::kProcNotFound);

    // With no current process the call fails and must leave the caller's buffer as it was.
    m_table.setCurrentPid(0);
    QByteArray kept("kept");
    EXPECT_NE(HideShowModul::PrM2GetCurrentProcess(kept), 0);
    EXPECT_EQ(kept, QByteArray("kept"));
}

}
