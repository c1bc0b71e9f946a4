#pragma once

#include "foundation/globalrunning.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"
#include "windows/Win.h"
#include "windows/WindowModul.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Every window test starts with the lock free, no remembered floating titles, no presentation
// and a fresh fake desktop stack.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_levels = std::make_unique<FakeWindowLevels>();
        WindowLevels::install(m_levels.get());
        resetState();
    }

    void TearDown() override { resetState(); }

    static void resetState()
    {
        globalrunning::EdialogLock = 0;
        Masse::EcurrdialogWin = nullptr;
        Win::WinFloatingWindowsNames.clear();
        TBMacWindows::slideshowtoback = false;
        WindowModul::EscreenSource = {};
    }

    std::unique_ptr<FakeWindowLevels> m_levels;
};
