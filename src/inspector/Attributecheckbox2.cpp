#include "inspector/Attributecheckbox2.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/BitwiseTools.h"
#include "foundation/Exc.h"
#include "resources/ProjectPictures.h"
#include "windows/AppCommands.h"

#include <exception>

namespace {

constexpr int kStationeryFlag = 0x0800;
constexpr int kCustomIconFlag = 0x0400;
constexpr int kInvisibleFlag = 0x4000;

struct AttributeButton {
    const char* tooltip;
    PictureRef (*symbol)();
    PictureRef (*mixedSymbol)();
    const char* command;
};

constexpr AttributeButton kAttributeButtons[] = {
    {"Locked", XBschloss, XBMIXschloss, "Lock"},
    {"Stationery Pad", XBstationery, XBMIXstationery, "Set stationary"},
    {"Custom Icon", XBcustomicon, XBMIXcustomicon, "Custom icon"},
    {"Invisible", XBinvisible, XBMIXinvisible, "Invisible"},
    {"Hide extension", XBextension, XBMIXextension, "Extension visible"},
};

int finderFlagBit(int flags, int mask)
{
    return flags > 0 && (flags & mask) != 0 ? 1 : 0;
}

// One existing item's five values, as the group combines them.
std::array<int, Attributecheckbox2::kButtons> attributeValuesOf(const FolderItem& item)
{
    const int flags = SFolderitemManager::MgetFileFlags(item);
    return {item.Locked() ? 1 : 0, finderFlagBit(flags, kStationeryFlag), finderFlagBit(flags, kCustomIconFlag),
            finderFlagBit(flags, kInvisibleFlag), item.extensionHidden() ? 1 : 0};
}

}

Attributecheckbox2::Attributecheckbox2(int index, QWidget* parent)
    : TembryButton(parent)
    , index(index)
{
    events.action = [this] { send(value); };
    events.actionoption = [this] { send(!value); };
}

Attributecheckbox2::~Attributecheckbox2() = default;

QString Attributecheckbox2::command() const
{
    if (index < 0 || index >= kButtons)
        return {};
    return QString::fromLatin1(kAttributeButtons[index].command);
}

void Attributecheckbox2::open()
{
    ButtonType = 3;
    toggles = true;
    try {
        if (index >= 0 && index < kButtons) {
            const AttributeButton& button = kAttributeButtons[index];
            Balloonhelp = QString::fromLatin1(button.tooltip);
            MaskIcon = button.symbol();
            MixedMaskicon = button.mixedSymbol();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Attributecheckbox2.Open"));
    }
    TembryButton::open();
    emit opened();
}

void Attributecheckbox2::send(bool flag)
{
    try {
        const QString text = command();
        if (!text.isEmpty())
            AppCommands::current().MfileExeBatchBool(text, flag);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Attributecheckbox2.Action"));
    }
    emit action();
}

Attributecheckbox2::States Attributecheckbox2::statesFor(const FolderItem& item, const QList<FolderItem>& items,
                                                       const QString& suffix, bool group)
{
    States states;
    try {
        if (group) {
            bool first = true;
            bool folder = false;
            for (const FolderItem& member : items) {
                if (FolderitemExt2::FSExists(member)) {
                    folder = folder || member.Directory();
                    const auto values = attributeValuesOf(member);
                    for (int i = 0; i < kButtons; ++i)
                        states.values[i] = first ? values[i]
                                                 : BitwiseTools::isEqualElseMinus1(states.values[i], values[i]);
                    first = false;
                }
            }
            if (folder)
                states.enabled[kLocked] = states.enabled[kStationery] = false;
        } else {
            if (item.isNil() || !FolderitemExt2::FSExists(item)) {
                states.enabled.fill(false);
                return states;
            }
            const auto values = attributeValuesOf(item);
            states.values[kCustomIcon] = values[kCustomIcon];
            states.values[kInvisible] = values[kInvisible];
            states.values[kExtension] = values[kExtension];
            if (item.Directory()) {
                // A folder's lock is not shown.
                states.enabled[kLocked] = states.enabled[kStationery] = false;
            } else {
                states.values[kLocked] = values[kLocked];
                states.values[kStationery] = values[kStationery];
            }
            states.enabled[kExtension] = !suffix.isEmpty();
            if (item.Alias())
                states.enabled[kStationery] = false;
        }
        // A locked (or partly locked) selection can only be unlocked.
        if (states.values[kLocked] != 0) {
            for (int i = kStationery; i < kButtons; ++i)
                states.enabled[i] = false;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.setCheckboxesvalues"));
    }
    return states;
}
