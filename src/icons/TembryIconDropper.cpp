/*
 * Runs one press of the palette button from start to finish and stores the icons dropped on it.
 * MouseDown makes a fresh picker and opens its window, mouseDrag keeps the overlay under the
 * pointer, and mouseUp either closes the palette at once or hands it to ObserveIconWin to end by
 * itself. Either way takeResult copies the result out before the picker is destroyed, and mdoit
 * then calls Edoit. Drops take a separate path guarded by the shared flag Masse::Edragbug.
 */
#include "icons/TembryIconDropper.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "icons/TembryIconWindow.h"
#include "icons/TembryIcons.h"
#include "desktop/DroppedItems.h"
#include "platform/TickCount.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <exception>

namespace {

qint64 dropperTicks()
{
    return TembryIconDropper::tickCount ? TembryIconDropper::tickCount() : TickCount::now();
}

}

TembryIconDropper::TembryIconDropper(QWidget* parent)
    : TembryButton(parent)
{
}

TembryIconDropper::~TembryIconDropper() = default;

int TembryIconDropper::makenewiconfile(const QList<FolderItem>& items)
{
    return TembryIcons::makeIconFiles(items);
}

void TembryIconDropper::dropItems(const QList<FolderItem>& items)
{
    // A drop that comes while the flag is set is ignored. The flag is not cleared here, and
    // StartDragbugTimer comes after the catch so that a failed drop reaches it too.
    if (Masse::Edragbug)
        return;
    Masse::Edragbug = true;
    try {
        QList<FolderItem> existing;
        for (const FolderItem& dropped : items)
            if (!dropped.isNil() && dropped.Exists())
                existing.append(dropped);
        if (!existing.isEmpty()) {
            makenewiconfile(existing);
            if (const SoundRef sound = Submarine()) {
                sound->setVolume(kSoundVolume);
                sound->play();
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.DropObject"));
    }
    globalrunning::StartDragbugTimer();
}

void TembryIconDropper::takeResult()
{
    menustring = sanP->menustring;
    gf = sanP->gf;
    item = sanP->item;
    // Comes last, as the fields above are read from the picker; callers make sure sanP is set.
    sanP.reset();
}

void TembryIconDropper::CloseIconWin()
{
    try {
        if (sanP) {
            sanP->closeWin();
            takeResult();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.CloseIconWin"));
    }
    // Outside the try, so Edoit is called even when there was no palette or reading its result
    // failed.
    mdoit();
}

void TembryIconDropper::ObserveIconWin()
{
    try {
        if (!sanP)
            return;
        sanP->activateTimer();
        // Kept just for comparing in the callback; it is not dereferenced there, as the picker may
        // be gone by then.
        TembryIconPicker* observed = sanP.get();
        sanP->showWinModal(this, [this, observed] {
            // A later press may have replaced the palette meanwhile.
            if (sanP.get() != observed)
                return;
            takeResult();
            mdoit();
        });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.ObserveIconWin"));
    }
}

void TembryIconDropper::mdoit()
{
    try {
        Edoit();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.mdoit"));
    }
}

void TembryIconDropper::open()
{
    WindowModul::CanvasAcceptFileDrop(this);
    TembryButton::open();
}

bool TembryIconDropper::MouseDown(int X, int Y)
{
    try {
        dragged = false;
        klicktime = dropperTicks();
        sanP = std::make_unique<TembryIconPicker>();
        // Cleared here, so a press that ends without a choice cannot report the previous one.
        gf = FolderItem();
        item = -1;
        menustring.clear();
        oldx = X;
        oldy = Y;
        if (events.mousedown)
            events.mousedown(X, Y);
        // The corrected size is written back to the shared setting: 0 or 200 becomes 32, while 128
        // stays.
        if (Masse::EiconPaletteIconsize <= 0 || Masse::EiconPaletteIconsize > 128)
            Masse::EiconPaletteIconsize = kDefaultSize;
        sanP->space = 5;
        sanP->raster = Masse::EiconPaletteIconsize;
        sanP->pensize = 1;
        sanP->maxbreite = 300;
        const QPoint at = mapToGlobal(QPoint(0, height() - 3));
        sanP->showWin(at.x(), at.y(), this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.MouseDown"));
    }
    return true;
}

void TembryIconDropper::mouseDrag(int x, int y)
{
    try {
        if (!sanP)
            return;
        if (x > oldx + kDragSlop || x < oldx - kDragSlop || y > oldy + kDragSlop || y < oldy - kDragSlop)
            dragged = true;
        // While the mouse button is down Qt sends the moves to this widget, so the palette is told
        // to look up the pointer itself.
        sanP->update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.MouseDrag"));
    }
}

void TembryIconDropper::mouseUp(int x, int y)
{
    try {
        if (!sanP || (sanP->iconwin && sanP->iconwin->isModal()))
            return;
        // Pressed at tick 1000 without a drag, a release at 1060 still counts as a click and
        // leaves the palette open, one at 1061 closes it with the result under the pointer.
        if (dragged) {
            if (events.mouseup)
                events.mouseup(x, y);
            CloseIconWin();
        } else if (klicktime + kClickTicks < dropperTicks()) {
            CloseIconWin();
        } else {
            ObserveIconWin();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.MouseUp"));
    }
}

void TembryIconDropper::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TembryIconDropper::dropEvent(QDropEvent* event)
{
    try {
        const QList<FolderItem> items = DroppedItems::of(event->mimeData());
        if (items.isEmpty())
            return;
        event->acceptProposedAction();
        dropItems(items);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.DropObject"));
    }
}
