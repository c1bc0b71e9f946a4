/*
 * Holds a keyboard state that a test sets by hand, with two separate lists of presses: those
 * queued as waiting, and those that tap() adds while keeping is on. Taking a list hands it over
 * and leaves it empty.
 */
#include "desktop/FakeKeyTracker.h"

#include <utility>

Qt::KeyboardModifiers FakeKeyTracker::modifiers() const
{
    ++m_modifierQueries;
    return m_modifiers;
}
bool FakeKeyTracker::isKeyDown(int qtKey) const { return m_down.contains(qtKey); }
void FakeKeyTracker::setModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }
void FakeKeyTracker::press(int qtKey) { m_down.insert(qtKey); }
void FakeKeyTracker::release(int qtKey) { m_down.remove(qtKey); }

QList<QKeyCombination> FakeKeyTracker::takeWaitingPresses()
{
    ++m_takes;
    return std::exchange(m_waiting, {});
}

void FakeKeyTracker::keepPresses(bool keep)
{
    m_keeping = keep;
    // Switching in either direction clears the list, so kept presses must be taken before keeping
    // is turned off.
    m_kept.clear();
}

QList<QKeyCombination> FakeKeyTracker::takeKeptPresses()
{
    return std::exchange(m_kept, {});
}

void FakeKeyTracker::tap(QKeyCombination press)
{
    if (m_keeping)
        m_kept.append(press);
}
