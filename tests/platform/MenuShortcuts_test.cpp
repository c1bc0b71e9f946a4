/*
 * Runs a table of key codes and modifier masks through MenuShortcuts::fromMacKey and compares each
 * result with a Qt key sequence.
 */
#include "platform/MenuShortcuts.h"

#include <gtest/gtest.h>

TEST(MenuShortcuts, MacKeyAndModifierMaskBecomeTheShownShortcut)
{
    const struct {
        const char* name;
        int code;
        // Command is implied: 0 gives CTRL alone, 1 adds SHIFT and 2 adds ALT, while 2 | 4 | 8
        // gives META and ALT with no CTRL.
        int mask;
        QKeySequence expected;
    } cases[] = {
        {"Command-O", 31, 0, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Command-Option-G", 5, 2, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"Command-Shift-R", 15, 1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"Control-Option, no Command", 0, 2 | 4 | 8, QKeySequence(Qt::META | Qt::ALT | Qt::Key_A)},
        {"digit 5 is not code 5", 23, 0, QKeySequence(Qt::CTRL | Qt::Key_5)},
        {"arrow", 126, 0, QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"no row for the code", 10, 0, QKeySequence()},
        {"negative code", -1, 0, QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuShortcuts::fromMacKey(c.code, c.mask), c.expected);
    }
}
