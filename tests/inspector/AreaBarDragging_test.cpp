/*
 * Checks how pressing, dragging and releasing an area bar resizes areas, tears one off into its
 * own window or docks it back. The fixture puts an AreaBarDragging on a plain bar and feeds it
 * mouse events through send() and gesture(). Results are read from the sizes and positions in
 * Masse, the area states in the layout model and the shell's ordered call list. State 0 means
 * closed, 1 docked, 2 torn off. The x of the press picks the gesture: 5 px from the left resizes,
 * 40 px from the right is the window button, 20 px from the right the tear-off handle.
 */
#include "inspector/AreaBarDragging.h"

#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaWindows.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "settings/Masse.h"
#include "windows/DragVisWin.h"
#include "windows/WindowModul.h"
#include "windows/ghostwindow.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appends an entry per call to the inherited list, so a test compares the calls and their order in
// one go. The overrides only record: opening or folding an area through this shell changes neither
// a window nor the layout model.
class BarShell : public RecordingInspectorShell {
public:
    void MopenList2() override { calls << QStringLiteral("MopenList2"); }
    void MopenList3() override { calls << QStringLiteral("MopenList3"); }
    void MopenList4() override { calls << QStringLiteral("MopenList4"); }
    void MposAll(bool fit, bool second) override
    {
        // The flags are formatted as integers, so two true flags read MposAll(1,1).
        calls << QStringLiteral("MposAll(%1,%2)").arg(fit).arg(second);
    }
    void foldPreviewBack() override { calls << QStringLiteral("foldPreviewBack"); }
    void MShowItemmmmmmmmmmm(const ShowOptions& o) override { calls << shown(QStringLiteral("MShowItem"), o); }
    void MShowItemmmmmmmmmmmCheckImage(const ShowOptions& o) override
    {
        calls << shown(QStringLiteral("MShowItemCheckImage"), o);
    }

private:
    // The bare name stands for one set of options: previewButton and forceReload on, the other
    // four tested here off. Anything else adds a suffix, so a plain "MShowItem" in an expected
    // list checks the options as well.
    static QString shown(const QString& name, const ShowOptions& o)
    {
        const bool standard = o.previewButton && !o.playNow && !o.errorMessage && !o.infoOnly && !o.noMetadata
                              && o.forceReload;
        return standard ? name : name + QStringLiteral("(other options)");
    }
};

// The own windows as their subsystems will give them: made on demand, placed when opened.
class RecordingAreaWindows : public AreaWindows {
public:
    RecordingAreaWindows() { install(this); }
    // The body runs before the members are destroyed, so the registration is gone before the
    // windows are.
    ~RecordingAreaWindows() override { install(nullptr); }
    // Null until a test fills the slot. The area number is the index, hence five slots for areas 2
    // to 4.
    QWidget* ownWindow(int area) override { return windows[area].get(); }
    void Mopen(int area) override { opened << area; }
    std::unique_ptr<QWidget> windows[5];
    QList<int> opened;
};

// A bar that takes its presses, as the drawn bar does.
class Bar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // QWidget's own handler ignores a press, which would then travel on to the parent window.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// A main window 265 x 550 at (100, 100) with the bar of the area under test at y 400.
class AreaBarDraggingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_window.setGeometry(100, 100, 265, 550);
        m_bar = new Bar(&m_window);
        m_bar->setGeometry(13, 400, 252, 17);
        for (int area = 2; area <= 4; ++area)
            m_layout.setAreaState(area, 1);
        // The heights differ from area to area, so a test can tell whose value was changed.
        Masse::eb2h = 140;
        Masse::eb3h = 190;
        Masse::eb4h = 50;
        Masse::ew2w = 360;
        Masse::ew2h = 280;
        Masse::ew3w = 240;
        Masse::ew3h = 210;
        Masse::ew4w = Masse::ew4h = 128;
        Masse::ew2x = Masse::ew2y = Masse::ew3x = Masse::ew3y = Masse::ew4x = Masse::ew4y = 0;
    }

    void TearDown() override
    {
        // Carries out deletions queued with deleteLater(), which otherwise wait for an event loop,
        // so that no such object lives on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }

    // Replaces the object of the previous call, so a reference returned earlier must not be used
    // after the next call.
    AreaBarDragging& dragging(int index)
    {
        m_dragging = std::make_unique<AreaBarDragging>(m_bar, index, &m_window);
        return *m_dragging;
    }

    // The mouse at x, y in the bar, sent as the window system would.
    void send(QEvent::Type type, QPoint local)
    {
        // The point may lie outside the bar, as in a drag. The bar's origin is at (113, 500) on
        // the screen, so (5, 20) becomes (118, 520).
        const QPoint global = m_bar->mapToGlobal(local);
        // Qt reports the buttons held after the event, so a release has none; a move has no button
        // that caused it.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_bar, &event);
    }
    void gesture(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    }
    // The bar's x of a band counted from its right end.
    int fromRight(int pixels) const { return m_bar->width() - pixels; }

    BarShell m_shell;
    RecordingAreaWindows m_areaWindows;
    QWidget m_window;
    Bar* m_bar = nullptr;
    // Declared after m_window and so destroyed before it, while the bar still exists.
    std::unique_ptr<AreaBarDragging> m_dragging;
};

TEST_F(AreaBarDraggingTest, DraggingTheCommentBarMovesHeightOnceAtTheRelease)
{
    AreaBarDragging& bar = dragging(4);
    send(QEvent::MouseButtonPress, {5, 8});
    send(QEvent::MouseMove, {5, 20});
    // The drag line: as wide as the window, at the bar's new top, half transparent.
    QPointer<DragVisWin> line = bar.dragvis();
    // Held in a QPointer because the release may delete the line: the pointer then turns null, and
    // the check after the release accepts that as well as a hidden line.
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->geometry(), QRect(100, 100 + 400 + 12, 265, DragVisWin::kHeight));
    EXPECT_NEAR(line->windowOpacity(), 0.5, 0.01);
    // Dragged so far down the comment would keep less than 16 px: the line stops there.
    send(QEvent::MouseMove, {5, 40});
    // The bar's bottom is at 100 + 417 = 517 and the comment's 50 px end at 567; the line stops 32
    // px above that, at 535.
    EXPECT_EQ(line->y(), 100 + 417 + 50 - 32);
    // Far above the window: it stays at the window's top.
    send(QEvent::MouseMove, {5, -900});
    EXPECT_EQ(line->y(), 100);
    EXPECT_TRUE(m_shell.calls.isEmpty());
    send(QEvent::MouseButtonRelease, {5, 38});
    EXPECT_TRUE(line.isNull() || !line->isVisible());
    EXPECT_EQ(bar.dragvis(), nullptr);
    // The height follows from press and release alone, not from the moves between them: 38 - 8 =
    // 30 px down, so eb2h grows from 140 to 170 and eb4h shrinks from 50 to 20.
    EXPECT_EQ(Masse::eb2h, 170);
    EXPECT_EQ(Masse::eb4h, 20);
    EXPECT_EQ(m_shell.take(), QStringList{"MposAll(1,1)"});
}

TEST_F(AreaBarDraggingTest, AResizeWithoutANeighbourBeepsAndOneTooFarDoesNothing)
{
    // Moving the preview bar up takes the travel from the info area: 190 - 30 = 160. At 171 px
    // only 19 would be left, and the drag ends without any call.
    const struct {
        const char* name;
        int index;
        int ezu3;
        int dy;
        QStringList calls;
        int eb3h;
    } cases[] = {
        {"preview bar up 30", 2, 1, -30, {"MposAll(1,1)"}, 160},
        {"preview bar with the info area torn off", 2, 2, -30, {"beep"}, 190},
        {"preview bar leaving 19 px of info", 2, 1, -171, {}, 190},
        {"info bar's resize zone is refused", 3, 1, -30, {}, 190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AreaLayoutModel::current().setEzu3(c.ezu3);
        // Set again for each case, as the first one leaves eb3h at 160.
        Masse::eb2h = 140;
        Masse::eb3h = 190;
        dragging(c.index);
        gesture({5, 8}, {5, 8 + c.dy});
        EXPECT_EQ(m_shell.take(), c.calls);
        EXPECT_EQ(Masse::eb3h, c.eb3h);
    }
    // After the refused resize a click on the window button acts, and moves no height.
    AreaLayoutModel::current().setEzu3(1);
    dragging(2);
    gesture({5, 8}, {5, 8 - 171});
    // Goes to the same AreaBarDragging as the refused drag, so anything left over from that drag
    // would show here.
    gesture({fromRight(40), 8}, {fromRight(40), 8});
    EXPECT_EQ(m_shell.take(), (QStringList{"MopenList2", "MShowItemCheckImage", "MposAll(1,1)"}));
    EXPECT_EQ(AreaLayoutModel::current().ezu2(), 2);
    EXPECT_EQ(Masse::eb3h, 190);
}

TEST_F(AreaBarDraggingTest, DroppingTheHandleOutsideTearsTheAreaOffAtTheDrop)
{
    AreaBarDragging& bar = dragging(3);
    const QPoint handle(fromRight(20), 8);
    send(QEvent::MouseButtonPress, handle);
    // The ghost: the own window's size and 6 x 18 more, grabbed 15 px from its left.
    const QPoint drop = m_bar->mapFromGlobal(QPoint(600, 300));
    send(QEvent::MouseMove, drop);
    QPointer<ghostwindow> ghost = bar.ghostwin();
    ASSERT_FALSE(ghost.isNull());
    EXPECT_TRUE(ghost->isVisible());
    // 600 - 15 = 585 for the left edge; 240 + 6 and 210 + 18 for the size.
    EXPECT_EQ(ghost->geometry(), QRect(585, 300, 246, 228));
    EXPECT_EQ(ghost->palette().color(QPalette::Window), QColor(188, 188, 188));
    send(QEvent::MouseButtonRelease, drop);
    EXPECT_EQ(bar.ghostwin(), nullptr);
    EXPECT_EQ(AreaLayoutModel::current().ezu3(), 2);
    // The stored position is counted from the drop, not from the ghost: 12 px to the left and 12
    // px down.
    EXPECT_EQ(QPoint(Masse::ew3x, Masse::ew3y), QPoint(588, 312));
    EXPECT_EQ(m_shell.take(), (QStringList{"MopenList3", "MposAll(1,1)", "MShowItem"}));
    EXPECT_EQ(m_areaWindows.opened, QList<int>{3});

    // Torn off already: moved to the new drop, the item not shown again; a drop beyond every
    // screen brings the window to where lost windows go.
    gesture(handle, m_bar->mapFromGlobal(QPoint(5000, 300)));
    EXPECT_EQ(QPoint(Masse::ew3x, Masse::ew3y), QPoint(10, 54));
    EXPECT_EQ(m_shell.take(), (QStringList{"MopenList3", "MposAll(1,1)"}));

    // Dropped inside the main window: nothing.
    gesture(handle, {20, 8});
    // The point is (133, 508) on the screen, within the window's 265 x 550 at (100, 100).
    EXPECT_TRUE(m_shell.take().isEmpty());
    EXPECT_EQ(QPoint(Masse::ew3x, Masse::ew3y), QPoint(10, 54));
}

TEST_F(AreaBarDraggingTest, TheCommentWindowIsShownBeforeItsAreaOpens)
{
    // A new QWidget starts hidden and Mopen() here only records, so finding it visible later
    // proves that the drop itself showed it.
    m_areaWindows.windows[4] = std::make_unique<QWidget>();
    AreaLayoutModel::current().setEzu4(0);
    dragging(4);
    gesture({fromRight(20), 8}, m_bar->mapFromGlobal(QPoint(50, 900)));
    EXPECT_TRUE(m_areaWindows.windows[4]->isVisible());
    EXPECT_EQ(AreaLayoutModel::current().ezu4(), 2);
    EXPECT_EQ(QPoint(Masse::ew4x, Masse::ew4y), QPoint(38, 912));
    EXPECT_EQ(m_shell.take(), (QStringList{"MopenList4", "MposAll(1,1)", "MShowItem"}));
    EXPECT_EQ(m_areaWindows.opened, QList<int>{4});
}

TEST_F(AreaBarDraggingTest, TheWindowButtonOpensTheOwnWindowOrDocksItBack)
{
    // The preview keeps state 2 because foldPreviewBack() is only recorded here. In the last case
    // the release at y 30 falls below the 17 px high bar.
    const struct {
        const char* name;
        int index;
        int state;
        bool releaseInside;
        QStringList calls;
        int stateAfter;
    } cases[] = {
        {"info inside", 3, 1, true, {"MopenList3", "MposAll(1,1)", "MShowItem"}, 2},
        {"comment closed", 4, 0, true, {"MopenList4", "MposAll(1,1)", "MShowItem"}, 2},
        {"info torn off docks back", 3, 2, true, {"MopenList3", "MposAll(1,1)", "MShowItem"}, 1},
        {"preview torn off docks back through its fold", 2, 2, true, {"foldPreviewBack"}, 2},
        {"released off the button", 4, 0, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_layout.setAreaState(c.index, c.state);
        m_areaWindows.windows[c.index] = std::make_unique<QWidget>();
        // Shown beforehand, so that docking can be seen to hide it.
        m_areaWindows.windows[c.index]->show();
        dragging(c.index);
        const QPoint button(fromRight(40), 8);
        gesture(button, c.releaseInside ? button : QPoint(fromRight(40), 30));
        EXPECT_EQ(m_shell.take(), c.calls);
        EXPECT_EQ(m_layout.areaState(c.index), c.stateAfter);
        if (c.index == 3 && c.state == 2) {
            EXPECT_FALSE(m_areaWindows.windows[3]->isVisible());
        }
        EXPECT_TRUE(m_areaWindows.opened.isEmpty());    // the window button never moves it
    }
}

TEST_F(AreaBarDraggingTest, TheMainWindowsBarsTakeTheMouseForTheirGestures)
{
    // The fixture's list() hides the class of the same name, so the type needs the word class.
    class list* window = list();
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        QWidget* bar = window->wdrag()[static_cast<std::size_t>(index)];
        ASSERT_NE(bar, nullptr);
        auto* watching = bar->findChild<AreaBarDragging*>(QString(), Qt::FindDirectChildrenOnly);
        // Bar 1 must exist too, but without an AreaBarDragging.
        EXPECT_EQ(watching != nullptr, index > 1);
        if (watching) {
            EXPECT_EQ(watching->index(), index);
            // With this attribute set, the mouse events would pass to whatever lies beneath the
            // bar.
            EXPECT_FALSE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }
}

}
