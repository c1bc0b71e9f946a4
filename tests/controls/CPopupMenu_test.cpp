/*
 * Checks when a popup menu tells its window about a new choice. The fixture logs the open and
 * change signals and selects row 2 from inside the open handler. Changes before and during opening
 * must stay out of the log, while silentListindex must select without a log entry, whether the
 * window is open yet or not, and leave loaded true.
 */
#include "controls/CPopupMenu.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class CPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = new CPopupMenu(&window);
        menu->addItems({QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Counter")});
        QObject::connect(menu, &CPopupMenu::open, [this] {
            log << QStringLiteral("open");
            menu->setCurrentIndex(2);            // the window shows a stored choice
        });
        QObject::connect(menu, &CPopupMenu::change, [this] { log << QStringLiteral("change %1").arg(menu->currentIndex()); });
    }

    QWidget window;
    CPopupMenu* menu = nullptr;
    QStringList log;
};

}

TEST_F(CPopupMenuTest, ChangesBeforeAndDuringOpeningAreSilent)
{
    menu->setCurrentIndex(1);
    window.show();
    EXPECT_TRUE(menu->loaded());
    EXPECT_EQ(menu->currentIndex(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("open")});
    // The user's choice is told.
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Up);
    EXPECT_EQ(log, (QStringList{QStringLiteral("open"), QStringLiteral("change 1")}));
}

TEST_F(CPopupMenuTest, SilentListindexSelectsWithoutTellingTheWindow)
{
    window.show();
    log.clear();
    // The cases run in order on one menu and build on each other: 3 and -2 are out of range for
    // three rows and leave the -1 set just before them.
    const struct {
        const char* name;
        int index;
        int selected;
    } cases[] = {
        {"first row", 0, 0},
        {"last row", 2, 2},
        {"-1 clears the selection", -1, -1},
        {"one past the last row changes nothing", 3, -1},
        {"below -1 changes nothing", -2, -1},
        {"back to the middle", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->silentListindex(c.index);
        EXPECT_EQ(menu->currentIndex(), c.selected);
        EXPECT_TRUE(menu->loaded());
    }
    EXPECT_TRUE(log.isEmpty());
    // The loop ends on row 1, so this is a real change and shows that ordinary selection still
    // reports after the silent calls.
    menu->setCurrentIndex(0);
    EXPECT_EQ(log, QStringList{QStringLiteral("change 0")});
}

TEST_F(CPopupMenuTest, SilentListindexBeforeOpeningLeavesTheMenuLoaded)
{
    menu->silentListindex(1);
    EXPECT_TRUE(menu->loaded());
    EXPECT_EQ(menu->currentIndex(), 1);
    EXPECT_TRUE(log.isEmpty());
}
