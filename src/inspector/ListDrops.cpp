/*
 * Turns files dropped on a window into the current item set and guards against a second drop while
 * one is being handled. The event filter refuses drags that carry the program's own marker;
 * DropObject tests the marker again, sets the shared flag and passes the data to Dropfolderitem,
 * which fills the set and has the current item shown. The flag stays set until the timer fires,
 * and that timer is started through a hook the constructor installs and the destructor removes.
 * Exceptions in the drop and event handlers are reported here and do not reach the caller.
 */
#include "inspector/ListDrops.h"

#include "filesystem/FolderitemExt2.h"
#include "foundation/Exc.h"
#include "foundation/RegisteredFileTypes.h"
#include "foundation/globalrunning.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/TembryFarray.h"
#include "inspector/XZelmoArray.h"
#include "desktop/DroppedItems.h"
#include "multimedia/SystemBeep.h"
#include "platform/Timer.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QWidget>

namespace {

constexpr char kUriList[] = "text/uri-list";

ListDrops* installedDrops = nullptr;

// Starts the flag's clearing timer when it goes, so no way out of a drop leaves the flag set.
class DragbugClearing {
public:
    DragbugClearing() = default;
    ~DragbugClearing() { globalrunning::StartDragbugTimer(); }
    DragbugClearing(const DragbugClearing&) = delete;
    DragbugClearing& operator=(const DragbugClearing&) = delete;
};

}

ListDrops::ListDrops(Timer* dragbugtimer, QObject* parent)
    : QObject(parent)
    , m_dragbugtimer(dragbugtimer)
{
    if (m_dragbugtimer)
        m_dragbugtimer->onAction = &ListDrops::dragbugtimer_Action;
    installedDrops = this;
    // The timer is held by a QPointer, so it reads as null once the timer is deleted, and the hook
    // then falls back to dragbugend.
    globalrunning::startMainWindowDragTimer = [this] {
        if (m_dragbugtimer)
            m_dragbugtimer->setMode(Timer::ModeSingle);
        else
            globalrunning::dragbugend();
    };
}

ListDrops::~ListDrops()
{
    // A later ListDrops may have put its own hook in place, which must survive this one. If the
    // hook is still ours it has to go, because it captures this.
    if (installedDrops == this) {
        installedDrops = nullptr;
        globalrunning::startMainWindowDragTimer = {};
    }
}

void ListDrops::dragbugtimer_Action()
{
    Masse::Edragbug = false;
}

void ListDrops::acceptDrops(QWidget* window)
{
    try {
        if (!window)
            return;
        WindowModul::MwAcceptFileDrop(window);
        // Installed after the drop-type filter, so it sees a drag first.
        window->removeEventFilter(this);
        window->installEventFilter(this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.acceptDrops"));
    }
}

bool ListDrops::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched)
    try {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove)
            return false;
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!isOwnFileDrag(drag->mimeData()))
            return false;
        // Returning true also ends the event's way through the filters installed earlier and the
        // window itself, so none of them can accept the drag after it was ignored here.
        drag->ignore();
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.DragEnter"));
        return false;
    }
}

bool ListDrops::DropObject(const QMimeData* data, Qt::KeyboardModifiers modifiers)
{
    try {
        // Our own items coming back change nothing, and leave the flag alone, so the next drop
        // from outside is taken.
        if (!data || isOwnFileDrag(data))
            return false;
        if (Masse::Edragbug)
            return false;
        Masse::Edragbug = true;
        // Made only after the flag is set, so the refusals above do not start the timer. It is
        // destroyed on the normal return and also while an exception unwinds, before the catch
        // block runs.
        const DragbugClearing clearing;
        if (!DroppedItems::of(data).isEmpty())
            Dropfolderitem(data, modifiers);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.DropObject"));
        return false;
    }
}

ListDrops::Outcome ListDrops::Dropfolderitem(const QMimeData* data, Qt::KeyboardModifiers modifiers)
{
    try {
        const QList<FolderItem> dragged = DroppedItems::of(data);
        if (dragged.isEmpty())
            return Outcome::kNothing;
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set) {
            SystemBeep::current().beep();
            return Outcome::kNoItemSet;
        }

        QList<FolderItem> collected;
        for (const FolderItem& item : dragged) {
            // Items that no longer exist are dropped before sorting, so collected can end up empty
            // even though dragged was not.
            if (FolderitemExt2::FSExists(item))
                collected.append(item);
        }
        if (collected.size() > 1) {
            TembryFarray sorter(collected);
            sorter.sort(TembryFarray::kName, 0);
            sorter.GetArray(collected);
        }

        Outcome outcome = Outcome::kReplaced;
        if (modifiers.testFlag(Qt::ShiftModifier)) {
            // Read before anything is appended, so top + 1 is the index of the first added item:
            // with top at 4, the current item becomes 5. With group info the current index stays
            // as it was.
            const int top = set->DoUbound();
            for (const FolderItem& item : collected)
                set->Append(item);
            if (!set->Realgroupinfo() && !collected.isEmpty())
                set->setCurri(top + 1);
            if (XXShowCounter)
                XXShowCounter();
            if (XXenableButtons)
                XXenableButtons(false);
            outcome = Outcome::kExtended;
        } else {
            set->null();
            for (const FolderItem& item : collected)
                set->Append(item);
            // When nothing passed the existence check there is no index 0 to make current.
            if (set->count() > 0)
                set->setCurri(0);
        }
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, true, 0);
        return outcome;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Dropfolderitem"));
        return Outcome::kNothing;
    }
}

QString ListDrops::ownDragType()
{
    return RegisteredFileTypes::mimeTypeOf(QStringLiteral("Pnd+"));
}

std::unique_ptr<QMimeData> ListDrops::fileDragData(const QList<FolderItem>& items)
{
    auto data = std::make_unique<QMimeData>();
    try {
        data->setData(QString::fromLatin1(kUriList), DroppedItems::uriList(items));
        data->setData(ownDragType(), QByteArray(kFileDragMarker));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXfileDragger.dragData"));
    }
    return data;
}

bool ListDrops::isOwnFileDrag(const QMimeData* data)
{
    // Both the private type and the exact marker bytes must match, so data that merely offers the
    // type counts as a foreign drag.
    return data && data->hasFormat(ownDragType()) && data->data(ownDragType()) == kFileDragMarker;
}
