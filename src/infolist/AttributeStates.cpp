#include "infolist/AttributeStates.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/BitwiseTools.h"
#include "foundation/Exc.h"

#include <exception>

namespace {

constexpr int kStationeryFlag = 0x0800;
constexpr int kCustomIconFlag = 0x0400;
constexpr int kInvisibleFlag = 0x4000;

int finderFlagBit(int flags, int mask)
{
    return flags > 0 && (flags & mask) != 0 ? 1 : 0;
}

// One existing item's five values as they are on disk.
std::array<int, AttributeStates::kBoxes> valuesOf(const FolderItem& item)
{
    const int flags = SFolderitemManager::MgetFileFlags(item);
    return {item.Locked() ? 1 : 0, finderFlagBit(flags, kStationeryFlag), finderFlagBit(flags, kCustomIconFlag),
            finderFlagBit(flags, kInvisibleFlag), item.extensionHidden() ? 1 : 0};
}

// A locked (or partly locked) selection can only be unlocked.
void onlyUnlockWhileLocked(AttributeStates& states)
{
    if (states.values[AttributeStates::kLocked] == 0)
        return;
    for (int i = AttributeStates::kStationery; i < AttributeStates::kBoxes; ++i)
        states.enabled[i] = false;
}

// What cannot be read counts as off, and nothing is offered to change.
AttributeStates offAndDisabled()
{
    AttributeStates states;
    states.enabled.fill(false);
    return states;
}

}

AttributeStates AttributeStates::ofItem(const FolderItem& item)
{
    AttributeStates states;
    try {
        if (!FolderitemExt2::FSExists(item))
            return offAndDisabled();
        states.values = valuesOf(item);
        // A folder's lock is not shown; a package counts as a folder here.
        if (item.Directory()) {
            states.values[kLocked] = states.values[kStationery] = 0;
            states.enabled[kLocked] = states.enabled[kStationery] = false;
        }
        if (item.Alias())
            states.enabled[kStationery] = false;
        // Only a name with an extension has one to hide: a file's or a package's, never a plain
        // folder's.
        QString suffix;
        states.enabled[kExtension] = SFolderitemManager::MGetOSXSuffix(item, suffix) == 0 && !suffix.isEmpty();
        onlyUnlockWhileLocked(states);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AttributeStates.ofItem"));
        return offAndDisabled();
    }
    return states;
}

AttributeStates AttributeStates::ofGroup(const QList<FolderItem>& items)
{
    AttributeStates states;
    try {
        bool first = true;
        bool folder = false;
        for (const FolderItem& member : items) {
            if (!FolderitemExt2::FSExists(member))
                continue;
            folder = folder || member.Directory();
            const auto values = valuesOf(member);
            for (int i = 0; i < kBoxes; ++i)
                states.values[i] = first ? values[i] : BitwiseTools::isEqualElseMinus1(states.values[i], values[i]);
            first = false;
        }
        if (folder)
            states.enabled[kLocked] = states.enabled[kStationery] = false;
        onlyUnlockWhileLocked(states);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AttributeStates.ofGroup"));
        return offAndDisabled();
    }
    return states;
}
