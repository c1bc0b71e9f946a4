#pragma once

#include <QList>
#include <QtGlobal>

class HotKeys;

// One hot-key slot: holds at most one registration with the desktop and remembers it, so a
// caller can put a working combination back after a refused one.
class GlobalHotKey {
public:
    explicit GlobalHotKey(HotKeys* service = nullptr);   // null: HotKeys::current()

    // Drops its own earlier registration first. Result code, also kept in errorCode().
    int registerKey(int macKeyCode, int carbonMask, quint32 signature, int id);
    struct Registration {
        GlobalHotKey* slot;
        int macKeyCode;
        int carbonMask;
        quint32 signature;
        int id;
    };
    // Several slots, each as registerKey would; a result code for each, in order. Slots that
    // share a desktop service ask it for all their keys at once.
    static QList<int> registerKeys(const QList<Registration>& registrations);
    void unregisterKey();   // harmless when nothing is registered

    int errorCode() const { return m_error; }
    bool isRegistered() const { return m_registered; }
    int keyCode() const { return m_keyCode; }
    int modifierMask() const { return m_mask; }

private:
    HotKeys& service() const;

    HotKeys* m_service = nullptr;
    bool m_registered = false;
    int m_keyCode = 0;
    int m_mask = 0;
    quint32 m_signature = 0;
    int m_id = 0;
    int m_error = 0;
};
