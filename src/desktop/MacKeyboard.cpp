/*
 * Lists the held keys by walking the Mac codes upwards and asking for each whether its key is
 * down, which is what keeps the result ascending. With a shared X connection the answer comes from
 * one keymap reply of the server; without one it comes from the key tracker's keys and modifiers.
 */
#include "desktop/MacKeyboard.h"

#include "desktop/KeyTracker.h"
#include "desktop/MacKeyCodes.h"
#include "desktop/XConnection.h"
#include "desktop/XcbCalls.h"

#include <cstdlib>

namespace MacKeyboard {

namespace {

QList<int> fromServer(XConnection* x)
{
    // Set up by the first call, with that call's connection, and reused by later ones.
    static xcb_key_symbols_t* symbols = xcb().key_symbols_alloc(x->connection());   // for the run
    QList<int> down;
    xcb_query_keymap_reply_t* keymap =
        xcb().query_keymap_reply(x->connection(), xcb().query_keymap(x->connection()), nullptr);
    // Without a reply the list is empty, which callers cannot tell from no key being held.
    if (!keymap)
        return down;
    for (int mac = 0; mac <= MacKeyCodes::kLastKeyCode; ++mac) {
        const quint32 keysym = MacKeyCodes::keysymFor(mac);
        if (keysym == 0)
            continue;
        xcb_keycode_t* codes = xcb().key_symbols_get_keycode(symbols, keysym);
        if (!codes)
            continue;
        // One keysym may sit on several keycodes; the first one held is enough, and the break
        // keeps the Mac code from being listed twice.
        for (const xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code) {
            // The keymap holds one bit per keycode: keycode 38 is bit 6 of byte 4.
            if (keymap->keys[*code / 8] & (1 << (*code % 8))) {
                down.append(mac);
                break;
            }
        }
        // The keycode array belongs to the caller and must be freed in each round, after its last
        // use.
        std::free(codes);
    }
    std::free(keymap);
    return down;
}

QList<int> fromTracker()
{
    const KeyTracker& tracker = KeyTracker::current();
    const Qt::KeyboardModifiers modifiers = tracker.modifiers();
    QList<int> down;
    for (int mac = 0; mac <= MacKeyCodes::kLastKeyCode; ++mac) {
        // Codes 47 and 65 both give Qt::Key_Period; asking back with keypad false gives 47, so 65
        // is passed over.
        const int qtKey = MacKeyCodes::qtKeyFor(mac);
        // One Mac code per Qt key: right-hand modifiers and keypad twins answer as the main key.
        if (qtKey == 0 || MacKeyCodes::macCodeForQtKey(qtKey, false) != mac)
            continue;
        // A modifier counts as held when either the tracker's key record or its modifier state
        // says so. Caps Lock has only the key record.
        bool isDown = tracker.isKeyDown(qtKey);
        if (mac == MacKeyCodes::kCommandKey)
            isDown = isDown || modifiers.testFlag(Qt::ControlModifier);
        else if (mac == MacKeyCodes::kShiftKey)
            isDown = isDown || modifiers.testFlag(Qt::ShiftModifier);
        else if (mac == MacKeyCodes::kOptionKey)
            isDown = isDown || modifiers.testFlag(Qt::AltModifier);
        else if (mac == MacKeyCodes::kControlKey)
            isDown = isDown || modifiers.testFlag(Qt::MetaModifier);
        if (isDown)
            down.append(mac);
    }
    return down;
}

}

QList<int> keysDown()
{
    if (XConnection* x = XConnection::shared())
        return fromServer(x);
    return fromTracker();
}

}
