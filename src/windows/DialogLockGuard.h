#pragma once

#include <QPointer>

class QWidget;

// Holds the dialog lock for a scope and gives back the state it found, on every way out of
// the scope, so a failing dialog can never leave the hot keys dead and the menus disabled.
// With blockFloating, the user windows stop floating for the scope (system dialogs).
class DialogLockGuard {
public:
    enum class Floating { Keep, Block };

    explicit DialogLockGuard(int lock, QWidget* dialog = nullptr, Floating floating = Floating::Keep);
    ~DialogLockGuard();
    DialogLockGuard(const DialogLockGuard&) = delete;
    DialogLockGuard& operator=(const DialogLockGuard&) = delete;

private:
    int m_previousLock = 0;
    QPointer<QWidget> m_previousDialog;
    Floating m_floating = Floating::Keep;
};
