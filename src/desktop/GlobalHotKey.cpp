/*
 * Registers hot keys by slot, with registerKey as a batch of one. registerKeys frees the slots'
 * old keys, asks the service for the new ones, and writes each result back to its slot.
 */
#include "desktop/GlobalHotKey.h"

#include "desktop/HotKeys.h"

GlobalHotKey::GlobalHotKey(HotKeys* service)
    : m_service(service)
{
}

HotKeys& GlobalHotKey::service() const
{
    return m_service ? *m_service : HotKeys::current();
}

int GlobalHotKey::registerKey(int macKeyCode, int carbonMask, quint32 signature, int id)
{
    return registerKeys({{this, macKeyCode, carbonMask, signature, id}}).front();
}

QList<int> GlobalHotKey::registerKeys(const QList<Registration>& registrations)
{
    QList<int> results;
    if (registrations.isEmpty())
        return results;
    HotKeys& desktop = registrations.front().slot->service();
    for (const Registration& r : registrations) {
        // With mixed services each key is asked for alone. A batch of one has a single service, so
        // the recursion stops there.
        if (&r.slot->service() != &desktop) {
            for (const Registration& one : registrations)
                results.append(registerKeys({one}).front());
            return results;
        }
    }
    QList<HotKeys::Key> keys;
    for (const Registration& r : registrations) {
        // Old keys are freed before any new one is asked for, so slots can swap combinations.
        r.slot->unregisterKey();
        keys.append({r.signature, r.id, r.macKeyCode, r.carbonMask});
    }
    results = desktop.grabKeys(keys);
    for (qsizetype i = 0; i < registrations.size(); ++i) {
        GlobalHotKey& slot = *registrations[i].slot;
        slot.m_error = results[i];
        // A refused slot is unregistered but keeps its last granted keyCode() and modifierMask().
        if (slot.m_error != 0)
            continue;
        slot.m_registered = true;
        slot.m_keyCode = registrations[i].macKeyCode;
        slot.m_mask = registrations[i].carbonMask;
        slot.m_signature = registrations[i].signature;
        slot.m_id = registrations[i].id;
    }
    return results;
}

void GlobalHotKey::unregisterKey()
{
    if (m_registered)
        service().ungrab(m_signature, m_id);
    m_registered = false;
    m_error = 0;
}
