#pragma once

#include "desktop/HotKeys.h"

#include <QSet>
#include <QVector>

// Hot keys for offscreen tests: keeps the registrations, refuses chosen combinations as another
// client would, and lets the test press and release keys.
class FakeHotKeys : public HotKeys {
    Q_OBJECT
public:
    struct Registration {
        quint32 signature;
        int id;
        int macKeyCode;
        int carbonMask;
        bool operator==(const Registration&) const = default;
    };

    int grab(quint32 signature, int id, int macKeyCode, int carbonMask) override;
    void ungrab(quint32 signature, int id) override;
    bool isAvailable() const override { return true; }

    // Combinations another application holds: grabbing them answers kHotKeyExists.
    void holdElsewhere(int macKeyCode, int carbonMask);

    const QVector<Registration>& registrations() const { return m_registrations; }
    const Registration* registrationFor(int id) const;

    // Presses or releases a registered combination; false when none matches.
    bool press(int macKeyCode, int carbonMask);
    bool release(int macKeyCode, int carbonMask);

private:
    QVector<Registration> m_registrations;
    QSet<QPair<int, int>> m_heldElsewhere;
};
