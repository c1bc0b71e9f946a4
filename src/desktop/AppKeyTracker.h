#pragma once

#include "desktop/KeyTracker.h"

#include <QList>
#include <QObject>
#include <QSet>

// The tracker of a process without a window system: an event filter on the application that
// remembers which keys are down and the modifiers of the last input event. The program installs
// GuiKeyTracker, which asks the window system for the modifiers at the moment of the question.
class AppKeyTracker : public QObject, public KeyTracker {
public:
    AppKeyTracker();

    Qt::KeyboardModifiers modifiers() const override;
    bool isKeyDown(int qtKey) const override;
    QList<QKeyCombination> takeWaitingPresses() override;
    void keepPresses(bool keep) override;
    QList<QKeyCombination> takeKeptPresses() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A modal window is up: a press then belongs to it. Without a window system there is none.
    virtual bool modalWindowShown() const { return false; }

private:
    void watch();

    QSet<int> m_down;
    Qt::KeyboardModifiers m_modifiers;   // of the last input event seen
    QList<QKeyCombination> m_waiting;   // presses seen while taking in the waiting input or keeping
    bool m_watching = false;
    bool m_taking = false;
    bool m_keeping = false;
};
