/*
 * Shows the entries of a pick list and lets them be edited in place, inserted, duplicated and
 * deleted. setText turns carriage-return text into rows and getText turns them back, with the
 * tagged line in column 1 as the stored form. A double-click runs startEdit, which strips tags for
 * editing, then editCell, which lays one reused line editor over the cell; closeActiveCell writes
 * the typed text back with its tags. Methods that add or remove rows call closeActiveCell first,
 * because the open editor knows its cell only by row number.
 */
#include "infolist/MenuListbox.h"

#include "formats/PickListText.h"
#include "multimedia/SystemBeep.h"

#include <QLineEdit>
#include <QPainter>

MenuListbox::MenuListbox(QWidget* parent) : Listbox(parent)
{
    setColumnCount(2);
    shownames(false);
    setDragReorder(true);
    DoubleClick = [this](int row, int column) { startEdit(row, column); };
    // Returns true only where it has drawn the text itself. The sub-menu tags are tested before
    // the column, so start and end rows read the same whichever column shownames leaves visible.
    CellTextPaint = [this](QPainter& g, int row, int column, int, int) {
        const QString line = Cell(row, 1);
        QString shown;
        bool found = false;
        const QString title = PickListText::tagText(line, QLatin1String(PickListText::kSubMenu), found);
        const QString name = PickListText::tagText(line, QLatin1String(PickListText::kNamedEntry), found);
        const bool named = found;
        if (PickListText::hasTag(line, QLatin1String(PickListText::kSubMenu)))
            shown = QStringLiteral("Start: ") + title;
        else if (PickListText::hasTag(line, QLatin1String(PickListText::kSubMenuEnd)))
            shown = QStringLiteral("End");
        else if (column == 0 && named)
            shown = name;
        else if (column == 0 && Cell(row, 0).isEmpty()) {
            g.setPen(QColor(200, 200, 200));
            shown = QStringLiteral("No Menutitle");
        } else if (column == 1 && line.isEmpty())
            shown = QStringLiteral("Empty row");
        else
            return false;
        g.drawText(QRect(kTextIndent, 0, ColumnWidth(column) - kTextIndent, DefaultRowHeight()),
                   Qt::AlignVCenter | Qt::AlignLeft, shown);
        return true;
    };
}

QString MenuListbox::currRow() const
{
    const int row = ListIndex();
    return row >= 0 ? Cell(row, 1) : QString();
}

void MenuListbox::setcurrRow(const QString& line)
{
    const int row = ListIndex();
    if (row >= 0)
        setCell(row, 1, line);
}

void MenuListbox::startEdit(int row, int column)
{
    m_CellWorkType = 0;
    if (row < 0 || row >= ListCount())
        return;
    const QString line = Cell(row, 1);
    if (PickListText::hasTag(line, QLatin1String(PickListText::kSubMenuEnd)))
        return;   // an end row has nothing to edit
    bool found = false;
    const QString title = PickListText::tagText(line, QLatin1String(PickListText::kSubMenu), found);
    if (PickListText::hasTag(line, QLatin1String(PickListText::kSubMenu))) {
        // The bare title stands in the cell during the edit. In column 1 that overwrites the
        // tagged line, and work type 1 makes closeActiveCell build it again.
        setCell(row, column, title);
        m_CellWorkType = 1;
    } else if (column == 0) {
        m_CellWorkType = 2;
        const QString tag = QLatin1String(PickListText::kNamedEntry);
        const QString name = PickListText::tagText(line, tag, found);
        // Splits the line for the edit: a tagged name A followed by B leaves A in column 0 and B
        // in column 1. A line without a name stays whole.
        if (found) {
            setCell(row, 0, name);
            setCell(row, 1, QString(line).remove(PickListText::startTag(tag) + name + PickListText::endTag(tag),
                                                 Qt::CaseInsensitive));
        }
    }
    editCell(row, column);
}

void MenuListbox::setText(const QString& text)
{
    closeActiveCell();
    DeleteAllRows();
    // The text a, return, b, return splits into a, b and an empty piece that is skipped, giving
    // two rows. Rows left empty therefore vanish on the way through getText and back.
    for (const QString& line : text.split(QChar(13))) {
        if (!line.isEmpty())
            AddRow(QStringList{QString(), line});
    }
}

QString MenuListbox::getText()
{
    closeActiveCell();
    QString text;
    for (int row = 0; row < ListCount(); ++row)
        text += Cell(row, 1) + QChar(13);
    DeleteAllRows();
    return text;
}

int MenuListbox::insertAt() const
{
    const int selected = ListIndex();
    return selected >= 0 ? selected + 1 : ListCount();
}

void MenuListbox::AddARow(int column)
{
    // Must precede the insertion: a row inserted above the edited one would shift it, and the
    // typed text would land in the wrong row.
    closeActiveCell();
    const int row = insertAt();
    InsertRow(row);
    setListIndex(row);
    if (column >= 0)
        editCell(row, column);
}

void MenuListbox::AddARow(const QString& name, const QString& line)
{
    closeActiveCell();
    const int row = insertAt();
    InsertRow(row);
    setCell(row, 0, name);
    setCell(row, 1, line);
    setListIndex(row);
}

void MenuListbox::deleteRows()
{
    closeActiveCell();
    int lowest = -1;
    // Runs from the bottom up so that a removal does not shift rows still to be tested. Removing
    // rows 4 and 2 leaves lowest at 2, and row 1 becomes selected.
    for (int row = ListCount() - 1; row >= 0; --row) {
        if (Selected(row)) {
            RemoveRow(row);
            lowest = row;
        }
    }
    if (lowest > 0)
        setListIndex(lowest - 1);
}

void MenuListbox::duplicateRow()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    QString name = Cell(row, 0);
    if (!name.isEmpty())
        name += QStringLiteral(" copy");
    AddARow(name, Cell(row, 1));
}

void MenuListbox::shownames(bool namesOnly)
{
    setColumnWidths(namesOnly ? QStringLiteral("100%,0%") : QStringLiteral("0%,100%"));
}

void MenuListbox::createSub()
{
    const QString tag = QLatin1String(PickListText::kSubMenu);
    AddARow(QStringLiteral("Sub menu"), PickListText::startTag(tag) + QStringLiteral("Sub menu") + PickListText::endTag(tag));
}

void MenuListbox::createSubend()
{
    const QString tag = QLatin1String(PickListText::kSubMenuEnd);
    AddARow(QString(), PickListText::startTag(tag) + PickListText::endTag(tag));
}

bool MenuListbox::HasActiveCell() const
{
    // isHidden reports only an explicit hide, so the editor still counts as active while its
    // window is not on screen.
    return m_editor && !m_editor->isHidden();
}

void MenuListbox::setseltext(const QString& text)
{
    if (!HasActiveCell()) {
        SystemBeep::current().beep();
        return;
    }
    if (m_editor->text().isEmpty())
        m_editor->setText(text);
    else
        m_editor->insert(text);
}

void MenuListbox::editCell(int row, int column)
{
    closeActiveCell();
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount())
        return;
    if (cellRect(row, column).isEmpty())
        setScrollPosition(row);
    if (!m_editor) {
        m_editor = new QLineEdit(viewport());
        connect(m_editor, &QLineEdit::editingFinished, this, [this] { closeActiveCell(); });
    }
    m_editRow = row;
    m_editColumn = column;
    QRect cell = cellRect(row, column);
    // A cell without area even after scrolling, such as one in a column set to 0%, gets the editor
    // across the top of the viewport.
    m_editor->setGeometry(cell.isEmpty() ? QRect(0, 0, viewport()->width(), DefaultRowHeight()) : cell);
    m_editor->setText(Cell(row, column));
    m_editor->show();
    m_editor->setFocus();
}

void MenuListbox::closeActiveCell()
{
    if (!HasActiveCell())
        return;
    const int row = m_editRow;
    const int column = m_editColumn;
    // Hiding a focused editor can raise editingFinished and enter this method again. The cell is
    // copied and cleared beforehand, so it cannot be written twice.
    m_editRow = m_editColumn = -1;
    m_editor->hide();
    const int work = m_CellWorkType;
    m_CellWorkType = 0;
    if (row >= 0 && row < ListCount()) {
        const QString typed = m_editor->text();
        setCell(row, column, typed);
        if (work == 1) {
            const QString tag = QLatin1String(PickListText::kSubMenu);
            setCell(row, 1, PickListText::startTag(tag) + typed + PickListText::endTag(tag));
        } else if (column == 0) {
            // The name is kept in the line, not here: typing C for a line B stores tagged C
            // followed by B in column 1 and empties column 0. An empty name leaves column 1 as it
            // stands and does not call eshowstring.
            setCell(row, 0, QString());
            if (!typed.isEmpty()) {
                const QString tag = QLatin1String(PickListText::kNamedEntry);
                QString rest = Cell(row, 1);
                // A name written there meanwhile (an empty one) gives way to the typed one.
                bool found = false;
                const QString kept = PickListText::tagText(rest, tag, found);
                if (found)
                    rest.remove(PickListText::startTag(tag) + kept + PickListText::endTag(tag), Qt::CaseInsensitive);
                const QString line = PickListText::startTag(tag) + typed + PickListText::endTag(tag) + rest;
                setCell(row, 1, line);
                if (eshowstring)
                    eshowstring(line);
            }
        }
    }
    viewport()->update();
}
