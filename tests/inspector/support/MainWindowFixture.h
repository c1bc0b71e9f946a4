#pragma once

#include "inspector/AreaLayoutModel.h"
#include "inspector/support/SavedWindowSettings.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "support/TempHome.h"

// The main window on one 1600x1000 screen and a clock the test moves, its frame and the
// following settings put back afterwards, a layout model of its own, no display request
// pending and an empty mailbox. The window itself is made by the test (list()) and closed here.
class MainWindowTest : public TempHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    SavedWindowSettings m_savedFrame;
    AreaLayoutModel m_layout;
    FakeWindowLevels m_levels;
    FakeTimerClock m_clock;

private:
    int m_savedPeriod = 0;
};
