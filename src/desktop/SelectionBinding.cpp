/*
 * Ties a control's enabled state to a list's selection by recomputing it once at the call and
 * again after each selection or model signal.
 */
#include "desktop/SelectionBinding.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

namespace SelectionBinding {

void enableWhileSelected(QAbstractItemView* list, QWidget* control)
{
    const QPointer<QAbstractItemView> view(list);
    const QPointer<QWidget> target(control);
    const auto follow = [view, target] {
        if (view && target)
            target->setEnabled(view->selectionModel() && view->selectionModel()->hasSelection());
    };
    follow();
    // The connections go to the models the list has now, so the list needs its model before this
    // call; one set later is not followed.
    if (QItemSelectionModel* selection = list->selectionModel()) {
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, control, follow);
        // Removing the selected row leaves no selection without a selection change.
        QObject::connect(selection, &QItemSelectionModel::modelChanged, control, follow);
        if (QAbstractItemModel* model = list->model()) {
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, control, follow);
            QObject::connect(model, &QAbstractItemModel::modelReset, control, follow);
        }
    }
}

}
