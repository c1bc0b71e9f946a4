/*
 * Shows the text of a file, clipping or web location in a QTextEdit, lets it be edited and
 * restyled, and writes it back through Textsaver. LoadstyledText calls show to attach item and
 * bar, reads bytes and styles, and keeps in m_source, m_format, m_hadStyles and m_loadedWhole what
 * save needs to put them back in the same form. Edits and selection changes pass through mchange,
 * which reports the attributes at the cursor to the text bar. A view must be loaded before it is
 * saved, since save refuses while m_loadedWhole is false.
 */
#include "text/previewfieldclass.h"

#include "filesystem/ItemRights.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "items/BinaryStream.h"
#include "items/ItemResourceFork.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "text/PrintMargins.h"
#include "text/StyledTextFile.h"
#include "text/TextFind.h"
#include "text/TextbarLink.h"
#include "text/Textmodul.h"
#include "text/Textsaver.h"

#include <QMarginsF>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// Must stay equal to the id under which Textsaver writes 'TEXT' and 'url ', or a saved clipping
// would load empty.
constexpr int kClippingTextId = 256;

// The first 'styl' resource in the fork's own order, whatever its id.
QByteArray firstStyl(const ItemResourceFork& fork)
{
    if (fork.ResourceCount(QStringLiteral("styl")) <= 0)
        return {};
    // Asking for the id at index 0 serves both kinds of item: Textsaver writes 'styl' 128 beside a
    // text file and 256 into a clipping.
    return fork.GetResource(QStringLiteral("styl"), fork.ResourceID(QStringLiteral("styl"), 0));
}

}

previewfieldclass::previewfieldclass(QWidget* parent)
    : TexteditClass(Lines::Multi, parent)
{
    // A find position kept in lastfind belongs to the old selection, so the next F_findnext starts
    // with 0; the bar has to show the attributes of the new place.
    connect(this, &TexteditClass::Selchange, this, [this] {
        lastfind = 0;
        mchange();
    });
}

previewfieldclass::~previewfieldclass()
{
    // Whichever view it held.
    Textmodul::setCurrentView(nullptr);
}

// Blocks typing only and does nothing without an editor. What keeps a partly loaded text from
// being saved is m_loadedWhole, not this.
void previewfieldclass::setReadOnly(bool on)
{
    if (QTextEdit* edit = textEdit())
        edit->setReadOnly(on);
}

void previewfieldclass::show(const FolderItem& item, QWidget* bar, const QString& text, bool styleElements, int textType)
{
    try {
        // The item shown before may have left the field read-only; the checks further down block
        // it again where needed.
        setReadOnly(false);
        myf = item;
        // Taken before the data are read: a change made in between is asked about at the save.
        m_loadStamp = item.isNil() ? ItemStamp::Fields() : ItemStamp::fieldsOf(item.nativePath(), true);
        // Brings the field back to x 0 after hide has moved it to -800, and fits it to the
        // parent's present width.
        if (parentWidget())
            setGeometry(0, y(), parentWidget()->width(), height());
        QTextCharFormat plain;
        plain.setForeground(Qt::black);
        plain.setFontFamilies({Masse::Eeditfieldfont});
        if (Masse::Eeditfieldfontsize > 0)
            plain.setFontPointSize(Masse::Eeditfieldfontsize);
        // Resets what the last text left at the cursor, so that new text starts in the font of the
        // settings, black and left aligned.
        if (QTextEdit* edit = textEdit()) {
            edit->setCurrentCharFormat(plain);
            edit->setAlignment(Qt::AlignLeft);
        }
        // Handed to Textsaver by save: with 3 or 5 the user is asked before the display text
        // replaces the real data.
        currtexttype = textType;
        Textmodul::setCurrentView(this);
        if (bar) {
            // Without a bar the earlier mytextbar stays, and later reports still go to it.
            mytextbar = bar;
            if (TextbarLink* link = barLink()) {
                link->showBar();
                link->setView(this);
            }
            // 0 means the item can be written. Being unwritable goes before styleElements, so the
            // style controls are not offered for it. Textsaver asks again at the save, since
            // rights can change while the view is open.
            const int writable = FolderitemExt2::isFileSaveable(item);
            if (writable != 0) {
                setReadOnly(true);
                EnableTbarElements(QStringLiteral("readonly"));
            } else if (styleElements) {
                EnableTbarElements(QStringLiteral("style"));
            }
        }
        setScrollPosition(0);
        QWidget::show();
        if (!text.isEmpty())
            setTextUnrecorded(text);
        // Cleared only after the text is in, so that filling the field does not count as an edit.
        TextHasChanged = false;
        mchange();
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.show");
    }
}

// Returns 0 or the error of the open. styledMode 2 loads without styles, and only in that mode
// does limit count: -1 reads the whole file, 0 or more at most that many bytes of a data fork.
int previewfieldclass::LoadstyledText(const FolderItem& item, QWidget* textBar, int styledMode, int limit, int textType)
{
    setUndoblocker(true);
    // Released on every way out.
    struct Release {
        previewfieldclass* field;
        ~Release() { field->setUndoblocker(false); }
    } release{this};
    try {
        // Comes before any reading because it takes m_loadStamp, with which Textsaver later finds
        // changes made by another program. It also makes this the current view, even if the load
        // then fails.
        show(item, textBar, QString(), true, textType);
        // Given an empty text, show leaves the old one in place. It is cleared here, so a failed
        // load does not leave the previous item's text under the new item.
        setTextUnrecorded(QString());
        // False until the data are known to be complete: every early return or exception then
        // leaves a view that Textsaver refuses to save.
        m_loadedWhole = false;
        m_hadStyles = false;
        m_format = TextBytes();
        suffix.clear();
        SFolderitemManager::MGetOSXSuffix(item, suffix);
        // A limit below -1 is the whole file, as -1.
        if (limit < -1)
            limit = -1;

        QByteArray bytes;
        QByteArray styl;
        int result = 0;
        // An item that passes both tests counts as a clipping, the same precedence Textsaver uses
        // when it writes.
        if (FileTypes::isClipping(item, suffix) || FileTypes::isURL(item, suffix)) {
            // Only the resource fork: the data fork of a clipping is never read.
            m_source = FileTypes::isClipping(item, suffix) ? Source::Clipping : Source::WebLocation;
            int err = 0;
            auto fork = item.OpenResourceFork(&err);
            if (fork) {
                // In mode 2 styl stays empty and m_hadStyles false, so saving a text file writes
                // no style resource unless the text is restyled.
                if (styledMode != 2)
                    styl = firstStyl(*fork);
                bytes = fork->GetResource(QStringLiteral("TEXT"), kClippingTextId);
                // Only a web location falls back to 'url ', and only when its 'TEXT' is missing or
                // empty. Textsaver writes both, so they agree after a save.
                if (bytes.isEmpty() && m_source == Source::WebLocation)
                    bytes = fork->GetResource(QStringLiteral("url "), kClippingTextId);
                m_loadedWhole = true;
            } else {
                // An open that failed without a code still needs a result other than 0, or the
                // empty bytes would pass for a loaded text.
                result = err ? err : ResultCodes::kIOError;
            }
        } else {
            m_source = Source::DataFork;
            int err = 0;
            auto stream = item.OpenAsBinaryFile(false, &err);
            if (!stream) {
                result = err ? err : ResultCodes::kIOError;
            } else {
                const qint64 length = item.Length();
                const bool limited = styledMode == 2 && limit >= 0;
                bytes = stream->Read(limited ? std::min<qint64>(limit, length) : length);
                // With limit 1000, a file of 1500 bytes gives 1000 and is not whole; one of 800
                // bytes is whole. In both cases the field becomes read-only, because the limit was
                // in force.
                m_loadedWhole = !limited || length <= limit;
                if (limited) {
                    setReadOnly(true);
                    EnableTbarElements(QStringLiteral("readonly"));
                }
                // A resource fork that does not open is no error here: the file loads as text
                // without styles.
                if (styledMode != 2)
                    if (auto fork = item.OpenResourceFork())
                        styl = firstStyl(*fork);
            }
        }
        if (result != 0) {
            // What did not open is never written over: the view stays read-only and unsaveable.
            setReadOnly(true);
            EnableTbarElements(QStringLiteral("readonly"));
            m_loadedWhole = false;
            return result;
        }
        // m_format outlives the load: save encodes the text with it and showstats takes the line
        // ends from it.
        m_format = TextBytes::decode(bytes);
        m_hadStyles = !styl.isEmpty();
        if (!m_format.text.isEmpty()) {
            setTextUnrecorded(m_format.text);
            // The runs of a 'styl' resource start at byte positions, which differ from character
            // positions once a character takes more than one byte. The text must therefore be in
            // the document first, with its byte offsets given along.
            if (QTextEdit* edit = textEdit(); edit && !styl.isEmpty())
                StyledTextFile::applyStyleRuns(styl, *edit->document(), m_format.byteOffsets(m_format.text));
        }
        setScrollPosition(0);
        SetUndo();
        setUndoblocker(false);
        TextHasChanged = false;
        mchange();
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.LoadstyledText");
        m_loadedWhole = false;
        return ResultCodes::kIOError;
    }
}

// Drops the text without asking, so unsaved changes must be settled before the call. A view that
// was not visible is only moved aside: its text, the bar and the current view stay as they are.
void previewfieldclass::hide()
{
    const bool wasVisible = isVisible();
    setGeometry(-800, y(), width(), height());
    if (!wasVisible)
        return;
    // The qualification is needed: a plain hide() would call this method again.
    QWidget::hide();
    Empty();
    if (TextbarLink* link = barLink())
        link->hideBar();
    Textmodul::setCurrentView(nullptr);
}

// Null when no bar is set or the widget is not a TextbarLink; callers then skip the bar.
TextbarLink* previewfieldclass::barLink() const
{
    return dynamic_cast<TextbarLink*>(mytextbar.data());
}

// Tells the bar the attributes at the cursor and the changed flag; does nothing without a bar or
// an editor.
void previewfieldclass::mchange()
{
    TextbarLink* link = barLink();
    if (!link)
        return;
    QTextEdit* edit = textEdit();
    if (!edit)
        return;
    const QTextCharFormat format = edit->currentCharFormat();
    // 100 is normal width and 0 means that no stretch is set. So 75 reports condensed, 125
    // extended, and 0 or 100 neither.
    const int stretch = format.fontStretch();
    // The size loses its fraction, so 12.5 points shows as 12. A format without a font family
    // gives an empty name.
    link->setAttributes(int(format.fontPointSize()), format.fontWeight() >= QFont::Bold, format.fontItalic(),
                             format.fontUnderline(),
                             format.hasProperty(QTextFormat::TextOutline) && format.textOutline().style() != Qt::NoPen,
                             stretch > 0 && stretch < QFont::Unstretched, stretch > QFont::Unstretched,
                             format.foreground().color(), format.fontFamilies().toStringList().value(0), TextHasChanged);
}

void previewfieldclass::EnableTbarElements(const QString& kind)
{
    if (TextbarLink* link = barLink())
        link->EnableElements(kind);
}

void previewfieldclass::textChangeEvent()
{
    mchange();
    // Set before the signal goes out, so a listener that asks for the changed flag already gets
    // true.
    TextHasChanged = true;
    emit textchange();
    TexteditClass::textChangeEvent();
}

// The common end of the style commands. Only the properties set in format change; with a selection
// they apply to it, otherwise to what is typed next.
void previewfieldclass::mergeFormat(const QTextCharFormat& format)
{
    QTextEdit* edit = textEdit();
    if (!edit)
        return;
    edit->mergeCurrentCharFormat(format);
    // From now on save writes a style resource even for a text file that had none; otherwise the
    // new styling would be lost.
    m_hadStyles = true;
}

void previewfieldclass::setfont(const QString& name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeFormat(format);
}

void previewfieldclass::setsize(int size)
{
    // The plain field keeps its sizes; the bar marks the text changed all the same.
    Q_UNUSED(size)
}

void previewfieldclass::mtogglebold()
{
    QTextCharFormat format;
    // Anything lighter than Bold counts as not bold: a weight of 600 goes to 700 first and to
    // normal with the next call.
    format.setFontWeight(textEdit() && textEdit()->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    mergeFormat(format);
}

void previewfieldclass::mtoggleitalic()
{
    QTextCharFormat format;
    format.setFontItalic(!(textEdit() && textEdit()->fontItalic()));
    mergeFormat(format);
}

void previewfieldclass::mtoggleunderline()
{
    QTextCharFormat format;
    format.setFontUnderline(!(textEdit() && textEdit()->fontUnderline()));
    mergeFormat(format);
}

void previewfieldclass::mtoggleoutline()
{
    if (!textEdit())
        return;
    const QTextCharFormat current = textEdit()->currentCharFormat();
    const bool outlined = current.hasProperty(QTextFormat::TextOutline) && current.textOutline().style() != Qt::NoPen;
    QTextCharFormat format;
    // Switching off stores a pen that draws nothing, because merging a format cannot remove a
    // property. Switching on draws the outline in the present text colour.
    format.setTextOutline(outlined ? QPen(Qt::NoPen) : QPen(current.foreground().color()));
    mergeFormat(format);
}

void previewfieldclass::mtogglecondensed()
{
    if (!textEdit())
        return;
    const int stretch = textEdit()->currentCharFormat().fontStretch();
    QTextCharFormat format;
    // 75 goes back to 100; 0, 100 and 125 all become 75. Condensed and extended share this one
    // property, so each replaces the other.
    format.setFontStretch(stretch > 0 && stretch < QFont::Unstretched ? int(QFont::Unstretched) : int(QFont::Condensed));
    mergeFormat(format);
}

void previewfieldclass::mtoggleextend()
{
    if (!textEdit())
        return;
    const int stretch = textEdit()->currentCharFormat().fontStretch();
    QTextCharFormat format;
    // The counterpart of mtogglecondensed: 125 goes back to 100, while 0, 75 and 100 become 125.
    format.setFontStretch(stretch > QFont::Unstretched ? int(QFont::Unstretched) : int(QFont::Expanded));
    mergeFormat(format);
}

void previewfieldclass::setcolor(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    mergeFormat(format);
}

void previewfieldclass::setcase(const QString& name)
{
    QTextEdit* edit = textEdit();
    if (!edit)
        return;
    QTextCursor cursor = edit->textCursor();
    const QString selected = cursor.selectedText();
    QString changed;
    if (name == QLatin1String("Uppercase")) {
        changed = selected.toUpper();
    } else if (name == QLatin1String("Lowercase")) {
        changed = selected.toLower();
    } else if (name == QLatin1String("Titlecase")) {
        // Lowered first, so capitals inside a word disappear: "NEW yORK" becomes "New York".
        changed = selected.toLower();
        bool wordStart = true;
        for (QChar& ch : changed) {
            if (wordStart && ch.isLetter())
                ch = ch.toUpper();
            // A digit continues a word, so the b in "2b" stays small, while a blank or a hyphen
            // lets the next letter start one.
            wordStart = !ch.isLetterOrNumber();
        }
    } else {
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Letter by letter, so each keeps its own style; a letter whose case has another length
    // (the German sharp s) replaces the rest at once.
    if (changed.size() != selected.size()) {
        // "Straße" in capitals is "STRASSE", 7 characters for 6, so positions no longer match one
        // to one and the selection is replaced as a whole.
        cursor.insertText(changed);
    } else {
        for (qsizetype i = 0; i < changed.size(); ++i) {
            // Skipping unchanged characters also leaves the paragraph separators within the
            // selection alone. Each replacement is one for one, so start + i stays right for the
            // letters that follow.
            if (changed[i] == selected[i])
                continue;
            QTextCursor letter(edit->document());
            letter.setPosition(start + int(i));
            letter.setPosition(start + int(i) + 1, QTextCursor::KeepAnchor);
            letter.insertText(QString(changed[i]), letter.charFormat());
        }
    }
    cursor.setPosition(start);
    // Selects the result again. If the length changed, the new one counts: 7 characters from
    // position 4 select 4 to 11.
    cursor.setPosition(start + int(changed.size() == selected.size() ? end - start : changed.size()), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void previewfieldclass::setalignment(const QString& name)
{
    QTextEdit* edit = textEdit();
    if (!edit)
        return;
    if (name == QLatin1String("Left aligned"))
        edit->setAlignment(Qt::AlignLeft);
    else if (name == QLatin1String("Centered"))
        edit->setAlignment(Qt::AlignHCenter);
    else if (name == QLatin1String("Right aligned"))
        edit->setAlignment(Qt::AlignRight);
    else
        return;
    // Reached only for a known name; save then writes a style resource for a text file too.
    m_hadStyles = true;
}

void previewfieldclass::find(const QString& text)
{
    Q_UNUSED(text)
    if (Textmodul::openFindPanel)
        Textmodul::openFindPanel(this);
    else
        SystemBeep::current().beep();
}

bool previewfieldclass::F_findnext(const QString& find, const QString& replacement, bool replaceFirst, bool reserved1,
                                   bool caseSensitive, bool reserved2, bool withinSelection, bool wrapAround)
{
    Q_UNUSED(reserved1) Q_UNUSED(reserved2)
    try {
        QTextEdit* edit = textEdit();
        if (!edit)
            return false;
        QTextCursor cursor = edit->textCursor();
        const TextFind::Search search{find, replacement, replaceFirst, caseSensitive, withinSelection, wrapAround};
        bool beep = false;
        const bool found = TextFind::findNext(cursor, search, lastfind, beep);
        // textCursor() gave a copy, so what the search did to the cursor shows only once it is set
        // back.
        edit->setTextCursor(cursor);
        if (replaceFirst)
            SetUndo();
        // The editor takes the focus only when there is no beep; after one the focus stays where
        // it was, for instance in the find panel.
        if (beep)
            SystemBeep::current().beep();
        else
            setfieldfocus();
        return found;
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.F_findnext");
        return false;
    }
}

bool previewfieldclass::F_replaceAll(const QString& find, const QString& replacement, bool reserved1,
                                     bool caseSensitive, bool reserved2)
{
    Q_UNUSED(reserved1) Q_UNUSED(reserved2)
    try {
        QTextEdit* edit = textEdit();
        if (!edit)
            return false;
        QTextCursor cursor = edit->textCursor();
        // Without a match the editor's own cursor is left untouched. The result is false on every
        // path, so callers cannot read success from it.
        if (!TextFind::replaceAll(cursor, find, replacement, caseSensitive)) {
            SystemBeep::current().beep();
            return false;
        }
        edit->setTextCursor(cursor);
        setfieldfocus();
        SetUndo();
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.F_replaceAll");
        return false;
    }
}

void previewfieldclass::TpageSetup()
{
    try {
        const PrintModuleApi* module = Textmodul::printing(window());
        if (!module)
            return;
        const Textmodul::Printer printer = Textmodul::makePrinter(*module, Seitenformat);
        // This view can be deleted while the modal dialog is up. The && looks at self only after
        // askPrinter has returned, and only then may the member be written; printer and module are
        // locals and remain usable.
        const QPointer<previewfieldclass> self(this);
        if (Textmodul::askPrinter(*module, *printer, true, window()) && self)
            Seitenformat = module->pageFormat(*printer);
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.TpageSetup");
    }
}

void previewfieldclass::Tprint()
{
    try {
        const PrintModuleApi* module = Textmodul::printing(window());
        if (!module)
            return;
        const PrintMargins::Points margins = PrintMargins::forPlainText();
        const Textmodul::Printer printer = Textmodul::makePrinter(*module, Seitenformat);
        const QPointer<previewfieldclass> self(this);
        const bool accepted = Textmodul::askPrinter(*module, *printer, false, window());
        // Nothing of this object may be touched before this test, which is why the editor is
        // fetched after it.
        if (!self)
            return;
        QTextEdit* edit = textEdit();
        if (accepted && edit)
            module->printBetweenMargins(*edit->document(), *printer,
                                        QMarginsF(margins.left, margins.top, margins.right, margins.bottom));
        // Taken over after a cancelled dialog too, unlike in TpageSetup.
        Seitenformat = module->pageFormat(*printer);
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.Tprint");
    }
}

void previewfieldclass::showMargins()
{
    try {
        Textmodul::showMargins();
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.showMargins");
    }
}

// The focus goes to the inner editor, which takes the typing, not to this surrounding widget.
void previewfieldclass::setfieldfocus()
{
    if (QWidget* target = editor())
        target->setFocus();
}

void previewfieldclass::haschanged()
{
    // Set first, because mchange passes the flag on to the bar.
    TextHasChanged = true;
    mchange();
}

int previewfieldclass::Loadremaining(const FolderItem& item)
{
    Q_UNUSED(item)
    return 0;
}

void previewfieldclass::showstats()
{
    if (!Textmodul::showTextStatistics) {
        SystemBeep::current().beep();
        return;
    }
    // The line ends the file has, which the field shows as paragraphs.
    QString text = Text();
    // The statistics count line end characters and name their kind: "a", line end, "b" gives 3
    // characters with CR or LF, but 4 and "Dos" with CR LF.
    if (m_format.lineEnd == TextDecoding::LineEnd::CR)
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    else if (m_format.lineEnd == TextDecoding::LineEnd::CRLF)
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    Textmodul::showTextStatistics(text);
}

void previewfieldclass::SetRTFLoadStatus(int loadResult, const FolderItem& item)
{
    Q_UNUSED(loadResult) Q_UNUSED(item)
}

void previewfieldclass::Empty()
{
    // The former state is put back rather than switched off, so a caller that already holds the
    // blocker keeps it.
    const bool blocked = Undoblocker();
    setUndoblocker(true);
    setTextUnrecorded(QString());
    setUndoblocker(blocked);
    TextHasChanged = false;
    SetUndo();
}

// Forgets that the text was changed but keeps it, so the edit no longer counts as unsaved.
void previewfieldclass::null()
{
    TextHasChanged = false;
    SetUndo();
}

int previewfieldclass::save()
{
    try {
        QTextEdit* edit = textEdit();
        if (!edit)
            return Textsaver::kNotSaved;
        const QString text = edit->document()->toPlainText();
        // A text file keeps a style resource only when it had one or was restyled; a clipping's
        // styles go beside its text whatever they are.
        const bool withStyles = m_source != Source::DataFork || m_hadStyles;
        const QByteArray styles = withStyles ? StyledTextFile::styleResourceOf(*edit->document(), m_format) : QByteArray();
        // Only a text that holds all of its item replaces it: not a cut load, nor one whose
        // source did not open.
        const int result = Textsaver::textsave(myf, nullptr, m_format.encode(text), styles, currtexttype, false,
                                               !m_loadedWhole, false, window(), &m_loadStamp);
        // A result of kTextOnly keeps the changed flag as well, so the styles can be saved with
        // another try. Textsaver has renewed m_loadStamp by then, and that try does not take our
        // own write for another program's change.
        if (result != Textsaver::kSaved)
            return result;
        TextHasChanged = false;
        SetUndo();
        mchange();
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), "previewfieldclass.save");
        return Textsaver::kNotSaved;
    }
}
