/*
 * Tries the hot keys on a running X server, so it needs a display as well as the tools xdotool and
 * xwininfo. A key sent by xdotool travels through the server's key grab to MyCarbonEventsGlobal
 * and on to the recorder, which here also shows or hides a window. The outcome is checked twice,
 * by the recorded calls and by what the server says about the window.
 */
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "desktop/XConnection.h"
#include "support/Fixtures.h"
#include "windows/MyCarbonEventsGlobal.h"
#include "windows/TembryShortcuts.h"
#include "windows/support/RecordingWindowShell.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace {

// Zooming shows and hides a plain window that stands in for the main window.
class WindowCommands : public RecordingWindowShell {
public:
    void Mzoomin() override
    {
        // The base call records the command and updates the zoom state on which the next press
        // depends.
        RecordingWindowShell::Mzoomin();
        window.show();
    }
    void Mzoomout() override
    {
        RecordingWindowShell::Mzoomout();
        window.hide();
    }
    QWidget window;
};

bool run(const QString& tool, const QStringList& arguments)
{
    const bool ok = Fixtures::runTool(tool, arguments).exitCode == 0;
    // Callers read the recorded calls right after this, so the key events set off by the tool have
    // to be taken in first.
    XConnection::shared()->sync();
    return ok;
}

// The zoom and preview commands; front-application checks come and go with the window manager.
QStringList zoomCalls(RecordingWindowShell& app)
{
    QStringList calls = app.take();
    calls.removeAll(QStringLiteral("XXcheckFrontApp"));
    return calls;
}

// The X server's own answer: is the window mapped and viewable?
bool viewable(const QWidget& window)
{
    const Fixtures::ToolResult info =
        Fixtures::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    // A hidden window is reported as IsUnMapped. Output without the word, as after a failed run,
    // counts as not viewable too.
    return info.out.contains("IsViewable");
}

class HotKeysOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        StringKonstanten::Estartupfertig = true;
        for (int id = 1; id <= 3; ++id)
            Masse::EcarbonHotkey[id] = std::make_shared<GlobalHotKey>();
        app.window.setWindowTitle(QStringLiteral("main window"));
        app.window.resize(300, 200);
        app.window.show();
        // The window must be on screen before the first key, because the tests start from the
        // zoomed-in state.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.window));
        events.Listen();
    }
    void TearDown() override
    {
        // The shortcuts are removed while the slots still hold their key objects; emptying the
        // slots comes after that.
        for (int id = 1; id <= 3; ++id)
            TembryShortcuts().removeHotkey(id, false);
        Masse::EcarbonHotkey = {};
        StringKonstanten::Estartupfertig = false;
    }

    WindowCommands app;
    MyCarbonEventsGlobal events;
};

}

TEST_F(HotKeysOnTheDesktop, F1TogglesTheMainWindow)
{
    ASSERT_EQ(TembryShortcuts().activateShortCut(QStringLiteral("122"), 1, true), 0);
    ASSERT_TRUE(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")}));
    EXPECT_EQ(zoomCalls(app), QStringList{"Mzoomout"});
    // Hiding and showing take effect in the server with a delay, so the state is polled instead of
    // read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewable(app.window); }));

    ASSERT_TRUE(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")}));
    EXPECT_EQ(zoomCalls(app), QStringList{"Mzoomin"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(app.window); }));
    EXPECT_TRUE(app.alerts.isEmpty());
}

TEST_F(HotKeysOnTheDesktop, KeyHeldByAnotherClientGivesTheMessage)
{
    // A second connection counts as another client, and the server refuses a grab of the same key
    // and modifiers while a different client holds it.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 0xffbf);     // F2
    ASSERT_NE(codes, nullptr);
    // Checking the request waits for the server, so the grab stands before the program tries its
    // own. The result is null on success, which free accepts.
    std::free(xcb_request_check(other, xcb_grab_key_checked(other, 1, root, 0, codes[0],
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    std::free(codes);

    EXPECT_EQ(TembryShortcuts().activateShortCut(QStringLiteral("120"), 2, true), -9878);
    EXPECT_EQ(app.alerts, QStringList{QStringLiteral("Sorry, this shortcut couldn't be registered. May be it's "
                                                     "in use by another application.|OK||")});
    // F3 is free and works beside it.
    EXPECT_EQ(TembryShortcuts().activateShortCut(QStringLiteral("99"), 3, true), 0);
    ASSERT_TRUE(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F3")}));
    EXPECT_EQ(zoomCalls(app), QStringList{"MopenQuickprev(true)"});

    // The symbols belong to the connection and go first. Disconnecting also ends the grab on F2.
    xcb_key_symbols_free(symbols);
    xcb_disconnect(other);
}
