/*
 * Carries out changes to owner, group and mode on the items held in farr, and turns menu choices
 * and stored sets into such changes. The public setters fill a Change and hand it to apply, which
 * tries each item with plain rights first and gathers the refused ones into runs for the
 * privileged helper. modeOfItem and accountsOfItem fill the gaps in a Change from the values setF
 * read, so farr and its parallel lists must be loaded beforehand. Errors go through the two
 * Display methods, whose true answer ends the work.
 */
#include "permissions/PermClass.h"

#include "controls/HCMenu.h"
#include "filesystem/PermissionTranslator.h"
#include "foundation/Exc.h"
#include "formats/ResultCodes.h"
#include "foundation/MacErrors.h"
#include "permissions/PermAccounts.h"
#include "permissions/PermMenu.h"
#include "permissions/TembryPermCustomizer.h"
#include "permissions/UserdefinedPerms.h"
#include "processes/PrivilegedLauncher.h"
#include "settings/PermissionsModul.h"

#include <QCoreApplication>

namespace {

// Given to MreturnTextForErrNumber along with the error code, to tell which step failed.
constexpr int kOperationAuthorization = 80;
constexpr int kOperationMode = 81;
constexpr int kOperationOwner = 82;

void yieldBetweenItems()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The helper did not run: the request was dismissed or refused, or cannot be made.
bool isAuthorizationCode(int code)
{
    // Both ends count: -60001 and -60010 are inside. apply answers such a code with one alert for
    // the run instead of one per item.
    return (code <= -60001 && code >= -60010) || code == PermissionChanges::kUnavailable;
}

// Items refused a plain change, gathered so the administrator's rights are asked for once for
// all of them: one run of the helper per distinct change.
struct PrivilegedRun {
    // Owner runs leave mode at 0 and mode runs leave both names empty, so runFor can compare the
    // three fields for either kind.
    unsigned mode = 0;
    QString owner;
    QString group;
    // Positions in farr, turned into items when the run starts.
    QList<int> indexes;
};

// The reference points into the list, and the next append may move its elements, so use it at
// once. Items with modes 0755, 0644 and 0755 give two runs, one with indexes 0 and 2, one with
// index 1.
PrivilegedRun& runFor(QList<PrivilegedRun>& runs, unsigned mode, const QString& owner, const QString& group)
{
    for (PrivilegedRun& run : runs) {
        if (run.mode == mode && run.owner == owner && run.group == group)
            return run;
    }
    runs.append(PrivilegedRun{mode, owner, group, {}});
    return runs.last();
}

}

// The defaults describe a mode change that keeps each digit and leaves the accounts alone. A digit
// of -1 or an empty name means the item's own value, and which picks the accounts: 1 owner, 2
// group, 3 both, 0 neither.
struct PermClass::Change {
    bool changeMode = true;
    int which = 0;
    QString ownerName;
    QString groupName;
    std::array<int, 3> digits{-1, -1, -1};
    bool recursive = false;
};

// A folder can be entered only with its search bit, so 2, 4 and 6 become 3, 5 and 7, and a lone 1
// becomes 0. The digits 0, 3, 5 and 7 already fit and pass unchanged, as does any digit for a
// file.
int PermClass::CorrectExecuteBit(const FolderItem& item, int who, int digit)
{
    Q_UNUSED(who)
    if (!item.Directory())
        return digit;
    switch (digit) {
    case 1: return 0;
    case 2: return 3;
    case 4: return 5;
    case 6: return 7;
    default: return digit;
    }
}

// Builds the mode from the owner digit down, three bits at a time, and returns 0 or the item's
// read error. Digits 4, -1, -1 on a folder at 0750 give 5, 5, 0, that is 0550.
int PermClass::modeOfItem(int index, const Change& change, unsigned& modeBits) const
{
    modeBits = 0;
    for (int c = 0; c < 3; ++c) {
        int digit = change.digits[c];
        if (digit < 0) {
            // The item's own digit; an item that could not be read has none to keep.
            if (allread.value(index) != 0)
                return allread.value(index);
            digit = allModeInt[c].value(index);
        }
        // Kept digits pass through the correction too: a folder at 0711 given owner digit 7 ends
        // at 0700.
        modeBits = (modeBits << 3) | unsigned(CorrectExecuteBit(farr[index], c, digit) & 7);
    }
    return 0;
}

// Gives the names to set, or the item's own ids as decimal text, such as "501", where a name is
// missing. With which 3 the names count as a pair: if either is empty, both ids come from the
// item.
int PermClass::accountsOfItem(int index, const Change& change, QString& owner, QString& group) const
{
    owner.clear();
    group.clear();
    const bool bothNamed = !change.ownerName.isEmpty() && !change.groupName.isEmpty();
    // Only a change that needs the item's own ids fails on an unread item, because its lists hold
    // kUnknown there. With the names given, the change is still tried.
    const bool ownID = (change.which == 1 && change.ownerName.isEmpty()) ||
                       (change.which == 2 && change.groupName.isEmpty()) || (change.which == 3 && !bothNamed);
    if (ownID && allread.value(index) != 0)
        return allread.value(index);
    const QString uidText = QString::number(alluid.value(index));
    const QString gidText = QString::number(allgid.value(index));
    switch (change.which) {
    case 1: owner = change.ownerName.isEmpty() ? uidText : change.ownerName; break;
    case 2: group = change.groupName.isEmpty() ? gidText : change.groupName; break;
    case 3:
        owner = bothNamed ? change.ownerName : uidText;
        group = bothNamed ? change.groupName : gidText;
        break;
    default: break;
    }
    return 0;
}

// Works in two passes: plain changes item by item, then the helper's runs. The result is 0 or the
// code at which the user stopped, so an error the user chose to continue past does not show in it.
int PermClass::apply(const Change& change)
{
    const int lastIndex = int(farr.size()) - 1;
    QList<PrivilegedRun> ownerRuns;
    QList<PrivilegedRun> modeRuns;
    for (int i = 0; i <= lastIndex; ++i) {
        const FolderItem& item = farr[i];
        if (item.isNil())
            continue;
        // Once the owner needed the administrator, so does the mode: the plain one is not tried.
        bool authorised = false;
        if (change.which >= 1 && change.which <= 3) {
            QString owner;
            QString group;
            // A read error found here skips setOwner and is reported below like a failed change.
            int code = accountsOfItem(i, change, owner, group);
            if (code == 0)
                code = PermissionChanges::setOwner(item, owner, group, change.recursive);
            // Not an error to show yet: the item waits for the helper, and its mode has to wait
            // with it.
            if (code == PermissionChanges::kNotPermitted) {
                authorised = true;
                runFor(ownerRuns, 0, owner, group).indexes.append(i);
            } else if (code != 0 && DisplayStandardError(code, lastIndex, item, kOperationOwner)) {
                // Stopping here also drops the runs gathered so far; plain changes already made
                // stay.
                return code;
            }
        }
        if (change.changeMode) {
            unsigned modeBits = 0;
            int code = modeOfItem(i, change, modeBits);
            if (code == 0 && !authorised)
                code = PermissionChanges::setMode(item, modeBits, change.recursive);
            // Sends a mode that was worked out but not tried into the queue below. A read error
            // from modeOfItem keeps its own code and is shown instead.
            if (code == 0 && authorised)
                code = PermissionChanges::kNotPermitted;
            if (code == PermissionChanges::kNotPermitted)
                runFor(modeRuns, modeBits, QString(), QString()).indexes.append(i);
            else if (code != 0 && DisplayStandardError(code, lastIndex, item, kOperationMode))
                return code;
        }
        yieldBetweenItems();
    }

    // The owners before the modes, as for a single item: a new owner clears set-id bits.
    const auto runAll = [&](const QList<PrivilegedRun>& runs, bool owners) {
        for (const PrivilegedRun& run : runs) {
            QList<FolderItem> items;
            for (const int i : run.indexes)
                items << farr[i];
            QList<int> results;
            const int code =
                owners ? PermissionChanges::setOwnerWithAuth(items, run.owner, run.group, change.recursive, results,
                                                             helper)
                       : PermissionChanges::setModeWithAuth(items, run.mode, change.recursive, results, helper);
            // The alert stands for the whole run. If the user continues, the next run is still
            // started.
            if (isAuthorizationCode(code)) {
                if (DisplayAutherr(code, lastIndex))
                    return code;
                continue;
            }
            for (qsizetype k = 0; k < items.size(); ++k) {
                // results runs parallel to items, so position k names the item for the alert; a
                // position with no entry reads as 0.
                const int result = results.value(k);
                if (result != 0 &&
                    DisplayStandardError(result, lastIndex, items[k], owners ? kOperationOwner : kOperationMode))
                    return result;
            }
        }
        return 0;
    };
    // A stop among the owners also cancels the mode runs.
    if (const int code = runAll(ownerRuns, true); code != 0)
        return code;
    return runAll(modeRuns, false);
}

int PermClass::setMode(int ownerDigit, int groupDigit, int othersDigit)
{
    try {
        // which stays 0 and recursive false, so just the items' own modes change.
        Change change;
        change.digits = {ownerDigit, groupDigit, othersDigit};
        return apply(change);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.setMode"));
        return ResultCodes::kIOError;
    }
}

int PermClass::setID(int which, const QString& ownerName, const QString& groupName, bool recursive)
{
    try {
        Change change;
        // Left on, the three -1 digits would make apply write each item's own mode back, with the
        // folder correction applied.
        change.changeMode = false;
        change.which = which;
        change.ownerName = ownerName;
        change.groupName = groupName;
        change.recursive = recursive;
        return apply(change);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.setID"));
        return ResultCodes::kIOError;
    }
}

int PermClass::setEnclosedItems(int which, const QString& ownerName, const QString& groupName, int ownerDigit,
                                int groupDigit, int othersDigit, bool recursive)
{
    try {
        Change change;
        // changeMode keeps its default of true, so a mode is set even when the three digits are
        // -1; it is then the item's own.
        change.which = which;
        change.ownerName = ownerName;
        change.groupName = groupName;
        change.digits = {ownerDigit, groupDigit, othersDigit};
        change.recursive = recursive;
        return apply(change);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.setEnclosedItems"));
        return ResultCodes::kIOError;
    }
}

int PermClass::setEnclosedItems()
{
    // Empty names with which 3 select the item's own ids, and -1 its own digits. A folder owned by
    // 501 and 20 at 0750 passes "501", "20" and 0750 down.
    return setEnclosedItems(3, QString(), QString(), -1, -1, -1, true);
}

// The row is split at tabs: field 1 owner, 2 group, 3 to 5 the digits, 6 the recursion flag.
// Fields 1 to 6 of admin, staff, 6, 4, empty and 1 give which 3, digits 6, 4, -1 and a recursive
// change. A field absent from a short row reads as empty.
int PermClass::setItemsFromCustom(const QString& row)
{
    try {
        const QStringList fields = row.split(QLatin1Char('\t'));
        const QString ownerName = fields.value(1);
        const QString groupName = fields.value(2);
        const int which = (ownerName.isEmpty() ? 0 : 1) + (groupName.isEmpty() ? 0 : 2);
        std::array<int, 3> digits{};
        for (int c = 0; c < 3; ++c) {
            const QString field = fields.value(3 + c);
            bool number = false;
            const int digit = field.toInt(&number);
            // -1 keeps the item's digit, and empty text, text that is no number and values above 7
            // all end there. A negative number passes as it is and has the same effect in
            // modeOfItem.
            digits[c] = field.isEmpty() || !number || digit > 7 ? -1 : digit;
        }
        const bool recursive = fields.value(6) == QLatin1String("1");
        return setEnclosedItems(which, ownerName, groupName, digits[0], digits[1], digits[2], recursive);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.setItemsFromCustom"));
        return ResultCodes::kIOError;
    }
}

void PermClass::Lockperm()
{
    PermissionsModul::PermisUnlocked = !PermissionsModul::PermisUnlocked;
    // Only switching off drops the authorisation. The state is already flipped here, so the test
    // sees the new value, as does the button below.
    if (!PermissionsModul::PermisUnlocked)
        PermissionChanges::revokeAuthorization();
    // Calling an empty std::function throws, and the button may not have set it.
    if (lockChanged)
        lockChanged(PermissionsModul::PermisUnlocked);
}

bool PermClass::DisplayAutherr(int err, int lastIndex)
{
    try {
        // These stop without an alert. A cancel does so for a single item only; with several, the
        // user is asked whether to go on with the rest.
        if ((err == PrivilegedLauncher::kCanceled && lastIndex <= 0) || err == -60007)
            return true;
        QString text;
        // -60007 has already returned above, so the remaining codes of this range share the text
        // of -60006.
        if ((err <= -60001 && err >= -60008) || err == PermissionChanges::kUnavailable)
            text = MacErrors::MreturnTextForErrNumber(-60006, 0, FolderItem());
        else if (err == -60009 || err == -60010)
            text = MacErrors::MreturnTextForErrNumber(-60009, 0, FolderItem());
        else
            text = MacErrors::MreturnTextForErrNumber(err, kOperationAuthorization, FolderItem());
        return MacErrors::Mdialog2(true, text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == 2;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.DisplayAutherr"));
        // If the alert itself fails, nobody was asked, so the work stops.
        return true;
    }
}

bool PermClass::DisplayStandardError(int err, int lastIndex, const FolderItem& item, int operation)
{
    try {
        const QString text = MacErrors::MreturnTextForErrNumber(err, operation, item);
        // With one item there is nothing to choose, so the alert has a single button and the
        // answer is false. apply then goes on, for example from a failed owner to the mode, and
        // returns 0.
        if (lastIndex <= 0) {
            MacErrors::Mdialog2(true, text, QStringLiteral("OK"), QString(), QString());
            return false;
        }
        return MacErrors::Mdialog2(true, text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == 2;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.DisplayStandardError"));
        return true;
    }
}

int PermClass::ExecuteMenuCommands(HCMenu* menu, int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    if (!menu)
        return kNoChoice;
    try {
        // No entry selected, or an index outside the menu, counts as nothing to do and keeps the
        // access below in range.
        if (menu->SelectedItem() < 0 || menu->SelectedItem() >= int(menu->Items().size()))
            return 0;
        const ConItem& chosen = *menu->Items()[std::size_t(menu->SelectedItem())];
        const int value = chosen.UserData().toInt();
        // The tag first: a set named like a command runs the set.
        switch (chosen.UserInt()) {
        case UserdefinedPerms::kSetTag: return setItemsFromCustom(chosen.UserString());
        // The three access menus: value is the new digit for one class, and -1 keeps the other
        // two.
        case 1000: return setMode(value, -1, -1);
        case 2000: return setMode(-1, value, -1);
        case 3000: return setMode(-1, -1, value);
        case PermMenu::kOwnerTag: return setID(1, chosen.Text(), QString(), false);
        case PermMenu::kGroupTag: return setID(2, QString(), chosen.Text(), false);
        default: break;
        }
        // These entries are recognised by their wording, so a changed menu label has to be changed
        // here too.
        if (chosen.Text() == QLatin1String("Apply to enclosed items")) {
            setEnclosedItems();
        } else if (chosen.Text() == QLatin1String("Customize...")) {
            TembryPermCustomizer::showwin();
        } else if (chosen.Text() == QLatin1String("Update System Info")) {
            PermAccounts::refresh();
            PermissionTranslator::MfillCurrentUser();
        } else if (chosen.Text() == QLatin1String("Allow Editing")) {
            Lockperm();
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.ExecuteMenuCommands"));
        return 0;
    }
}

int PermClass::ShowSuperMenu(int x, int y)
{
    try {
        PermMenu menus;
        HCMenu* chosen = menus.HCPermMenu(this, x, y);
        // A null menu is passed on as it is and comes back as kNoChoice.
        return ExecuteMenuCommands(chosen, x, y);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.ShowSuperMenu"));
        return 0;
    }
}
