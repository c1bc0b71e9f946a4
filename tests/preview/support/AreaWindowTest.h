#pragma once

#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "support/TempHome.h"
#include "windows/WindowModul.h"

#include <QList>
#include <QRect>

#include <initializer_list>

// A temporary home for the torn-off area windows: one 1600 x 1000 screen under a 24-pixel menu
// bar and fake window levels. The stored window settings a fixture names are given back after
// each test.
class AreaWindowTest : public TempHomeTest {
protected:
    explicit AreaWindowTest(std::initializer_list<int*> stored) : m_stored(stored) {}

    void SetUp() override
    {
        TempHomeTest::SetUp();
        WindowLevels::install(&m_levels);
        WindowModul::EscreenSource = [] { return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}}; };
        m_saved.clear();
        for (const int* value : m_stored)
            m_saved.append(*value);
    }
    void TearDown() override
    {
        for (qsizetype i = 0; i < m_saved.size(); ++i)
            *m_stored.at(i) = m_saved.at(i);
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        TempHomeTest::TearDown();
    }

    FakeWindowLevels m_levels;

private:
    QList<int*> m_stored;
    QList<int> m_saved;
};
