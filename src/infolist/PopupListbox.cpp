/*
 * Turns clicks on the info list's rows into pop-up menus, an in-place edit field and writes to the
 * items shown. The constructor routes mouse presses to popupMousedown, which picks the action from
 * the row's field id and cell type. A menu answer for an attribute goes to setAttribute, which
 * checks it, may ask the user, writes it item by item and has the display reloaded. An answer for
 * an IPTC or QuickTime row goes through userDataPopup to an outside editor or into the edit field.
 * The editing mode, the group flag and the items must be set before a field is opened, because
 * they decide what is editable and which text limit applies.
 */
#include "infolist/PopupListbox.h"

#include "infolist/InfoEF.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/InfoListShell.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/Tabtimer.h"

#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaData.h"

#include "infolist/AttributeCheckbox.h"
#include "infolist/AttributeStates.h"

#include "controls/ControlHost.h"
#include "controls/EinfoeRectangle.h"
#include "filesystem/Labels.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "foundation/parseDateTime.h"
#include "items/CatalogInfo.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

namespace {

constexpr int kAttributeOperation = 101;   // "The attribute for the item '<name>' couldn't be set, "
constexpr int kStationeryFlag = 0x0800;
constexpr int kCustomIconFlag = 0x0400;
// The menu entry that clears a code. setAttribute turns it into an empty code, so popupMousedown
// must pass it on whole and not cut it to four characters.
const QString kNoValue = QStringLiteral("<$No Value>");
const QString kSecondLine = QStringLiteral("(You can suppress this message with the option key or deactivate it in the prefs)");

// The names the date questions use, by field id 4 to 8.
constexpr const char* kDateNames[] = {"creation date", "modification date", "attribute date", "access date", "backup date"};

// These bounds also guard kDateNames, which is indexed with the id minus 4: id 5 reads entry 1,
// the modification date. Widening the range means extending that table too.
bool isDateField(int fieldId)
{
    return fieldId >= 4 && fieldId <= 8;
}

bool isCodeField(int fieldId)
{
    return fieldId == 2001 || fieldId == 2002;
}

// One item's change; the result code of the write.
int writeAttribute(const FolderItem& item, int fieldId, const QString& code, const Date& date, int label)
{
    switch (fieldId) {
    case 2001: return item.setMacType(code);
    case 2002: return item.setMacCreator(code);
    case 3: return Labels::MLabel(item, label);
    case 4: return item.setCreationDate(date);
    case 5: return item.setModificationDate(date);
    case 6: return CatalogInfo::kNotSupported;   // the kernel alone stamps the attribute date
    case 7: return item.setAccessDate(date);
    case 8: return item.setBackupDate(date);
    default: return ResultCodes::kNoErr;
    }
}

// Changes one bit and writes the whole word back, so the item's other flags survive: flags 0x0800
// with bit 0x0400 switched on become 0x0C00, and switching it off gives 0x0800 again.
int setFlag(const FolderItem& item, std::uint16_t bit, bool on)
{
    const std::uint16_t flags = item.finderFlags();
    return item.setFinderFlags(on ? (flags | bit) : (flags & ~bit));
}

void reportFailure(int err, const FolderItem& item)
{
    MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(err, kAttributeOperation, item),
                        QStringLiteral("OK"), QString(), QString());
}

// An installed hook replaces the default completely. The default forces a reload, because the
// attributes have just changed underneath the values on display.
void showAgain()
{
    if (PopupListbox::showItemAgain) {
        PopupListbox::showItemAgain();
        return;
    }
    InfoListShell::ShowOptions options;
    options.infoOnly = true;
    options.noMetadata = true;
    options.forceReload = true;
    InfoListShell::current().MShowItemmmmmmmmmmm(options);
}

}

PopupListbox::PopupListbox(QWidget* parent)
    : Listbox(parent)
{
    setColumnCount(4);
    Mousedown = [this](int x, int y) { return popupMousedown(x, y); };
    // Both menus are plain function members, so an owner can replace them or unset them; the click
    // handlers test for an empty one before calling.
    Mpopup7 = [](const FolderItem& item, const QPoint& at, const QString& name, int fieldId, const QString& current) {
        return ListboxPopUpManager().Mpopup7(item, at.x(), at.y(), name, fieldId, current, true);
    };
    Mpopup1 = [](const FolderItem& item, const QPoint& at, const QString& name, int fieldId, const QString& current,
                 bool editable, bool groupEdit) {
        return ListboxPopUpManager().Mpopup1(item, at.x(), at.y(), name, fieldId, current, true, editable, groupEdit);
    };
}

PopupListbox::~PopupListbox() = default;

int PopupListbox::fieldIdOf(int row) const
{
    // A cell that does not hold a number reads as 0, so a row without an id is treated as field 0.
    return Cell(row, 3).toInt();
}

InfoEF* PopupListbox::EditfieldRef() const
{
    // The field belongs to the window and is looked up anew at each call, so callers must expect
    // null, both before the window has one and when it has none at all.
    QWidget* w = window();
    return w ? w->findChild<InfoEF*>() : nullptr;
}

EinfoeRectangle* PopupListbox::RectangleRef() const
{
    QWidget* w = window();
    return w ? w->findChild<EinfoeRectangle*>() : nullptr;
}

int PopupListbox::helperfieldrow() const
{
    const InfoEF* field = EditfieldRef();
    // The result is the field id that Mshoweditfield stored with setRowIdentifier. Compare it with
    // fieldIdOf(row), not with a row number.
    return field && field->isVisible() ? field->rowIdentifier() : -1;
}

QString PopupListbox::Egetseltext() const
{
    const InfoEF* field = EditfieldRef();
    // The text "-1" stands for no visible field, which keeps that case apart from an empty
    // selection. The pop-up code then falls back to the row's cell.
    return field && field->isVisible() ? field->SelText() : QStringLiteral("-1");
}

QString PopupListbox::Egetrowfieldname(int row) const
{
    return Cell(row, 0);
}

void PopupListbox::SetRowColor(QColor& color)
{
    // White is turned into black in the caller's own variable, since the colour comes in by
    // reference. The colour is stored by field id, not by row, so it stays with the field when
    // rows move. The beep depends on there being no selection, or on the last selected row having
    // an id outside the colour table.
    try {
        if (color == QColor(255, 255, 255))
            color = QColor(0, 0, 0);
        bool any = false;
        bool lastOutside = false;
        for (int row = 0; row < ListCount(); ++row) {
            if (!Selected(row))
                continue;
            any = true;
            const int id = fieldIdOf(row);
            lastOutside = id < 0 || id >= InfoListboxModul::kInfoFieldCount;
            if (!lastOutside)
                InfoListboxModul::EEinfocellColor[id] = color;
        }
        if (!any || lastOutside)
            SystemBeep::current().beep();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.SetRowColor"));
    }
}

void PopupListbox::openEditfield(int start)
{
    try {
        const int count = ListCount();
        if (count == 0)
            return;
        // Nothing lies before row 0: a search from there starts at the last row.
        if (start < 0)
            start = count - 1;
        // Walks down from the start row to the first one that may hold the field. With 8 rows and
        // start 5, rows 5 and 6 skipped, row 7 opens; if 7 is skipped as well, the search runs
        // past the end and takes row 0 without testing it. After eleven skipped rows it stops and
        // takes the row before the start, or the last row when the start is 0, which keeps the
        // loop finite.
        int row = start;
        for (int examined = 0;; ++examined) {
            if (row > count - 1) {
                row = 0;
                break;
            }
            if (examined == 11) {
                row = start > 0 ? start - 1 : count - 1;
                break;
            }
            const int id = fieldIdOf(row);
            // Rows whose sort key is a multiple of 100 are skipped, and an empty key reads as 0
            // and so counts as one. Field 3 is skipped too: its value comes from the label menu,
            // not from typing.
            if (Cell(row, 2).toInt() % 100 == 0 || id == 3 || id == 2) {
                ++row;
                continue;
            }
            break;
        }
        const QString text = Cell(row, m_popupcell);
        const int fieldId = fieldIdOf(row);
        using namespace InfoListboxModul;
        // IPTC and QuickTime rows can be edited only while the list is in the matching mode. They
        // also need an existing item, except that a group IPTC edit does without one, since a
        // group leaves the single item nil.
        const bool itemThere = !m_Einfof.isNil() && m_Einfof.Exists();
        bool editable;
        if (isNiptc(fieldId))
            editable = (m_iptcmulti || itemThere) && m_geditable.compare(QStringLiteral("iptc"), Qt::CaseInsensitive) == 0;
        else if (isNQTUD(fieldId))
            editable = itemThere && m_geditable.compare(QStringLiteral("QTUD"), Qt::CaseInsensitive) == 0;
        else
            editable = iseditalbeattributefield(fieldId);
        const int type = fieldId >= 0 && fieldId < kInfoFieldCount ? EEInfoCellType[fieldId] : kCellPlain;
        // Keeps 15 pixels free at the right for the pop-up button on the two row types that have
        // one there.
        const int reserve = type == kCellUserData || type == kCellAttribute ? 15 : 0;
        Mshoweditfield(text, ColumnWidth(0), row, reserve, editable, false, fieldId, -1, -1);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.openEditfield"));
    }
}

void PopupListbox::openEditfieldTimed(int row)
{
    // Assigning a new timer destroys the previous one, so a second request replaces the first.
    m_tabtim = std::make_unique<Tabtimer>(this, row);
    m_tabtim->setPeriod(50);
    m_tabtim->setMode(Timer::ModeSingle);
}

// Moves the window's one edit field and its frame over a row and fills them. A click position of
// -1, -1 means the field was not opened by a click.
bool PopupListbox::Mshoweditfield(const QString& text, int left, int row, int reserve, bool editable,
                                  bool changed, int fieldId, int clickX, int clickY)
{
    InfoEF* e = EditfieldRef();
    EinfoeRectangle* r = RectangleRef();
    if (!e || !r)
        return false;
    try {
        using namespace InfoListboxModul;
        const int h = DefaultRowHeight();
        e->setMylistbox(this);
        const int fieldLeft = x() + left + 2;
        const int fieldWidth = isCodeField(fieldId) ? e->codeFieldWidth() : width() - ColumnWidth(0) - 18 - reserve;
        // The blocker stays on and the text read-only until the field is filled and placed. The
        // catch below also lifts the blocker, so an exception does not leave the field blocked.
        e->setBlocker(true);
        e->textEdit()->setReadOnly(true);
        e->setGeometry(fieldLeft, e->y(), std::max(1, fieldWidth), std::max(1, e->height()));

        // Asked after the width is set, so the height belongs to the field at the width it will be
        // shown with.
        const int fieldH = e->fieldheight(text);
        const int rowTop = y() + (row - ScrollPosition()) * h + 1;
        // A row above the view becomes the first one; a field that would stick out below scrolls
        // the list up by the missing rows, rounded up. With the list at y 0, 160 high, rows of 16
        // and no scrolling, row 9 has rowTop 145. A field 48 high needs 3 rows and has 15/16 of
        // one, so 2.06 becomes 3. The division is done in doubles because integers would drop the
        // fraction.
        if (rowTop - 1 < y())
            setScrollPosition(row);
        else if (height() - fieldH < rowTop - 1 - y())
            setScrollPosition(ScrollPosition()
                              + static_cast<int>(std::ceil(double(fieldH) / h - double(height() - (rowTop - y())) / h)));
        r->show();

        // Only user-data rows have a limit of their own; every other row has none, whatever
        // the last opening had.
        int limit = 0;
        if (editable && !iseditalbeattributefield(fieldId)) {
            if (m_geditable.compare(QStringLiteral("iptc"), Qt::CaseInsensitive) == 0) {
                e->setIptcmulti(m_iptcmulti);
                const InfoEF::Writers& w = InfoEF::writers();
                // The IPTC limit is looked up by dataset number, not by field id. With no limit
                // function installed it stays 0.
                const int dataset = MetaData::GetIptcTagNumber(fieldId);
                limit = w.MIPTCCheckLimitText ? w.MIPTCCheckLimitText(dataset) : 0;
            } else if (m_geditable.compare(QStringLiteral("qtud"), Qt::CaseInsensitive) == 0) {
                limit = 255;
            }
        }
        e->setSpecialLimitText(limit);

        e->SetText(QString());
        e->SetText(text);
        e->setCurrentrow(row);
        e->setTextString(text);
        e->setEdittype(m_geditable);
        e->setOpenedItems(shownItems());

        // Worked out again because the scrolling above may have changed where the row lies.
        const int top = y() + (row - ScrollPosition()) * h + 1;
        e->move(fieldLeft, top);
        e->HoeheBestimmen();
        e->setRowIdentifier(fieldId);
        e->setFieldchanged(changed);

        // Placed after HoeheBestimmen, so the frame follows the field's size at that point: 2
        // pixels beyond it left, right and below, 1 above. The frame is dark for an editable field
        // and light grey for one that can only be read.
        r->setGeometry(e->x() - 2, e->y() - 1, e->width() + 4, e->height() + 3);
        QPalette palette = r->palette();
        palette.setColor(QPalette::WindowText, editable ? r->palette().color(QPalette::Dark) : QColor(190, 190, 190));
        r->setPalette(palette);
        r->setFrameShadow(QFrame::Plain);

        e->show();
        e->raise();
        // Without a click the caret goes behind the last character; otherwise it goes to the
        // character under the click, whose coordinates count from the text edit and not from the
        // list.
        if (clickX == -1 && clickY == -1)
            e->setSelection(static_cast<int>(e->Text().size()), 0);
        else
            e->setSelection(e->textEdit()->cursorForPosition(QPoint(clickX, clickY)).position(), 0);
        e->mrefresh();
        // Set a second time because text and selection were changed in between; the field must
        // start with the state the caller asked for.
        e->setFieldchanged(changed);
        e->setBlocker(false);
        e->textEdit()->setReadOnly(!editable);
    } catch (...) {
        e->setBlocker(false);
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.Mshoweditfield"));
    }
    return false;
}

void PopupListbox::writebackIptc(int row, int fieldId, const QString& text)
{
    // Updates the shown value only; nothing is written to the item here.
    Q_UNUSED(fieldId)
    setCell(row, 1, text);
}

void PopupListbox::hideEditfield()
{
    if (EHideEditfield) {
        EHideEditfield();
        return;
    }
    // The qualified call runs QWidget's own hide and bypasses any version InfoEF might have.
    if (InfoEF* e = EditfieldRef())
        e->QWidget::hide();
    if (EinfoeRectangle* r = RectangleRef())
        r->hide();
}

void PopupListbox::setMetadata(std::shared_ptr<ItemMetadata> metadata)
{
    // A null record is replaced by an empty one, because metadata() dereferences the pointer
    // without a test.
    m_metadata = metadata ? std::move(metadata) : std::make_shared<ItemMetadata>();
}

QList<FolderItem> PopupListbox::shownItems() const
{
    // The group flag wins over the single item. With nothing shown the list is empty, so the
    // attribute loops run zero times.
    if (m_EinfoMulti)
        return m_EinfofArray;
    if (m_Einfof.isNil())
        return {};
    return {m_Einfof};
}

void PopupListbox::setAttribute(int fieldId, const QString& text)
{
    setAttribute(fieldId, text, shownItems());
}

void PopupListbox::setAttribute(int fieldId, const QString& text, const QList<FolderItem>& items)
{
    // All checking and asking comes before the first write: an invalid date, a code of the wrong
    // length or a refused question leaves every item untouched and skips the reload.
    try {
        Date date;
        QString code = text;
        if (isDateField(fieldId)) {
            // A date part that does not read would become today's date on every item.
            const parseDateTime dates;
            const std::optional<Date> parsed = dates.readsDate(text) ? dates.getdatefromSpecialdateformat(text) : std::nullopt;
            if (!parsed) {
                MacErrors::Mdialog2(QStringLiteral("This date is not valid."), QStringLiteral("OK"), QString(), QString());
                return;
            }
            date = *parsed;
        } else if (isCodeField(fieldId)) {
            // The no-value entry, in upper or lower case, becomes an empty code, which passes. Any
            // other code needs exactly four characters: "TEXT" is accepted, "TXT" is refused.
            if (code.compare(kNoValue, Qt::CaseInsensitive) == 0)
                code.clear();
            else if (!code.isEmpty() && code.size() != 4) {
                MacErrors::Mdialog2(QStringLiteral("File types and creator codes must be 4 characters long."),
                                    QStringLiteral("OK"), QString(), QString());
                return;
            }
        }

        // Clearing a code changes the items as much as setting one, so it asks the same.
        QString question;
        // Points at the preference that silences the question. It stays null, and nothing is
        // asked, for a label, for an empty date text and when the preference is already set.
        bool* noAsk = nullptr;
        if (isDateField(fieldId) && !text.isEmpty() && !Masse::ENoAskdate) {
            question = QStringLiteral("Are you sure you want to change the %1 of the selected items?")
                           .arg(QString::fromLatin1(kDateNames[fieldId - 4]));
            noAsk = &Masse::ENoAskdate;
        } else if (fieldId == 2001 && !Masse::ENoAsktype) {
            question = QStringLiteral("Are you sure you want to change the file type signature of the selected items?");
            noAsk = &Masse::ENoAsktype;
        } else if (fieldId == 2002 && !Masse::ENoAskcreator) {
            question = QStringLiteral("Are you sure you want to change the creator signature of the selected items?");
            noAsk = &Masse::ENoAskcreator;
        }
        // The option key skips the question this once and leaves the preference alone. After the
        // dialog the preference is stored before the button is looked at, so it is kept even when
        // the change is refused.
        if (noAsk && !KeyTracker::current().optionKey()) {
            bool dontShow = false;
            const int button = MacErrors::Mdialog2(true, question + QChar(13) + kSecondLine, QStringLiteral("OK"),
                                                   QStringLiteral("Cancel"), QString(), dontShow);
            *noAsk = dontShow;
            if (button != 1)
                return;
        }

        // An id that is none of these writes nothing, yet the display is still reloaded.
        const bool known = isCodeField(fieldId) || fieldId == 3 || isDateField(fieldId);
        if (known) {
            const int label = text.toInt();
            // One item after the other, in the set's order, until cancelled; each failure is told on
            // its own.
            for (const FolderItem& item : items) {
                if (globalrunning::GCancel(false))
                    break;
                const int err = writeAttribute(item, fieldId, code, date, label);
                if (err != 0)
                    reportFailure(err, item);
            }
        }
        // Runs after a cancel or a failed item too, since items earlier in the set may already
        // have been changed.
        showAgain();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.setAttribute"));
    }
}

// Applies one check box to every item shown, without a question. A failure is reported for its
// item and the loop goes on; a cancel stops before the next item, and those already changed stay
// changed.
void PopupListbox::setattributeFromCheckbox(int index, bool value)
{
    try {
        for (const FolderItem& item : shownItems()) {
            if (globalrunning::GCancel(false))
                break;
            int err = ResultCodes::kNoErr;
            switch (index) {
            case 0: err = item.setLocked(value); break;
            case 1: err = setFlag(item, kStationeryFlag, value); break;
            case 2: err = setFlag(item, kCustomIconFlag, value); break;
            // Inverted: the ticked box means hidden, so true makes the item invisible.
            case 3: err = item.setVisible(!value); break;
            case 4: err = item.setExtensionHidden(value); break;
            default: break;
            }
            if (err != 0)
                reportFailure(err, item);
        }
        showAgain();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.setattributeFromCheckbox"));
    }
}

void PopupListbox::setCheckboxesvalues(const FolderItem& item, bool enableAll)
{
    try {
        ControlHost::current().hideToolTip();
        AttributeStates states = AttributeStates::ofItem(item);
        // Overrides only whether the boxes can be used; their ticks still come from the item.
        if (enableAll)
            states.enabled.fill(true);
        QWidget* w = window();
        if (!w)
            return;
        for (AttributeCheckbox* box : w->findChildren<AttributeCheckbox*>()) {
            const int i = box->index();
            // The index is checked before it reaches the state arrays, and hidden boxes keep their
            // old state.
            if (!box->isVisible() || i < 0 || i >= AttributeStates::kBoxes)
                continue;
            box->setBlocked(true);
            box->enable(states.enabled[i]);
            // Only the value 1 shows as ticked; any other state shows as not ticked.
            box->setValue(states.values[i] == 1);
            box->setBlocked(false);
            box->redraw();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.setCheckboxesvalues"));
    }
}

bool PopupListbox::popupMousedown(int x, int y)
{
    try {
        if (KeyTracker::current().controlKey())
            return false;   // a contextual click
        const int h = DefaultRowHeight();
        // The y - 1 lets each row end on its lower edge: with rows of 16 and scroll position 10, y
        // 1 to 16 is row 10 and y 17 is row 11. rowTop uses integer division to round down to a
        // multiple of the row height, so y 40 gives 32, which places the menu.
        const int row = (y - 1) / h + ScrollPosition();
        const int rowTop = y / h * h;
        if (row < 0 || row >= ListCount())
            return false;
        int fieldId = fieldIdOf(row);
        // The strip where the button lies: in a list 200 wide, x from 171 to 183.
        const bool inStrip = width() - 30 < x && x < width() - 16;
        using namespace InfoListboxModul;
        const int type = fieldId >= 0 && fieldId < kInfoFieldCount ? EEInfoCellType[fieldId] : kCellPlain;
        // The press is swallowed here; mouseReleaseEvent acts on this button when the mouse is let
        // go.
        if (fieldId == 9 && inStrip)
            return true;
        // Type and creator rows go on even outside the strip, because their two buttons lie inside
        // the value cell.
        if (!inStrip && type != kCellTypeCreator)
            return onMousedown ? onMousedown(x, y) : false;

        InfoEF* e = EditfieldRef();
        if (e && e->isVisible() && helperfieldrow() != fieldId) {
            // The argument is false only when both the open field and the clicked row are IPTC
            // fields. helperfieldrow must be read before the call, while the field is still
            // visible.
            e->CloseField(!(isNiptc(helperfieldrow()) && isNiptc(fieldId)));
        }

        const QPoint origin = mapToGlobal(QPoint(0, 0));
        if (type == kCellTypeCreator || (type == kCellAttribute && inStrip)) {
            if (fieldId == 3) {
                if (!labelMenu)
                    return true;
                // Marks the row's button as pressed. update() only schedules the repaint, and the
                // value goes back to -1 once the menu has answered.
                m_buttdown = row;
                viewport()->update();
                const QString answer = labelMenu(QPoint(origin.x() + width() - 30 + m_buttonwidth, origin.y() + rowTop),
                                                 m_EinfoMulti ? FolderItem() : m_Einfof);
                m_buttdown = -1;
                viewport()->update();
                // Empty and "-1" mean nothing was chosen. "0" passes, as it is a valid label
                // index.
                if (answer != QStringLiteral("-1") && !answer.isEmpty())
                    setAttribute(3, answer);
                return true;
            }
            if (!Mpopup7)
                return onMousedown ? onMousedown(x, y) : false;
            const QString name = Egetrowfieldname(row);
            QString current = Egetseltext();
            if (current == QStringLiteral("-1"))
                current = Cell(row, m_popupcell);
            int offset = 0;
            if (type == kCellTypeCreator) {
                // The click position decides which half of the cell is meant. With a first column
                // of 100, x 137 to 160 is the type (2001) and x 189 to 212 the creator (2002);
                // anywhere else goes to onMousedown. For "TEXT:ttxt" the current value becomes
                // "TEXT" or "ttxt", and the creator keeps everything after the first colon.
                const int c = ColumnWidth(0);
                if (c + 36 < x && x < c + 61) {
                    fieldId = 2001;
                    offset = 36;
                    current = current.section(QLatin1Char(':'), 0, 0);
                } else if (c + 88 < x && x < c + 113) {
                    fieldId = 2002;
                    offset = 88;
                    current = current.section(QLatin1Char(':'), 1);
                } else {
                    return onMousedown ? onMousedown(x, y) : false;
                }
            }
            m_buttdown = row;
            viewport()->update();
            const QPoint at = type == kCellTypeCreator
                ? QPoint(origin.x() - QWidget::x() + ColumnWidth(0) + offset + m_buttonwidth, origin.y() + rowTop)
                : QPoint(origin.x() + width() - 30 + m_buttonwidth, origin.y() + rowTop);
            QString answer = Mpopup7(m_Einfof, at, name, fieldId, current);
            // Reduces a list entry to its code: the text between the quotes when it starts with
            // one, so 'TEXT' with a description behind it gives TEXT, and otherwise the first four
            // characters.
            if (type == kCellTypeCreator && answer != kNoValue) {
                if (answer.startsWith(QLatin1Char('\'')))
                    answer = answer.section(QLatin1Char('\''), 1, 1);
                else
                    answer = answer.left(4);
            }
            m_buttdown = -1;
            viewport()->update();
            // An empty or unchanged answer writes nothing. The comparison is exact, because codes
            // that differ only in case are different codes.
            if (!answer.isEmpty() && answer.toUtf8() != current.toUtf8())
                setAttribute(fieldId, answer);
            return true;
        }
        if (type == kCellUserData)
            return userDataPopup(row, fieldId, origin, rowTop);
        return onMousedown ? onMousedown(x, y) : false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.Mousedown"));
        return true;
    }
}

bool PopupListbox::userDataPopup(int row, int fieldId, const QPoint& origin, int rowTop)
{
    using namespace InfoListboxModul;
    // A group outside IPTC group editing has no menu here; the click still counts as handled.
    if (m_EinfoMulti && !m_iptcmulti)
        return true;
    if (!Mpopup1)
        return true;
    m_buttdown = row;
    viewport()->update();
    const QString name = Egetrowfieldname(row);
    QString current = Egetseltext();
    if (current == QStringLiteral("-1"))
        current = Cell(row, m_popupcell);
    const bool iptc = isNiptc(fieldId);
    const bool qtud = isNQTUD(fieldId);
    const bool editable = (iptc && m_geditable.compare(QLatin1String("iptc"), Qt::CaseInsensitive) == 0)
                          || (qtud && m_geditable == QLatin1String("QTUD"));
    QString answer = Mpopup1(m_Einfof, QPoint(origin.x() + width() - 30 + m_buttonwidth, origin.y() + rowTop), name,
                             fieldId, current, editable, m_iptcmulti);
    m_buttdown = -1;
    viewport()->update();
    // The menu also opens on a row that cannot be edited, but its answer is then dropped.
    if (answer.isEmpty() || !editable)
        return true;

    // Tells the outside editor to overwrite the value instead of adding to it. Urgency and
    // Category set it; an Urgency entry "5 normal" becomes "5", and one without a leading digit
    // becomes "0".
    bool replace = false;
    if (m_geditable.compare(QLatin1String("iptc"), Qt::CaseInsensitive) == 0) {
        if (name == QLatin1String("Urgency")) {
            // Only the number in front of a chosen Urgency entry is kept.
            qsizetype digits = 0;
            while (digits < answer.size() && answer.at(digits).isDigit())
                ++digits;
            answer = QString::number(answer.left(digits).toInt());
            replace = true;
        } else if (name == QLatin1String("Category")) {
            replace = true;
        }
    }
    const bool repeatable = m_geditable == QLatin1String("QTUD") || Lan_IPTCproModul::IsRepeatableField(name);
    const bool separated = repeatable && Lan_IPTCproModul::iptcaddseparatorauto == 1;
    // The prefix lets the entry follow text already in the outside editor: the separator when it
    // is added automatically, else a space. If that editor does not take the entry, the code below
    // removes the prefix again, so ";sea" returns to "sea".
    if (repeatable)
        answer.prepend(separated ? Lan_IPTCproModul::EiptcSeparator : QStringLiteral(" "));
    if (EsetTexttoexternal && EsetTexttoexternal(answer, row, replace))
        return true;
    if (separated) {
        const qsizetype at = Lan_IPTCproModul::EiptcSeparator.isEmpty() ? -1 : answer.indexOf(Lan_IPTCproModul::EiptcSeparator);
        if (at >= 0)
            answer.remove(at, Lan_IPTCproModul::EiptcSeparator.size());
    } else if (repeatable && answer.startsWith(QLatin1Char(' '))) {
        answer.remove(0, 1);
    }
    // The field opens anew (a click on the row's button has closed an open one): a repeatable
    // field keeps the values it holds and gets the entry behind the separator, so that closing
    // it adds the entry instead of writing it in their place.
    const QString held = Cell(row, m_popupcell);
    if (repeatable && !held.isEmpty())
        answer = held + Lan_IPTCproModul::separator() + answer;
    // Opened as already changed, so the chosen entry counts as an edit although nothing was typed.
    Mshoweditfield(answer, ColumnWidth(0), row, 15, true, true, fieldId, -1, -1);
    return true;
}

void PopupListbox::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        const int x = static_cast<int>(event->position().x());
        const int y = static_cast<int>(event->position().y());
        // The same formula as in popupMousedown, so press and release at one point find the same
        // row.
        const int row = (y - 1) / DefaultRowHeight() + ScrollPosition();
        if (row >= 0 && row < ListCount()) {
            if (fieldIdOf(row) == 9 && width() - 30 < x && x < width() - 16) {
                if (EstopSizecal)
                    EstopSizecal();
            } else if (onMouseUp) {
                onMouseUp(x, y);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PopupListbox.MouseUp"));
    }
    // Runs even after an exception above, so the base class sees each release.
    Listbox::mouseReleaseEvent(event);
}
