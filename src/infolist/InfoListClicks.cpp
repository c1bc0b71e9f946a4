// The info list's clicks, keys and mouse: which cell does what, and the list's handlers that
// carry it out.
#include "infolist/InfoListClicks.h"

#include "infolist/InfoCellPainting.h"
#include "infolist/InfoListLinks.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"

#include "filesystem/FinderCommands.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "metadata/MetaData.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "platform/TickCount.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <exception>

using namespace InfoListboxModul;

namespace InfoListClicks {

namespace {

// Area headers have multiples of 100 as sort keys: 300 is a header, 305 a row below it.
bool isHeaderKey(int sortKey)
{
    return sortKey % 100 == 0;
}

bool isPathField(int fieldId)
{
    return fieldId >= 70 && fieldId <= 79;
}

}

// The tests run in order of priority: command, option, contextual, double-click, then the column.
// An option click that is also contextual therefore opens no menu, and a double-click on a value
// opens no editor.
Plan plan(const Click& click)
{
    Plan result;
    // The default plan is Select, so a command click goes to the list control untouched.
    if (click.command)
        return result;
    if (click.option) {
        result.action = Action::Nothing;
        return result;
    }
    if (click.contextual) {
        result.action = Action::InfoMenu;
        return result;
    }
    if (click.doubleClick) {
        result.action = Action::DoubleClick;
        return result;
    }
    const int f = click.fieldId;
    if (click.column == 1) {
        // Set apart from the action, so a row whose action is Nothing can still open the region
        // menu.
        result.regionMenuFirst = click.label == QLatin1String("QT userdata");
        if (isHeaderKey(click.sortKey) || isPathField(f) || f == 3) {
            result.action = Action::Nothing;
        } else if (f == 2) {
            // The type's half ends at 36, the creator's at 88; the pixels between open nothing.
            if (click.x < 36)
                result.action = Action::EditType;
            else if (click.x > 36 && click.x < 88)
                result.action = Action::EditCreator;
            else
                result.action = Action::Nothing;
        } else {
            // Read-only values get here too; whether the text may be changed is decided later in
            // cellClick.
            result.action = Action::EditValue;
        }
        return result;
    }
    result.action = Action::LabelColumn;
    // The triangle takes the first 20 pixels: x = 19 toggles the area, x = 20 does not.
    result.toggleArea = isHeaderKey(click.sortKey) && click.x < 20;
    // The upper bounds come in with the click, which keeps this function free of the field model.
    const bool userDataField = (f >= 80 && f <= click.lastIptc) || (f >= 130 && f <= click.lastQtud);
    result.ruleMenu = click.templateShown && click.x < 15 && userDataField;
    return result;
}

// The limit itself is too late: with the last click at 100 and an interval of 30, a click at 129
// counts and one at 130 does not.
bool isDoubleClick(int x, int y, int row, qint64 now, int lastX, int lastY, int lastRow, qint64 lastTime,
                   qint64 intervalTicks)
{
    return x == lastX && y == lastY && row == lastRow && now < lastTime + intervalTicks;
}

// Turns Qt's milliseconds into ticks of 1/60 s: 500 ms gives 500 * 60 / 1000 = 30. Multiplying
// first matters, as 500 / 1000 would be 0 in whole numbers.
qint64 doubleClickIntervalTicks()
{
    return static_cast<qint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 60 / 1000;
}

}

using namespace InfoListClicks;

void InfoListbox::connectCellEvents()
{
    // The clock sits behind a replaceable function; cellClick falls back to TickCount::now when it
    // is empty.
    tickCount = &TickCount::now;
    CellBackgroundPaint = [this](QPainter& g, int row, int column, const QRect& cell) {
        return paintCellBackground(g, row, column, cell);
    };
    CellTextPaint = [this](QPainter& g, int row, int column, int x, int y) { return paintCellText(g, row, column, x, y); };
    CellClick = [this](int row, int column, int x, int y) { return cellClick(row, column, x, y); };
    onMousedown = [this](int x, int y) { return listMousedown(x, y); };
}

void InfoListbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        PopupListbox::mousePressEvent(event);
        return;
    }
    // A contextual click passes the pop-up buttons and the list's own mouse-down.
    try {
        const QPoint at = event->position().toPoint();
        const int row = RowFromXY(at.x(), at.y());
        const int column = ColumnFromXY(at.x(), at.y());
        // A contextual click beside the cells ends here and does not reach the base class.
        if (row < 0 || column < 0)
            return;
        // cellClick expects a point relative to the cell, because the limits in plan, such as 36
        // and 88, are measured from the cell's left edge.
        const QPoint inCell = at - cellRect(row, column).topLeft();
        // Tells cellClick that this is a contextual click even without the control key. It has to
        // be cleared on both ways out, or the next plain click would open the menu as well.
        m_contextualClick = true;
        const bool consumed = cellClick(row, column, inCell.x(), inCell.y());
        m_contextualClick = false;
        // The menu case answers false, so the row is selected once the menu call has returned.
        if (!consumed)
            setListIndex(row);
    } catch (...) {
        m_contextualClick = false;
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mousedown"));
    }
}

void InfoListbox::enterEvent(QEnterEvent* event)
{
    globalrunning::ccc(QStringLiteral("•••geditable ") + geditable());
    PopupListbox::enterEvent(event);
}

// Runs on the list's mouse-down and answers false in each case, even after an exception, so the
// click is not consumed here.
bool InfoListbox::listMousedown(int x, int y)
{
    try {
        const int windowWidth = window()->width();
        // Where the scroll bar lies when the list fills its window's width.
        if (x > windowWidth - 16)
            hideEditfield();
        // Row under the pointer: scrolled to row 5 with rows 16 high, y = 40 gives 5 + 40 / 16 =
        // 7. The lower limit of 1 avoids a division by zero.
        const int row = ScrollPosition() + y / std::max(1, DefaultRowHeight());
        if (row >= 0 && row < ListCount() && m_Columnwidth0 < x && x < windowWidth - 16 && isNiptc(fieldAt(row)))
            MetaData::IPTCunfocusblocker = true;   // the edit field losing the focus to this click reads it
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mousedown"));
    }
    return false;
}

// Collects the cell, the keys and the field model's state into a Click, asks plan what to do and
// carries it out. True means the click is consumed; false leaves it to the list, which selects the
// row. An exception counts as consumed.
bool InfoListbox::cellClick(int row, int column, int x, int y)
{
    try {
        // Ends the block that listMousedown may have set for this click.
        MetaData::IPTCunfocusblocker = false;
        const KeyTracker& keys = KeyTracker::current();
        Click click;
        click.column = column;
        click.x = x;
        click.sortKey = sortKeyAt(row);
        click.fieldId = fieldAt(row);
        click.label = Cell(row, 0);
        click.command = keys.commandKey();
        click.option = keys.optionKey();
        click.contextual = m_contextualClick || keys.controlKey();
        click.templateShown = !EEIptcpropertyString.isEmpty();
        click.lastIptc = klastIPTC;
        click.lastQtud = klastqtud;
        const qint64 now = tickCount ? tickCount() : TickCount::now();
        click.doubleClick = isDoubleClick(x, y, row, now, m_DDx, m_DDy, m_DDrow, m_DDTime, doubleClickIntervalTicks());
        const Plan todo = plan(click);
        const int f = click.fieldId;
        const int h = std::max(1, DefaultRowHeight());
        // Screen position of the row's top edge, from its distance to the first row scrolled into
        // view; the region and rule menus open there.
        const int rowTop = mapToGlobal(QPoint(0, (row - ScrollPosition()) * h)).y();
        const int windowLeft = window()->mapToGlobal(QPoint(0, 0)).x();

        // Command, option, contextual and double clicks return from this switch, before the click
        // is remembered below. None of them can thus serve as the first half of a later
        // double-click.
        switch (todo.action) {
        case Action::Select:
            return false;
        case Action::Nothing:
            // Nothing has two sources. An option click ends here, while a header, path or field 3
            // row goes on, since its click must be remembered and may still open the region menu.
            if (click.option)
                return true;
            break;
        case Action::InfoMenu: {
            // Just past the click, so not even the menu's frame lies under the pointer: the next
            // contextual click there falls outside the menu and opens it anew.
            const QPoint at = mapToGlobal(cellRect(row, column).topLeft() + QPoint(x, y)) + QPoint(1, 1);
            // Rounds the sort key down to the area's header: 305 / 100 * 100 = 300.
            MroworderMenu(at.x(), at.y(), click.sortKey / 100 * 100);
            return false;
        }
        case Action::DoubleClick:
            // The remembered click stays, so a third quick click is a double-click again.
            if (f >= 70 && f <= 79)
                showfile(f);
            return true;
        default:
            break;
        }
        // Remembered for the next call, which compares its point, row and time with these.
        m_DDx = x;
        m_DDy = y;
        m_DDrow = row;
        m_DDTime = now;

        if (column == 1) {
            if (todo.regionMenuFirst && InfoListLinks::HCQTLanguage) {
                // Opens at the left edge of the value column; -1 means no region was chosen and
                // leaves the texts alone.
                const int code = InfoListLinks::HCQTLanguage(QPoint(windowLeft + m_Columnwidth0, rowTop));
                if (code != -1) {
                    QTLcode = code;
                    // The texts shown were read in the region before: read the chosen one's.
                    if (metadata().item == Einfof() && !Einfof().isNil())
                        MetaData::readUserDataTexts(Einfof(), QTLcode, metadata());
                    MinfoUserData(Einfof());
                    mfillcells();
                    // The header's label is drawn from the code, not from a cell: rows that
                    // read as before would leave the old region's name on the screen.
                    viewport()->update();
                }
            }
            const bool itemThere = !Einfof().isNil() && Einfof().Exists();
            // IPTC and QuickTime values can be edited if geditable names their kind and the item
            // exists; for IPTC, iptcmulti can stand in for the item. Other fields follow the fixed
            // attribute list, without a look at the item.
            bool editable = false;
            if (isNiptc(f))
                editable = geditable().compare(QStringLiteral("iptc"), Qt::CaseInsensitive) == 0 && (iptcmulti() || itemThere);
            else if (isNQTUD(f))
                editable = geditable().compare(QStringLiteral("QTUD"), Qt::CaseInsensitive) == 0 && itemThere;
            else
                editable = iseditalbeattributefield(f);
            // Guards the array against ids outside it; those count as plain.
            const int type = f >= 0 && f < kInfoFieldCount ? EEInfoCellType[f] : kCellPlain;
            const int reserve = type == kCellUserData || type == kCellAttribute ? 15 : 0;
            switch (todo.action) {
            case Action::EditType:
                // The value holds both halves parted by a colon: "TEXT:ttxt" gives "TEXT" here and
                // "ttxt" in the creator case. Each half is passed on under its own field id, 2001
                // or 2002.
                Mshoweditfield(m_EEInfo[2].section(QLatin1Char(':'), 0, 0), m_Columnwidth0, row, reserve, editable, false, 2001,
                               x, y);
                break;
            case Action::EditCreator:
                // The creator's editor begins 52 pixels into the column, to the right of the type.
                Mshoweditfield(m_EEInfo[2].section(QLatin1Char(':'), 1, 1), m_Columnwidth0 + 52, row, reserve, editable, false,
                               2002, x, y);
                break;
            case Action::EditValue:
                Mshoweditfield(Cell(row, 1), m_Columnwidth0, row, reserve, editable, false, f, x, y);
                break;
            default:
                break;
            }
            // A click in the value column is consumed whether or not an editor opened, so the list
            // does not select the row.
            return true;
        }

        // Closes the editor first, because opening or closing an area may move the rows under it.
        hideEditfield();
        if (todo.toggleArea && mopenAreas(QString::number(click.sortKey)))
            return true;
        if (InfoListLinks::Mchangefield)
            InfoListLinks::Mchangefield(f, click.label);
        if (todo.ruleMenu) {
            // Both kinds count their rules from 1: field 80 gives 80 - 79 = 1, and field 130 gives
            // 130 - 129 = 1.
            const int position = isNQTUD(f) ? f - 129 : f - 79;
            const int current = InfoCellPainting::ruleAt(EEIptcpropertyString, position);
            const int rule = InfoListLinks::ruleMenu
                ? InfoListLinks::ruleMenu(QPoint(windowLeft + 1, rowTop), current, isNQTUD(f))
                : -1;
            // A result of 0 means the rule was written. With no rule chosen or a failed write,
            // neither the properties window nor the list is refreshed.
            if (rule >= 0 && MetaTemplateWrite(Einfof(), f, rule) == 0) {
                if (InfoListLinks::Mchangefield)
                    InfoListLinks::Mchangefield(f, click.label);
                viewport()->update();
            }
            return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.CellClick"));
        return true;
    }
}

// Path fields map to the folder array from its start: field 70 is entry 0, field 73 entry 3. A row
// beyond the array is ignored, while a folder that no longer exists gives a beep.
void InfoListbox::showfile(int fieldId)
{
    try {
        if (Einfof().isNil())
            return;
        const int index = fieldId - 70;
        if (index < 0 || index >= m_Epatharray.size())
            return;
        const FolderItem& folder = m_Epatharray[index];
        if (!folder.Exists()) {
            SystemBeep::current().beep();
            return;
        }
        FolderitemExt::MAEfinderToFront();
        FolderitemExt::MAELaunchInFinder(folder);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.showfile"));
    }
}
