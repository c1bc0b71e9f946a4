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
    if (m_registered)
        unregisterKey();
    m_error = service().grab(signature, id, macKeyCode, carbonMask);
    if (m_error == 0) {
        m_registered = true;
        m_keyCode = macKeyCode;
        m_mask = carbonMask;
        m_signature = signature;
        m_id = id;
    }
    return m_error;
}

void GlobalHotKey::unregisterKey()
{
    if (m_registered)
        service().ungrab(m_signature, m_id);
    m_registered = false;
    m_error = 0;
}
