/*
 * Applies one attribute change, named by its command text, to a list of items. run() turns the
 * text into a Command, asks before hiding where needed, lets write() make the change and shows an
 * alert for each error code it returns. MfileExeBatch() feeds it the current item set and then
 * refreshes the display, whether or not the run succeeded.
 */
#include "commands/AttributeBatch.h"

#include "filesystem/Labels.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "formats/ResultCodes.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "platform/KeyTracker.h"

#include <cstdint>
#include <exception>

namespace AttributeBatch {

namespace {

constexpr std::uint16_t kStationeryBit = 0x0800;
constexpr std::uint16_t kCustomIconBit = 0x0400;
constexpr int kInvisibleQuestion = -7600456;   // "Are you shure you want to make the item ..."
constexpr int kAttributeFailure = 101;         // "The attribute for the item '<name>' couldn't be set, "
constexpr int kExtensionFailure = 201;         // "The Extension of the item '<name>' couldn't be changed, "

enum class Command { None, Lock, Stationery, CustomIcon, Invisible, ExtensionHidden, Label };

struct CommandName {
    const char* text;
    Command command;
};

constexpr CommandName kCommands[] = {
    {"Lock", Command::Lock},
    {"Set stationary", Command::Stationery},
    {"Custom icon", Command::CustomIcon},
    {"Invisible", Command::Invisible},
    {"Extension visible", Command::ExtensionHidden},
    {"Change label", Command::Label},
};

Command commandOf(const QString& text)
{
    for (const CommandName& name : kCommands) {
        if (text.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0)
            return name.command;
    }
    return Command::None;
}

// Reads the flags and writes them back with one bit changed, so the others survive: 0x0400 with
// the stationery bit turned on becomes 0x0C00, and turning it off again gives 0x0400.
int setFinderBit(const FolderItem& item, std::uint16_t bit, bool on)
{
    const std::uint16_t flags = item.finderFlags();
    return item.setFinderFlags(on ? (flags | bit) : (flags & ~bit));
}

// The sense of flag differs by command: for Invisible it is inverted, because the item is told its
// visibility, while for ExtensionHidden it passes unchanged. Label uses value and ignores flag;
// the others ignore value.
int write(Command command, const FolderItem& item, bool flag, int value)
{
    switch (command) {
    case Command::Lock: return item.setLocked(flag);
    case Command::Stationery: return setFinderBit(item, kStationeryBit, flag);
    case Command::CustomIcon: return setFinderBit(item, kCustomIconBit, flag);
    case Command::Invisible: return item.setVisible(!flag);
    case Command::ExtensionHidden: return item.setExtensionHidden(flag);
    case Command::Label: return Labels::MLabel(item, value);
    case Command::None: break;
    }
    return ResultCodes::kNoErr;
}

// Only answer 1, the OK button, counts as consent; any other answer leaves the item as it is.
bool agreedToHide(const FolderItem& item)
{
    const QString question = MacErrors::MreturnTextForErrNumber(kInvisibleQuestion, kAttributeFailure, item);
    return MacErrors::Mdialog2(false, question, QStringLiteral("OK"), QStringLiteral("Cancel"), QString()) == 1;
}

}

int run(const QString& command, bool flag, int value, const QList<FolderItem>& items)
{
    int first = ResultCodes::kNoErr;
    try {
        const Command which = commandOf(command);
        if (which == Command::None)
            return ResultCodes::kNoErr;
        // Option is read once, before the loop, so releasing it midway does not bring the
        // questions back. Making items visible does not ask.
        const bool ask = which == Command::Invisible && flag && !KeyTracker::current().optionKey();
        for (const FolderItem& item : items) {
            // Cancelling is not an error: items already changed stay changed, and the answer is 0
            // if none had failed.
            if (globalrunning::GCancel(false))
                break;
            // A nil or vanished item is passed over without an alert and does not affect the
            // result.
            if (item.isNil() || !item.Exists())
                continue;
            if (ask && !agreedToHide(item))
                continue;
            const int err = write(which, item, flag, value);
            if (err == 0)
                continue;
            // Later failures do not replace the first: codes -36 and then -43 give -36, though
            // both are shown.
            if (first == 0)
                first = err;
            const int operation = which == Command::ExtensionHidden ? kExtensionFailure : kAttributeFailure;
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(err, operation, item), QStringLiteral("OK"),
                                QString(), QString());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AttributeBatch.run"));
        return ResultCodes::kIOError;   // a caught failure must not read as success
    }
    return first;
}

void MfileExeBatch(const QString& command, bool flag, int value)
{
    try {
        // With no current set nothing is run. The result is dropped, since run() has already shown
        // the failures.
        if (const XZelmoArray* set = ZelmoGlobals::XXcurrFarr)
            run(command, flag, value, set->model().items());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AttributeBatch.MfileExeBatch"));
    }
    // The same item again, information only; the display also sets the name field again,
    // which a changed extension needs.
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, true, true, true);
}

}
