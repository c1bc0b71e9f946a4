#pragma once

#include "platform/KeyTracker.h"

#include <QSet>

// A keyboard that tests press and release by hand; it installs itself while it lives.
class FakeKeyTracker : public KeyTracker {
public:
    FakeKeyTracker() { install(this); }

    Qt::KeyboardModifiers modifiers() const override;
    bool isKeyDown(int qtKey) const override;

    void setModifiers(Qt::KeyboardModifiers modifiers);
    void press(int qtKey);
    void release(int qtKey);
    // How often modifiers() was asked: each ask is a round trip to the window system for real.
    int modifierQueries() const { return m_modifierQueries; }

private:
    Qt::KeyboardModifiers m_modifiers = Qt::NoModifier;
    QSet<int> m_down;
    mutable int m_modifierQueries = 0;
};
