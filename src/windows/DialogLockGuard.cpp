/*
 * Saves the current lock and dialog in the initialiser list, before the constructor body replaces
 * them, and puts both back in the destructor. Nested guards therefore unwind in reverse order: an
 * inner one returns to the outer one's lock.
 */
#include "windows/DialogLockGuard.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"

#include <QWidget>

DialogLockGuard::DialogLockGuard(int lock, QWidget* dialog, Floating floating)
    : m_previousLock(globalrunning::EdialogLock),
      m_previousDialog(Masse::EcurrdialogWin),
      m_floating(floating)
{
    if (m_floating == Floating::Block)
        TBMacWindows::DialogStopFB(lock, dialog);
    else
        TBMacWindows::DialogStop(lock, dialog);
}

DialogLockGuard::~DialogLockGuard()
{
    // The lock comes back first: re-floating the windows must not be what fails to free it.
    TBMacWindows::DialogStop(m_previousLock, m_previousDialog.data());
    if (m_floating == Floating::Block) {
        // An exception leaving a destructor would terminate the program, so it ends here.
        try {
            TBMacWindows::blockfloating(m_previousLock);
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("DialogLockGuard"));
        }
    }
}
