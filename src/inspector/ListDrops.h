#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QMimeData;
class QWidget;
class Timer;

// Drops on the main window and the windows that hand theirs on: the dropped files become the
// current item set (Shift adds them), and the drag re-entrancy flag with the window's timer that
// clears it. Also the data of the drags the window starts: the file dragger's, which carry a
// marker so the window knows them when they come back.
class ListDrops : public QObject {
    Q_OBJECT
public:
    static constexpr int kDragbugPeriod = 300;

    // What Dropfolderitem did.
    enum class Outcome {
        kNothing,       // no data, or no file or folder in it
        kNoItemSet,     // no set to put the items in: beeped
        kReplaced,
        kExtended,
    };

    // dragbugtimer: the window's timer control (kDragbugPeriod ms), which from now on clears
    // the flag when it fires and is the one StartDragbugTimer starts.
    explicit ListDrops(Timer* dragbugtimer, QObject* parent = nullptr);
    ~ListDrops() override;

    // Registers the window's drop types, and refuses the file dragger's own drags when they
    // enter, so they never reach DropObject.
    void acceptDrops(QWidget* window);

    // A drop on the main window: ignored while the flag is set or when the drag is one of our
    // own; otherwise handled, and the flag cleared kDragbugPeriod ms later whatever happened.
    // True when the drop was taken.
    bool DropObject(const QMimeData* data, Qt::KeyboardModifiers modifiers);
    // The dropped files and folders become the current item set, sorted by name, or are added
    // to it with Shift; the current item is shown at once. Windows that hand their drops on
    // call this directly, without the flag.
    Outcome Dropfolderitem(const QMimeData* data, Qt::KeyboardModifiers modifiers);

    // The action of the window's dragbugtimer.
    static void dragbugtimer_Action();

    // Run after a Shift drop added to the set: the position counter and the command buttons.
    std::function<void()> XXShowCounter;
    std::function<void(bool)> XXenableButtons;

    // The private type of the file dragger's marker, and the marker it holds.
    static QString ownDragType();
    static constexpr char kFileDragMarker[] = "XXfileDrag";
    // The drag data of the file dragger: the items as file:// links, with the marker.
    static std::unique_ptr<QMimeData> fileDragData(const QList<FolderItem>& items);
    static bool isOwnFileDrag(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Timer> m_dragbugtimer;
};
