#pragma once

#include "inspector/AreaLayoutModel.h"
#include "settings/Masse.h"

#include <array>

// Puts the main window's frame and area settings back as the test found them, so no other
// test meets a window size of ours; the area states are the current layout model's.
class SavedWindowSettings {
public:
    SavedWindowSettings()
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            m_values[i] = *fields()[i];
        for (std::size_t i = 0; i < m_areas.size(); ++i)
            m_areas[i] = AreaLayoutModel::current().areaState(int(i) + 2);
    }
    ~SavedWindowSettings()
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            *fields()[i] = m_values[i];
        for (std::size_t i = 0; i < m_areas.size(); ++i)
            AreaLayoutModel::current().setAreaState(int(i) + 2, m_areas[i]);
    }
    SavedWindowSettings(const SavedWindowSettings&) = delete;
    SavedWindowSettings& operator=(const SavedWindowSettings&) = delete;

private:
    static std::array<int*, 7> fields()
    {
        return {&Masse::ew1h, &Masse::eW1W, &Masse::eW1X, &Masse::eW1Y, &Masse::eb3h, &Masse::eb2h, &Masse::eb4h};
    }
    std::array<int, 7> m_values{};
    std::array<int, 3> m_areas{};      // ezu2, ezu3, ezu4
};
