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

GlobalHotKey* hotKeyFor(int id)
{
    if (id < 0 || id >= static_cast<int>(Masse::EcarbonHotkey.size()))
        return nullptr;
    return Masse::EcarbonHotkey[static_cast<std::size_t>(id)].get();
}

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

}

int TembryShortcuts::activateShortCut(const QString& keys, int id, bool showError)
{
    try {
        const QStringList fields = keys.split(kSeparator);
        int mask = 0;
        bool ordinaryKey = false;
        QString rest = keys;
        for (const QString& field : fields) {
            bool isModifier = false;
            for (const ModifierKey& modifier : kModifierKeys) {
                if (field == QString::number(modifier.code)) {
                    mask += modifier.mask;
                    rest.remove(field + kSeparator);
                    isModifier = true;
                    break;
                }
            }
            ordinaryKey = ordinaryKey || !isModifier;
            if (mask == 0)
                mask = 1;
        }
        const int keyCode = leadingNumber(rest);
        // Modifiers alone make no hot key: the last one would become a key held with itself.
        if ((keyCode == 0 && mask == 1) || !ordinaryKey)
            return kNothingToRegister;

        GlobalHotKey* hotKey = hotKeyFor(id);
        int result = kNoHotKeyObject;
        if (hotKey) {
            const bool hadKey = hotKey->isRegistered();
            const int oldCode = hotKey->keyCode();
            const int oldMask = hotKey->modifierMask();
            const quint32 signature = FourCharCode::fromText(Masse::EmyCreatorCode);
            hotKey->unregisterKey();
            result = hotKey->registerKey(keyCode, mask, signature, id);
            // A refused combination must not cost the user the one that worked.
            if (result != 0 && hadKey)
                hotKey->registerKey(oldCode, oldMask, signature, id);
        }
        if (result != 0 && showError) {
            WindowShell::current().alert(QStringLiteral("Sorry, this shortcut couldn't be registered. "
                                                        "May be it's in use by another application."),
                                         QStringLiteral("OK"), QString(), QString());
        }
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryShortcuts.activateShortCut"));
        return kNoHotKeyObject;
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
