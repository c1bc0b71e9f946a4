#include "controls/CListbox.h"

#include "foundation/Exc.h"
#include "desktop/KeyTracker.h"
#include "platform/TickCount.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QStyledItemDelegate>

#include <exception>

namespace {

constexpr int kDeleteKey = Qt::Key_Backspace;    // the Mac's Delete, character 8

// Tells the list which widget edits its cell.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QObject* parent, std::function<void(QWidget*)> created)
        : QStyledItemDelegate(parent)
        , m_created(std::move(created))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_created(editor);
        return editor;
    }

private:
    std::function<void(QWidget*)> m_created;
};

qint64 doubleClickTicks()
{
    return static_cast<qint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 60 / 1000;
}

}

CListbox::CListbox(QWidget* parent)
    : QTableWidget(parent)
    , tickCount(&TickCount::now)
{
    // Cells open for editing only through the double-click protocol.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    setItemDelegate(new CellDelegate(this, [this](QWidget* editor) { m_newEditor = editor; }));
}

CListbox::~CListbox() = default;

int CListbox::ListIndex() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    int row = -1;
    for (const QModelIndex& index : rows)
        row = row < 0 ? index.row() : qMin(row, index.row());
    return row;
}

int CListbox::CellType(int row, int column) const
{
    return m_editable.contains({row, column}) ? TypeEditable : TypeDefault;
}

void CListbox::setCellType(int row, int column, int type)
{
    if (type == TypeEditable)
        m_editable.insert({row, column});
    else
        m_editable.remove({row, column});
}

QLineEdit* CListbox::ActiveCell() const
{
    return qobject_cast<QLineEdit*>(m_editor.data());
}

void CListbox::keyPressEvent(QKeyEvent* event)
{
    const int row = ListIndex();
    if (row >= 0 && event->key() == kDeleteKey && KeyTracker::current().commandKey())
        emit EdeleteRow(row);
    QTableWidget::keyPressEvent(event);
}

bool CListbox::cellClicked(int row, int column, int x, int y)
{
    try {
        if (!cellClick || !cellClick(row, column, x, y))
            return false;
        const qint64 now = tickCount();
        bool editable = false;
        if (row == m_doubleCrow && column == m_doubleCcol && now < m_doubleCT + doubleClickTicks()) {
            if (CellDoubleClick && CellDoubleClick(row, column, x, y)) {
                setCellType(row, column, TypeEditable);
                editable = true;
            }
        }
        // The second click of a double click is recorded too: a third quick click makes another.
        m_doubleCT = now;
        m_doubleCrow = row;
        m_doubleCcol = column;
        return editable;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CListbox.CellClick"));
        return false;
    }
}

void CListbox::clickAt(QMouseEvent* event, const std::function<void()>& frameworkHandling)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    bool editable = false;
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const QPoint inCell = event->position().toPoint() - visualRect(index).topLeft();
        editable = cellClicked(index.row(), index.column(), inCell.x(), inCell.y());
    }
    frameworkHandling();
    // An editable cell opens its editor at once.
    if (editable)
        QAbstractItemView::edit(index);
}

void CListbox::mousePressEvent(QMouseEvent* event)
{
    clickAt(event, [&] { QTableWidget::mousePressEvent(event); });
}

void CListbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a quick pair as a double click; here it is one more click.
    clickAt(event, [&] { QTableWidget::mousePressEvent(event); });
}

bool CListbox::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    if (CellType(index.row(), index.column()) != TypeEditable) {
        // A check box still ticks: the delegate takes the click or Space on it. With no edit
        // triggers set, no editor opens for its cell.
        return (index.flags() & Qt::ItemIsUserCheckable) && QTableWidget::edit(index, trigger, event);
    }
    const bool alreadyEditing = m_editor && m_editedIndex == index;
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    if (alreadyEditing)
        return true;
    m_editedIndex = index;
    m_editor = m_newEditor;
    m_newEditor = nullptr;
    if (m_editor)
        m_editor->installEventFilter(this);      // after the delegate's, so Return comes here first
    m_hasActiveCell = true;
    emit cellGotfocus(index.row(), index.column());
    return true;
}

void CListbox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_editor) {
        const int row = m_editedIndex.row();
        const int column = m_editedIndex.column();
        m_editor->removeEventFilter(this);
        setCellType(row, column, TypeDefault);
        m_hasActiveCell = false;
        // The editor is still alive here: the owner may read the edited text from ActiveCell.
        emit CellLostFocus(row, column);
        m_editor = nullptr;
        m_editedIndex = QPersistentModelIndex();
    }
    QTableWidget::closeEditor(editor, hint);
}

bool CListbox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taking the focus back ends the editing. In a window that is not active no focus
            // change is reported, so the editor is closed here when it is still open.
            QWidget* editor = m_editor;
            setFocus(Qt::OtherFocusReason);
            if (editor && editor == m_editor) {
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}
