/*
 * Sends wheel movements at screen points and checks which view scrolls and by how much. The router
 * takes the windows front to back, looks for a view under the point among the controls of each,
 * last created first, and passes the movement either to a Qt scroll bar or to a WheelScrollable
 * view. A hidden view or a set dialog lock leaves the movement unhandled, which the false answer
 * tells the caller.
 */
#include "foundation/globalrunning.h"
#include "windows/MyCarbonEventsGlobal.h"
#include "windows/WheelScrollable.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Our own views as the wheel sees them.
class FakeView : public QWidget, public WheelScrollable {
public:
    FakeView(Kind kind, QWidget* parent)
        : QWidget(parent), m_kind(kind)
    {
    }
    Kind wheelKind() const override { return m_kind; }
    // Keeps the delta as it arrives, so a test sees the factor for the Option key already applied.
    void wheelScroll(int delta) override { scrolled.push_back(delta); }
    void wheelPassedBy() override { ++passedBy; }

    std::vector<int> scrolled;    // QList's compare of two empty lists trips the sanitizer
    int passedBy = 0;

private:
    Kind m_kind;
};

QListWidget* makeList(QWidget* parent, const QRect& where)
{
    // 200 rows in a view 100 pixels high leave room to scroll both ways from row 50.
    auto* list = new QListWidget(parent);
    for (int i = 0; i < 200; ++i)
        list->addItem(QString::number(i));
    list->setGeometry(where);
    return list;
}

class WheelRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both windows share the origin 100, 100, so a point given in front coordinates also fits
        // the window behind. Its list starts at 600, 400, outside the 400 by 300 front window, and
        // can be hit without the front window in the way.
        front.setGeometry(100, 100, 400, 300);
        list = makeList(&front, QRect(10, 10, 100, 100));
        text = new QPlainTextEdit(&front);
        text->setPlainText(QStringLiteral("line\n").repeated(300));
        text->setGeometry(150, 10, 100, 100);
        hex = new FakeView(WheelScrollable::Kind::HexView, &front);
        hex->setGeometry(10, 150, 100, 100);
        // Laid over the text view and made after it, so it comes first in the walk.
        image = new FakeView(WheelScrollable::Kind::ImageView, &front);
        image->setGeometry(200, 60, 100, 100);
        info = new FakeView(WheelScrollable::Kind::List, &front);
        info->setGeometry(300, 200, 50, 50);
        front.show();
        behind.setGeometry(100, 100, 800, 600);
        behindList = makeList(&behind, QRect(600, 400, 100, 100));
        behind.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
        // A scroll bar clamps setValue to its range, and the range is known only after the views
        // are laid out. That is why the start values come after the windows are shown.
        list->verticalScrollBar()->setValue(50);
        text->verticalScrollBar()->setValue(50);
        behindList->verticalScrollBar()->setValue(50);
    }
    // The lock is global; left set, it would block the wheel in tests that run later.
    void TearDown() override { globalrunning::EdialogLock = 0; }

    // A point given relative to a window's content.
    static QPoint in(const QWidget& window, int x, int y) { return window.mapToGlobal(QPoint(x, y)); }

    MyCarbonEventsGlobal events;
    QWidget front;
    QWidget behind;
    QListWidget* list = nullptr;
    QPlainTextEdit* text = nullptr;
    FakeView* hex = nullptr;
    FakeView* image = nullptr;
    FakeView* info = nullptr;
    QListWidget* behindList = nullptr;
};

}

TEST_F(WheelRoutingTest, ScrollsTheViewUnderTheMouse)
{
    const struct {
        const char* name;
        int modifiers;
        int axis;
        int delta;
        QPoint local;          // in the front window
        bool handled;
        int listValue;
        int textValue;
        int behindValue;
        std::vector<int> hexScrolled;
        std::vector<int> imageScrolled;
    } cases[] = {
        {"list, one step away", 0, 1, 1, {50, 50}, true, 49, 50, 50, {}, {}},
        {"list, towards the user", 0, 1, -2, {50, 50}, true, 52, 50, 50, {}, {}},
        {"list with Option", 2048, 1, 1, {50, 50}, true, 46, 50, 50, {}, {}},
        {"list, sideways", 0, 0, 1, {50, 50}, false, 50, 50, 50, {}, {}},
        {"list edge pixel", 0, 1, 1, {10, 50}, false, 50, 50, 50, {}, {}},
        {"text view", 0, 1, 3, {170, 30}, true, 50, 47, 50, {}, {}},
        {"image over text swallows", 0, 1, 3, {220, 80}, true, 50, 50, 50, {}, {3}},
        {"hex view", 0, 1, 2, {50, 200}, true, 50, 50, 50, {2}, {}},
        {"hex view with Option", 2048, 1, -1, {50, 200}, true, 50, 50, 50, {-4}, {}},
        {"nothing under the mouse", 0, 1, 1, {130, 130}, false, 50, 50, 50, {}, {}},
        {"window behind", 0, 1, 1, {650, 450}, true, 50, 50, 49, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->verticalScrollBar()->setValue(50);
        text->verticalScrollBar()->setValue(50);
        behindList->verticalScrollBar()->setValue(50);
        hex->scrolled.clear();
        image->scrolled.clear();
        EXPECT_EQ(events.MouseWheelMoved(c.modifiers, c.axis, c.delta, in(front, c.local.x(), c.local.y()),
                                         {&front, &behind}),
                  c.handled);
        EXPECT_EQ(list->verticalScrollBar()->value(), c.listValue);
        EXPECT_EQ(text->verticalScrollBar()->value(), c.textValue);
        EXPECT_EQ(behindList->verticalScrollBar()->value(), c.behindValue);
        EXPECT_EQ(hex->scrolled, c.hexScrolled);
        EXPECT_EQ(image->scrolled, c.imageScrolled);
    }
}

TEST_F(WheelRoutingTest, TheInfoListHearsEveryMovementThatReachesIt)
{
    // Over the hex view: the walk from the last control down meets the info list first.
    EXPECT_TRUE(events.MouseWheelMoved(0, 1, 1, in(front, 50, 200), {&front}));
    // The info list was created last, so the walk meets it before the hex view. It is told of the
    // movement although the point lies elsewhere, and does not scroll.
    EXPECT_EQ(info->passedBy, 1);
    EXPECT_TRUE(info->scrolled.empty());
    EXPECT_TRUE(events.MouseWheelMoved(0, 1, 1, in(front, 320, 220), {&front}));
    EXPECT_EQ(info->passedBy, 2);
    // With the point over the info list itself both calls come: the notice, now the second, and
    // the scroll by 1.
    EXPECT_EQ(info->scrolled, std::vector<int>{1});
}

TEST_F(WheelRoutingTest, HiddenViewsAndTheDialogLockPassTheWheelOn)
{
    list->hide();
    EXPECT_FALSE(events.MouseWheelMoved(0, 1, 1, in(front, 50, 50), {&front}));
    list->show();
    globalrunning::EdialogLock = 1;
    EXPECT_FALSE(events.MouseWheelMoved(0, 1, 1, in(front, 50, 50), {&front}));
    // Neither call moved the list, the first because it was hidden and the second because of the
    // lock.
    EXPECT_EQ(list->verticalScrollBar()->value(), 50);
}

TEST_F(WheelRoutingTest, WheelEventsOfTheApplicationAreRoutedOnce)
{
    events.Listen();
    const QPoint local(50, 50);
    // The first position is relative to the viewport, hence the list's offset of 10, 10 is taken
    // off. An angle delta of 120 is one notch of a usual wheel.
    QWheelEvent wheel(QPointF(local - QPoint(10, 10)), QPointF(in(front, local.x(), local.y())), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setTimestamp(1234);
    QApplication::sendEvent(list->viewport(), &wheel);
    // One notch gives one step. Qt hands an unaccepted wheel event on to the parent widgets, so
    // routing it again on the way, or letting the list scroll by itself as well, would end at
    // another value.
    EXPECT_EQ(list->verticalScrollBar()->value(), 49);
}
