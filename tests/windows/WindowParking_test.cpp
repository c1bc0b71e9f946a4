/*
 * Checks that WindowParking keeps a window's wished state apart from the widget's real visibility.
 * Moving a window to kParkedTop hides the widget, while windowTop still answers that top and
 * isShown still answers whether it is meant to be shown. A move to an ordinary top ends the
 * parking and applies the wish, so the order of moves and shows decides what is visible.
 */
#include "windows/WindowParking.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowParking, AParkedWindowIsHiddenButReportsTheParkedTop)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        QWidget window;
        window.setGeometry(120, 80, 300, 200);
        window.setVisible(shown);
        WindowParking::moveWindow(&window, 120, WindowParking::kParkedTop);
        EXPECT_TRUE(WindowParking::isParked(&window));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(WindowParking::windowTop(&window), WindowParking::kParkedTop);
        EXPECT_EQ(WindowParking::windowLeft(&window), 120);
        EXPECT_EQ(WindowParking::isShown(&window), shown);

        // Brought back, it shows again only when it was shown before it was parked.
        WindowParking::moveWindow(&window, 130, 40);
        EXPECT_FALSE(WindowParking::isParked(&window));
        EXPECT_EQ(window.isVisible(), shown);
        EXPECT_EQ(window.geometry(), QRect(130, 40, 300, 200));
    }
}

TEST(WindowParking, ShowingAParkedWindowWaitsForItsReturn)
{
    QWidget window;
    window.setGeometry(10, 10, 100, 100);
    WindowParking::moveWindow(&window, 10, WindowParking::kParkedTop);
    // The window was never shown before it was parked, so this changes only what isShown answers;
    // the move to top 50 then makes it visible.
    WindowParking::showWindow(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(WindowParking::isShown(&window));
    WindowParking::moveWindow(&window, 10, 50);
    EXPECT_TRUE(window.isVisible());
}
