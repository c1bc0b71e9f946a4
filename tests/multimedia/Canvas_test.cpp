/*
 * Shows windows and sends mouse events to Canvas widgets, then checks which virtual handlers ran,
 * in what order and with which coordinates. A Canvas subclass writes one line per handler call
 * into a string list owned by the test, so several canvases can share a log and their relative
 * order shows. The list is declared before the window in each test, so the widgets, which hold a
 * bare pointer to it, are destroyed first.
 */
#include "multimedia/Canvas.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Recorder : public Canvas {
public:
    Recorder(QWidget* parent, QStringList* log, QString name, bool acceptDown)
        : Canvas(parent), m_log(log), m_name(std::move(name)), m_accept(acceptDown)
    {
        resize(40, 20);
    }

protected:
    void open() override { m_log->append(m_name + QStringLiteral(" open")); }
    bool mouseDown(int x, int y) override
    {
        m_log->append(QStringLiteral("%1 down %2,%3").arg(m_name).arg(x).arg(y));
        // The answer to a press decides whether the drag and release after it reach the handlers.
        return m_accept;
    }
    void mouseDrag(int x, int y) override { m_log->append(QStringLiteral("%1 drag %2,%3").arg(m_name).arg(x).arg(y)); }
    void mouseUp(int x, int y) override { m_log->append(QStringLiteral("%1 up %2,%3").arg(m_name).arg(x).arg(y)); }
    void mouseMove(int x, int y) override { m_log->append(QStringLiteral("%1 move %2,%3").arg(m_name).arg(x).arg(y)); }
    void mouseEnter() override { m_log->append(m_name + QStringLiteral(" enter")); }
    void mouseExit() override { m_log->append(m_name + QStringLiteral(" exit")); }

private:
    QStringList* m_log;
    QString m_name;
    bool m_accept;
};

}

TEST(Canvas, OpensOnceInCreationOrder)
{
    QStringList log;
    QWidget window;
    auto* first = new Recorder(&window, &log, QStringLiteral("a"), true);
    auto* holder = new QWidget(&window);
    // This one is a grandchild of the window, yet it must open between its neighbours, in the
    // order of creation.
    new Recorder(holder, &log, QStringLiteral("b"), true);
    new Recorder(&window, &log, QStringLiteral("c"), true);
    window.show();
    // Neither a second show nor the explicit ensureOpened() may add another open line.
    window.hide();
    window.show();
    first->ensureOpened();
    EXPECT_EQ(log, QStringList({"a open", "b open", "c open"}));
}

TEST(Canvas, RefusedPressSwallowsTheGesture)
{
    const struct {
        const char* name;
        bool accept;
        QStringList expected;
    } cases[] = {
        {"accepted press", true, {"a down 3,4", "a drag 9,5", "a up 9,5", "a move 2,2"}},
        {"refused press", false, {"a down 3,4", "a move 2,2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        QWidget window;
        auto* canvas = new Recorder(&window, &log, QStringLiteral("a"), c.accept);
        window.show();
        // Showing the window has already logged an open line, which the expected lists leave out.
        log.clear();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(3, 4));
        // A move changes no button, hence NoButton first; the held left button after it is what
        // makes this a drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(9, 5), canvas->mapToGlobal(QPointF(9, 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &drag);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(9, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), canvas->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Canvas, EnterAndExitReachTheControl)
{
    QStringList log;
    QWidget window;
    auto* canvas = new Recorder(&window, &log, QStringLiteral("a"), true);
    window.show();
    log.clear();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(canvas, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(log, QStringList({"a enter", "a exit"}));
}
