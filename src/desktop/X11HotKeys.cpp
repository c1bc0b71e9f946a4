#include "desktop/X11HotKeys.h"

#include "formats/ResultCodes.h"
#include "desktop/MacKeyCodes.h"
#include "desktop/XConnection.h"
#include "desktop/XcbCalls.h"

#include <QSet>

#include <cstdlib>
#include <vector>

namespace {

constexpr quint32 kNumLockKeysym = 0xff7f;
constexpr quint32 kAltKeysym = 0xffe9;
constexpr quint32 kSuperKeysym = 0xffeb;

}

struct X11HotKeys::Private {
    struct Grab {
        quint32 signature;
        int id;
        int macKeyCode;
        int carbonMask;
        xcb_keycode_t keycode;
        uint16_t modifiers;
        bool down;
    };

    XConnection* x = nullptr;
    xcb_key_symbols_t* symbols = nullptr;
    int listener = 0;
    uint16_t numLockMask = 0;
    uint16_t altMask = XCB_MOD_MASK_1;
    uint16_t superMask = XCB_MOD_MASK_4;
    std::vector<Grab> grabs;

    xcb_connection_t* c() const { return x->connection(); }

    // Which of Mod1..Mod5 holds one of the keycodes in the modifier map; 0 when none.
    static uint16_t modifierHolding(const xcb_get_modifier_mapping_reply_t& modifiers, const xcb_keycode_t* codes)
    {
        if (!codes)
            return 0;
        const xcb_keycode_t* map = xcb().get_modifier_mapping_keycodes(&modifiers);
        const int perModifier = modifiers.keycodes_per_modifier;
        for (int mod = 3; mod < 8; ++mod) {     // Mod1..Mod5
            for (int k = 0; k < perModifier; ++k) {
                const xcb_keycode_t held = map[mod * perModifier + k];
                for (const xcb_keycode_t* code = codes; held != 0 && *code != XCB_NO_SYMBOL; ++code) {
                    if (*code == held)
                        return static_cast<uint16_t>(1u << mod);
                }
            }
        }
        return 0;
    }

    void readModifierMap() { readModifierMap(xcb().get_modifier_mapping(c())); }

    // The map is asked for once. The keysyms are looked up before its answer is awaited: the
    // first lookup asks for the keyboard's mapping, and both answers come in one wait.
    void readModifierMap(xcb_get_modifier_mapping_cookie_t asked)
    {
        const quint32 keysyms[] = {kNumLockKeysym, kAltKeysym, kSuperKeysym};
        xcb_keycode_t* codes[3];
        for (int i = 0; i < 3; ++i)
            codes[i] = xcb().key_symbols_get_keycode(symbols, keysyms[i]);
        if (xcb_get_modifier_mapping_reply_t* reply = xcb().get_modifier_mapping_reply(c(), asked, nullptr)) {
            numLockMask = modifierHolding(*reply, codes[0]);
            if (const uint16_t alt = modifierHolding(*reply, codes[1]))
                altMask = alt;
            if (const uint16_t super = modifierHolding(*reply, codes[2]))
                superMask = super;
            std::free(reply);
        } else {
            numLockMask = 0;
        }
        for (xcb_keycode_t* code : codes)
            std::free(code);
    }

    uint16_t xModifiers(int carbonMask) const
    {
        uint16_t result = 0;
        if (carbonMask & MacKeyCodes::kCommandMask)
            result |= XCB_MOD_MASK_CONTROL;
        if (carbonMask & MacKeyCodes::kShiftMask)
            result |= XCB_MOD_MASK_SHIFT;
        if (carbonMask & MacKeyCodes::kOptionMask)
            result |= altMask;
        if (carbonMask & MacKeyCodes::kControlMask)
            result |= superMask;
        return result;
    }

    std::vector<uint16_t> lockVariants() const
    {
        std::vector<uint16_t> variants = {0, XCB_MOD_MASK_LOCK};
        if (numLockMask != 0) {
            variants.push_back(numLockMask);
            variants.push_back(static_cast<uint16_t>(numLockMask | XCB_MOD_MASK_LOCK));
        }
        return variants;
    }

    uint16_t ignoredLocks() const { return static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLockMask); }

    // Asks for every lock variant; answer() reads what the server said.
    std::vector<xcb_void_cookie_t> request(const Grab& grab) const
    {
        std::vector<xcb_void_cookie_t> cookies;
        for (const uint16_t locks : lockVariants()) {
            cookies.push_back(xcb().grab_key_checked(c(), 1, x->root(), grab.modifiers | locks, grab.keycode,
                                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
        return cookies;
    }

    // On a refusal releases what the request took and answers the refusal.
    int answer(const Grab& grab, const std::vector<xcb_void_cookie_t>& cookies)
    {
        int result = 0;
        for (const xcb_void_cookie_t& cookie : cookies) {
            if (xcb_generic_error_t* error = xcb().request_check(c(), cookie)) {
                if (result == 0)
                    result = error->error_code == XCB_ACCESS ? ResultCodes::kHotKeyExists
                                                             : ResultCodes::kHotKeyInvalid;
                std::free(error);
            }
        }
        if (result != 0)
            ungrabAll(grab.keycode, grab.modifiers);
        return result;
    }

    // Only our own grabs go: ungrabbing what another client holds does nothing to it.
    void ungrabAll(xcb_keycode_t keycode, uint16_t modifiers)
    {
        for (const uint16_t locks : lockVariants())
            xcb().ungrab_key(c(), keycode, x->root(), modifiers | locks);
        xcb().flush(c());
    }

    void handle(const void* raw, X11HotKeys* owner)
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(raw);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            remap(reinterpret_cast<xcb_mapping_notify_event_t*>(const_cast<xcb_generic_event_t*>(event)));
            return;
        }
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const uint16_t state = key->state & ~ignoredLocks() & 0xff;
        for (Grab& grab : grabs) {
            if (grab.keycode != key->detail)
                continue;
            if (type == XCB_KEY_PRESS) {
                // With detectable auto-repeat a held key sends presses only: report the first.
                if (grab.modifiers != state || grab.down)
                    continue;
                grab.down = true;
                emit owner->pressed(grab.signature, grab.id);
            } else {
                // The modifiers may be gone before the key: the release belongs to the press.
                if (!grab.down || repeated(*key))
                    continue;
                grab.down = false;
                emit owner->released(grab.signature, grab.id);
            }
            return;
        }
    }

    // Where the server does not keep the repeat detectable, a held key repeats as a release
    // and a press stamped with one time, made together: the press is the next event read, or,
    // not read yet, it already holds the key down again.
    bool repeated(const xcb_key_release_event_t& release) const
    {
        if (const auto* next = static_cast<const xcb_generic_event_t*>(x->nextEvent())) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(next);
            return (next->response_type & 0x7f) == XCB_KEY_PRESS && press->detail == release.detail
                   && press->time == release.time;
        }
        xcb_query_keymap_reply_t* keymap = xcb().query_keymap_reply(c(), xcb().query_keymap(c()), nullptr);
        const bool down = keymap && (keymap->keys[release.detail / 8] & (1 << (release.detail % 8)));
        std::free(keymap);
        return down;
    }

    // A new keyboard layout moves keys to other codes: grab them anew.
    void remap(xcb_mapping_notify_event_t* event)
    {
        if (event->request == XCB_MAPPING_POINTER)
            return;
        for (const Grab& grab : grabs)
            ungrabAll(grab.keycode, grab.modifiers);
        xcb().refresh_keyboard_mapping(symbols, event);
        readModifierMap();
        QList<HotKeys::Key> keys;
        for (const Grab& grab : grabs)
            keys.append({grab.signature, grab.id, grab.macKeyCode, grab.carbonMask});
        grabs.clear();
        addAll(keys);
    }

    // The key's code and modifiers, or why it cannot be had: a combination already held, by us
    // or by a key asked for before it, is not asked for again.
    int prepare(const HotKeys::Key& key, const std::vector<Grab>& asked, Grab& grab) const
    {
        const quint32 keysym = MacKeyCodes::keysymFor(key.macKeyCode);
        if (keysym == 0)
            return ResultCodes::kHotKeyInvalid;
        xcb_keycode_t* codes = xcb().key_symbols_get_keycode(symbols, keysym);
        if (!codes)
            return ResultCodes::kHotKeyInvalid;
        const xcb_keycode_t keycode = codes[0];
        std::free(codes);
        if (keycode == XCB_NO_SYMBOL)
            return ResultCodes::kHotKeyInvalid;
        const uint16_t modifiers = xModifiers(key.carbonMask);
        for (const std::vector<Grab>* held : {&grabs, &asked}) {
            for (const Grab& other : *held) {
                if (other.keycode == keycode && other.modifiers == modifiers)
                    return ResultCodes::kHotKeyExists;
            }
        }
        grab = {key.signature, key.id, key.macKeyCode, key.carbonMask, keycode, modifiers, false};
        return 0;
    }

    // Every request goes out before the first answer is read: one wait for the server, not one
    // per key.
    QList<int> addAll(const QList<HotKeys::Key>& keys)
    {
        QList<int> results(keys.size(), 0);
        std::vector<Grab> asked;
        std::vector<qsizetype> askedFor;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            Grab grab{};
            results[i] = prepare(keys[i], asked, grab);
            if (results[i] == 0) {
                asked.push_back(grab);
                askedFor.push_back(i);
            }
        }
        std::vector<std::vector<xcb_void_cookie_t>> cookies;
        for (const Grab& grab : asked)
            cookies.push_back(request(grab));
        for (std::size_t k = 0; k < asked.size(); ++k) {
            results[askedFor[k]] = answer(asked[k], cookies[k]);
            if (results[askedFor[k]] == 0)
                grabs.push_back(asked[k]);
        }
        return results;
    }
};

X11HotKeys::X11HotKeys(XConnection* connection)
    : d(std::make_unique<Private>())
{
    d->x = connection;
    if (!connection)
        return;
    d->symbols = xcb().key_symbols_alloc(d->c());
    // Asked together, answered in one wait.
    const xcb_xkb_use_extension_cookie_t useAsked = xcb().xkb_use_extension(d->c(), 1, 0);
    d->readModifierMap(xcb().get_modifier_mapping(d->c()));
    // Without the extension a held key repeats as release and press pairs, like taps.
    xcb_xkb_use_extension_reply_t* use = xcb().xkb_use_extension_reply(d->c(), useAsked, nullptr);
    if (use && use->supported) {
        std::free(xcb().xkb_per_client_flags_reply(
            d->c(),
            xcb().xkb_per_client_flags(d->c(), XCB_XKB_ID_USE_CORE_KBD,
                                       XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                       XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
            nullptr));
    }
    std::free(use);
    d->listener = connection->addListener([this](const void* event) { d->handle(event, this); });
}

X11HotKeys::~X11HotKeys()
{
    if (!d->x)
        return;
    d->x->removeListener(d->listener);
    for (const Private::Grab& grab : d->grabs)
        d->ungrabAll(grab.keycode, grab.modifiers);
    xcb().key_symbols_free(d->symbols);
}

int X11HotKeys::grab(quint32 signature, int id, int macKeyCode, int carbonMask)
{
    return grabKeys({{signature, id, macKeyCode, carbonMask}}).front();
}

QList<int> X11HotKeys::grabKeys(const QList<Key>& keys)
{
    if (!d->x)
        return QList<int>(keys.size(), ResultCodes::kUnimplemented);
    // An id given twice is taken in turn, the later replacing the earlier, as grab() would.
    QSet<QPair<quint32, int>> ids;
    for (const Key& key : keys) {
        if (ids.contains({key.signature, key.id}))
            return HotKeys::grabKeys(keys);
        ids.insert({key.signature, key.id});
    }
    for (const Key& key : keys)
        ungrab(key.signature, key.id);
    return d->addAll(keys);
}

void X11HotKeys::ungrab(quint32 signature, int id)
{
    if (!d->x)
        return;
    for (auto it = d->grabs.begin(); it != d->grabs.end();) {
        if (it->signature == signature && it->id == id) {
            d->ungrabAll(it->keycode, it->modifiers);
            it = d->grabs.erase(it);
        } else {
            ++it;
        }
    }
}

bool X11HotKeys::isAvailable() const
{
    return d->x != nullptr;
}
