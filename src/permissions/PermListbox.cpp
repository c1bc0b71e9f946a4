/*
 * Shows the stored permission sets as a table and sends the user's edits to the model. Data flows
 * in a circle: clicks, check boxes, name edits and drags change m_model, whose signals lead back
 * to showRows or the selection handler. m_showing breaks the circle by marking changes the code
 * itself makes to the table, which the table's handlers then ignore. Owner, group and access cells
 * are edited through pop-up menus, names through a line editor.
 */
#include "permissions/PermListbox.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "permissions/PermAccounts.h"
#include "permissions/PermMenu.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

// Designed widths in column order; the 0 belongs to the menu text column, which the constructor
// hides.
constexpr int kWidths[PermissionSets::kCellCount] = {110, 80, 80, 70, 70, 70, 90, 0, 90};
constexpr int kRowHeight = 16;

// The name editor takes no TAB, CR or LF: they would split the stored row.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The line editor is the validator's parent and deletes it. The pattern also matches
            // empty text, so the validator does not stop a name from being cleared.
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\t\\r\\n]*")), line));
        }
        return editor;
    }
};

// Takes the cell's stored text. Values other than these four, odd digits and empty text included,
// have no picture and leave the cell without an icon.
PictureRef accessPicture(const QString& value)
{
    if (value == QLatin1String("6"))
        return XBpermrwTrans();
    if (value == QLatin1String("4"))
        return XBpermrTrans();
    if (value == QLatin1String("2"))
        return XBpermwTrans();
    if (value == QLatin1String("0"))
        return XBpermleertrans();
    return nullptr;
}

bool isAccessColumn(int column)
{
    return column >= PermissionSets::kName + 3 && column <= PermissionSets::kName + 5;
}

bool isCheckColumn(int column)
{
    return column == PermissionSets::kSubitems || column == PermissionSets::kNameOnly;
}

}

PermListbox::PermListbox(QWidget* parent)
    : CListbox(parent)
{
    // Has to come before the labels and widths, which apply to existing columns only.
    setColumnCount(PermissionSets::kCellCount);
    setHorizontalHeaderLabels({QStringLiteral("Menu Name"), QStringLiteral("Owner"), QStringLiteral("Group"),
                               QStringLiteral("Owner"), QStringLiteral("Group"), QStringLiteral("Others"),
                               QStringLiteral("Subitems"), QString(), QStringLiteral("Show Name only")});
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    // The header takes the platform's own header font unless it is given one.
    horizontalHeader()->setFont(small);
    for (int column = 0; column < PermissionSets::kCellCount; ++column)
        setColumnWidth(column, kWidths[column]);
    // The last column's title is wider in this machine's font than the designed column.
    const int nameOnly = PermissionSets::kNameOnly;
    // The designed width is the minimum: a title needing 104 pixels widens a column of 90 to 104,
    // one needing 70 leaves it at 90.
    setColumnWidth(nameOnly, std::max(kWidths[nameOnly], horizontalHeader()->sectionSizeHint(nameOnly)));
    setColumnHidden(PermissionSets::kMenuText, true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegateForColumn(PermissionSets::kName, new NameDelegate(this));

    cellClick = [this](int row, int column, int, int) {
        if (column == PermissionSets::kName)
            return true;
        // Columns 1 to 5 are owner, group and the three access digits. The check boxes need
        // nothing here, as they report through itemChanged.
        if (column >= 1 && column <= 5)
            popCellMenu(row, column);
        return false;
    };
    CellDoubleClick = [](int, int, int, int) { return true; };

    connect(&m_model, &PermListboxModel::rowsChanged, this, [this] { showRows(); });
    connect(&m_model, &PermListboxModel::selectionChanged, this, [this] {
        // When the change came from the table through takeSelection, the flag is already set: the
        // table shows the selection, and just the text below needs renewing.
        if (!m_showing) {
            m_showing = true;
            clearSelection();
            for (const int row : m_model.selection())
                selectRow(row);
            m_showing = false;
        }
        displaystring();
    });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { takeSelection(); });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // showRows filling the cells raises this signal too; without the test those values would
        // be written back into the model.
        if (m_showing || !item)
            return;
        const int row = item->row();
        const int column = item->column();
        if (isCheckColumn(column)) {
            m_model.setChecked(row, column, item->checkState() == Qt::Checked);
        } else if (column == PermissionSets::kName && !m_model.setCell(row, column, item->text())) {
            showRows();   // refused: the cell shows what the set holds
        }
    });
}

PermListbox::~PermListbox() = default;

// Returns false and moves nothing while Masse::Edragbug is set. The flag is raised here before the
// move and not lowered again in this method.
bool PermListbox::DragReorderRows(int from, int to)
{
    if (Masse::Edragbug)
        return false;
    Masse::Edragbug = true;
    globalrunning::StartDragbugTimer();
    m_model.moveRow(from, to);
    return true;
}

void PermListbox::mousePressEvent(QMouseEvent* event)
{
    // Another button, or a press below the last row, records -1, which the release takes as no
    // drag.
    m_pressRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint().y()) : -1;
    CListbox::mousePressEvent(event);
}

// A press on a set let go over another row moves the set there.
void PermListbox::mouseReleaseEvent(QMouseEvent* event)
{
    // Reset whatever happens next, so one press can move a set at most once. Pressed on row 2 and
    // let go on row 5 moves 2 to 5; let go on the same row or outside the rows moves nothing.
    const int from = std::exchange(m_pressRow, -1);
    CListbox::mouseReleaseEvent(event);
    const int to = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && from >= 0 && to >= 0 && to != from)
        DragReorderRows(from, to);
}

// Adds up the designed widths, not the widths on screen: column 3 starts at 110 + 80 + 80 = 270. A
// column past the end gives the full 660.
int PermListbox::ColumnLeft(int column) const
{
    int left = 0;
    for (int c = 0; c < column && c < PermissionSets::kCellCount; ++c)
        left += kWidths[c];
    return left;
}

// Rebuilds the cells from the model instead of patching them, so it also serves to undo a refused
// edit. The flag stays up until the selection is restored, which keeps both table handlers quiet.
void PermListbox::showRows()
{
    m_showing = true;
    const std::vector<PermListboxModel::Row>& rows = m_model.rows();
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const PermListboxModel::Row& row = rows[std::size_t(r)];
        for (int c = 0; c < PermissionSets::kCellCount; ++c) {
            auto* item = new QTableWidgetItem();
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (isCheckColumn(c)) {
                flags |= Qt::ItemIsUserCheckable;
                // Check states come from the row's two flags, not from the text in its cells.
                const bool on = c == PermissionSets::kSubitems ? row.subitems : row.nameOnly;
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            } else if (isAccessColumn(c)) {
                // The picture stands for the value.
                if (const PictureRef picture = accessPicture(row.cells[std::size_t(c)]))
                    item->setIcon(QIcon(QPixmap::fromImage(picture->composed())));
                // The cell has no text, so the value is kept along with the picture.
                item->setData(Qt::UserRole, row.cells[std::size_t(c)]);
            } else {
                item->setText(row.cells[std::size_t(c)]);
            }
            if (c == PermissionSets::kName)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            // The table takes ownership of the new cell and deletes the one it replaces.
            setItem(r, c, item);
        }
    }
    clearSelection();
    for (const int row : m_model.selection())
        selectRow(row);
    m_showing = false;
    // Called directly because the selection handler was held off while the rows were rebuilt.
    displaystring();
}

void PermListbox::takeSelection()
{
    if (m_showing)
        return;
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Set around the call so that the model's selectionChanged does not clear and reselect the
    // rows the user is just choosing.
    m_showing = true;
    m_model.select(rows);
    m_showing = false;
}

void PermListbox::displaystring()
{
    bool enabled = false;
    const QString text = m_model.displaystring(enabled);
    // The callback is optional, and an empty one would throw when called.
    if (drawString)
        drawString(text, enabled);
}

void PermListbox::popCellMenu(int row, int column)
{
    try {
        const PermissionTranslator::Accounts& accounts = PermAccounts::current();
        PermMenu menus;
        // Access columns 3, 4 and 5 become 0, 1 and 2, the numbering of owner, group and others.
        if (column == 1)
            menu = menus.GetOwnersMenu(true, accounts);
        else if (column == 2)
            menu = menus.GetgroupsMenu(true, accounts);
        else
            menu = menus.GetPermsMenuWOMark(column - 3);
        if (!menu)
            return;
        const QRect cell = visualRect(model()->index(row, column));
        // visualRect answers in viewport coordinates, while the menu is opened at a screen point.
        // One pixel is added so the menu starts under the cell: a cell whose last pixel row is 47
        // opens it at 48.
        const QPoint at = viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
        HCMenu* chosen = menu->Open(at.x(), at.y());
        if (!chosen)
            return;
        // The choice is read from the menu that Open answered with, not from the one that was
        // opened.
        const ConItem& item = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        // The table is not touched here; the model decides what the choice means for this column.
        m_model.setFromMenu(row, column, item.UserInt(), item.UserData(), item.Text());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermListbox.cellClick"));
    }
}
