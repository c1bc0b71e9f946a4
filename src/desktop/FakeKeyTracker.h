#pragma once

#include "desktop/KeyTracker.h"

#include <QList>
#include <QSet>

// A keyboard that tests press and release by hand; it installs itself while it lives.
class FakeKeyTracker : public KeyTracker {
public:
    FakeKeyTracker() { install(this); }

    Qt::KeyboardModifiers modifiers() const override;
    bool isKeyDown(int qtKey) const override;
    QList<QKeyCombination> takeWaitingPresses() override;
    void keepPresses(bool keep) override;
    QList<QKeyCombination> takeKeptPresses() override;

    void setModifiers(Qt::KeyboardModifiers modifiers);
    void press(int qtKey);
    void release(int qtKey);
    // A press that waits in the queue until a job takes in the waiting input.
    void queuePress(QKeyCombination press) { m_waiting.append(press); }
    // A press and its release taken in by some event loop: seen only while presses are kept.
    void tap(QKeyCombination press);
    bool keeping() const { return m_keeping; }
    int takes() const { return m_takes; }
    // How often modifiers() was asked: each ask is a round trip to the window system for real.
    int modifierQueries() const { return m_modifierQueries; }

private:
    Qt::KeyboardModifiers m_modifiers = Qt::NoModifier;
    QSet<int> m_down;
    QList<QKeyCombination> m_waiting;
    QList<QKeyCombination> m_kept;
    bool m_keeping = false;
    int m_takes = 0;
    mutable int m_modifierQueries = 0;
};
