/*
 * Holds real key combinations down with xdotool and compares what keysDown() reports meanwhile
 * with an expected list of codes, order included.
 */
#include "desktop/MacKeyboard.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

TEST(MacKeyboardX11, ReadsTheKeysHeldOnTheServer)
{
    const struct {
        const char* held;      // xdotool key names
        QList<int> codes;
    } cases[] = {
        {"ctrl+q", {12, 55}},
        {"F1", {122}},
        {"shift+alt+F5", {56, 58, 96}},
        {"KP_Add", {69}},
        {"a", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QString::fromLatin1(c.held)}).exitCode, 0);
        const QList<int> down = MacKeyboard::keysDown();
        // The keys go up before the next case, since a key still held would add its code there and
        // to the final empty check.
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QString::fromLatin1(c.held)}).exitCode, 0);
        EXPECT_EQ(down, c.codes);
    }
    EXPECT_TRUE(MacKeyboard::keysDown().isEmpty());
}
