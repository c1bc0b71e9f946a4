/*
 * Edits the raw-text type list as a two-column table and keeps Types::ErawTypes in step with it.
 * load fills the rows from the list's text and list turns them back, both through RawTextTypes.
 * Cutting a row or moving the mouse out rewrites the setting from all rows, while a dropped file
 * goes through takeDrop and addFile, which append one entry.
 */
#include "prefs/RawTypesTable.h"

#include "filesystem/SFolderitemManager.h"
#include "formats/RawTextTypes.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "desktop/DroppedItems.h"
#include "items/FolderItem.h"
#include "prefs/PrefsServices.h"
#include "settings/Masse.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

RawTypesTable::RawTypesTable(PrefsServices* services, QWidget* parent)
    : QTableWidget(0, 2, parent)
    , m_services(services)
{
    setHorizontalHeaderLabels({QStringLiteral("Type/suf"), QStringLiteral("Application")});
    horizontalHeader()->resizeSection(0, 50);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    QFont face(QStringLiteral("Geneva"));
    face.setPixelSize(9);
    setFont(face);
    // The header takes the platform's own header font unless it is given one.
    horizontalHeader()->setFont(face);
    verticalHeader()->setDefaultSectionSize(14);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the row the previous click selected opens its cell for typing.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setAcceptDrops(true);
    // In a scroll area, drops arrive at the viewport, so it has to accept them as well.
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void RawTypesTable::load(const QString& list)
{
    // Clearing the rows first also deletes their items, so a second load replaces the table
    // instead of adding to it.
    setRowCount(0);
    for (const RawTextTypes::Entry& entry : RawTextTypes::parse(list))
        appendRow(entry.type, entry.application);
}

QString RawTypesTable::list() const
{
    QList<RawTextTypes::Entry> entries;
    for (int row = 0; row < rowCount(); ++row) {
        // item() is null for a cell that was never filled; such a cell counts as empty text.
        const QTableWidgetItem* type = item(row, 0);
        const QTableWidgetItem* application = item(row, 1);
        entries.append({type ? type->text() : QString(), application ? application->text() : QString()});
    }
    return RawTextTypes::serialise(entries);
}

void RawTypesTable::appendRow(const QString& type, const QString& application)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(type));
    setItem(row, 1, new QTableWidgetItem(application));
}

void RawTypesTable::addNew()
{
    // The new row reaches Types::ErawTypes only with the next full rewrite, in leaveEvent or
    // cutSelected.
    appendRow(QStringLiteral("****"), QString());
    setCurrentCell(rowCount() - 1, 0);
    editItem(item(rowCount() - 1, 0));
}

void RawTypesTable::cutSelected()
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    const int row = ranges.first().topRow();
    removeRow(row);
    // Read after removeRow, so the cut entry is no longer in the list.
    Types::ErawTypes = list();
    clearSelection();
    // The row above is selected next: cutting row 3 selects row 2. After cutting row 0 nothing is
    // selected.
    if (row > 0)
        selectRow(row - 1);
}

bool RawTypesTable::addFile(const FolderItem& file)
{
    if (!file.Exists())
        return false;
    QString type = file.MacType();
    // Blank and unknown types, and those that start with a space or control character, give way to
    // the suffix. The empty test comes first because at(0) needs a character.
    const bool bySuffix = type.isEmpty() || type == QLatin1String("    ") || type == QLatin1String("????")
                          || type.at(0).unicode() < 33;
    if (bySuffix) {
        QString suffix;
        if (SFolderitemManager::MGetOSXSuffix(file, suffix) == 0)
            type = suffix;
    }
    type = RawTextTypes::cleanType(type);
    // Neither type nor suffix: nothing the kind test could find.
    if (type.isEmpty())
        return false;
    // An entry found by suffix skips the application lookup and gets kNoApp.
    QString application = bySuffix ? QString() : m_services->applicationNameFor(file);
    if (application.isEmpty())
        application = kNoApp;
    appendRow(type, application);
    selectRow(rowCount() - 1);
    // Only the new entry is appended, so unfinished edits in other rows are not stored by a drop.
    Types::ErawTypes += RawTextTypes::serialise({{type, application}});
    m_services->playDropSound();
    return true;
}

bool RawTypesTable::takeDrop(const QList<FolderItem>& items)
{
    // A drop that arrives while the flag is set is refused. The flag is raised before the file is
    // handled, and the timer is started even when nothing was added.
    if (Masse::Edragbug)
        return false;
    Masse::Edragbug = true;
    bool added = false;
    if (!items.isEmpty())
        added = addFile(items.first());
    viewport()->update();
    globalrunning::StartDragbugTimer();
    return added;
}

void RawTypesTable::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without usable items is left unaccepted, so Qt shows it as refused.
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void RawTypesTable::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void RawTypesTable::dropEvent(QDropEvent* event)
{
    window()->activateWindow();
    // The base class is not called, as it would try to insert the dropped data as table cells.
    takeDrop(DroppedItems::of(event->mimeData()));
    event->acceptProposedAction();
}

void RawTypesTable::leaveEvent(QEvent* event)
{
    // Typed changes and new rows are stored here, before the base class handles the event.
    Types::ErawTypes = list();
    QTableWidget::leaveEvent(event);
}
