/*
 * Fills, edits and stores the rows of the field-name editor. loadinfo remembers the requested
 * range and loadinfosub builds the rows from the shared arrays of the field model. Ticks and names
 * then live in the cells until saveInfo copies them back, stores the names and emits fieldsSaved.
 * Each step that reads or replaces the rows ends an open name edit first, so typed text reaches
 * its cell in time.
 */
#include "infolist/InfoListActivatorClass.h"

#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/MetaStd.h"

#include <QLineEdit>
#include <QPainter>

#include <exception>

namespace {

using namespace InfoListboxModul;

constexpr int kLabelColumn = 0;
constexpr int kNameColumn = 1;
// Has zero width and carries the field id, because a row's position is not its id: in the range 70
// to 79, row 0 is field 70.
constexpr int kIdColumn = 2;
constexpr int kResetConfirmed = 2;          // the "OK" button of the reset question

// n is the place within the loaded range, counted from 1, not the field id: an unnamed field 70 at
// the head of its range reads "Field 1".
QString orFieldNumber(const QString& text, int n)
{
    return text.isEmpty() ? QStringLiteral("Field ") + QString::number(n) : text;
}

}

InfoListActivatorClass::InfoListActivatorClass(QWidget* parent) : Listbox(parent)
{
    setColumnCount(3);
    setColumnWidths(QStringLiteral("55%,45%,0%"));
    CellTextPaint = [this](QPainter& g, int row, int column, int x, int y) {
        g.setPen(column == kLabelColumn ? QColor(100, 100, 100) : QColor(0, 0, 0));
        g.drawText(x, y, Cell(row, column));
        return true;
    };
    CellAction = [this](int, int) { cellChanged(); };
    CellClick = [this](int row, int column, int, int) {
        // The label column and names loaded as not editable fall through here, and the click is
        // left to the list.
        if (column != kNameColumn || CellType(row, column) != ListboxModel::TypeEditable)
            return false;
        setListIndex(row);
        editName(row);
        return true;
    };
}

InfoListActivatorClass::~InfoListActivatorClass() = default;

QLineEdit* InfoListActivatorClass::activeEditor() const
{
    return m_editor;
}

// Both ticks and finished name edits come through here. A locked list neither marks itself changed
// nor sends the signal.
void InfoListActivatorClass::cellChanged()
{
    if (m_islocked)
        return;
    m_Changed = true;
    emit haschanged(true);
}

void InfoListActivatorClass::editName(int row)
{
    // Puts the text of an edit still open into its own row before m_editedRow is overwritten.
    endEditing();
    const QRect cell = cellRect(row, kNameColumn);
    if (cell.isEmpty())
        return;
    m_editedRow = row;
    m_editor = new QLineEdit(Cell(row, kNameColumn), viewport());
    m_editor->setFrame(false);
    m_editor->setGeometry(cell);
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
    // Return, Enter or the focus going elsewhere ends the edit.
    connect(m_editor, &QLineEdit::editingFinished, this, [this] { endEditing(); });
}

void InfoListActivatorClass::endEditing()
{
    if (!m_editor)
        return;
    QLineEdit* editor = m_editor;
    // Cleared before the editor is hidden: hiding it takes the focus away, which can emit
    // editingFinished and call this method again. The second call then finds no editor and
    // returns.
    m_editor = nullptr;
    const int row = m_editedRow;
    m_editedRow = -1;
    const QString text = editor->text();
    editor->hide();
    // This may be running inside the editor's own signal, so it must not be deleted on the spot.
    editor->deleteLater();
    if (row < 0 || row >= ListCount())
        return;
    // An edit that leaves the name as it was does not count as a change.
    if (text != Cell(row, kNameColumn)) {
        setCell(row, kNameColumn, text);
        cellChanged();
    }
}

// Keeps the arguments so that standard can load the same range again after a reset.
void InfoListActivatorClass::loadinfo(int firstId, int lastId, bool lock, bool editable)
{
    m_srow = firstId;
    m_erow = lastId;
    m_lock = lock;
    m_edita = editable;
    loadinfosub(firstId, lastId, lock, editable);
}

void InfoListActivatorClass::loadinfosub(int firstId, int lastId, bool lock, bool editable)
{
    try {
        // Must come before the rows go, so that no editor is left floating over a row that no
        // longer exists.
        endEditing();
        DeleteAllRows();
        m_islocked = lock;
        // A locked list stays empty; m_islocked is already set, so cellChanged and saveInfo do
        // nothing either.
        if (lock)
            return;
        int n = 0;
        // Clips the range to the arrays: a first id of -5 starts at 0, and a last id past the end
        // stops at kInfoFieldCount - 1.
        for (int id = std::max(firstId, 0); id <= lastId && id < kInfoFieldCount; ++id) {
            ++n;
            AddRow(QStringList{orFieldNumber(EEinfoBezeichnerStandard[id], n), orFieldNumber(EEinfoBezeichner[id], n),
                               QString::number(id)});
            const int row = ListCount() - 1;
            setCellType(row, kLabelColumn, ListboxModel::TypeCheckbox);
            // Despite its name the array holds hidden flags: 0 means shown and 1 hidden. The check
            // box turns this round, and saveInfo turns it back.
            setCellCheck(row, kLabelColumn, EEInfovisible[id] == 0);
            setCellType(row, kNameColumn, editable ? ListboxModel::TypeEditable : ListboxModel::TypeDefault);
        }
        viewport()->update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListActivatorClass.loadinfosub"));
    }
}

void InfoListActivatorClass::saveInfo()
{
    try {
        // Comes before the test below because ending the edit may be what sets m_Changed.
        endEditing();
        if (m_islocked || !m_Changed)
            return;
        for (int row = 0; row < ListCount(); ++row) {
            bool ok = false;
            const int id = Cell(row, kIdColumn).toInt(&ok);
            if (!ok || id < 0 || id >= kInfoFieldCount)
                continue;
            if (id < EEinfolen)
                EEinfoBezeichner[id] = Cell(row, kNameColumn);
            EEInfovisible[id] = CellCheck(row, kLabelColumn) ? 0 : 1;
        }
        MetaStd().SaveStoredFieldnames();
        // Sent after the model is filled and the names are stored, since the receiver rebuilds its
        // rows from the model.
        emit fieldsSaved();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListActivatorClass.saveInfo"));
    }
}

void InfoListActivatorClass::standard()
{
    try {
        endEditing();
        const int answer = MacErrors::Mdialog2(
            QStringLiteral("Do you really want to reset all field names to the factory settings?"), QStringLiteral("Cancel"),
            QStringLiteral("OK"), QString());
        // Only "OK" resets: an alert that could not be shown answers 0.
        if (answer != kResetConfirmed)
            return;
        MetaStd().SetStandardbezeichner();
        MetaStd().SaveStoredFieldnames();
        // Rebuilds the rows from the model, so the cells show the reset names; ticks not yet saved
        // give way to the flags held there.
        loadinfosub(m_srow, m_erow, m_lock, m_edita);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListActivatorClass.standard"));
    }
}
