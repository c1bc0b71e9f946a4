/*
 * Runs the area operations on a real inspector window and checks where its four stacked areas end
 * up and how they share the height. The fixture fakes the screen and the window levels and puts
 * the global settings at known values. Tests write states and heights straight into those globals
 * and the layout model; an area operation takes them up and a placement call then moves the
 * controls. A fold button reaches both through the recording shell, which notes the order of
 * calls.
 */
#include "inspector/AreaOperations.h"

#include "controls/CommentClass.h"
#include "controls/TembryButton.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListbox.h"
#include "inspector/AreaControls.h"
#include "inspector/AreaHeaderControls.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/wdragout.h"
#include "inspector/Bpop.h"
#include "inspector/list.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/TempHome.h"
#include "windows/WINResizer.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "inspector/support/RecordingInspectorShell.h"
#include "windows/WindowShell.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace AreaLayout {

namespace {

// EscreenSource reads this list anew on each call, so a test can swap the screen after the window
// exists, as the reset test does.
QList<ScreenArea> g_screens;

// The shell as the application object is: its area operations run on the main window, and
// what they ask of others is recorded.
class AreaShell : public RecordingInspectorShell {
public:
    // Without the AreaOperations:: qualifier the name would find this override and recurse without
    // end. The call is noted first, so whatever the operation asks of the shell comes after it in
    // the list.
    void MopenList1() override { calls << "MopenList1"; AreaOperations::MopenList1(); }
    void MopenList2() override { calls << "MopenList2"; AreaOperations::MopenList2(); }
    void MopenList3() override { calls << "MopenList3"; AreaOperations::MopenList3(); }
    void MopenList4() override { calls << "MopenList4"; AreaOperations::MopenList4(); }
    void MposAll(bool fitHeight, bool second) override
    {
        calls << QStringLiteral("MposAll(%1,%2)").arg(fitHeight).arg(second);
        AreaOperations::MposAll(fitHeight, second);
    }
    // The window's updates are not switched here; the tests see just the pair of calls that
    // brackets a fold.
    void NoWindowUpdates(bool on) override { calls << QStringLiteral("NoWindowUpdates(%1)").arg(on); }
    void MShowItemmmmmmmmmmm(const ShowOptions& o) override
    {
        calls << QStringLiteral("MShowItem(infoOnly %1)").arg(o.infoOnly);
        EXPECT_TRUE(o.previewButton && o.forceReload);
    }
    void MShowItemmmmmmmmmmmCheckImage(const ShowOptions& o) override
    {
        calls << QStringLiteral("MShowItemCheckImage");
        EXPECT_TRUE(o.previewButton && o.forceReload);
    }
};

// The window lives for one test, from SetUp to TearDown. Areas 1 to 4 are top, preview, info and
// comment, but from top to bottom the window shows them as 1, 3, 2, 4.
class AreaOperationsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        AreaLayoutModel::install(&m_layout);
        for (int* value : kSaved)
            m_saved.append(*value);
        m_bigTopBar = Masse::XXUseBigMainHead;
        m_textBar = Masse::Eshowtextworks1;
        WindowLevels::install(&m_levels);
        // The first rectangle is the whole screen, the second the part free for windows: 24 are
        // taken at the top, which leaves 976.
        g_screens = {{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}};
        WindowModul::EscreenSource = [] { return g_screens; };
        Masse::eW1X = 10;
        Masse::eW1Y = 54;
        Masse::eW1W = 265;
        Masse::ew1h = 550;
        // Tests rely on these zeros: the operations replace them with default sizes, such as 360
        // by 280 for ew2w and ew2h.
        Masse::eb2h = Masse::eb3h = Masse::eb4h = 0;
        Masse::ew2h = Masse::ew2w = Masse::ew3h = Masse::ew3w = Masse::ew4h = Masse::ew4w = 0;
        Masse::ETranslist = 0;
        Masse::EuseSmoothResize = false;
        Masse::XXUseBigMainHead = false;
        Masse::Eshowtextworks1 = false;
        Masse::elockbottom = 0;
        WindowShell::EFinalQuit = false;
        ZelmoGlobals::XXAutoScan = false;
        StringKonstanten::Estartupfertig = false;
        globalrunning::EdialogLock = 0;
        AreaOperations::MopenList();
        m_window = list();
        m_window->show();
    }

    void TearDown() override
    {
        // The window goes first, while the screen source and the window levels are still in place,
        // and the settings are put back after it has closed.
        delete existingList();
        // The area settings are the program's globals: the next test finds them as they were.
        for (int i = 0; i < m_saved.size(); ++i)
            *kSaved[i] = m_saved.at(i);
        Masse::XXUseBigMainHead = m_bigTopBar;
        Masse::Eshowtextworks1 = m_textBar;
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        StringKonstanten::Estartupfertig = false;
        TempHomeTest::TearDown();
    }

    // A state is 0 for closed, 1 for open and 2 for torn off into a window of its own. The stored
    // states alone change here; the controls follow when an area operation and a placement run.
    void setStates(int top, int preview, int info, int comment)
    {
        Masse::ezu1XX = top;
        AreaLayoutModel::current().setEzu2(preview);
        AreaLayoutModel::current().setEzu3(info);
        AreaLayoutModel::current().setEzu4(comment);
    }

    // Every control the model places stands where the model says.
    void expectWindowMatchesModel()
    {
        // The expected places come from the model itself, so this finds controls that were not put
        // where the model says, not a wrong model. The fixed numbers in the tests check the model.
        const Placement model = AreaLayout::MposAll(AreaOperations::placementInput(*m_window, true));
        EXPECT_EQ(m_window->contentHeight(), model.windowHeight);
        for (const ControlPlace& place : model.controls) {
            QObject* object = place.index < 0 ? m_window->control(place.name) : m_window->control(place.name, place.index);
            auto* control = qobject_cast<QWidget*>(object);
            if (!control)
                continue;
            SCOPED_TRACE(QStringLiteral("%1(%2)").arg(place.name).arg(place.index).toStdString());
            if (place.top) {
                EXPECT_EQ(control->y(), *place.top);
            }
            if (place.left) {
                EXPECT_EQ(control->x(), *place.left);
            }
            if (place.height) {
                EXPECT_EQ(control->height(), *place.height);
            }
            if (place.width) {
                EXPECT_EQ(control->width(), *place.width);
            }
        }
    }

    Bpop* foldButton(int area) const { return qobject_cast<Bpop*>(m_window->popa()[area]); }

    // sendEvent delivers before it returns, so a test can check the widget at once. A move has no
    // changed button; the held ones go in buttons, which is empty on a release.
    static void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    static void click(QWidget* w, QPoint press, QPoint drag, QPoint release)
    {
        send(w, QEvent::MouseButtonPress, press, Qt::LeftButton);
        send(w, QEvent::MouseMove, drag, Qt::LeftButton);
        send(w, QEvent::MouseButtonRelease, release, Qt::NoButton);
    }

    // SetUp and TearDown pair this list with m_saved by position. A further int setting that a
    // test changes needs its address here, or the change reaches the tests that follow.
    static inline int* const kSaved[] = {
        &Masse::ezu1XX, &Masse::eb1h, &Masse::eb2h, &Masse::eb3h, &Masse::eb4h, &Masse::ew1h, &Masse::eW1W,
        &Masse::eW1X, &Masse::eW1Y, &Masse::ew2h, &Masse::ew2w, &Masse::ew3h, &Masse::ew3w, &Masse::ew4h,
        &Masse::ew4w, &Masse::ew4x, &Masse::ew4y, &Masse::ew5x, &Masse::ew5y, &Masse::ew6x, &Masse::ew6y, &Masse::ew7x, &Masse::ew7y, &Masse::ew7W, &Masse::eW7H,
        &Masse::ew8x, &Masse::ew8y, &Masse::ew8W, &Masse::ew8h, &Masse::ew10x, &Masse::ew10y, &Masse::ew10w,
        &Masse::ew10h, &Masse::EstyledText, &Masse::elockbottom};
    QList<int> m_saved;
    bool m_bigTopBar = false;
    bool m_textBar = false;

    AreaLayoutModel m_layout;
    FakeWindowLevels m_levels;
    AreaShell m_shell;
    ::AreaControls m_controls;      // the class, not the area-bindings test's own of that name
    AreaHeaderControls m_headers;   // the bars, asked before the fold buttons' maker
    // The word class is needed because the function list() has the same name and hides the type.
    class list* m_window = nullptr;
};

}

// Tops add up from 118: 17 for a bar plus the height of an open area. With all open, info starts
// at 118 + 17 + 135 = 270, preview at 270 + 17 + 190 = 477 and comment at 477 + 17 + 140 = 634;
// the window ends at 634 + 17 + 50 + 20 = 721. A torn-off preview keeps its bar but takes no area
// height, and the large top bar shifts everything by 7.
TEST_F(AreaOperationsTest, TheWindowTakesTheModelsGeometry)
{
    struct Row {
        const char* name;
        int top, preview, info, comment;
        bool bigTopBar;
        int bars[5];           // tops of header bars 1 to 4
        int height;
    };
    const Row rows[] = {
        {"all closed", 0, 0, 0, 0, false, {0, 118, 152, 135, 169}, 206},
        {"all open", 1, 1, 1, 1, false, {0, 118, 477, 270, 634}, 721},
        {"all open, large top bar", 1, 1, 1, 1, true, {0, 125, 484, 277, 641}, 728},
        {"preview torn off", 0, 2, 1, 0, false, {0, 118, 342, 135, 359}, 396},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Masse::XXUseBigMainHead = row.bigTopBar;
        Masse::eb2h = 140;
        Masse::eb3h = 190;
        Masse::eb4h = 50;
        // During start-up openAreas folds the top area, so the row's states are set after it; the
        // other order would lose row.top.
        AreaOperations::openAreas();
        setStates(row.top, row.preview, row.info, row.comment);
        for (auto operation : {&AreaOperations::MopenList1, &AreaOperations::MopenList2, &AreaOperations::MopenList3,
                               &AreaOperations::MopenList4})
            operation();
        AreaOperations::MposAll(true, true);
        for (int area = 1; area <= 4; ++area) {
            EXPECT_EQ(m_window->wdrag()[area]->y(), row.bars[area]);
            EXPECT_EQ(m_window->popa()[area]->y(), row.bars[area]);
            EXPECT_EQ(foldButton(area)->facing(), area == 1 ? row.top : area == 2 ? row.preview
                                                           : area == 3 ? row.info : row.comment);
        }
        EXPECT_EQ(m_window->contentHeight(), row.height);
        EXPECT_EQ(Masse::ew1h, row.height);
        // The grow box sits in the corner, the bottom row 15 above the bottom.
        EXPECT_EQ(m_window->cb3()->y(), row.height - 15);
        // QRect::bottomRight is the last pixel inside the rectangle, hence the minus 1 both ways.
        EXPECT_EQ(m_window->resizer()->geometry().bottomRight(), QPoint(m_window->width() - 1, row.height - 1));
        expectWindowMatchesModel();
        // The areas' controls are shown by their states.
        EXPECT_EQ(m_window->LSopener()->isVisibleTo(m_window), row.top == 1);
        EXPECT_EQ(m_window->t1()->isVisibleTo(m_window), row.info == 1);
        EXPECT_EQ(m_window->clipT()->isVisibleTo(m_window), row.comment == 1);
    }
}

TEST_F(AreaOperationsTest, HeightLimitsFollowTheStates)
{
    setStates(0, 0, 0, 0);
    AreaOperations::openAreas();
    // Only header bars: the height cannot change.
    EXPECT_EQ(m_window->minimumHeight(), 206);
    EXPECT_EQ(m_window->maximumHeight(), 206);
    setStates(0, 2, 0, 0);
    AreaOperations::MopenList2();
    // With the preview torn off the minimum is still that of the bare bars, yet the upper limit
    // opens to 1200, unlike with everything closed.
    EXPECT_EQ(m_window->minimumHeight(), 206);
    EXPECT_EQ(m_window->maximumHeight(), 1200);
    // An area operation never forces the window to another height; the placement then sets
    // the limits.
    setStates(0, 1, 1, 1);
    const int before = m_window->height();
    AreaOperations::MopenList2();
    EXPECT_EQ(m_window->height(), before);
    AreaOperations::MposAll(true, true);
    EXPECT_EQ(m_window->minimumHeight(), 476);
    EXPECT_EQ(m_window->maximumHeight(), 1200);
    EXPECT_EQ(Masse::eb2h, 140);
    EXPECT_EQ(Masse::eb3h, 190);
}

// Stored sizes that cannot be used are replaced in two steps: the area operations turn 5 and -5
// into 10 and 107, then openAreas puts the top area's 80 back to 135 and fills the window sizes
// left at 0.
TEST_F(AreaOperationsTest, StartUpCollapsesTheTopAreaAndFillsHeights)
{
    setStates(1, 1, 1, 0);
    Masse::eb2h = 5;
    Masse::eb3h = -5;
    AreaOperations::MopenList2();
    AreaOperations::MopenList3();
    EXPECT_EQ(Masse::eb2h, 10);
    EXPECT_EQ(Masse::eb3h, 107);
    Masse::eb1h = 80;
    AreaOperations::openAreas();
    EXPECT_EQ(Masse::ezu1XX, 0);
    EXPECT_EQ(Masse::eb1h, 135);
    EXPECT_EQ(Masse::ew2w, 360);
    EXPECT_EQ(Masse::ew2h, 280);
    EXPECT_EQ(Masse::ew3w, 240);
    EXPECT_EQ(Masse::ew3h, 210);
    EXPECT_EQ(Masse::ew4w, 128);
    EXPECT_FALSE(m_window->LSopener()->isVisibleTo(m_window));
}

TEST_F(AreaOperationsTest, OpeningAnAreaFitsItsHeightToTheScreen)
{
    // Free height 768.
    g_screens = {{QRect(0, 0, 1600, 790), QRect(0, 22, 1600, 768)}};
    struct Row {
        const char* name;
        bool startupDone;
        int windowHeight, fitted;
    };
    // After start-up the area gets what the window leaves free, less 2: 768 - 600 - 2 = 166
    // instead of 200. At 680 that would be 86, which is under 100, so the height becomes 0. During
    // start-up the 200 stays.
    const Row rows[] = {
        {"cut", true, 600, 166},
        {"cut below 100", true, 680, 0},
        {"during start-up", false, 600, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StringKonstanten::Estartupfertig = row.startupDone;
        setStates(0, 1, 0, 0);
        // Lifts the limits an earlier operation set, so that the resize takes the row's height in
        // full.
        m_window->setMinimumHeight(0);
        m_window->setMaximumHeight(1200);
        Masse::ew1h = row.windowHeight;     // the size the user left: no area takes the change
        m_window->resize(m_window->width(), row.windowHeight);
        ASSERT_EQ(m_window->contentHeight(), row.windowHeight);
        Masse::eb2h = 200;
        AreaOperations::MopenList2();
        EXPECT_EQ(Masse::eb2h, row.fitted);
    }
}

// Opening the top area under areas that fill the screen made the window taller than the
// screen; the areas give way instead, the info list first.
TEST_F(AreaOperationsTest, OpeningTheTopAreaKeepsTheWindowWithinItsScreen)
{
    const QRect free = g_screens.first().available;
    struct Row {
        const char* name;
        int preview, info, comment;      // heights before
        int previewAfter, infoAfter, commentAfter;
    };
    // The opened top area takes 135, so 742 - 135 = 607 remain. The first row has 730, 123 too
    // many, and info drops from 280 to 157. The second has 680, 73 too many: info gives 50 and
    // stops at 100, the preview gives the other 23. The third has 380 and keeps its heights.
    const Row rows[] = {
        // 976 free: 206 of bars and rows, 26 for the title bar and 2 below leave 742 to the areas.
        {"the info list gives way", 300, 280, 150, 300, 157, 150},
        {"the info list down to its threshold, then the preview", 400, 150, 130, 377, 100, 130},
        {"room enough: nothing gives way", 140, 190, 50, 140, 190, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Heights are not fitted to the screen during start-up, so the row's values survive
        // openAreas; the assertion on their sum confirms it. The flag is then set so that the fold
        // does fit them.
        StringKonstanten::Estartupfertig = false;
        setStates(0, 1, 1, 1);
        Masse::eb2h = row.preview;
        Masse::eb3h = row.info;
        Masse::eb4h = row.comment;
        AreaOperations::openAreas();
        ASSERT_EQ(Masse::eb2h + Masse::eb3h + Masse::eb4h, row.preview + row.info + row.comment);
        StringKonstanten::Estartupfertig = true;
        foldButton(kTopArea)->Mklapp();
        ASSERT_EQ(Masse::ezu1XX, 1);
        const int top = WindowParking::windowTop(m_window);
        EXPECT_GE(top - 26, free.top());
        // QRect::bottom() is one less than top plus height, 999 here, so the plus 1 gives the real
        // edge at 1000.
        EXPECT_LE(top + m_window->height(), free.bottom() + 1);
        EXPECT_EQ(Masse::eb2h, row.previewAfter);
        EXPECT_EQ(Masse::eb3h, row.infoAfter);
        EXPECT_EQ(Masse::eb4h, row.commentAfter);
        expectWindowMatchesModel();
        foldButton(kTopArea)->Mklapp();
    }
}

TEST_F(AreaOperationsTest, TheFoldButtonFoldsOnlyOnAReleaseInside)
{
    setStates(0, 0, 0, 0);
    AreaOperations::openAreas();
    Bpop* button = foldButton(kComment);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Balloonhelp(), QStringLiteral("Open/close this area"));
    struct Row {
        const char* name;
        QPoint drag, release;
        int state;
    };
    // The state carries over between rows, so the one that folds comes last. Column 0 and row 0
    // count as outside: the second and third rows drag inside and release on those edges, and
    // nothing folds.
    const Row rows[] = {
        {"dragged out and released outside", {30, 8}, {30, 8}, 0},
        {"released on the first column", {5, 8}, {0, 8}, 0},
        {"released on the first row", {5, 8}, {5, 0}, 0},
        {"released inside", {6, 8}, {6, 8}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        send(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        EXPECT_TRUE(button->md());
        send(button, QEvent::MouseMove, row.drag, Qt::LeftButton);
        EXPECT_EQ(button->md(), row.drag.x() > 0 && row.drag.x() < button->width());
        send(button, QEvent::MouseButtonRelease, row.release, Qt::NoButton);
        EXPECT_FALSE(button->md());
        EXPECT_EQ(AreaLayoutModel::current().ezu4(), row.state);
    }
    EXPECT_TRUE(m_window->clipT()->isVisibleTo(m_window));
    EXPECT_FALSE(globalrunning::Eresizeredraw);
}

TEST_F(AreaOperationsTest, AFoldRunsTheAreaOperationThenThePlacement)
{
    struct Row {
        const char* name;
        int area;
        int before, after;
        QStringList calls;
    };
    // The area operation and the placement run with updates off, and the item is shown once they
    // are on again. Closing shows nothing. After an opening the preview uses the image check, info
    // asks for infoOnly, and top and comment ask for the full item.
    const Row rows[] = {
        {"top area expanded", 1, 0, 1,
         {"NoWindowUpdates(1)", "MopenList1", "MposAll(1,1)", "NoWindowUpdates(0)", "MShowItem(infoOnly 0)"}},
        {"top area collapsed: the item is not shown again", 1, 1, 0,
         {"NoWindowUpdates(1)", "MopenList1", "MposAll(1,1)", "NoWindowUpdates(0)"}},
        {"preview docked back", 2, 2, 1,
         {"NoWindowUpdates(1)", "MopenList2", "MposAll(1,1)", "NoWindowUpdates(0)", "MShowItemCheckImage"}},
        {"preview closed", 2, 1, 0, {"NoWindowUpdates(1)", "MopenList2", "MposAll(1,1)", "NoWindowUpdates(0)"}},
        {"info opened", 3, 0, 1,
         {"NoWindowUpdates(1)", "MopenList3", "MposAll(1,1)", "NoWindowUpdates(0)", "MShowItem(infoOnly 1)"}},
        {"comment docked back", 4, 2, 1,
         {"NoWindowUpdates(1)", "MopenList4", "MposAll(1,1)", "NoWindowUpdates(0)", "MShowItem(infoOnly 0)"}},
    };
    const auto stateOf = [this](int area) { return area == kTopArea ? Masse::ezu1XX : m_layout.areaState(area); };
    // Heights the window's minimum allows as they are, so no resize hands them a difference.
    Masse::eb4h = 70;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setStates(0, 0, 0, 0);
        AreaOperations::openAreas();
        if (row.area == kTopArea)
            Masse::ezu1XX = row.before;
        else
            m_layout.setAreaState(row.area, row.before);
        AreaOperations::MopenList1();
        m_shell.take();
        foldButton(row.area)->Mklapp();
        EXPECT_EQ(stateOf(row.area), row.after);
        EXPECT_EQ(foldButton(row.area)->facing(), row.after);
        EXPECT_EQ(m_shell.take(), row.calls);
        EXPECT_TRUE(m_window->updatesEnabled());
        EXPECT_FALSE(globalrunning::Eresizeredraw);
    }
}

TEST_F(AreaOperationsTest, TheFoldButtonDrawsItsTriangle)
{
    setStates(0, 0, 0, 0);
    AreaOperations::openAreas();
    Bpop* button = foldButton(kInfo);
    const QColor arrows = Masse::kcolorArrows;
    struct Row {
        const char* name;
        int facing;
        bool pressed;
        QPoint inside, outside;
        QColor colour;
    };
    // The two points tell the triangles apart: (7, 3) is filled when it points down, (5, 7) when
    // it points right. The pressed row comes last because no release follows its press.
    const Row rows[] = {
        {"open: pointing down", 1, false, {7, 3}, {5, 7}, arrows},
        {"closed: pointing right", 0, false, {5, 7}, {7, 3}, arrows},
        {"own window: drawn closed", 2, false, {5, 7}, {7, 3}, arrows},
        {"pressed", 1, true, {7, 3}, {5, 7}, Masse::kcolorblack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        button->setfacing(row.facing);
        if (row.pressed)
            send(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        const QImage image = button->grab().toImage();
        EXPECT_EQ(image.pixelColor(row.inside), row.colour);
        EXPECT_NE(image.pixelColor(row.outside), row.colour);
    }
}

TEST_F(AreaOperationsTest, TheBarsAreMadeForTheirAreas)
{
    for (int area = 1; area <= 4; ++area) {
        SCOPED_TRACE(area);
        auto* bar = qobject_cast<wdragout*>(m_window->wdrag()[area]);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->hasresizer(), area == 2 || area == 4);
        EXPECT_EQ(bar->Balloonhelp(), QStringLiteral("Drag out to open a new window with this area"));
    }
}

TEST_F(AreaOperationsTest, TheResetMovesTheWindowAndNeverMakesItTallerThanTheScreen)
{
    setStates(0, 2, 0, 0);
    AreaOperations::openAreas();
    // The screen shrinks after the window is open, so the reset has to use the current one: the
    // height grows from 280 to 360 but stays under the 376 that are free.
    g_screens = {{QRect(0, 0, 1024, 400), QRect(0, 24, 1024, 376)}};
    Masse::eW1W = 215;
    Masse::ew1h = 280;
    Masse::ew4x = Masse::ew4y = 7;
    AreaOperations::Mwindowreset();
    EXPECT_EQ(Masse::eW1W, 256);
    EXPECT_EQ(Masse::ew1h, 360);
    EXPECT_EQ(QPoint(Masse::ew4x, Masse::ew4y), QPoint(200, 200));
    EXPECT_EQ(WindowParking::windowLeft(m_window), 5);
    EXPECT_EQ(WindowParking::windowTop(m_window), 50);
    EXPECT_EQ(m_window->width(), 256);
    EXPECT_EQ(m_window->contentHeight(), 360);
}

}
