/*
 * Checks the bookkeeping that assigns windows to groups. A window that was never assigned counts
 * as a document window, and a move succeeds only for a real window and a known group. Groups made
 * at run time also carry attributes and a level, which the built-in floating group tested here
 * refuses.
 */
#include "windows/WindowGroups.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

TEST(WindowGroups, WindowsStartOrdinaryAndMoveOnlyIntoGroupsThatExist)
{
    WindowGroups groups;
    QObject window;
    EXPECT_EQ(groups.groupOf(&window), WindowGroups::kDocumentGroup);
    EXPECT_EQ(groups.setGroup(&window, 9999), WindowGroups::kUnknownGroup);
    // The refused move has not touched the old assignment.
    EXPECT_EQ(groups.groupOf(&window), WindowGroups::kDocumentGroup);
    EXPECT_EQ(groups.setGroup(nullptr, WindowGroups::kFloatingGroup), WindowGroups::kUnknownGroup);

    const int created = groups.createGroup(7);
    ASSERT_EQ(groups.setGroup(&window, created), 0);
    EXPECT_EQ(groups.groupOf(&window), created);
    EXPECT_EQ(groups.groupAttributes(created), 7);
    EXPECT_EQ(groups.groupLayer(created), WindowGroups::Layer::Leveled);
    // The membership can be read from both sides, by window and by group, and the two must agree.
    EXPECT_EQ(groups.windowsIn(created), QList<QObject*>{&window});
}

TEST(WindowGroups, OnlyCreatedGroupsTakeALevel)
{
    WindowGroups groups;
    const int created = groups.createGroup(0);
    QSignalSpy changed(&groups, &WindowGroups::groupLevelChanged);
    EXPECT_EQ(groups.setGroupLevel(created, 26), 0);
    EXPECT_EQ(groups.groupLevel(created), 26);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(groups.setGroupLevel(created, 26), 0);
    EXPECT_EQ(changed.count(), 1);    // no change, no signal
    EXPECT_EQ(groups.setGroupLevel(WindowGroups::kGlobalFloatingGroup, 5), WindowGroups::kUnknownGroup);
    EXPECT_EQ(groups.setGroupLevel(12345, 5), WindowGroups::kUnknownGroup);
}

TEST(WindowGroups, AClosedWindowLeavesItsGroup)
{
    WindowGroups groups;
    auto window = std::make_unique<QObject>();
    ASSERT_EQ(groups.setGroup(window.get(), WindowGroups::kFloatingGroup), 0);
    // Nobody takes the window out of its group; its destruction alone has to do so, or the group
    // would keep a dangling pointer.
    window.reset();
    EXPECT_TRUE(groups.windowsIn(WindowGroups::kFloatingGroup).isEmpty());
}
