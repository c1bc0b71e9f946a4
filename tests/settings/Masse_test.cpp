/*
 * Runs Masse::Modkey against a table of faked modifier states, expecting true only when Meta and
 * Shift are held together; adding Alt does not spoil the match, and Control with Shift is no
 * substitute.
 */
#include "settings/Masse.h"

#include "desktop/FakeKeyTracker.h"

#include <gtest/gtest.h>

TEST(Masse, ModkeyWantsControlAndShiftTogether)
{
    const struct {
        Qt::KeyboardModifiers held;
        bool expected;
    } cases[] = {
        {Qt::NoModifier, false},
        {Qt::MetaModifier, false},                           // Control alone
        {Qt::ShiftModifier, false},
        {Qt::ControlModifier | Qt::ShiftModifier, false},    // Command and Shift
        {Qt::MetaModifier | Qt::ShiftModifier, true},
        {Qt::MetaModifier | Qt::ShiftModifier | Qt::AltModifier, true},
    };
    FakeKeyTracker keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.held));
        keys.setModifiers(c.held);
        EXPECT_EQ(Masse::Modkey(), c.expected);
    }
}
