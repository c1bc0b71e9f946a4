/*
 * Carries one palette opening between the button and the window: showWin creates the window,
 * closeWin reads a result through its canvas, and showWinModal reports its closing. iconwin is a
 * QPointer that turns null when the window is deleted, so the methods that need an open window
 * test it first.
 */
#include "icons/TembryIconPicker.h"

#include "foundation/Exc.h"
#include "icons/TembryIconPickerCanvas.h"
#include "icons/TembryIconWindow.h"
#include "windows/TBMacWindows.h"

#include <QCursor>

#include <exception>

TembryIconPicker::~TembryIconPicker()
{
    if (iconwin) {
        // The window's link is cut first, so that closing it cannot lead back to a picker being
        // destroyed.
        iconwin->sip = nullptr;
        iconwin->Mclose();
    }
}

void TembryIconPicker::showWin(int x, int y, QWidget* button)
{
    try {
        sid = button;
        auto* window = new TembryIconWindow();
        iconwin = window;
        window->Mshow(x, y, this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconPicker.showWin"));
    }
}

void TembryIconPicker::update()
{
    if (iconwin)
        iconwin->canvas()->setPointer(iconwin->canvas()->mapFromGlobal(QCursor::pos()));
}

void TembryIconPicker::closeWin()
{
    try {
        if (!iconwin)
            return;
        TembryIconPickerCanvas* canvas = iconwin->canvas();
        canvas->getResult(canvas->mapFromGlobal(QCursor::pos()), item, gf, menustring);
        iconwin->sip = nullptr;
        iconwin->Mclose();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconPicker.closeWin"));
    }
}

void TembryIconPicker::activateTimer()
{
    TBMacWindows::DialogStop(2);
    if (iconwin)
        iconwin->closeWhenDeactivated();
}

void TembryIconPicker::showWinModal(QObject* context, std::function<void()> ended)
{
    if (!iconwin) {
        // Without a window no signal would come, so ended runs at once. It may destroy this
        // picker, hence nothing of it is touched afterwards.
        if (ended)
            ended();
        return;
    }
    // Queued: the picker may be dropped by ended, never while its window is still closing.
    QObject::connect(iconwin, &TembryIconWindow::closing, context, std::move(ended), Qt::QueuedConnection);
}
