/*
 * Drives the preview, info and comment areas out of the main list window into windows of their
 * own, quits, and compares the preferences file with the expected values. Areas leave by a handle
 * drag, by a click on their bar's window button, or by a direct request to show the window. Each
 * test sets the area states in the shared layout model, acts on the windows, then calls one helper
 * that quits, decodes the file and looks values up by stream position. One test also reads the
 * file back and reopens the preview window from it. Much of the state is static, so it has to be
 * set before each test and put back afterwards.
 */
#include "app/App.h"

#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "infolist/catinfomodul.h"
#include "infolist/list3.h"
#include "infolist/list4.h"
#include "inspector/AreaBarDragging.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/AreaWindows.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/TornOffWindows.h"
#include "inspector/list.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "preview/list2.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/TembryPrefs.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "support/Fixtures.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QJsonArray>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Stream positions (value n at index n - 1) of the area settings.
constexpr int kPreviewWindowHeight = 9;
// Each window's group runs height, width, left, top, not the usual left, top, width, height.
constexpr int kPreviewWindowWidth = 10;
constexpr int kPreviewWindowLeft = 11;
constexpr int kPreviewWindowTop = 12;
constexpr int kInfoWindowHeight = 14;
constexpr int kInfoWindowWidth = 15;
constexpr int kInfoWindowLeft = 16;
constexpr int kInfoWindowTop = 17;
constexpr int kCommentWindowHeight = 19;
constexpr int kCommentWindowWidth = 20;
constexpr int kCommentWindowLeft = 21;
constexpr int kCommentWindowTop = 22;
// The three states share one scale: 0 is closed, 1 is inside the main window, 2 is in a window of
// its own.
constexpr int kPreviewState = 23;
constexpr int kInfoState = 24;
constexpr int kCommentState = 25;
constexpr int kInfoAreaView = 281;
constexpr int kCatalogTypeColumn = 282;
constexpr int kCatalogHex = 283;

// The application object's area operations, on the main window.
class TearOffPrefsShell : public RecordingInspectorShell {
public:
    // These overrides pass the shell's calls on to the real area operations, so that the areas'
    // windows really open and move in the tests that create this shell.
    void MopenList2() override { AreaOperations::MopenList2(); }
    void MopenList3() override { AreaOperations::MopenList3(); }
    void MopenList4() override { AreaOperations::MopenList4(); }
    void MposAll(bool fitHeight, bool second) override { AreaOperations::MposAll(fitHeight, second); }
};

class AreaTearOffPrefsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The fake is a member of the fixture and is installed by pointer, so TearDown has to
        // uninstall it before the fixture is destroyed.
        WindowLevels::install(&m_levels);
        // One fixed screen of 1600 x 1000, whose second rectangle starts 24 lower, keeps the
        // window positions independent of the machine that runs the tests.
        WindowModul::EscreenSource = [] {
            return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}};
        };
        // The tests go through the real quit path, so the final request to quit must do nothing,
        // or it could end the test run.
        App::requestQuit = [] {};
        App::vnull = false;
        App::EFinalQuit = false;
    }

    void TearDown() override
    {
        // Removes a main window the test left open, while the screen source and the fake levels
        // are still in place. Where there is none, deleting null does nothing.
        delete existingList();
        App::EFinalQuit = false;
        App::requestQuit = {};
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        SettingsTest::TearDown();
    }

    // Finds the object that takes the mouse calls for one area's bar; 2 is preview, 3 is info and
    // 4 is comment. Returns null if the bar or its child is absent, so callers assert before use.
    // The parameter is written "class list*" because a function named list hides the type's name.
    static AreaBarDragging* barOf(class list* window, int index)
    {
        QWidget* bar = window->wdrag()[static_cast<std::size_t>(index)];
        return bar ? bar->findChild<AreaBarDragging*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    QString prefsPath() const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/PendrimoryPrefs2");
    }

    struct Stored {
        const char* name;
        // Counted from 1, as the constants above are.
        int position;
        int value;
    };

    // Quits as the user does and reads the preferences file back through the decoding script.
    void expectStoredAtQuit(std::initializer_list<Stored> stored)
    {
        // The file is read only after both quit calls, since the values under test are those
        // stored by quitting.
        App::finalQuit();
        App::MQuit();
        const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
        ASSERT_EQ(values.size(), 1);
        for (const Stored& c : stored) {
            SCOPED_TRACE(c.name);
            // Position 16 is read at index 15. Going through QVariant lets a value decoded as true
            // compare equal to 1, where QJsonValue's own toInt would give 0.
            EXPECT_EQ(values[0].at(c.position - 1).toVariant().toInt(), c.value);
        }
    }

    FakeWindowLevels m_levels;
    FakeTimerClock m_clock;
};

TEST_F(AreaTearOffPrefsTest, TornOffAreasAndWhereTheirWindowsOpenAreInThePreferencesAfterQuit)
{
    // Preview and info start inside the main window and the comment area starts closed, so the two
    // states of 2 expected below can only come from the mouse actions.
    AreaLayoutModel::current().setEzu2(1);
    AreaLayoutModel::current().setEzu3(1);
    AreaLayoutModel::current().setEzu4(0);
    Masse::ew3w = 240;
    Masse::ew3h = 210;
    class list* window = list();
    WindowParking::moveWindow(window, 100, 100);

    // The info area's handle dropped at (600, 300), right of the window.
    AreaBarDragging* info = barOf(window, 3);
    ASSERT_NE(info, nullptr);
    QWidget* bar = window->wdrag()[3];
    // The handle is pressed 20 from the bar's right edge, while the window button used further
    // down lies 40 from it. Every mouse call takes the same point twice, in the bar's coordinates
    // and in the screen's.
    const QPoint handle(bar->width() - 20, 8);
    info->mouseDown(handle, bar->mapToGlobal(handle));
    info->mouseDrag(bar->mapFromGlobal(QPoint(600, 300)), QPoint(600, 300));
    info->mouseUp(bar->mapFromGlobal(QPoint(600, 300)), QPoint(600, 300));
    // The comment area opened in its window by its bar's window button.
    AreaBarDragging* comment = barOf(window, 4);
    ASSERT_NE(comment, nullptr);
    const QPoint button(window->wdrag()[4]->width() - 40, 8);
    // Pressing and releasing at one point, with no drag between, makes this a click. It gives no
    // drop position, which is why the comment window's left is expected to be 0.
    comment->mouseDown(button, window->wdrag()[4]->mapToGlobal(button));
    comment->mouseUp(button, window->wdrag()[4]->mapToGlobal(button));

    // The info window opens 12 to the left of the drop point and 12 below it: 600 - 12 = 588 and
    // 300 + 12 = 312.
    expectStoredAtQuit({
        {"info window left", kInfoWindowLeft, 588},
        {"info window top", kInfoWindowTop, 312},
        {"comment window left, never dropped anywhere", kCommentWindowLeft, 0},
        {"preview inside", kPreviewState, 1},
        {"info in its window", kInfoState, 2},
        {"comment in its window", kCommentState, 2},
    });
}

TEST_F(AreaTearOffPrefsTest, TheTornOffWindowsFramesAreInThePreferencesAfterQuit)
{
    AreaLayoutModel::current().setEzu2(1);
    AreaLayoutModel::current().setEzu3(1);
    AreaLayoutModel::current().setEzu4(1);
    // Neither object is named again, but both have to stay alive until the quit at the end of the
    // test. The test before this one creates neither and checks drop positions and states, not
    // window sizes.
    TearOffPrefsShell shell;
    TornOffWindows windows;
    class list* window = list();
    WindowParking::moveWindow(window, 100, 100);
    window->show();
    StringKonstanten::Estartupfertig = true;

    // Both areas out by their bars' window buttons.
    for (const int area : {3, 4}) {
        QWidget* bar = window->wdrag()[static_cast<std::size_t>(area)];
        AreaBarDragging* dragging = barOf(window, area);
        ASSERT_NE(dragging, nullptr);
        const QPoint button(bar->width() - 40, 8);
        dragging->mouseDown(button, bar->mapToGlobal(button));
        dragging->mouseUp(button, bar->mapToGlobal(button));
    }
    // Both windows are used through these pointers from here on, so the test stops if either click
    // failed to open one.
    ASSERT_NE(list3::existing(), nullptr);
    ASSERT_NE(list4::existing(), nullptr);
    // The user moves and sizes the Info window and closes the Comment window.
    WindowParking::moveWindow(list3::existing(), 700, 250);
    list3::existing()->resize(300, 260);
    WindowParking::moveWindow(list4::existing(), 40, 600);
    list4::existing()->resize(180, 90);
    // Closed after it was moved and sized, so the quit has to store the frame of a window that is
    // no longer open.
    ASSERT_TRUE(list4::existing()->close());

    // Closing changes the comment state to 0 but keeps its frame of 40, 600, 180 x 90, while the
    // info window, still open at quit, is stored with state 2.
    expectStoredAtQuit({
        {"info window left", kInfoWindowLeft, 700},      {"info window top", kInfoWindowTop, 250},
        {"info window width", kInfoWindowWidth, 300},    {"info window height", kInfoWindowHeight, 260},
        {"info in its window", kInfoState, 2},            {"comment window left", kCommentWindowLeft, 40},
        {"comment window top", kCommentWindowTop, 600},  {"comment window width", kCommentWindowWidth, 180},
        {"comment window height", kCommentWindowHeight, 90}, {"comment closed", kCommentState, 0},
        {"preview inside", kPreviewState, 1},
    });
}

// The preview area torn off by its bar's window button into the Preview window, which the user
// then moves to (100, 120) and sizes 400 x 300.
TEST_F(AreaTearOffPrefsTest, ThePreviewWindowsFrameAndStateAreInThePreferencesAfterQuit)
{
    // The frame must be stored the same way in both passes; only the state differs, 0 when the
    // user closed the window and 2 when it was open at quit.
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed by the user" : "open at quit");
        AreaLayoutModel::current().setEzu2(1);
        // The first pass leaves its frame in these statics. Without the reset, the second could
        // pass on the old numbers.
        Masse::ew2x = Masse::ew2y = Masse::ew2w = Masse::ew2h = 0;
        App::EFinalQuit = false;
        TearOffPrefsShell shell;
        TornOffWindows windows;
        class list* window = list();
        // Keeps the main window clear of the preview window, which will span 100 to 500 across.
        WindowParking::moveWindow(window, 600, 100);
        window->show();
        StringKonstanten::Estartupfertig = true;
        QWidget* bar = window->wdrag()[2];
        AreaBarDragging* dragging = barOf(window, 2);
        ASSERT_NE(dragging, nullptr);
        const QPoint button(bar->width() - 40, 8);
        dragging->mouseDown(button, bar->mapToGlobal(button));
        dragging->mouseUp(button, bar->mapToGlobal(button));
        list2* preview = list2::existing();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        WindowParking::moveWindow(preview, 100, 120);
        preview->resize(400, 300);
        if (closedFirst) {
            ASSERT_TRUE(preview->close());
        }

        expectStoredAtQuit({
            {"height", kPreviewWindowHeight, 300}, {"width", kPreviewWindowWidth, 400},
            {"left", kPreviewWindowLeft, 100},     {"top", kPreviewWindowTop, 120},
            {"state", kPreviewState, closedFirst ? 0 : 2},
        });
        // Removes the main window so that the restart below, or the next pass, gets a new one from
        // list().
        delete window;

        // Only the pass that stored state 2 goes on, since a preview closed by the user has no
        // open window to bring back.
        if (closedFirst)
            continue;
        // The next start reads the preferences and opens the window at its frame.
        resetStoredSettings();
        // The quit above went through this flag, and the simulated restart must begin as a running
        // application.
        App::EFinalQuit = false;
        // The whole file must have been read; a smaller count would mean that some settings kept
        // their reset values.
        ASSERT_EQ(TembryPrefs().AMreadPrefsFile(), PrefsDataFork::kValueCount);
        // Checked before any window exists, so the state can only have come from the file.
        EXPECT_EQ(AreaLayoutModel::current().ezu2(), 2);
        window = list();
        window->show();
        // Called directly, not through the shell, to open the window from the stored frame without
        // any mouse action.
        AreaOperations::MopenList2();
        preview = list2::existing();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(QRect(WindowParking::windowLeft(preview), WindowParking::windowTop(preview), preview->width(),
                        preview->height()),
                  QRect(100, 120, 400, 300));
        delete preview;
        delete window;
    }
}

}

// Both areas torn off, the Info window switched to the catalog view with hex and type columns
// on from the info list's menu, the windows moved and sized by the user, then quit.
TEST_F(AreaTearOffPrefsTest, TheInfoWindowsCatalogViewTheWindowsFramesAndStatesAreInThePreferencesAfterQuit)
{
    // The guard runs even when an assertion leaves the test early, so these statics don't leak
    // into other tests. The two column switches get back the values they had before the test,
    // while the list type is set to 0.
    const auto restore = qScopeGuard([hex = catinfomodul::EInfoshowHex, type = catinfomodul::Eshowtype] {
        catinfomodul::EInfoshowHex = hex;
        catinfomodul::Eshowtype = type;
        Masse::EinfolistboxType = 0;
    });
    // Everything starts switched off, so the three values of 1 expected at the end must come from
    // the menu calls below.
    catinfomodul::EInfoshowHex = false;
    catinfomodul::Eshowtype = false;
    Masse::EinfolistboxType = 0;
    AreaLayoutModel::current().setEzu2(1);
    // Info and comment are already marked as being in their own windows. No click is needed, but
    // the windows exist only after the two show calls.
    AreaLayoutModel::current().setEzu3(2);
    AreaLayoutModel::current().setEzu4(2);
    TearOffPrefsShell shell;
    TornOffWindows windows;
    class list* window = list();
    WindowParking::moveWindow(window, 100, 100);
    window->show();
    StringKonstanten::Estartupfertig = true;
    AreaWindows::current().show(3);
    AreaWindows::current().show(4);
    list3* info = list3::existing();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(list4::existing(), nullptr);

    PreviewDisplay::infolistboxshowcatinfo();
    PreviewDisplay::infolistboxshowhex(true);
    PreviewDisplay::infolistboxshowtype(true);
    // isHidden looks at the widget's own flag and not at its parents, so these two lines test the
    // switch between the lists itself.
    EXPECT_FALSE(info->Cati()->isHidden());
    EXPECT_TRUE(info->t1n()->isHidden());
    // value() gives an empty string when there are fewer than four headings, so a missing column
    // fails the check without reading past the list.
    EXPECT_EQ(info->Cati()->headings().value(3), QStringLiteral("Hex"));
    EXPECT_EQ(info->Cati()->ColumnWidth(1), 65);
    // The windows get their final frames after the view has changed, so any resizing by the switch
    // can't alter the numbers expected below.
    WindowParking::moveWindow(info, 650, 220);
    info->resize(310, 280);
    WindowParking::moveWindow(list4::existing(), 60, 640);
    list4::existing()->resize(200, 100);

    // Hex was switched on before type, but in the file type comes first, at position 282, and hex
    // follows at 283.
    expectStoredAtQuit({
        {"info window left", kInfoWindowLeft, 650},       {"info window top", kInfoWindowTop, 220},
        {"info window width", kInfoWindowWidth, 310},     {"info window height", kInfoWindowHeight, 280},
        {"info in its window", kInfoState, 2},             {"comment window left", kCommentWindowLeft, 60},
        {"comment window top", kCommentWindowTop, 640},   {"comment window width", kCommentWindowWidth, 200},
        {"comment window height", kCommentWindowHeight, 100}, {"comment in its window", kCommentState, 2},
        {"catalog view chosen", kInfoAreaView, 1},          {"type column on", kCatalogTypeColumn, 1},
        {"hex on", kCatalogHex, 1},
    });
}
