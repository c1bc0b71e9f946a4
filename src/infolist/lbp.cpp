/*
 * Lists the info areas that are present, sorted by a numeric base, and lets the user change their
 * order. Mopen fills the rows from EEsorting, up and down exchange the bases of two rows and sort
 * again, and renew copies the bases back into EEsorting. Until renew runs, a new order lives in
 * the rows alone.
 */
#include "infolist/lbp.h"

#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "desktop/ControlFonts.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"

#include <QPainter>

#include <cmath>
#include <exception>

namespace {

using namespace InfoListboxModul;

constexpr int kBaseColumn = 1;
constexpr int kAreaColumn = 2;

// The areas offered, in the order they are added; the others (7 to 11, 13 to 15) keep their bases.
struct OrderRow {
    const char* text;
    int area;
    // A pointer rather than a value, so the flag is read each time Mopen runs and not when this
    // table is built.
    const bool* present;           // null: always present
};
const OrderRow kOrderRows[] = {
    {"Standard Info", kAreaInfo, nullptr},
    {"Volume Info", kAreaVolume, nullptr},
    {"EXIF Data", kAreaExif, &EEExif},
    {"IPTC Data", kAreaUserData, &EEiptc},
    {"Special", kAreaSpecial, &EEspecial1},
    {"Includes", kAreaIncludes, &EEspecial2},
    {"Path", kAreaPath, &EEpath},
    {"Permissions", kAreaPermissions, &EEperm},
};

double baseOf(const QString& text)
{
    // Empty or non-numeric text gives 0 here.
    return text.toDouble();
}

}

lbp::lbp(QWidget* parent) : Listbox(parent)
{
    setColumnCount(5);
    // The first column takes the full width; the base and the area index sit in columns of width
    // 0, as data for the sort and for renew.
    setColumnWidths(QStringLiteral("100%,0,0,0,0"));
    // Black on every row, the selected one too.
    CellTextPaint = [this](QPainter& g, int row, int column, int x, int y) {
        g.setPen(QColor(0, 0, 0));
        g.drawText(x, y, Cell(row, column));
        return true;
    };
    Open = [this] {
        // The rows are filled before the signal goes out, so a receiver of open() finds them in
        // place.
        Mopen();
        emit open();
    };
}

lbp::~lbp() = default;

int lbp::CompareRows(const QStringList& row1, const QStringList& row2, int column)
{
    // Bases compare as numbers, so 9 comes before 10, which a text comparison would turn round. A
    // row without a base column counts as 0.
    Q_UNUSED(column)
    const double first = baseOf(row1.value(kBaseColumn));
    const double second = baseOf(row2.value(kBaseColumn));
    return second < first ? 1 : (first < second ? -1 : 0);
}

void lbp::sortByBase()
{
    model().Sort(kBaseColumn, &lbp::CompareRows);
}

void lbp::Mopen()
{
    try {
        // Emptied first so that a repeated Mopen does not double the rows; exchanges not yet
        // written by renew are dropped with them.
        DeleteAllRows();
        ControlFonts::setTextFont(this, Masse::EsystemFont);
        ControlFonts::setTextSize(this, Masse::Esystemfontsize);
        for (const OrderRow& row : kOrderRows) {
            if (row.present && !*row.present)
                continue;
            AddRow(QStringList{QString::fromLatin1(row.text), QString::number(EEsorting[row.area]),
                               QString::number(row.area), QString(), QString()});
        }
        sortByBase();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("lbp.Mopen"));
    }
}

void lbp::exchangeBases(int row1, int row2)
{
    // Only the bases change places here; the rows themselves move at the sort that has to follow.
    const QString base = Cell(row1, kBaseColumn);
    setCell(row1, kBaseColumn, Cell(row2, kBaseColumn));
    setCell(row2, kBaseColumn, base);
}

void lbp::up()
{
    try {
        // With bases 10, 20, 30 and the third row selected, the exchange gives 10, 30, 20, and the
        // sort puts that area second. A neighbour above with base -1 is not exchanged.
        const int selected = ListIndex();
        if (selected < 0) {
            SystemBeep::current().beep();
            return;
        }
        // The top area goes to the end and the last one to the top.
        if (selected == 0)
            exchangeBases(0, ListCount() - 1);
        else if (baseOf(Cell(selected - 1, kBaseColumn)) != -1)
            exchangeBases(selected, selected - 1);
        sortByBase();
        m_changed = true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("lbp.up"));
    }
}

void lbp::down()
{
    try {
        const int selected = ListIndex();
        if (selected < 0) {
            SystemBeep::current().beep();
            return;
        }
        // In a list of one row the last row is also the first, and the exchange with itself
        // changes nothing.
        const int last = ListCount() - 1;
        if (selected == last)
            exchangeBases(last, 0);
        else if (baseOf(Cell(selected + 1, kBaseColumn)) != -1)
            exchangeBases(selected, selected + 1);
        sortByBase();
        m_changed = true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("lbp.down"));
    }
}

void lbp::renew()
{
    try {
        // The text is checked before it becomes an index, so EEsorting is written at these places
        // alone.
        static const QStringList kWritable{"0", "1", "2", "3", "4", "5", "6", "12"};
        // All rows in one go, without turning the event loop: a click in between would see half an order.
        for (int row = 0; row < ListCount(); ++row) {
            const QString area = Cell(row, kAreaColumn);
            if (!kWritable.contains(area))
                continue;
            // The fraction is cut toward zero: 12.7 is stored as 12.
            EEsorting[area.toInt()] = static_cast<int>(std::trunc(baseOf(Cell(row, kBaseColumn))));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("lbp.renew"));
    }
}
