/*
 * Checks the two windows shown during a drag, each handed out by a static instance() that returns
 * the same object until it is closed. Closing only queues the deletion, so the tests flush the
 * DeferredDelete events before they look at a guarded pointer or ask for a fresh window.
 */
#include "windows/DragVisWin.h"

#include "windows/ghostwindow.h"
#include "windows/support/WindowTest.h"

#include <QPointer>
#include <QTest>

class DragFeedback : public WindowTest {};

TEST_F(DragFeedback, EachDragGetsAFreshWindowOnceTheLastOneClosed)
{
    QPointer<DragVisWin> line = DragVisWin::instance();
    EXPECT_EQ(DragVisWin::instance(), line.data());
    EXPECT_EQ(line->height(), DragVisWin::kHeight);
    EXPECT_EQ(line->windowTitle(), QStringLiteral("Untitled"));
    line->setGeometry(40, 200, 640, DragVisWin::kHeight);
    WindowModul::setTransparency(line, 50);
    EXPECT_NEAR(line->windowOpacity(), 0.5, 0.01);    // kept in 8 bits
    line->show();
    line->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(line.isNull());
    DragVisWin* next = DragVisWin::instance();
    // The width of 640 set on the last window must not carry over: a fresh one starts 308 wide and
    // hidden.
    EXPECT_EQ(next->size(), QSize(308, DragVisWin::kHeight));
    EXPECT_FALSE(next->isVisible());
    next->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QPointer<ghostwindow> ghost = ghostwindow::instance();
    EXPECT_EQ(ghostwindow::instance(), ghost.data());
    EXPECT_EQ(ghost->size(), QSize(50, 50));
    ghost->setGeometry(100, 100, 406, 318);
    ghost->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ghost.data()));
    ghost->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ghost.isNull());
    EXPECT_EQ(ghostwindow::instance()->size(), QSize(50, 50));
    ghostwindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DragFeedback, TheDragLinePaintsTheHeaderPictureOverItsWholeWidth)
{
    DragVisWin* line = DragVisWin::instance();
    line->resize(400, DragVisWin::kHeight);
    // grab() renders the widget without showing it, so no wait for exposure is needed.
    const QImage shot = line->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(400, DragVisWin::kHeight));
    // The header strip is light grey everywhere, nothing left unpainted at the right end.
    const QColor left = shot.pixelColor(2, 6);
    // Columns run from 0 to 399, so 397 is as far from the right end as 2 is from the left.
    const QColor right = shot.pixelColor(397, 6);
    EXPECT_EQ(left, right);
    EXPECT_GT(left.lightness(), 150);
    line->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
