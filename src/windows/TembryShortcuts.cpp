/*
 * Turns key lists kept as text into global hot keys and takes them back. A list is parsed into one
 * key code and a modifier mask, the slot for the id is looked up in Masse, and all usable entries
 * go to GlobalHotKey in one call. The answers come back by position and are mapped to the caller's
 * order, and a slot that was registered before gets its old combination again when the new one is
 * refused. No exception leaves the public methods.
 */
#include "windows/TembryShortcuts.h"

#include "formats/FourCharCode.h"
#include "foundation/Exc.h"
#include "desktop/MacKeyCodes.h"
#include "settings/Masse.h"
#include "windows/WindowShell.h"

#include <QStringList>

namespace {

const QString kSeparator = QStringLiteral(", ");

struct ModifierKey {
    int code;
    int mask;
};

// In the order the fields are tested.
constexpr ModifierKey kModifierKeys[] = {
    {MacKeyCodes::kShiftKey, MacKeyCodes::kShiftMask},
    {MacKeyCodes::kControlKey, MacKeyCodes::kControlMask},
    {MacKeyCodes::kOptionKey, MacKeyCodes::kOptionMask},
    {MacKeyCodes::kCommandKey, MacKeyCodes::kCommandMask},
};

// The id is used directly as the index. Negative ids are refused before the cast, which would turn
// them into huge indexes. The result is null for an empty slot too, and the slot stays owned by
// Masse.
GlobalHotKey* hotKeyFor(int id)
{
    if (id < 0 || id >= static_cast<int>(Masse::EcarbonHotkey.size()))
        return nullptr;
    return Masse::EcarbonHotkey[static_cast<std::size_t>(id)].get();
}

// Reads digits up to the first other character: "34, 58" gives 34, and text that starts with no
// digit gives 0.
int leadingNumber(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        if (value > 0xffff)
            break;    // no key code is this long; stop before it overflows
    }
    return value;
}

// A stored key list as a key code and a Carbon mask; false when it holds no hot key.
bool parseKeys(const QString& keys, int& keyCode, int& mask)
{
    const QStringList fields = keys.split(kSeparator);
    mask = 0;
    bool ordinaryKey = false;
    QString rest = keys;
    for (const QString& field : fields) {
        bool isModifier = false;
        for (const ModifierKey& modifier : kModifierKeys) {
            if (field == QString::number(modifier.code)) {
                mask += modifier.mask;
                // Only a modifier followed by a separator is cut out. With 55 and 58 as modifier
                // codes, "34, 55, 58" becomes "34, 58", and the number at the front is still the
                // ordinary key.
                rest.remove(field + kSeparator);
                isModifier = true;
                break;
            }
        }
        ordinaryKey = ordinaryKey || !isModifier;
        // A mask of 1 marks that no modifier has been met yet. An empty list ends with key code 0
        // and mask 1, which is refused below.
        if (mask == 0)
            mask = 1;
    }
    keyCode = leadingNumber(rest);
    // Modifiers alone make no hot key: the last one would become a key held with itself.
    return !((keyCode == 0 && mask == 1) || !ordinaryKey);
}

}

int TembryShortcuts::activateShortCut(const QString& keys, int id, bool showError)
{
    // There is one result for each shortcut even after an exception, so front() has an element to
    // return.
    return activateShortCuts({{keys, id}}, showError).front();
}

QList<int> TembryShortcuts::activateShortCuts(const QList<Shortcut>& shortcuts, bool showError)
{
    try {
        // Entries skipped for want of a slot keep this starting value.
        QList<int> results(shortcuts.size(), kNoHotKeyObject);
        struct Before {
            qsizetype index;
            bool registered;
            int keyCode;
            int mask;
        };
        QList<GlobalHotKey::Registration> registrations;
        QList<Before> before;
        const quint32 signature = FourCharCode::fromText(Masse::EmyCreatorCode);
        for (qsizetype i = 0; i < shortcuts.size(); ++i) {
            int keyCode = 0;
            int mask = 0;
            if (!parseKeys(shortcuts[i].keys, keyCode, mask)) {
                results[i] = kNothingToRegister;
                continue;
            }
            GlobalHotKey* hotKey = hotKeyFor(shortcuts[i].id);
            if (!hotKey)
                continue;
            // Read before registerKeys runs, so the fallback is the combination in force until
            // then. The index leads back to the caller's list: if shortcut 0 can't be parsed,
            // answer 0 belongs to shortcut 1.
            before.append({i, hotKey->isRegistered(), hotKey->keyCode(), hotKey->modifierMask()});
            registrations.append({hotKey, keyCode, mask, signature, shortcuts[i].id});
        }
        const QList<int> answers = GlobalHotKey::registerKeys(registrations);
        for (qsizetype k = 0; k < answers.size(); ++k) {
            results[before[k].index] = answers[k];
            // A refused combination must not cost the user the one that worked.
            if (answers[k] != 0 && before[k].registered)
                registrations[k].slot->registerKey(before[k].keyCode, before[k].mask, signature, registrations[k].id);
        }
        // One alert for each failure, a missing slot included, and only after the old combinations
        // are back.
        for (const int result : results) {
            if (result == 0 || result == kNothingToRegister || !showError)
                continue;
            WindowShell::current().alert(QStringLiteral("Sorry, this shortcut couldn't be registered. "
                                                        "May be it's in use by another application."),
                                         QStringLiteral("OK"), QString(), QString());
        }
        return results;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryShortcuts.activateShortCut"));
        return QList<int>(shortcuts.size(), kNoHotKeyObject);
    }
}

void TembryShortcuts::removeHotkey(int id, bool unused)
{
    Q_UNUSED(unused);
    try {
        if (GlobalHotKey* hotKey = hotKeyFor(id))
            hotKey->unregisterKey();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryShortcuts.removeHotkey"));
    }
}

void TembryShortcuts::activatekey(bool on, const QString& keys, int id, bool showError)
{
    try {
        // An empty list does nothing, whether on is true or false.
        if (keys.isEmpty())
            return;
        if (on)
            activateShortCut(keys, id, showError);
        else
            removeHotkey(id, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryShortcuts.activatekey"));
    }
}
