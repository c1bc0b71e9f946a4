/*
 * Copies sixteen static window settings and one flag when made and writes them back when
 * destroyed, so an instance has to exist before the test changes them.
 */
#pragma once

#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include <array>

// Puts the navigation windows' open flags and frames, and the start-up flag, back as the test
// found them.
class NavigationSettings {
public:
    NavigationSettings()
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            m_values[i] = *fields()[i];
        m_startupDone = StringKonstanten::Estartupfertig;
    }
    ~NavigationSettings()
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            *fields()[i] = m_values[i];
        StringKonstanten::Estartupfertig = m_startupDone;
    }
    NavigationSettings(const NavigationSettings&) = delete;
    NavigationSettings& operator=(const NavigationSettings&) = delete;

private:
    // Both loops pair a pointer here with the slot of the same index in m_values. A further
    // setting needs its pointer here and both array sizes raised together, or the loops would miss
    // it or run past the end.
    static std::array<int*, 16> fields()
    {
        return {&Masse::ezuHist, &Masse::ew7x, &Masse::ew7y, &Masse::ew7W, &Masse::eW7H,
                &Masse::ezupath, &Masse::ew8x, &Masse::ew8y, &Masse::ew8W, &Masse::ew8h,
                &Masse::EzuTemp, &Masse::ew33x, &Masse::ew33y, &Masse::ew33w, &Masse::ew33h,
                &Masse::ezu1XX};
    }
    std::array<int, 16> m_values{};
    bool m_startupDone = false;
};
