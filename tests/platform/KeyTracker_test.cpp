/*
 * Checks that KeyTracker::current() answers with a FakeKeyTracker while one exists and with the
 * AppKeyTracker, which follows Qt key events, otherwise.
 */
#include "platform/AppKeyTracker.h"
#include "platform/FakeKeyTracker.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(KeyTracker, FakeAnswersWhileInstalled)
{
    {
        FakeKeyTracker keys;
        EXPECT_EQ(&KeyTracker::current(), &keys);
        keys.setModifiers(Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(KeyTracker::current().commandKey());
        EXPECT_TRUE(KeyTracker::current().shiftKey());
        // Qt's ControlModifier counts as the command key, so controlKey() stays false although
        // that modifier is set.
        EXPECT_FALSE(KeyTracker::current().optionKey());
        EXPECT_FALSE(KeyTracker::current().controlKey());
        keys.press(Qt::Key_Space);
        EXPECT_TRUE(KeyTracker::current().isKeyDown(Qt::Key_Space));
    }
    // The fake is gone with its scope; the cast gives null for any other tracker type.
    EXPECT_NE(dynamic_cast<AppKeyTracker*>(&KeyTracker::current()), nullptr);
}

TEST(KeyTracker, RealTrackerFollowsKeyEventsOfAnyWidget)
{
    KeyTracker& real = KeyTracker::current();
    QWidget widget;
    QTest::keyPress(&widget, Qt::Key_Escape);
    EXPECT_TRUE(real.isKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&widget, Qt::Key_Escape);
    EXPECT_FALSE(real.isKeyDown(Qt::Key_Escape));
}
