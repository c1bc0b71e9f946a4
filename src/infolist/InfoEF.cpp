/*
 * Edits the value of one list row in place, in a text field laid over that row's cell. The list
 * sets the row, field id and opening text; typing re-measures the height, and Tab, a focus loss or
 * a change of item ends the edit through CloseField. There the text is compared with the opening
 * text and goes to the attribute setter, the QuickTime writer or the IPTC writer. A row identifier
 * of -1 means nothing is left to write, and m_blocker silences the handlers while the field is
 * moved, filled or hidden from code. The "record pending" flag lives in the list's metadata, so an
 * edit kept by Tab can be saved by a later close.
 */
#include "infolist/InfoEF.h"

#include "infolist/InfoListboxModul.h"
#include "infolist/PopupListbox.h"
#include "infolist/itemdrag.h"

#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaData.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "formats/ResultCodes.h"
#include "desktop/ControlFonts.h"
#include "desktop/DroppedItems.h"
#include "desktop/KeyCharacters.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The rows whose values hold lines: the caption and the repeatable IPTC fields.
constexpr int kMultiLineFields[] = {81, 83, 84, 85, 86, 91};

// The registry closeBeforeItemChange walks. It holds QPointers, so an entry whose field is
// destroyed turns null instead of dangling.
QList<QPointer<InfoEF>>& openFields()
{
    static QList<QPointer<InfoEF>> fields;
    return fields;
}

// Both characters count, because the list's values break lines with CR while the editor returns
// LF.
bool endsWithBreak(const QString& text)
{
    return text.endsWith(QChar(KeyCharacters::kReturn)) || text.endsWith(QLatin1Char('\n'));
}

bool takesLines(int fieldId)
{
    return std::find(std::begin(kMultiLineFields), std::end(kMultiLineFields), fieldId) != std::end(kMultiLineFields);
}

}

InfoEF::InfoEF(QWidget* parent)
    : TexteditClass(Lines::Multi, parent)
{
    setObjectName(QStringLiteral("infoes"));
    textEdit()->setLineWrapMode(QTextEdit::WidgetWidth);
    // Without scroll bars the text keeps the full width for wrapping, which is the width
    // fieldheight measures with; height is gained by resizing the field instead.
    textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setFrameShape(QFrame::NoFrame);
    // The text starts where the cell's did: a margin would push a line out of its row.
    textEdit()->document()->setDocumentMargin(0);
    openFields().append(this);
}

InfoEF::~InfoEF()
{
    openFields().removeAll(QPointer<InfoEF>(this));
    // Also drops entries that have turned null, so the list does not grow with dead fields.
    openFields().removeAll(QPointer<InfoEF>());
}

// Defined here rather than in the header, which only forward-declares PopupListbox; QPointer needs
// the complete type to convert.
PopupListbox* InfoEF::mylistbox() const
{
    return m_mylistbox;
}

void InfoEF::setMylistbox(PopupListbox* value)
{
    m_mylistbox = value;
}

// One set shared by the fields, returned by reference so that an installer can assign its
// functions into it. An empty function is tested for before each call.
InfoEF::Writers& InfoEF::writers()
{
    static Writers installed;
    return installed;
}

// m_fieldchanged forces a yes, so a value put in by code is written even if the text equals the
// opening text.
bool InfoEF::hasChanged(const QString& opened, const QString& current) const
{
    // Byte-wise: a change of case alone is a change.
    return m_fieldchanged || opened.toUtf8() != current.toUtf8();
}

bool InfoEF::takePickedValue(PopupListbox* list, const QString& value, int row, bool replace)
{
    try {
        const QString old = Text();
        if (isHidden())
            return false;
        m_mylistbox = list;
        if (m_currentrow != row)
            return false;

        QString insert = value;
        // Start of the selection, or the caret when nothing is selected; read before SetText,
        // which may move it.
        const int p = SelStart();
        // A value that begins the text needs no leading joint, so the first separator, or
        // otherwise one leading blank, is taken out of the inserted text.
        if (old.isEmpty() || replace) {
            if (Lan_IPTCproModul::iptcaddseparatorauto == 1) {
                const QString& separator = Lan_IPTCproModul::EiptcSeparator;
                const int at = separator.isEmpty() ? -1 : int(insert.indexOf(separator));
                if (at >= 0)
                    insert.remove(at, separator.size());
            } else if (insert.startsWith(QLatin1Char(' '))) {
                insert.remove(0, 1);
            }
        }

        // Three cases: replace the text, append when the caret is at the end, or overwrite the
        // selection. With "red blue", start 4 and length 4, inserting "green" gives "red " +
        // "green" + "".
        if (replace)
            SetText(value);
        else if (p == old.size())
            SetText(old + insert);
        else
            SetText(old.left(p) + insert + old.mid(p + SelLength()));
        // The caret goes behind the inserted text, held within the text's length: 4 + 5 = 9 in the
        // example above.
        setSelection(std::min(int(p + insert.size()), int(Text().size())), 0);
        if (old != value)
            m_fieldchanged = true;
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.takePickedValue"));
        return false;
    }
}

// Ends the edit and passes the value on. With writeFile false an IPTC value goes into the record
// but the record stays pending; with true it is saved as well. Afterwards the row identifier is
// -1, so a second call finds nothing to write.
void InfoEF::CloseField(bool writeFile)
{
    try {
        // The list's values break their lines with CR; the editor hands them back as LF.
        const QString value = QString(Text()).replace(QLatin1Char('\n'), QChar(KeyCharacters::kReturn));
        const bool changed = hasChanged(m_textString, value);
        const int fieldId = m_rowIdentifier;
        // Whether an edit of the shown record waits to be written is the record's own: every
        // list of the display shares it.
        ItemMetadata scratch;
        // A reference, so the assignments below reach the list's shared flag. Without a list they
        // go to a local record that is discarded on return.
        int& pending = m_mylistbox ? m_mylistbox->metadata().FileHasBeenChanged : scratch.FileHasBeenChanged;
        if (changed && InfoListboxModul::iseditalbeattributefield(fieldId)) {
            // Forget the value before it is handed over: the question it raises takes the focus,
            // and that focus loss, or any later one, must find nothing left to write.
            m_textString = value;
            m_rowIdentifier = -1;
            m_fieldchanged = false;
            if (m_mylistbox)
                m_mylistbox->setAttribute(fieldId, value, m_openedItems);
            return;
        }
        // An unchanged row still goes on when a record is pending. Example: an IPTC row is edited
        // and left by Tab, which sets pending to 1; the next row is not touched, and its focus
        // loss must get past this test to save the record.
        if (fieldId < 0 || (!changed && pending != 1)) {
            m_rowIdentifier = -1;
            m_fieldchanged = false;
            return;
        }
        QString stored = value;
        pending = 1;
        Writers& w = writers();
        if (m_edittype.compare(QStringLiteral("QTUD"), Qt::CaseInsensitive) == 0) {
            if (changed) {
                // A movie's user data is edited one item at a time: no item, or several, is none.
                const FolderItem movie = m_openedItems.size() == 1 ? m_openedItems.first() : FolderItem();
                // A writer that is not installed counts as a failure, so the opening text returns
                // below instead of a value that was never stored.
                const int err = w.zwriteQTUD ? w.zwriteQTUD(movie, fieldId, stored) : ResultCodes::kUnimplemented;
                if (err != 0) {
                    SetText(m_textString);
                } else {
                    if (m_mylistbox)
                        m_mylistbox->writebackIptc(m_currentrow, fieldId, stored);
                    SetText(stored);
                    m_textString = stored;
                    if (w.SetLastUpdateTime)
                        w.SetLastUpdateTime();
                }
            }
        } else if (m_edittype.compare(QStringLiteral("iptc"), Qt::CaseInsensitive) == 0) {
            if (InfoListboxModul::isNiptc(fieldId)) {
                const int dataset = MetaData::GetIptcTagNumber(fieldId);
                // The single and multi writers take the same arguments; the choice must match the
                // one made for the save function below, or the value and the save would go to
                // different records.
                const auto& write = m_iptcmulti ? w.ZwriteIPTCMulti : w.ZwriteIPTC;
                const int err = !m_mylistbox ? ResultCodes::kParamErr
                                : write      ? write(*m_mylistbox, dataset, stored)
                                             : ResultCodes::kUnimplemented;
                if (err != 0) {
                    SetText(m_textString);
                } else {
                    if (m_mylistbox)
                        m_mylistbox->writebackIptc(m_currentrow, fieldId, stored);
                    // The writer gets the value by reference and may alter it, so the row, the
                    // field and the new opening text take what came back, not what was typed.
                    SetText(stored);
                    m_textString = stored;
                    if (writeFile) {
                        // Cleared before the save runs, so a close triggered during it does not
                        // find the record still pending.
                        pending = 0;
                        const auto& save = m_iptcmulti ? w.ZwriteIPTCdataMulti : w.ZwriteIPTCdata;
                        if (save && m_mylistbox)
                            save(*m_mylistbox);
                    }
                    if (w.SetLastUpdateTime)
                        w.SetLastUpdateTime();
                }
            } else if (writeFile && pending == 1) {
                // A row without a dataset (read-only, reached by Tab) writes the record still
                // waiting from an earlier IPTC row, but never its own text.
                pending = 0;
                const auto& save = m_iptcmulti ? w.ZwriteIPTCdataMulti : w.ZwriteIPTCdata;
                if (save && m_mylistbox)
                    save(*m_mylistbox);
            }
        }
        m_rowIdentifier = -1;
        m_fieldchanged = false;
    } catch (...) {
        m_rowIdentifier = -1;
        m_fieldchanged = false;
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.CloseField"));
    }
}

void InfoEF::closeBeforeItemChange()
{
    // Works on a copy, since closing a field can run handlers that create or destroy fields and so
    // change the registry.
    const QList<QPointer<InfoEF>> fields = openFields();
    for (const QPointer<InfoEF>& field : fields) {
        // A hidden field is still closed if it holds a row identifier, because its value has not
        // been handed over yet.
        if (!field || (!field->isVisible() && field->m_rowIdentifier < 0))
            continue;
        try {
            field->CloseField(true);
            // Set only after CloseField has run: hiding takes the focus away, and lostFocusEvent
            // must then not close the field a second time.
            field->m_blocker = true;
            emit field->hide();
            // The signal hide() shadows the widget's own function, so emitting it hides nothing by
            // itself; the qualified call does.
            field->QWidget::hide();
            field->m_blocker = false;
        } catch (...) {
            field->m_blocker = false;
            Exc::MR(std::current_exception(), QStringLiteral("InfoEF.closeBeforeItemChange"));
        }
    }
}

int InfoEF::fontSize() const
{
    return Masse::EinfoFontsize == 2 ? Masse::Esystemfontsize : Masse::esystemfontsizeS;
}

QFont InfoEF::rowFont() const
{
    return m_mylistbox ? m_mylistbox->font() : textEdit()->font();
}

// Keeps the editor in the list's font, which rowFont also measures with. The font is set only when
// it differs, sparing a needless new layout.
void InfoEF::takeRowFont()
{
    if (!m_mylistbox) {
        // Before the field knows its list: the font the list takes from the settings.
        ControlFonts::setTextSize(textEdit(), fontSize());
        ControlFonts::setTextFont(textEdit(), Masse::EsystemFont);
    } else if (textEdit()->font() != m_mylistbox->font()) {
        textEdit()->setFont(m_mylistbox->font());
    }
}

// Four times W, plus margin and frame on both sides, plus the cursor, which needs room behind the
// last character.
int InfoEF::codeFieldWidth() const
{
    const QFontMetrics metrics(rowFont());
    const int margins = 2 * (static_cast<int>(std::ceil(textEdit()->document()->documentMargin())) + textEdit()->frameWidth());
    return metrics.horizontalAdvance(QStringLiteral("WWWW")) + margins + textEdit()->cursorWidth();
}

// Height of one text line in the list's grid: a row of 48 pixels with 3 lines gives 16. Without
// those settings it is the list's default row height, or 16 without a list.
int InfoEF::lineHeight() const
{
    using namespace InfoListboxModul;
    if (EEinfoRowHeight2 > 0 && EEinforowcount > 0)
        return std::max(1, EEinfoRowHeight2 / EEinforowcount);
    return m_mylistbox ? m_mylistbox->DefaultRowHeight() : 16;
}

// Counts the wrapped lines and multiplies them by the list's line height, not by the font's
// spacing, so the field grows in the list's own steps.
int InfoEF::fieldheight(const QString& text) const
{
    try {
        const int lh = lineHeight();
        const QFontMetrics metrics(rowFont());
        QString measured = text;
        // A final break is left out of the measurement and counted separately below, so the empty
        // line holding the caret gets exactly one line: "a" plus a break is 1 + 1 = 2 lines.
        if (endsWithBreak(measured))
            measured.chop(1);
        measured.replace(QChar(KeyCharacters::kReturn), QLatin1Char('\n'));
        const int margin = static_cast<int>(std::ceil(textEdit()->document()->documentMargin()));
        const int wrapWidth = std::max(1, width() - 2 * (margin + textEdit()->frameWidth()));
        // The rectangle is practically endless in height, so only its width decides where lines
        // wrap.
        const QRect box = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 24), Qt::TextWordWrap, measured);
        int lines = measured.isEmpty() ? 0 : box.height() / std::max(1, metrics.lineSpacing());
        if (lines == 0)
            lines = 1;
        if (endsWithBreak(Text()))
            lines += 1;
        int height = lines * lh;
        // Never taller than the whole lines the list can show: a list of 100 pixels with lines of
        // 16 allows 100 / 16 * 16 = 96.
        if (m_mylistbox)
            height = std::min(height, m_mylistbox->height() / lh * lh);
        return height;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.fieldheight"));
        return lineHeight();
    }
}

void InfoEF::HoeheBestimmen()
{
    try {
        takeRowFont();
        const int wanted = fieldheight(Text());
        int h = wanted;
        // The two y positions can be compared only when field and list share a parent. A field at
        // y 180 over a list from 20 to 220 has 40 pixels left, so a wanted 96 becomes 40.
        if (m_mylistbox && parentWidget() == m_mylistbox->parentWidget()) {
            const int bottom = m_mylistbox->y() + m_mylistbox->height() - y();
            if (bottom < h)
                h = bottom;
        }
        const int rowHeight = InfoListboxModul::EEinfoRowHeight2 > 0 ? InfoListboxModul::EEinfoRowHeight2 : lineHeight();
        // Applied after the cut at the list's bottom, so the field covers at least one full row
        // even on a partly visible last row.
        h = std::max(h, rowHeight);
        if (height() != h)
            resize(width(), h);
        const int caret = SelStart();
        // Scrolls back to the top when the caret is at the start, or at the end with the text
        // shown at full height. If the field was cut short, a caret at the end keeps its scroll
        // position so it stays in view.
        if ((caret == 0 || (caret >= Text().size() && h == wanted)) && scrollPosition() != 0)
            setScrollPosition(0);
        emit setnewHeight(h + 2);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.HoeheBestimmen"));
    }
}

void InfoEF::mrefresh()
{
    setFocus(Qt::OtherFocusReason);
    if (m_rowIdentifier == 2001 || m_rowIdentifier == 2002)
        setSelection(0, std::min<int>(20, Text().size()));
}

void InfoEF::textChangeEvent()
{
    if (m_blocker)
        return;
    try {
        const QString text = Text();
        // Text beyond the limit is cut from its end, wherever the typing took place: with limit 5,
        // "abcdef" becomes "abcde" and the caret goes to 5.
        if (m_specialLimitText > 0 && text.size() > m_specialLimitText) {
            setTextUnrecorded(text.left(m_specialLimitText));
            setSelection(m_specialLimitText, 0);
            SystemBeep::current().beep();
        }
        HoeheBestimmen();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.Textchange"));
    }
}

// Enter asks for the field to be hidden. Return does the same on attribute rows, breaks the line
// on rows that hold lines, by answering false, and elsewhere is swallowed with a beep.
bool InfoEF::keydown(const QString& key)
{
    if (m_blocker)
        return false;
    try {
        if (key == QString(QChar(KeyCharacters::kEnter))) {
            emit hide();
            return true;
        }
        if (key == QString(QChar(KeyCharacters::kReturn))) {
            if (InfoListboxModul::iseditalbeattributefield(m_rowIdentifier)) {
                emit hide();
                return true;
            }
            if (takesLines(m_rowIdentifier))
                return false;
            SystemBeep::current().beep();
            return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.keydown"));
        return false;
    }
}

void InfoEF::tabTo(int step)
{
    if (m_blocker)
        return;
    try {
        // CloseField clears the row identifier but leaves m_currentrow, from which the next row is
        // counted. False keeps the record pending, so tabbing through rows does not save at each
        // step.
        CloseField(false);
        if (!m_mylistbox)
            return;
        int row = m_currentrow + step;
        // Back from the first row wraps to the last; a row before 0 does not exist.
        if (row < 0)
            row = std::max(0, m_mylistbox->ListCount() - 1);
        m_mylistbox->openEditfieldTimed(row);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.Tab"));
    }
}

void InfoEF::openEvent()
{
    // No reset of rowIdentifier here: the first showing comes inside the first opening over a
    // row, after the row was set, and forgetting it then would drop that edit's value.
    takeRowFont();
    WindowModul::EditfieldAcceptFileDrop(this);
    connect(this, &TexteditClass::IPTCTab, this, [this] { tabTo(1); });
    connect(this, &TexteditClass::IPTCTabBack, this, [this] { tabTo(-1); });
    TexteditClass::openEvent();
}

void InfoEF::lostFocusEvent()
{
    if (!m_blocker) {
        try {
            // While this flag is set, a focus loss stores the value without saving the record, and
            // the field is not asked to hide.
            if (MetaData::IPTCunfocusblocker) {
                CloseField(false);
            } else {
                CloseField(true);
                emit hide();
            }
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("InfoEF.LostFocus"));
        }
    }
    TexteditClass::lostFocusEvent();
}

void InfoEF::dropItem(const FolderItem& item)
{
    if (m_blocker || Masse::Edragbug)
        return;
    try {
        // Set before the value is fetched, so another drop arriving meanwhile is turned away by
        // the test above.
        Masse::Edragbug = true;
        const QString value = itemdrag().getcont(item, m_rowIdentifier, false);
        if (!value.isEmpty())
            setString(value);
        globalrunning::StartDragbugTimer();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoEF.DropObject"));
    }
}

// Takes over drags that carry items before the text editor can insert them as text. Other drags
// fall through to the base class.
bool InfoEF::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The viewport is watched because a scrolling text widget receives its drag events there, not
    // on itself.
    if (textEdit() && watched == textEdit()->viewport()
        && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        // Valid for the three types tested, since Qt's enter and move events derive from
        // QDropEvent. Enter and move must be accepted too, or the drop would not be delivered.
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<FolderItem> items = DroppedItems::of(drop->mimeData());
        if (!items.isEmpty()) {
            drop->acceptProposedAction();
            if (type == QEvent::Drop)
                dropItem(items.first());
            return true;
        }
    }
    return TexteditClass::eventFilter(watched, event);
}
