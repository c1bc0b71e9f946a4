/*
 * Imitates system hot keys with a list of registrations, each named by signature and id and
 * triggered by key code and modifier mask. grab() keeps every combination unique in the list, so
 * press() and release() can stop at the first match and emit its signal.
 */
#include "desktop/FakeHotKeys.h"

#include "formats/ResultCodes.h"

int FakeHotKeys::grab(quint32 signature, int id, int macKeyCode, int carbonMask)
{
    if (m_heldElsewhere.contains({macKeyCode, carbonMask}))
        return ResultCodes::kHotKeyExists;
    // The caller's own registration counts too: grabbing the same combination again under the same
    // id is refused.
    for (const Registration& r : m_registrations) {
        if (r.macKeyCode == macKeyCode && r.carbonMask == carbonMask)
            return ResultCodes::kHotKeyExists;
    }
    // Comes after both refusals, so a refused grab leaves the old combination in force. On success
    // the signature and id move to the new combination instead of holding two.
    ungrab(signature, id);
    m_registrations.append({signature, id, macKeyCode, carbonMask});
    return 0;
}

void FakeHotKeys::ungrab(quint32 signature, int id)
{
    m_registrations.removeIf([&](const Registration& r) { return r.signature == signature && r.id == id; });
}

void FakeHotKeys::holdElsewhere(int macKeyCode, int carbonMask)
{
    m_heldElsewhere.insert({macKeyCode, carbonMask});
}

// The signature is not compared, so the first registration with this id is the answer. The pointer
// leads into the list and must not be kept across a grab or ungrab.
const FakeHotKeys::Registration* FakeHotKeys::registrationFor(int id) const
{
    for (const Registration& r : m_registrations) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

bool FakeHotKeys::press(int macKeyCode, int carbonMask)
{
    for (const Registration& r : m_registrations) {
        if (r.macKeyCode == macKeyCode && r.carbonMask == carbonMask) {
            const Registration copy = r;    // a handler may change the registrations
            emit pressed(copy.signature, copy.id);
            return true;
        }
    }
    return false;
}

bool FakeHotKeys::release(int macKeyCode, int carbonMask)
{
    for (const Registration& r : m_registrations) {
        if (r.macKeyCode == macKeyCode && r.carbonMask == carbonMask) {
            const Registration copy = r;
            emit released(copy.signature, copy.id);
            return true;
        }
    }
    return false;
}
