/*
 * Draws the model's rows and turns mouse, wheel and keys into changes of the model or calls to the
 * owner's handlers. The model's signals bring every such change back as a repaint, so the handlers
 * here never draw. The vertical scroll bar's value is the first row shown; painting and hit tests
 * both start from it and share the cached column widths. A press can also arm a row move, which
 * the mouse moves confirm and the release carries out.
 */
#include "controls/Listbox.h"

#include "foundation/Exc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

Listbox::Listbox(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_model(new ListboxModel(this))
{
    // No frame: hit tests and cell events speak in the control's own coordinates.
    setFrameShape(QFrame::NoFrame);
    // Columns wider than the control together are cut off at the right, as there is no sideways
    // scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // A change in the number of rows alters the scroll range, so the bar is set before the
    // repaint. Cell and selection changes need the repaint alone.
    connect(m_model, &ListboxModel::rowsChanged, this, [this] {
        updateScrollBar();
        viewport()->update();
    });
    connect(m_model, &ListboxModel::cellChanged, this, [this] { viewport()->update(); });
    connect(m_model, &ListboxModel::selectionChanged, this, [this] { viewport()->update(); });
    updateScrollBar();
}

Listbox::~Listbox() = default;

// Works in two passes: fixed and percent widths first, then the star columns share the rest.
// "93,*,2*" at 300 pixels leaves 207, split into 69 and 138; "50%" would be 150. The result has
// one width for each column, whatever the length of the list.
QList<int> Listbox::columnWidthsFor(const QString& widths, int columnCount, int totalWidth)
{
    QList<int> result(std::max(columnCount, 0), 0);
    QList<double> stars(result.size(), 0);
    const QStringList entries = widths.split(QLatin1Char(','));
    int used = 0;
    double starSum = 0;
    for (int column = 0; column < result.size(); ++column) {
        const QString entry = column < entries.size() ? entries[column].trimmed() : QString();
        // A missing or empty entry counts as one "*". A weight that is no number, or is not above
        // 0, leaves the column 0 wide.
        if (entry.isEmpty() || entry.endsWith(QLatin1Char('*'))) {
            bool ok = true;
            const QString weight = entry.chopped(entry.isEmpty() ? 0 : 1).trimmed();
            const double share = weight.isEmpty() ? 1.0 : weight.toDouble(&ok);
            stars[column] = ok && share > 0 ? share : 0;
            starSum += stars[column];
            continue;
        }
        bool ok = false;
        int pixels = 0;
        if (entry.endsWith(QLatin1Char('%')))
            pixels = static_cast<int>(entry.chopped(1).trimmed().toDouble(&ok) * totalWidth / 100.0);
        else
            pixels = static_cast<int>(entry.toDouble(&ok));
        result[column] = ok ? std::max(pixels, 0) : 0;
        used += result[column];
    }
    // The parts share what the fixed widths leave, the last part taking the rounding.
    const int rest = std::max(totalWidth - used, 0);
    // Each share is cut to whole pixels, so three "*" columns at 100 get 33 each and the last
    // gains the 1 left over. Columns without a share are skipped, so starSum is above 0 wherever
    // it divides.
    int given = 0;
    int lastStar = -1;
    for (int column = 0; column < result.size(); ++column) {
        if (stars[column] <= 0)
            continue;
        result[column] = static_cast<int>(rest * stars[column] / starSum);
        given += result[column];
        lastStar = column;
    }
    if (lastStar >= 0)
        result[lastStar] += rest - given;
    return result;
}

// The widths are not worked out here: columnWidths compares the string on its next use and sees
// the change.
void Listbox::setColumnWidths(const QString& widths)
{
    m_columnWidths = widths;
    viewport()->update();
}

const QList<int>& Listbox::columnWidths() const
{
    const int columns = ColumnCount();
    const int total = viewport()->width();
    // The string, the column count and the viewport width are all that the result depends on, so
    // no other code has to reset the cache. The -1 start values never match a real width, which
    // forces the first calculation.
    if (columns != m_widthsColumns || total != m_widthsTotal || m_columnWidths != m_widthsFor) {
        m_widths = columnWidthsFor(m_columnWidths, columns, total);
        m_widthsFor = m_columnWidths;
        m_widthsColumns = columns;
        m_widthsTotal = total;
    }
    return m_widths;
}

int Listbox::ColumnWidth(int column) const
{
    const QList<int>& widths = columnWidths();
    return column >= 0 && column < widths.size() ? widths[column] : 0;
}

void Listbox::setDefaultRowHeight(int height)
{
    // visibleRowCount and RowFromXY divide by the row height, so it must not reach 0.
    m_rowHeight = std::max(height, 1);
    updateScrollBar();
    viewport()->update();
}

int Listbox::visibleRowCount() const
{
    // At least 1 even in a very low control, so a page step always moves and scrollToShow can
    // bring a row to the top.
    return std::max(viewport()->height() / m_rowHeight, 1);
}

int Listbox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void Listbox::setScrollPosition(int row)
{
    // The scroll bar limits the value to its range, so callers may pass a row below 0 or past the
    // end.
    verticalScrollBar()->setValue(row);
}

void Listbox::updateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    // With 100 rows and 10 visible the range is 0 to 90, and at 90 the last row stands at the
    // bottom. A list that fits has the range 0 to 0.
    bar->setRange(0, std::max(ListCount() - visibleRowCount(), 0));
    bar->setSingleStep(1);
    bar->setPageStep(visibleRowCount());
}

int Listbox::RowFromXY(int x, int y) const
{
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return -1;
    // With 16 pixel rows scrolled to row 5, y 40 gives 5 + 2 = 7. Below the last row the answer is
    // -1.
    const int row = ScrollPosition() + y / m_rowHeight;
    return row < ListCount() ? row : -1;
}

int Listbox::ColumnFromXY(int x, int y) const
{
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return -1;
    const QList<int>& widths = columnWidths();
    int left = 0;
    for (int column = 0; column < widths.size(); ++column) {
        // The right edge belongs to the next column: with widths 93 and 50, x 93 is column 1. A
        // column 0 wide is never hit.
        if (x < left + widths[column])
            return column;
        left += widths[column];
    }
    return -1;
}

QRect Listbox::cellRect(int row, int column) const
{
    const int shown = row - ScrollPosition();
    // shown may equal visibleRowCount: that is the row partly visible at the bottom, which is
    // drawn and can be clicked too.
    if (row < 0 || row >= ListCount() || shown < 0 || shown > visibleRowCount())
        return {};
    const QList<int>& widths = columnWidths();
    if (column < 0 || column >= widths.size())
        return {};
    int left = 0;
    for (int index = 0; index < column; ++index)
        left += widths[index];
    return QRect(left, shown * m_rowHeight, widths[column], m_rowHeight);
}

void Listbox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    try {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().base());
        // One row more than fits whole, so that a row cut by the bottom edge is still painted.
        const int last = std::min(ListCount() - 1, ScrollPosition() + visibleRowCount());
        for (int row = ScrollPosition(); row <= last; ++row) {
            for (int column = 0; column < ColumnCount(); ++column) {
                const QRect rect = cellRect(row, column);
                if (rect.width() <= 0)
                    continue;
                // The clip is set before the origin moves, because rect is in viewport
                // coordinates. The restore also undoes the pen and the bold font, which would
                // otherwise carry over into the next cell.
                painter.save();
                painter.setClipRect(rect);
                painter.translate(rect.topLeft());
                paintCell(painter, row, column, rect);
                painter.restore();
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Listbox.Paint"));
    }
}

void Listbox::paintCell(QPainter& painter, int row, int column, const QRect& rect)
{
    const QRect local(0, 0, rect.width(), rect.height());
    // When the owner paints the background, the selection colours are left out as well, and the
    // text takes the normal colour.
    if (!CellBackgroundPaint || !CellBackgroundPaint(painter, row, column, local)) {
        const bool selected = Selected(row);
        painter.fillRect(local, selected ? palette().highlight() : palette().base());
        painter.setPen(selected ? palette().highlightedText().color() : palette().text().color());
    } else {
        painter.setPen(palette().text().color());
    }
    int x = kTextIndent;
    if (CellType(row, column) == ListboxModel::TypeCheckbox) {
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = QRect(0, (rect.height() - kCheckboxWidth) / 2, kCheckboxWidth, kCheckboxWidth);
        box.state = (CellCheck(row, column) ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
        x += kCheckboxWidth;
    }
    if (model().CellBold(row, column)) {
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
    }
    // The y given to CellTextPaint is the baseline of the first line, while the default text below
    // is laid out from the cell's top.
    const int y = painter.fontMetrics().ascent();
    if (CellTextPaint && CellTextPaint(painter, row, column, x, y))
        return;
    painter.drawText(QRect(x, 0, rect.width() - x, rect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Cell(row, column));
}

void Listbox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void Listbox::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (m_opened)
        return;
    // Set before the handler runs, so neither a second showing from inside it nor an exception
    // makes it run again.
    m_opened = true;
    try {
        if (Open)
            Open();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Listbox.Open"));
    }
}

// Order matters: the owner's Mousedown comes first, then the check box, then CellClick, and the
// selection changes only if none of them took the press. Exceptions end here, as they must not
// pass through Qt's event handling.
void Listbox::press(QMouseEvent* event)
{
    try {
        const QPoint at = event->position().toPoint();
        if (Mousedown && Mousedown(at.x(), at.y()))
            return;
        const int row = RowFromXY(at.x(), at.y());
        const int column = ColumnFromXY(at.x(), at.y());
        if (row < 0 || column < 0) {
            setListIndex(-1);
            return;
        }
        const QRect cell = cellRect(row, column);
        const QPoint inCell = at - cell.topLeft();
        // Only the box itself toggles; the rest of the cell behaves like a text cell. CellAction
        // runs after the change and so reads the new state, and the row's selection is left as it
        // was.
        if (CellType(row, column) == ListboxModel::TypeCheckbox && inCell.x() < kCheckboxWidth) {
            setCellCheck(row, column, !CellCheck(row, column));
            if (CellAction)
                CellAction(row, column);
            return;
        }
        if (CellClick && CellClick(row, column, inCell.x(), inCell.y()))
            return;
        // Shift acts like Control here: it toggles the one row and selects no range.
        if (model().multipleSelection() && (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            setSelected(row, !Selected(row));
        else
            setListIndex(row);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Listbox.MouseDown"));
    }
}

void Listbox::mousePressEvent(QMouseEvent* event)
{
    m_dragRow = -1;
    m_dragging = false;
    press(event);
    // Only a row the press selected plainly can be moved.
    const QPoint at = event->position().toPoint();
    // Looked up after press, because the owner's handlers may have changed the rows or scrolled.
    const int row = RowFromXY(at.x(), at.y());
    if (m_dragReorder && event->button() == Qt::LeftButton && row >= 0 && Selected(row)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        m_dragRow = row;
        m_dragStart = at;
    }
}

void Listbox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragRow < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    // Once set, the flag stays until the release, so moving back towards the start does not turn
    // the drag into a click.
    if ((event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a quick pair is a click of its own as well.
    press(event);
    try {
        const QPoint at = event->position().toPoint();
        const int row = RowFromXY(at.x(), at.y());
        const int column = ColumnFromXY(at.x(), at.y());
        if (row >= 0 && column >= 0 && DoubleClick)
            DoubleClick(row, column);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Listbox.DoubleClick"));
    }
}

void Listbox::mouseReleaseEvent(QMouseEvent* event)
{
    // The press did the work; the release belongs to it, or ends a row's move.
    event->accept();
    const int from = m_dragRow;
    const bool moved = m_dragging;
    // Cleared before anything can return or throw, so that no drag is left over for the next
    // press.
    m_dragRow = -1;
    m_dragging = false;
    // Rows may have been removed during the drag, so the remembered row is checked again.
    if (!moved || from >= ListCount())
        return;
    try {
        const QPoint at = event->position().toPoint();
        // The x is limited to the control, so letting go beside the list still counts. Above the
        // list the target is the first row shown, below the rows it is the last one.
        int to = RowFromXY(std::clamp(at.x(), 0, std::max(viewport()->width() - 1, 0)), at.y());
        if (to < 0)
            to = at.y() < 0 ? std::max(ScrollPosition(), 0) : ListCount() - 1;
        if (to == from)
            return;
        m_model->MoveRow(from, to);
        setListIndex(to);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Listbox.MouseUp"));
    }
}

void Listbox::wheelEvent(QWheelEvent* event)
{
    // Whole rows: a notch moves the desktop's wheel lines, never part of a row.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    // A notch is 120 units and positive when turned up, hence the minus: at 3 lines a notch, one
    // notch up goes from row 10 to row 7.
    setScrollPosition(ScrollPosition() - notches * QApplication::wheelScrollLines());
    event->accept();
}

void Listbox::scrollToShow(int row)
{
    if (row < ScrollPosition())
        setScrollPosition(row);
    else if (row >= ScrollPosition() + visibleRowCount())
        setScrollPosition(row - visibleRowCount() + 1);
}

void Listbox::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    if (step == 0 || ListCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int current = ListIndex();
    // With nothing selected, Down starts at the first row and Up at the last. At either end the
    // selection stays where it is; it does not wrap around.
    const int row = std::clamp(current < 0 ? (step > 0 ? 0 : ListCount() - 1) : current + step, 0, ListCount() - 1);
    setListIndex(row);
    scrollToShow(row);
    event->accept();
}

void Listbox::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    if (MouseEnter)
        MouseEnter();
}

void Listbox::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    if (MouseExit)
        MouseExit();
}

// Called when the scroll bar's value changes. Every row is drawn from ScrollPosition, so a full
// repaint is enough and no pixels are moved.
void Listbox::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx)
    Q_UNUSED(dy)
    viewport()->update();
}
