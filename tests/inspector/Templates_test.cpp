/*
 * Checks that the Templates window opens with the frame stored in Masse, that EzuTemp is 1 while
 * it is open and 0 once closed, and that the hist values stay as they were.
 */
#include "inspector/Templates.h"

#include "controls/Listbox.h"
#include "inspector/hist.h"
#include "inspector/support/NavigationSettings.h"
#include "support/TempHome.h"
#include "windows/WindowModul.h"

#include <gtest/gtest.h>

namespace {

class TemplatesWindowTest : public TempHomeTest {
protected:
    void TearDown() override
    {
        // The window and the screen source are static and would outlast the test. Deleting null
        // does nothing, so a test that never opened the window is covered.
        delete Templates::existing();
        WindowModul::EscreenSource = nullptr;
        TempHomeTest::TearDown();
    }
    NavigationSettings m_settings;
};

}

TEST_F(TemplatesWindowTest, OpensEmptyAtItsStoredFrameAndKeepsTheHistorySettingsAlone)
{
    WindowModul::EscreenSource = [] {
        return QList<ScreenArea>{{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024)}};
    };
    Masse::ezuHist = 0;
    // Four sevens make the 28 checked at the end, so a change to any one of them shows in the sum.
    Masse::ew7x = Masse::ew7y = Masse::ew7W = Masse::eW7H = 7;
    Masse::ew33x = 300;
    Masse::ew33y = 200;
    Masse::ew33w = 150;
    Masse::ew33h = 250;
    StringKonstanten::Estartupfertig = true;
    Templates* window = Templates::instance();
    EXPECT_EQ(window->windowTitle(), "Vorlagen");
    EXPECT_EQ(Masse::EzuTemp, 1);
    EXPECT_EQ(window->size(), QSize(150, 250));
    EXPECT_EQ(window->pos(), QPoint(300, 200));
    EXPECT_EQ(window->bbb()->ListCount(), 0);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(Masse::EzuTemp, 0);
    EXPECT_EQ(Masse::ezuHist, 0);
    EXPECT_EQ(Masse::ew7x + Masse::ew7y + Masse::ew7W + Masse::eW7H, 28);
    EXPECT_EQ(hist::existing(), nullptr);
}
