#pragma once

#include "items/FolderItem.h"

#include <QList>

#include <array>

// What the five Finder attribute boxes show for the shown item or group, and which of them may
// be used: one rule for the main window's toggle buttons and the check boxes beside the info
// list. A value is 1 on, 0 off, -1 mixed (a group whose items differ).
struct AttributeStates {
    static constexpr int kBoxes = 5;
    static constexpr int kLocked = 0;
    static constexpr int kStationery = 1;
    static constexpr int kCustomIcon = 2;
    static constexpr int kInvisible = 3;
    static constexpr int kExtension = 4;

    std::array<int, kBoxes> values{};
    std::array<bool, kBoxes> enabled{true, true, true, true, true};

    // One item; nil or missing: every box off and disabled.
    static AttributeStates ofItem(const FolderItem& item);
    // The existing items of a group, each attribute mixed where they differ.
    static AttributeStates ofGroup(const QList<FolderItem>& items);
};
