#include "desktop/HotKeys.h"
#include "formats/ResultCodes.h"
#include "desktop/XConnection.h"
#include "desktop/XcbCalls.h"
#include "support/Fixtures.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace {

constexpr quint32 kSignature = 0x506e642b;   // "Pnd+"

// Types through the XTEST extension, then makes sure every event it caused has reached us.
bool xdotool(const QStringList& arguments)
{
    const bool ok = Fixtures::runTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
    XConnection::shared()->sync();
    return ok;
}

// Another X client, as a different program holding a key would be.
class OtherClient {
public:
    OtherClient()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_c);
    }
    ~OtherClient()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_c);
    }
    bool grab(xcb_keysym_t keysym, uint16_t modifiers)
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_generic_error_t* error = xcb_request_check(
            m_c, xcb_grab_key_checked(m_c, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return code != 0 && error == nullptr;
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
};

class X11HotKeysTest : public ::testing::Test {
protected:
    // Whether the server tells the program's connection a held key's repeats as presses only.
    static void detectableRepeat(bool on)
    {
        xcb_connection_t* c = XConnection::shared()->connection();
        const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        std::free(xcb().xkb_per_client_flags_reply(
            c, xcb().xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, on ? flag : 0, 0, 0, 0), nullptr));
    }

    void SetUp() override
    {
        service = &HotKeys::current();
        ASSERT_TRUE(service->isAvailable());
    }
    void TearDown() override
    {
        for (int id = 1; id <= 4; ++id)
            service->ungrab(kSignature, id);
    }
    HotKeys* service = nullptr;
};

}

TEST_F(X11HotKeysTest, TypedKeysArriveAsPressAndRelease)
{
    const struct {
        const char* name;
        int macKey;
        int mask;
        QStringList typed;     // xdotool arguments
    } cases[] = {
        {"F1", 122, 1, {QStringLiteral("key"), QStringLiteral("F1")}},
        {"Command-F5", 96, 256, {QStringLiteral("key"), QStringLiteral("ctrl+F5")}},
        {"Command-Option-I", 34, 2305, {QStringLiteral("key"), QStringLiteral("ctrl+alt+i")}},
        {"Shift-F3", 99, 512, {QStringLiteral("key"), QStringLiteral("shift+F3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(service->grab(kSignature, 1, c.macKey, c.mask), 0);
        QSignalSpy pressed(service, &HotKeys::pressed);
        QSignalSpy released(service, &HotKeys::released);
        ASSERT_TRUE(xdotool(c.typed));
        ASSERT_EQ(pressed.count(), 1);
        EXPECT_EQ(pressed.at(0).at(0).value<quint32>(), kSignature);
        EXPECT_EQ(pressed.at(0).at(1).toInt(), 1);
        EXPECT_EQ(released.count(), 1);
        service->ungrab(kSignature, 1);
    }
}

TEST_F(X11HotKeysTest, LockKeysDoNotStopAHotKey)
{
    ASSERT_EQ(service->grab(kSignature, 2, 120, 1), 0);     // F2
    for (const char* lock : {"Caps_Lock", "Num_Lock"}) {
        SCOPED_TRACE(lock);
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(lock)}));   // lock on
        QSignalSpy pressed(service, &HotKeys::pressed);
        QSignalSpy released(service, &HotKeys::released);
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F2")}));
        EXPECT_EQ(pressed.count(), 1);
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(lock)}));   // lock off
    }
}

TEST_F(X11HotKeysTest, AKeyHeldDownIsOnePress)
{
    ASSERT_EQ(service->grab(kSignature, 3, 99, 1), 0);      // F3
    QSignalSpy pressed(service, &HotKeys::pressed);
    QSignalSpy released(service, &HotKeys::released);
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("F3")}));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 0);
    // A second press while it is down is the server repeating it, not a new press.
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("F3")}));
    ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("F3")}));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

// Held past the server's repeat delay, the key is one press until it is let go, also where the
// server repeats it as release and press pairs (it does so for a client that has not asked for
// detectable repeat). The repeat is made quick for the hold; both are put back as they were.
TEST_F(X11HotKeysTest, AKeyHeldPastTheRepeatDelayIsOnePressAndOneRelease)
{
    if (!Fixtures::hasTool(QStringLiteral("xset")))
        GTEST_SKIP() << "xset sets the server's repeat";
    const QString settings = QString::fromLatin1(Fixtures::runTool(QStringLiteral("xset"), {QStringLiteral("q")}).out);
    const QRegularExpressionMatch repeat =
        QRegularExpression(QStringLiteral("auto repeat delay:\\s+(\\d+)\\s+repeat rate:\\s+(\\d+)")).match(settings);
    ASSERT_TRUE(repeat.hasMatch()) << settings.toStdString();
    const auto restore = qScopeGuard([&] {
        Fixtures::runTool(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("rate"), repeat.captured(1),
                                                   repeat.captured(2)});
    });
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("rate"), QStringLiteral("50"),
                                                         QStringLiteral("50")}).exitCode, 0);
    ASSERT_EQ(service->grab(kSignature, 3, 99, 1), 0);      // F3
    for (const bool detectable : {true, false}) {
        SCOPED_TRACE(detectable ? "detectable repeat" : "repeat as release and press");
        detectableRepeat(detectable);
        QSignalSpy pressed(service, &HotKeys::pressed);
        QSignalSpy released(service, &HotKeys::released);
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("F3")}));
        // The user's hold: a dozen repeats at the rate set.
        QTest::qWait(300);
        XConnection::shared()->sync();
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(released.count(), 0);
        ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("F3")}));
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(released.count(), 1);
    }
    detectableRepeat(true);
}

TEST_F(X11HotKeysTest, KeyHeldByAnotherClientIsRefused)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(0xffc2, XCB_MOD_MASK_CONTROL));    // ctrl+F5
    EXPECT_EQ(service->grab(kSignature, 1, 96, 256), ResultCodes::kHotKeyExists);
    // The refusal took nothing: the other client's key still reaches it, not us.
    QSignalSpy pressed(service, &HotKeys::pressed);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F5")}));
    EXPECT_EQ(pressed.count(), 0);
    // The same key without Ctrl is free.
    EXPECT_EQ(service->grab(kSignature, 1, 96, 1), 0);
}

TEST_F(X11HotKeysTest, OneCombinationServesOneId)
{
    ASSERT_EQ(service->grab(kSignature, 1, 122, 1), 0);
    EXPECT_EQ(service->grab(kSignature, 2, 122, 1), ResultCodes::kHotKeyExists);
    // Registering an id again replaces its old combination.
    ASSERT_EQ(service->grab(kSignature, 1, 120, 1), 0);
    EXPECT_EQ(service->grab(kSignature, 2, 122, 1), 0);
}

// All keys are asked for before the first answer is read; each still gets its own answer.
TEST_F(X11HotKeysTest, KeysAskedForTogetherAreAnsweredEachInOrder)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(0xffc2, XCB_MOD_MASK_CONTROL));    // ctrl+F5
    const QList<int> results = service->grabKeys({{kSignature, 4, 200, 1},       // no such key
                                                  {kSignature, 1, 122, 1},       // F1
                                                  {kSignature, 2, 96, 256},      // ctrl+F5, held
                                                  {kSignature, 3, 122, 1}});     // F1 again
    EXPECT_EQ(results, (QList<int>{ResultCodes::kHotKeyInvalid, 0, ResultCodes::kHotKeyExists,
                                   ResultCodes::kHotKeyExists}));
    QSignalSpy pressed(service, &HotKeys::pressed);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F1")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F5")}));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 1);

    // An id given twice: the later combination replaces the earlier, as one grab after another.
    EXPECT_EQ(service->grabKeys({{kSignature, 1, 120, 1}, {kSignature, 1, 99, 1}}), (QList<int>{0, 0}));
    pressed.clear();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F2")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F3")}));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 1);
}
