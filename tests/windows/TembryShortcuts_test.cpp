/*
 * Feeds key lists such as "55, 96" to the shortcut code and checks three places for the outcome:
 * the answer code, what the fake hot key system holds under the id, and the alerts the recording
 * shell collected. The global table Masse::EcarbonHotkey links them, and an id needs an object in
 * that table before a key can be activated for it. A request that fails must leave the key that
 * worked before under the same id in force.
 */
#include "settings/Masse.h"
#include "desktop/FakeHotKeys.h"
#include "formats/FourCharCode.h"
#include "formats/ResultCodes.h"
#include "windows/TembryShortcuts.h"
#include "windows/support/RecordingWindowShell.h"

#include <gtest/gtest.h>

namespace {

// Compared as a whole string, bars included, so new wording in the shortcut code has to be
// repeated here.
const QString kRefusedMessage = QStringLiteral(
    "Sorry, this shortcut couldn't be registered. May be it's in use by another application.|OK||");

class TembryShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HotKeys::install(&hotKeys);
        // Ids 0 and 4 stay without an object, which the tests for missing objects rely on.
        for (int id = 1; id <= 3; ++id)
            Masse::EcarbonHotkey[id] = std::make_shared<GlobalHotKey>(&hotKeys);
    }
    void TearDown() override
    {
        // The table is global and outlives the fixture, while its objects were given the address
        // of the member hotKeys. They are let go here, before that member is destroyed.
        Masse::EcarbonHotkey = {};
        HotKeys::install(nullptr);
    }

    FakeHotKeys hotKeys;
    RecordingWindowShell commands;
    TembryShortcuts shortcuts;
};

}

TEST_F(TembryShortcutsTest, KeyListsBecomeKeyAndModifierMask)
{
    // 55 adds 256, 56 adds 512, 58 adds 2048 and 59 adds 4096. In these rows a further 1 appears
    // where the key's number comes before the modifiers or stands alone: "34, 55, 58" gives 2048 +
    // 256 + 1 = 2305, but "55, 96" gives plain 256.
    const struct {
        const char* keys;
        int result;
        int keyCode;
        int mask;
    } cases[] = {
        {"122", 0, 122, 1},               // F1
        {"55, 96", 0, 96, 256},           // Command-F5
        {"34, 55, 58", 0, 34, 2305},      // Command-Option-I
        {"0, 55", 0, 0, 257},             // Command-A
        {"12, 55", 0, 12, 257},           // Command-Q as the recording dialog writes it
        {"55, 56, 58, 59, 120", 0, 120, 256 + 512 + 2048 + 4096},
        {"56, 99", 0, 99, 512},
        {"0", -1, -1, -1},                // the A key alone
        {"55, 58", -1, -1, -1},           // modifiers alone
        {"56", -1, -1, -1},
        {"x", -1, -1, -1},                // no number at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // A rejected list leaves the earlier key registered, so without this the failing rows
        // would find the last good row's key instead of null.
        Masse::EcarbonHotkey[1]->unregisterKey();
        EXPECT_EQ(shortcuts.activateShortCut(QString::fromLatin1(c.keys), 1, true), c.result);
        const FakeHotKeys::Registration* r = hotKeys.registrationFor(1);
        if (c.result == 0) {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->macKeyCode, c.keyCode);
            EXPECT_EQ(r->carbonMask, c.mask);
            EXPECT_EQ(r->signature, FourCharCode::fromText(QStringLiteral("Pnd+")));
        } else {
            EXPECT_EQ(r, nullptr);
        }
    }
    // A list with nothing to register is answered silently, although these calls asked for error
    // messages.
    EXPECT_TRUE(commands.alerts.isEmpty());
}

TEST_F(TembryShortcutsTest, NothingToRegisterKeepsTheWorkingKey)
{
    ASSERT_EQ(shortcuts.activateShortCut(QStringLiteral("122"), 1, true), 0);
    for (const char* keys : {"0", "55, 58"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(shortcuts.activateShortCut(QString::fromLatin1(keys), 1, true), -1);
        ASSERT_NE(hotKeys.registrationFor(1), nullptr);
        EXPECT_EQ(hotKeys.registrationFor(1)->macKeyCode, 122);
    }
}

TEST_F(TembryShortcutsTest, RefusedKeyTellsTheUserAndKeepsTheOldOne)
{
    // Mask 1 is what a lone key such as "122" gets, so the list "120" asks for exactly this held
    // combination.
    hotKeys.holdElsewhere(120, 1);
    ASSERT_EQ(shortcuts.activateShortCut(QStringLiteral("122"), 2, false), 0);
    const struct {
        const char* name;
        bool showError;
        QStringList alerts;
    } cases[] = {
        {"with message", true, {kRefusedMessage}},
        {"silent", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        commands.alerts.clear();
        EXPECT_EQ(shortcuts.activateShortCut(QStringLiteral("120"), 2, c.showError),
                  ResultCodes::kHotKeyExists);
        EXPECT_EQ(commands.alerts, c.alerts);
        // F1 still works under id 2.
        ASSERT_NE(hotKeys.registrationFor(2), nullptr);
        EXPECT_EQ(hotKeys.registrationFor(2)->macKeyCode, 122);
        // The hot key object must agree with the system: after the refusal it still reports the
        // old key, not the one asked for.
        EXPECT_EQ(Masse::EcarbonHotkey[2]->keyCode(), 122);
    }
}

TEST_F(TembryShortcutsTest, RefusedKeyWithoutAnOldOneLeavesTheIdFree)
{
    hotKeys.holdElsewhere(99, 1);
    EXPECT_EQ(shortcuts.activateShortCut(QStringLiteral("99"), 3, true), ResultCodes::kHotKeyExists);
    EXPECT_EQ(hotKeys.registrationFor(3), nullptr);
    EXPECT_EQ(commands.alerts, QStringList{kRefusedMessage});
}

TEST_F(TembryShortcutsTest, SeveralKeyListsAtOnceAreAnsweredEachInOrder)
{
    hotKeys.holdElsewhere(120, 1);
    const QList<int> results = shortcuts.activateShortCuts(
        {{QStringLiteral("55, 58"), 1}, {QStringLiteral("120"), 2}, {QStringLiteral("99"), 0}, {QStringLiteral("122"), 3}},
        true);
    // A failure does not stop the entries after it. Modifiers alone raise no alert, the held key
    // 120 raises one, id 0 without an object raises another, and 122 is still registered for id 3.
    EXPECT_EQ(results, (QList<int>{TembryShortcuts::kNothingToRegister, ResultCodes::kHotKeyExists,
                                   TembryShortcuts::kNoHotKeyObject, 0}));
    EXPECT_EQ(hotKeys.registrationFor(1), nullptr);
    EXPECT_EQ(hotKeys.registrationFor(2), nullptr);
    ASSERT_NE(hotKeys.registrationFor(3), nullptr);
    EXPECT_EQ(hotKeys.registrationFor(3)->macKeyCode, 122);
    EXPECT_TRUE(Masse::EcarbonHotkey[3]->isRegistered());
    EXPECT_FALSE(Masse::EcarbonHotkey[2]->isRegistered());
    EXPECT_EQ(Masse::EcarbonHotkey[2]->errorCode(), ResultCodes::kHotKeyExists);
    // One message for each key that could not be had.
    EXPECT_EQ(commands.alerts, (QStringList{kRefusedMessage, kRefusedMessage}));
}

TEST_F(TembryShortcutsTest, MissingHotKeyObject)
{
    // The answer is the same with or without showError; the flag decides only whether an alert
    // appears.
    const struct {
        int id;
        bool showError;
        int alerts;
    } cases[] = {{0, true, 1}, {0, false, 0}, {4, true, 1}, {-1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        commands.alerts.clear();
        EXPECT_EQ(shortcuts.activateShortCut(QStringLiteral("122"), c.id, c.showError), -77777);
        EXPECT_EQ(commands.alerts.size(), c.alerts);
    }
    EXPECT_TRUE(hotKeys.registrations().isEmpty());
    shortcuts.removeHotkey(0, false);     // no object: nothing happens
}

TEST_F(TembryShortcutsTest, ActivatekeySwitchesOnAndOff)
{
    shortcuts.activatekey(true, QStringLiteral("122"), 1, true);
    ASSERT_NE(hotKeys.registrationFor(1), nullptr);

    // An empty key list does nothing, on or off.
    shortcuts.activatekey(false, QString(), 1, true);
    EXPECT_NE(hotKeys.registrationFor(1), nullptr);
    shortcuts.activatekey(true, QString(), 2, true);
    EXPECT_EQ(hotKeys.registrationFor(2), nullptr);

    // The same call with an empty list left the key in place above; a list with content is needed
    // to switch it off.
    shortcuts.activatekey(false, QStringLiteral("122"), 1, true);
    EXPECT_EQ(hotKeys.registrationFor(1), nullptr);
    EXPECT_FALSE(Masse::EcarbonHotkey[1]->isRegistered());

    // Removing twice is harmless; registering again reuses the slot.
    shortcuts.removeHotkey(1, true);
    shortcuts.activatekey(true, QStringLiteral("55, 96"), 1, false);
    ASSERT_NE(hotKeys.registrationFor(1), nullptr);
    EXPECT_EQ(hotKeys.registrationFor(1)->carbonMask, 256);
    EXPECT_TRUE(commands.alerts.isEmpty());
}
