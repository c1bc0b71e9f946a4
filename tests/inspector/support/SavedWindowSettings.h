#pragma once

#include "settings/Masse.h"

#include <array>

// Puts the main window's frame and area settings back as the test found them, so no other
// test meets a window size of ours.
class SavedWindowSettings {
public:
    SavedWindowSettings()
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            m_values[i] = *fields()[i];
    }
    ~SavedWindowSettings()
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            *fields()[i] = m_values[i];
    }
    SavedWindowSettings(const SavedWindowSettings&) = delete;
    SavedWindowSettings& operator=(const SavedWindowSettings&) = delete;

private:
    static std::array<int*, 10> fields()
    {
        return {&Masse::ew1h, &Masse::eW1W, &Masse::eW1X, &Masse::eW1Y, &Masse::eb3h,
                &Masse::eb2h, &Masse::eb4h, &Masse::ezu3, &Masse::ezu2, &Masse::ezu4};
    }
    std::array<int, 10> m_values{};
};
