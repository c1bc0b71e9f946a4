/*
 * Shows an item's catalog record as a list in which a hidden key column ties each row to a field.
 * The constructor wires the list's hooks, settles the column widths and adds the standard rows;
 * Mcatinfofill then reads the record and finds each row's cells by its key. A click on a parent's
 * triangle adds or removes its bit rows and fills again, since new rows start without values.
 * fitColumns widens the columns from the given widths whenever rows, font, size or alignment
 * change. The hex, type and width choices live in catinfomodul, so they carry over to the next
 * view.
 */
#include "infolist/catinfoListbox.h"

#include "controls/QuickdrawTextModul.h"
#include "desktop/ControlFonts.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/CatalogRecord.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/catinfomodul.h"
#include "platform/MemoryBlock.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <exception>

namespace {

using CatInfoRows::Group;

constexpr std::uint32_t kEveryPart = 0x3FFFF;
constexpr int kTextInset = 3;
constexpr int kLeftLabelInset = 7;
constexpr int kTriangleRoom = 11;               // a parent row's triangle spans x 0 to 10
const QColor kHeaderGrey(230, 230, 230);

// The heading strip over the rows: it names the columns and takes presses so that none sorts.
class Heading : public QWidget {
public:
    // The list is also the Qt parent, so it owns the strip and m_list stays valid for the strip's
    // whole life.
    explicit Heading(catinfoListbox* list) : QWidget(list), m_list(list) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kHeaderGrey);
        const QStringList texts = m_list->headings();
        int left = 0;
        for (int column = 0; column < m_list->ColumnCount(); ++column) {
            const int width = m_list->ColumnWidth(column);
            // A column of width 0 is hidden and gets neither text nor line. The second test keeps
            // texts[column] in range, as the list has seven columns but four headings.
            if (width > 0 && column < texts.size()) {
                painter.setPen(Qt::black);
                painter.drawText(QRect(left + kTextInset, 0, width - kTextInset, height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, texts[column]);
                painter.setPen(QColor(200, 200, 200));
                painter.drawLine(left + width - 1, 0, left + width - 1, height());
            }
            left += width;
        }
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    catinfoListbox* m_list;
};

// value() gives an empty string for a row with too few cells, so a short row sorts first instead
// of failing. Case is ignored here as in rowOf, so order and lookup agree on what counts as the
// same key.
int sortByKey(const QStringList& row1, const QStringList& row2, int column)
{
    return QString::compare(row1.value(column), row2.value(column), Qt::CaseInsensitive);
}

}

catinfoListbox::catinfoListbox(QWidget* parent) : Listbox(parent)
{
    setObjectName(QStringLiteral("Cati"));
    // A shared row height of 0 or less falls back to 16 pixels. The heading strip uses the same
    // height.
    setDefaultRowHeight(InfoListboxModul::EEinfoRowHeight2 > 0 ? InfoListboxModul::EEinfoRowHeight2 : 16);
    // In pixels, as every control's text: the torn-off window's view then reads as the main
    // window's.
    ControlFonts::setTextFont(this, QStringLiteral("System"));
    ControlFonts::setTextSize(this, 11);
    setColumnCount(kColumns);
    m_heading = new Heading(this);
    // The rows start one row height lower, which leaves the strip its place. The strip is a child
    // of the list, not of the viewport, so it stays put while the rows scroll.
    setViewportMargins(0, DefaultRowHeight(), 0, 0);
    SettingsModel::follow(this,
                          {&Masse::Stored::Einfoleft, &Masse::Stored::EInfoShowLInes,
                           &Masse::Stored::Eusedarkercolorincol0},
                          [this] { setAlignment(); });

    Mousedown = [this](int x, int y) { return pressed(x, y); };
    CellClick = [this](int row, int column, int x, int y) { return cellClicked(row, column, x, y); };
    CellBackgroundPaint = [this](QPainter& g, int row, int column, const QRect& cell) {
        return paintBackground(g, row, column, cell);
    };
    CellTextPaint = [this](QPainter& g, int row, int column, int x, int y) { return paintText(g, row, column, x, y); };
    // An open field sits at a fixed place over one cell and would cover another row once rows are
    // added, removed or sorted. The new texts may also need wider columns.
    connect(&model(), &ListboxModel::rowsChanged, this, [this] {
        closeCell();
        fitColumns();
    });

    // setwidth has to come before setnewwidth: it derives Eshowtype from the remembered widths,
    // and setnewwidth builds its string from that flag and the widths just given.
    setbehavour();
    setwidth();
    setnewwidth();
    mresized();
    Mstandard();
}

catinfoListbox::~catinfoListbox()
{
    // The next view of the run opens with these widths.
    catinfomodul::EcatInfoColumnwidth = m_givenWidths;
}

// Appends a bold row, the form of the standard rows and the error row. The new row is the last
// one, so ListCount() - 1 addresses it until the next sort.
void catinfoListbox::add(const QString& name, const QString& key, const QString& type)
{
    QStringList cells(kColumns);
    cells[0] = name;
    cells[1] = type;
    cells[kKeyColumn] = key;
    AddRow(cells);
    model().setCellBold(ListCount() - 1, 0, true);
}

// Appends a bit row whose value cell is a check box. The label stays plain, which labelRoom takes
// into account when it measures.
void catinfoListbox::add2(const QString& name, const QString& key)
{
    QStringList cells(kColumns);
    cells[0] = name;
    cells[kKeyColumn] = key;
    AddRow(cells);
    setCellType(ListCount() - 1, realdatarow, ListboxModel::TypeCheckbox);
}

// Appends without clearing the list, so a second call would show every standard row twice.
void catinfoListbox::Mstandard()
{
    try {
        for (const CatInfoRows::Row& row : CatInfoRows::standardRows())
            add(row.label, row.key, row.type);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("catinfoListbox.Mstandard"));
    }
}

// A linear search over the rows now in the list: the bit rows of a closed group do not exist and
// give -1. An index found here is stale after any sort, insertion or removal.
int catinfoListbox::rowOf(const QString& key) const
{
    for (int row = 0; row < ListCount(); ++row) {
        if (Cell(row, kKeyColumn).compare(key, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int catinfoListbox::errorRow() const
{
    return rowOf(kErrorKey);
}

void catinfoListbox::Mcatinfofill(const FolderItem& item)
{
    if (item.isNil())
        return;
    closeCell();
    MemoryBlock ref;
    // Each step runs only if the one before it returned 0, so code ends up holding the first
    // failure and nothing is decoded from a record that was not read.
    int code = FolderitemExt2::FSZFolderitemToFSRef(item, ref);
    MemoryBlock record(CatalogRecord::kSize);
    MemoryBlock name(512);
    MemoryBlock location(70);
    MemoryBlock parentRef(80);
    if (code == 0)
        code = FolderitemExt2::FSGetCatalogInfo(ref, kEveryPart, record, name, location, parentRef);
    CatInfoRows::Item source;
    if (code == 0)
        code = CatalogRecord::decode(record.bytes(), source.record);
    if (code != 0) {
        showError(code);
        return;
    }
    // A successful read withdraws the message of an earlier failure. This comes before the loop,
    // so the row indexes do not shift while cells are being written.
    if (const int shown = errorRow(); shown >= 0)
        RemoveRow(shown);
    source.folder = item.Directory() || item.isVolume();
    // A negative label answer is shown as label 0.
    source.label = std::max(SFolderitemManager::MGetLabel(item), 0);
    for (int row = 0; row < ListCount(); ++row) {
        const std::optional<CatInfoRows::Cells> cells =
            CatInfoRows::cellsFor(Cell(row, kKeyColumn), source, catinfomodul::EInfoshowHex);
        // A key without cells for this record leaves its row as it is.
        if (!cells)
            continue;
        // Label and type are replaced only where the record calls for it, while value and raw text
        // are always written, so nothing of the previous item remains in them.
        if (cells->label)
            setCell(row, 0, *cells->label);
        if (cells->type)
            setCell(row, 1, *cells->type);
        setCell(row, realdatarow, cells->value);
        setCell(row, bincolumn, cells->raw);
        if (cells->checked)
            setCellCheck(row, realdatarow, *cells->checked);
    }
    // Remembered only after a complete fill; cellClicked fills from it again when a group is
    // opened or closed.
    m_tempf = item;
    fitColumns();
}

// A second failure in a row reuses the error row and just replaces its text, so there is never
// more than one.
void catinfoListbox::showError(int code)
{
    // Zeros would read as a real record: the cells go empty and a row says why.
    for (int row = 0; row < ListCount(); ++row) {
        if (CatInfoRows::isHeader(Cell(row, kKeyColumn)))
            continue;
        setCell(row, realdatarow, QString());
        setCell(row, bincolumn, QString());
        setCellCheck(row, realdatarow, false);
    }
    const QString text = QStringLiteral("The catalog information could not be read (%1).").arg(code);
    int row = errorRow();
    if (row < 0) {
        add(QStringLiteral("Error"), kErrorKey, QString());
        // The sort brings the error row from the end to the place its key gives it, so its index
        // must be looked up again before the text is set.
        model().Sort(kKeyColumn, sortByKey);
        row = errorRow();
    }
    setCell(row, realdatarow, text);
    fitColumns();
}

// The fourth heading follows the hex flag, so this must run after the flag changes, as mshowhex
// does. The strip spans the whole widget, not just the viewport.
void catinfoListbox::mresized()
{
    m_headings = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Value"),
                  catinfomodul::EInfoshowHex ? QStringLiteral("Hex") : QStringLiteral("Bin")};
    if (m_heading) {
        m_heading->setGeometry(0, 0, width(), DefaultRowHeight());
        m_heading->update();
    }
}

// Changes the flag, the widths and the heading; the raw cells take the new form at the next
// Mcatinfofill.
void catinfoListbox::mshowhex(bool hex)
{
    catinfomodul::EInfoshowHex = hex;
    setnewwidth();
    mresized();
}

void catinfoListbox::showtype(bool show)
{
    catinfomodul::Eshowtype = show;
    setnewwidth();
}

void catinfoListbox::setwidth()
{
    if (!catinfomodul::EcatInfoColumnwidth.isEmpty()) {
        setGivenWidths(catinfomodul::EcatInfoColumnwidth);
        globalrunning::ccc(QStringLiteral("EcatInfoColumnwidth") + catinfomodul::EcatInfoColumnwidth);
    } else {
        setGivenWidths(QStringLiteral("90,%1,150,*,0,0,0").arg(catinfomodul::Eshowtype ? 65 : 0));
    }
    // The second width decides whether the type column counts as shown: "90,65,150,*" gives true,
    // "90,0,150,*" false. An entry that is no plain number reads as 0 and so as hidden.
    catinfomodul::Eshowtype = m_givenWidths.split(QLatin1Char(',')).value(1).trimmed().toDouble() != 0;
    catinfomodul::EcatInfoColumnwidth = m_givenWidths;
}

// Keeps the label and value widths and rewrites the rest: with Eshowtype on, "90,0,150,*,0,0,0"
// becomes "90,65,150,1*,0,0,0,0". Any other type width is replaced by 65 or 0.
void catinfoListbox::setnewwidth()
{
    const QStringList old = m_givenWidths.split(QLatin1Char(','));
    setGivenWidths(QStringLiteral("%1,%2,%3,1*,0,0,0,0")
                       .arg(old.value(0).trimmed(), catinfomodul::Eshowtype ? QStringLiteral("65") : QStringLiteral("0"),
                            old.value(2).trimmed()));
}

void catinfoListbox::setGivenWidths(const QString& widths)
{
    m_givenWidths = widths;
    fitColumns();
}

// The raw column keeps taking what is left: the label and value columns only take what
// their texts need beyond the given widths.
void catinfoListbox::fitColumns()
{
    const int shown = viewport()->width();
    const QList<int> given = columnWidthsFor(m_givenWidths, kColumns, shown);
    QStringList entries = m_givenWidths.split(QLatin1Char(','));
    // An empty width string splits into a single entry; the padding makes the label and value
    // entries exist before they are assigned.
    if (entries.size() <= realdatarow)
        entries.resize(realdatarow + 1);
    const int label = std::max(given[0], labelRoom());
    const int room = shown - label - given[1];
    entries[0] = QString::number(label);
    // With 400 pixels shown, a label of 120 and no type column, room is 280. Values needing 200
    // get 200 and leave 80 for the raw column; values needing 350 stop at 280. The given width is
    // the floor even when room is smaller.
    entries[realdatarow] = QString::number(std::max(given[realdatarow], std::min(valueRoom(), room)));
    // The widened widths go to the list and not into m_givenWidths. Each fit thus starts from the
    // given widths, and a column can become narrower again when long texts go.
    setColumnWidths(entries.join(QLatin1Char(',')));
    if (m_heading)
        m_heading->update();
}

int catinfoListbox::labelRoom() const
{
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics bold(boldFont);
    const int inset = Masse::Einfoleft ? kLeftLabelInset : kTextInset;
    int widest = 0;
    for (int row = 0; row < ListCount(); ++row) {
        const QFontMetrics& metrics = model().CellBold(row, 0) ? bold : plain;
        // Aligned right, a parent's name keeps clear of its triangle.
        const int triangle =
            !Masse::Einfoleft && CatInfoRows::groupOfParent(Cell(row, kKeyColumn)) ? kTriangleRoom : 0;
        // A bold parent name 60 pixels wide needs 11 + 60 + 3 = 74 when aligned right and 60 + 7 =
        // 67 when aligned left; the return adds 3 more.
        widest = std::max(widest, triangle + metrics.horizontalAdvance(Cell(row, 0)) + inset);
    }
    // The widest name keeps as much room from the column's other edge.
    return widest + kTextInset;
}

int catinfoListbox::valueRoom() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 0; row < ListCount(); ++row) {
        // Check box cells draw no text, so they must not widen the column.
        if (CellType(row, realdatarow) != ListboxModel::TypeCheckbox)
            widest = std::max(widest, metrics.horizontalAdvance(Cell(row, realdatarow)));
    }
    // The text stands its inset in from the column's left edge and as far from the line at its right.
    return widest + 2 * kTextInset;
}

void catinfoListbox::setbehavour()
{
    setAlignment();
}

void catinfoListbox::setAlignment()
{
    // The label column's alignment is read when the cells are drawn; its inset changes its width.
    fitColumns();
    viewport()->update();
}

bool catinfoListbox::isOpen(Group group) const
{
    switch (group) {
    case Group::NodeFlags: return m_Nodeflagsopen;
    case Group::Mode: return m_Permisopen;
    case Group::FinderFlags: return m_Finderinfoopen;
    }
    return false;
}

// Returns a reference so that toggle can flip the flag in place. NodeFlags leaves the switch for
// the final return, which gives every path a flag to refer to.
bool& catinfoListbox::openFlag(Group group)
{
    switch (group) {
    case Group::Mode: return m_Permisopen;
    case Group::FinderFlags: return m_Finderinfoopen;
    case Group::NodeFlags: break;
    }
    return m_Nodeflagsopen;
}

void catinfoListbox::toggle(Group group)
{
    // Adding, removing and sorting rows can move the view, so the scroll position is taken first
    // and put back at the end.
    const int top = ScrollPosition();
    bool& open = openFlag(group);
    if (open) {
        open = false;
        // From the bottom up, because removing a row shifts those below it; going down would skip
        // the row that moves into the gap.
        for (int row = ListCount() - 1; row >= 0; --row) {
            if (CatInfoRows::isBitRowOf(group, Cell(row, kKeyColumn)))
                RemoveRow(row);
        }
    } else {
        open = true;
        for (const CatInfoRows::Row& bit : CatInfoRows::bitRows(group)) {
            if (bit.kind == CatInfoRows::Kind::CheckBit) {
                add2(bit.label, bit.key);
            } else {
                // Bits that are not simple on or off values get a text row instead of a check box.
                QStringList cells(kColumns);
                cells[0] = bit.label;
                cells[kKeyColumn] = bit.key;
                AddRow(cells);
            }
        }
        // The keys order the new rows under their parent.
        model().Sort(kKeyColumn, sortByKey);
    }
    setScrollPosition(top);
}

// A failure here ends in a beep, whereas the other two groups let it pass to the caller, where
// cellClicked reports it.
void catinfoListbox::MopenNodeflags()
{
    try {
        toggle(Group::NodeFlags);
    } catch (...) {
        SystemBeep::current().beep();
    }
}

void catinfoListbox::Mopenfinderinfo()
{
    toggle(Group::FinderFlags);
}

void catinfoListbox::Mopenpermission()
{
    toggle(Group::Mode);
}

bool catinfoListbox::pressed(int x, int y)
{
    closeCell();
    const int row = RowFromXY(x, y);
    const int column = ColumnFromXY(x, y);
    // Bit rows show the item's flags; a click never changes them.
    return row >= 0 && column >= 0 && CellType(row, column) == ListboxModel::TypeCheckbox;
}

bool catinfoListbox::cellClicked(int row, int column, int x, int y)
{
    Q_UNUSED(y)
    try {
        const QString key = Cell(row, kKeyColumn);
        // The area that toggles is 20 pixels wide, larger than the drawn triangle, to make it
        // easier to hit. On rows that are no parent the click falls through to the tests below.
        if (column == 0 && x < kTriangleWidth) {
            if (const std::optional<Group> group = CatInfoRows::groupOfParent(key)) {
                switch (*group) {
                case Group::NodeFlags:
                    MopenNodeflags();
                    Mcatinfofill(m_tempf);
                    return true;
                case Group::FinderFlags:
                    Mopenfinderinfo();
                    break;
                case Group::Mode:
                    Mopenpermission();
                    break;
                }
                Mcatinfofill(m_tempf);
                return false;
            }
        }
        if (CellType(row, column) == ListboxModel::TypeCheckbox)
            return true;
        // Headers have nothing to copy, and clicks on the label or type column open no field.
        if (!CatInfoRows::isHeader(key) && column >= 2 && column <= 4)
            openCell(row, column);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("catinfoListbox.CellClick"));
    }
    return false;
}

void catinfoListbox::openCell(int row, int column)
{
    closeCell();
    const QRect cell = cellRect(row, column);
    // A cell without a visible area gets no field.
    if (cell.isEmpty())
        return;
    auto* editor = new QLineEdit(viewport());
    editor->setObjectName(QStringLiteral("catinfoCell"));
    editor->setReadOnly(true);
    editor->setFrame(false);
    editor->setFont(font());
    editor->setGeometry(cell);
    editor->setText(Cell(row, column));
    editor->selectAll();
    connect(editor, &QLineEdit::returnPressed, this, [this] {
        closeCell();
        if (window())
            window()->setFocus();
    });
    m_cellEditor = editor;
    editor->show();
    editor->setFocus();
}

void catinfoListbox::closeCell()
{
    // The field may be the sender of the signal that led here, so it is deleted later, not at
    // once. Clearing the pointer first-hand lets openCell set a new field before the old one is
    // gone.
    if (m_cellEditor)
        m_cellEditor->deleteLater();
    m_cellEditor = nullptr;
}

QLineEdit* catinfoListbox::activeCell() const
{
    return m_cellEditor;
}

void catinfoListbox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeCell();
        if (window())
            window()->setFocus();
    }
    Listbox::keyPressEvent(event);
}

void catinfoListbox::resizeEvent(QResizeEvent* event)
{
    // The base class goes first so that fitColumns sees the new viewport width. The open field
    // keeps its old geometry and is therefore closed.
    Listbox::resizeEvent(event);
    closeCell();
    fitColumns();
    mresized();
}

void catinfoListbox::changeEvent(QEvent* event)
{
    Listbox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitColumns();
}

bool catinfoListbox::paintBackground(QPainter& g, int row, int column, const QRect& cell)
{
    try {
        const QString key = Cell(row, kKeyColumn);
        QColor colour = column == 0 && Masse::Eusedarkercolorincol0 ? QColor(245, 245, 245) : QColor(Qt::white);
        if (CatInfoRows::isHeader(key))
            colour = kHeaderGrey;
        // The darkest base colour is 230, so the tint stays in range: 230 becomes 200 and white
        // becomes 225.
        if (Selected(row))
            colour = QColor(colour.red() - 30, colour.green() - 30, colour.blue() - 30);
        g.fillRect(cell, colour);
        if (column == 1 || column == 2)
            g.fillRect(QRect(cell.right(), 0, 1, cell.height()), kHeaderGrey);
        const QString label = Cell(row, 0);
        // Painted after the selection tint and the column line, so the three parent rows stay
        // plain grey across.
        for (const char* parent : {"Nodeflags", "mode", "finderflags"}) {
            if (label.compare(QLatin1String(parent), Qt::CaseInsensitive) == 0)
                g.fillRect(cell, kHeaderGrey);
        }
        if (Masse::EInfoShowLInes > 0)
            g.fillRect(QRect(0, cell.bottom(), cell.width(), 1), QColor(200, 200, 200));
        if (column == 0) {
            if (const std::optional<Group> group = CatInfoRows::groupOfParent(key)) {
                QPainterPath triangle;
                // Open, the triangle points down, from y 2 to its tip at 7; closed, it points
                // right, with its tip at x 6.
                if (isOpen(*group)) {
                    triangle.moveTo(0, 2);
                    triangle.lineTo(10, 2);
                    triangle.lineTo(5, 7);
                } else {
                    triangle.moveTo(1, 2);
                    triangle.lineTo(6, 6);
                    triangle.lineTo(1, 11);
                }
                triangle.closeSubpath();
                g.fillPath(triangle, Qt::black);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("catinfoListbox.CellBackgroundPaint"));
    }
    return true;
}

bool catinfoListbox::paintText(QPainter& g, int row, int column, int x, int y)
{
    Q_UNUSED(y)
    const QString text = Cell(row, column);
    if (text.isEmpty())
        return true;
    const int width = ColumnWidth(column);
    const int height = DefaultRowHeight();
    g.setPen(Qt::black);
    if (column == 0) {
        // In a column 90 wide, a left-aligned name has 83 pixels from x 7, and a right-aligned one
        // 87 pixels ending 3 before the edge. labelRoom reserves these insets.
        const QRect area = Masse::Einfoleft ? QRect(kLeftLabelInset, 0, width - kLeftLabelInset, height)
                                            : QRect(0, 0, width - kTextInset, height);
        g.drawText(area, (Masse::Einfoleft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   QuickdrawTextModul::TruncText(text, area.width(), g.font()));
        return true;
    }
    // What the column cannot hold ends in an ellipsis.
    const int left = std::max(x - kTextIndent, 0) + kTextInset;
    const QRect area(left, 0, width - left, height);
    g.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QuickdrawTextModul::TruncText(text, area.width(), g.font()));
    return true;
}
