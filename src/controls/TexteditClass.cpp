/*
 * Wraps a multi-line QTextEdit or a one-line QLineEdit as one text field with a single-step undo
 * of its own. The editor's signals run into contentSignal, which sorts them into text and
 * selection changes: a selection change takes a snapshot of the field, and the next text change
 * turns that snapshot into the undo state. undo() swaps this state with the present content, so
 * calling it again redoes. Code that changes text without recording it sets m_undoblocker and must
 * finish through setUndoOnStart, which clears it. Keys, clicks, focus and context menus of the
 * inner editor arrive through eventFilter, and the chosen commands are carried out in ContextExe.
 */
#include "controls/TexteditClass.h"

#include "controls/ControlHost.h"
#include "controls/HCEditContext.h"
#include "controls/TextEditUndoTimer.h"
#include "foundation/DateTexts.h"
#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "foundation/globalrunning.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/KeyCharacters.h"
#include "desktop/KeyTracker.h"
#include "resources/MenuItems.h"
#include "settings/Masse.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

struct DayCommand {
    const char* command;
    int days;
};

// ContextExe matches these texts exactly and goes back the given number of days from today. One
// year is not listed because its length in days varies; it is handled there with addYears.
constexpr DayCommand kDayCommands[] = {
    {"Today", 0},        {"Yesterday", 1},    {"2 days ago", 2},   {"1 week ago", 7},
    {"2 weeks ago", 14}, {"3 weeks ago", 21}, {"4 weeks ago", 28},
};

// The index plus 1 is the weekday number TestDay expects, so the list has to start with Sunday, in
// step with macWeekday.
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// 1 Sunday ... 7 Saturday.
int macWeekday(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

}

TexteditClass::TexteditClass(Lines lines, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (lines == Lines::Multi) {
        m_textEdit = new QTextEdit(this);
        // The field keeps its undo state itself, so the document's own undo stack is switched off.
        m_textEdit->setUndoRedoEnabled(false);
        m_textEdit->setAcceptRichText(false);
        m_textEdit->setTabChangesFocus(false);
        layout->addWidget(m_textEdit);
        m_textEdit->installEventFilter(this);
        // A QTextEdit gets its keys and focus itself but mouse and context-menu events on its
        // viewport, so both need the filter.
        m_textEdit->viewport()->installEventFilter(this);
        connect(m_textEdit, &QTextEdit::textChanged, this, &TexteditClass::contentSignal);
        connect(m_textEdit, &QTextEdit::cursorPositionChanged, this, &TexteditClass::contentSignal);
        connect(m_textEdit, &QTextEdit::selectionChanged, this, &TexteditClass::contentSignal);
    } else {
        m_lineEdit = new QLineEdit(this);
        layout->addWidget(m_lineEdit);
        m_lineEdit->installEventFilter(this);
        connect(m_lineEdit, &QLineEdit::textChanged, this, &TexteditClass::contentSignal);
        connect(m_lineEdit, &QLineEdit::cursorPositionChanged, this, &TexteditClass::contentSignal);
        connect(m_lineEdit, &QLineEdit::selectionChanged, this, &TexteditClass::contentSignal);
    }
    setFocusProxy(editor());
    // With the blocker on, setUndoOnStart also stores the present content as the undo state; it
    // then switches the blocker off and recording begins.
    m_undoblocker = true;
    setUndoOnStart();
}

TexteditClass::~TexteditClass()
{
    // Another field may hold the focus by now, so the global pointer is cleared only if it still
    // points here; left alone it would dangle.
    if (globalrunning::EcurrEditField == this) {
        globalrunning::EcurrEditField = nullptr;
        ControlHost::current().editFieldFocused(nullptr, false);
    }
}

QWidget* TexteditClass::editor() const
{
    return m_textEdit ? static_cast<QWidget*>(m_textEdit) : static_cast<QWidget*>(m_lineEdit);
}

QString TexteditClass::Text() const
{
    return m_textEdit ? m_textEdit->toPlainText() : m_lineEdit->text();
}

TexteditClass::Selection TexteditClass::selection() const
{
    if (m_textEdit) {
        const QTextCursor cursor = m_textEdit->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    // QLineEdit reports a selection start of -1 when nothing is selected, so the caret position
    // stands in as an empty selection.
    if (m_lineEdit->hasSelectedText())
        return {m_lineEdit->selectionStart(), m_lineEdit->selectionLength()};
    return {m_lineEdit->cursorPosition(), 0};
}

int TexteditClass::SelStart() const
{
    return selection().start;
}

int TexteditClass::SelLength() const
{
    return selection().length;
}

QString TexteditClass::SelText() const
{
    const Selection sel = selection();
    // Cutting from the plain text keeps line feeds as they are; a QTextCursor's selectedText would
    // return paragraph separator characters in their place.
    return Text().mid(sel.start, sel.length);
}

// Out-of-range values are clamped, not refused: in a text of 10 characters, start 8 with length 5
// selects the last 2, and a start of -3 becomes 0. Length 0 just places the caret.
void TexteditClass::setSelection(int start, int length)
{
    const int size = static_cast<int>(Text().size());
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    if (m_textEdit) {
        QTextCursor cursor = m_textEdit->textCursor();
        cursor.setPosition(start);
        // KeepAnchor leaves the anchor at start and moves only the caret, which is what creates
        // the selection.
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        m_textEdit->setTextCursor(cursor);
    } else if (length > 0) {
        m_lineEdit->setSelection(start, length);
    } else {
        m_lineEdit->deselect();
        m_lineEdit->setCursorPosition(start);
    }
}

int TexteditClass::scrollPosition() const
{
    return m_textEdit ? m_textEdit->verticalScrollBar()->value() : 0;
}

void TexteditClass::setScrollPosition(int value)
{
    if (m_textEdit)
        m_textEdit->verticalScrollBar()->setValue(value);
}

// Gives HTML only while the multi-line editor accepts rich text, which the constructor turns off.
// undo() takes an empty result as the sign to restore plain text.
QString TexteditClass::styleData() const
{
    return m_textEdit && m_textEdit->acceptRichText() ? m_textEdit->toHtml() : QString();
}

// A one-line field answers 0 each time, so contentSignal then judges by the text alone.
int TexteditClass::revision() const
{
    return m_textEdit ? m_textEdit->document()->revision() : 0;
}

// Stores what contentSignal compares the next signal with. After a change made under the blocker
// this must be brought up to date, or a later signal would take that change for a user's edit.
void TexteditClass::rememberBaseline()
{
    m_lastText = Text();
    m_lastRevision = revision();
    m_lastSel = selection();
}

// Qt reports one edit as a text signal and a cursor signal in either order; comparing with the
// last state seen turns them into the framework's text change followed by its selection change.
void TexteditClass::contentSignal()
{
    try {
        // Blocked changes still move the baseline along, so they aren't counted as an edit once
        // the blocker is off.
        if (m_undoblocker) {
            rememberBaseline();
            return;
        }
        const QString text = Text();
        const int rev = revision();
        const Selection sel = selection();
        if (text != m_lastText || rev != m_lastRevision) {
            // The new state is stored before the two handlers run, so a signal raised from inside
            // them is compared with this edit and not with the text before it.
            m_textBefore = m_lastText;
            m_lastText = text;
            m_lastRevision = rev;
            m_lastSel = sel;
            frameworkTextChange();
            frameworkSelectionChange();
        } else if (sel != m_lastSel) {
            m_lastSel = sel;
            frameworkSelectionChange();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.contentSignal"));
    }
}

// Only the first text change after a selection change makes the snapshot the undo state, so a run
// of typing is undone as a whole: click at position 3, type "abc", and one undo goes back to the
// text before the "a".
void TexteditClass::frameworkTextChange()
{
    if (m_selc) {
        SetUndo();
        m_selc = false;
    }
    m_tc = true;
    textChangeEvent();
}

void TexteditClass::frameworkSelectionChange()
{
    // m_tc marks the selection change that belongs to the edit just made. It takes no snapshot,
    // since that would start a new undo step with each typed character; Selchange is still
    // emitted.
    if (m_tc) {
        m_tc = false;
    } else {
        m_selc = true;
        FillTempUndo();
    }
    emit Selchange();
}

// Records the field as a candidate for undo. It has no effect on undo until SetUndo copies it
// over.
void TexteditClass::FillTempUndo()
{
    try {
        m_tUndoStoreText = Text();
        if (!m_noStyle)
            m_tUndoStoreStyle = styleData();
        const Selection sel = selection();
        m_tUndoSelstart = sel.start;
        m_tUndosellenght = sel.length;
        m_tundoScrollP = scrollPosition();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.FillTempUndo"));
    }
}

void TexteditClass::SetUndo()
{
    try {
        m_undoStoreText = m_tUndoStoreText;
        if (!m_noStyle)
            m_undoStoreStyle = m_tUndoStoreStyle;
        m_undoSelstart = m_tUndoSelstart;
        m_undosellenght = m_tUndosellenght;
        m_undoScrollP = m_tundoScrollP;
        // 0 stands for nothing to undo, 1 for undo and 2 for redo; EnableMenuItems turns the
        // number into the menu caption.
        m_undopossible = 1;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.SetUndo"));
    }
}

// Starts a fresh undo history from the present content, after which the menu offers no undo until
// the next edit.
void TexteditClass::setUndoOnStart()
{
    try {
        // undo() doesn't look at m_undopossible, so the stored state is made equal to the present
        // content; an undo before the first edit then brings back the same text.
        if (m_undoblocker) {
            m_undoStoreText = Text();
            m_undoStoreStyle = m_noStyle ? QString() : styleData();
            const Selection sel = selection();
            m_undoSelstart = sel.start;
            m_undosellenght = sel.length;
            m_undoScrollP = scrollPosition();
        }
        // Together with the snapshot taken next, this lets the very first edit set an undo state
        // without a selection change before it.
        m_selc = true;
        FillTempUndo();
        m_undopossible = 0;
        m_undoblocker = false;
        rememberBaseline();
    } catch (...) {
        // Left on, the blocker would stop all further recording, so it is cleared on failure too.
        m_undoblocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.setUndoOnStart"));
    }
}

// Exchanges the field's content with the stored state. With "ab" edited to "abc", the first call
// shows "ab" and stores "abc" while m_undopossible goes from 1 to 2; the second call shows "abc"
// again and sets it back to 1.
void TexteditClass::undo()
{
    try {
        // Replacing the text raises the editor's signals; the blocker keeps contentSignal from
        // recording them as a new edit.
        m_undoblocker = true;
        // The present state has to be read before the editor is changed, because it becomes the
        // stored state further down.
        const QString text = Text();
        const QString style = m_noStyle ? QString() : styleData();
        const Selection sel = selection();
        const int scroll = scrollPosition();
        if (m_textEdit) {
            if (m_noStyle || m_undoStoreStyle.isEmpty())
                m_textEdit->setPlainText(m_undoStoreText);
            else
                m_textEdit->setHtml(m_undoStoreStyle);
        } else {
            m_lineEdit->setText(m_undoStoreText);
        }
        setSelection(m_undoSelstart, m_undosellenght);
        setScrollPosition(scroll);   // the view stays where it was
        m_undoStoreText = text;
        m_undoStoreStyle = style;
        m_undoSelstart = sel.start;
        m_undosellenght = sel.length;
        m_undoScrollP = scroll;
        FillTempUndo();
        // The next edit after an undo commits the snapshot just taken, which overwrites the redo
        // state and sets m_undopossible to 1.
        m_selc = true;
        // A value of 0 stays 0, so an undo without any edit does not make the menu offer a redo.
        if (m_undopossible == 1)
            m_undopossible = 2;
        else if (m_undopossible == 2)
            m_undopossible = 1;
        m_undoblocker = false;
        rememberBaseline();
    } catch (...) {
        m_undoblocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.undo"));
    }
}

// Leaves m_undoblocker on when it returns. The caller has to finish with setUndoOnStart, or clear
// the flag itself on failure, as SetText does.
void TexteditClass::setTextUnrecorded(const QString& text)
{
    m_undoblocker = true;
    if (m_textEdit)
        m_textEdit->setPlainText(text);
    else
        m_lineEdit->setText(text);
    setSelection(0, 0);   // both kinds show a new text from its start
}

void TexteditClass::SetText(const QString& text)
{
    try {
        setTextUnrecorded(text);
        setUndoOnStart();
    } catch (...) {
        m_undoblocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.SetText"));
    }
}

// Replaces the selection and then restarts the history, so undo can't go back past this insertion.
// insertAsTyped is the counterpart that can be undone.
void TexteditClass::SetSelText(const QString& text)
{
    try {
        m_undoblocker = true;
        if (m_textEdit)
            m_textEdit->textCursor().insertText(text);
        else
            m_lineEdit->insert(text);
        setUndoOnStart();
    } catch (...) {
        m_undoblocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.SetSelText"));
    }
}

// Leaves the blocker alone, so the change passes through contentSignal like typing and can be
// undone. An empty text deletes the selection, which is how Cut and clear work.
void TexteditClass::insertAsTyped(const QString& text)
{
    if (m_textEdit) {
        QTextCursor cursor = m_textEdit->textCursor();
        cursor.insertText(text);
        m_textEdit->setTextCursor(cursor);
    } else {
        m_lineEdit->insert(text);
    }
}

// Replaces the whole text as an edit: unlike SetText it keeps the undo history and lets
// textChangeEvent run.
void TexteditClass::setString(const QString& text)
{
    try {
        if (m_textEdit)
            m_textEdit->setPlainText(text);
        else
            m_lineEdit->setText(text);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.setString"));
    }
}

void TexteditClass::seltextAndSel(const QString& text)
{
    try {
        // The start is read first because the insertion moves the caret behind the new text.
        const int start = SelStart();
        insertAsTyped(text);
        setSelection(start, static_cast<int>(text.size()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.seltextAndSel"));
    }
}

void TexteditClass::clear()
{
    try {
        if (SelLength() > 0)
            insertAsTyped(QString());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.clear"));
    }
}

void TexteditClass::SelectAll()
{
    try {
        // A hidden field is left as it is; editselectall selects without this check.
        if (isVisible())
            setSelection(0, static_cast<int>(Text().size()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.SelectAll"));
    }
}

bool TexteditClass::MSinglekey(const QString& key)
{
    // For callers without a key event at hand; eventFilter passes the modifiers of the event
    // itself.
    return MSinglekey(key, KeyTracker::current().modifiers());
}

// True means the key is used up and the editor doesn't get it. Tab in a field named "infoes" or
// "infoe" becomes a signal and ends here. Return, Enter, Escape and Ctrl with a full stop emit OK
// or cancel but still go on to keydown, whose answer decides.
bool TexteditClass::MSinglekey(const QString& key, Qt::KeyboardModifiers modifiers)
{
    try {
        const QString name = objectName();
        const bool tab = key == QString(QChar(KeyCharacters::kTab));
        if (tab && (name == QStringLiteral("infoes") || name == QStringLiteral("infoe"))) {
            if (modifiers.testFlag(Qt::ShiftModifier))
                emit IPTCTabBack();
            else
                emit IPTCTab();
            return true;
        }
        if (key == QString(QChar(KeyCharacters::kReturn)) || key == QString(QChar(KeyCharacters::kEnter)))
            emit OK();
        else if ((key == QStringLiteral(".") && modifiers.testFlag(Qt::ControlModifier))
                 || key == QString(QChar(KeyCharacters::kEscape)))
            emit cancel();
        return keydown(key);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.MSinglekey"));
        // After a failure the key still reaches the editor, so typing goes on working.
        return false;
    }
}

bool TexteditClass::keydown(const QString& key)
{
    return onKeydown ? onKeydown(key) : false;
}

bool TexteditClass::MouseDown(int x, int y)
{
    return onMouseDown ? onMouseDown(x, y) : false;
}

void TexteditClass::gainFocus()
{
    // The field is published as the current one before gotFocusEvent, so a handler there already
    // finds it; m_hasFocus turns true only after that handler.
    globalrunning::EcurrEditField = this;
    Masse::Eeditfieldfocus = objectName();
    ControlHost::current().editFieldFocused(window(), true);
    gotFocusEvent();
    m_hasFocus = true;
    ApplicationMenuBar::requestEnabling();   // the Edit menu now follows this field
}

void TexteditClass::loseFocus()
{
    // If another field has already made itself current, its pointer must survive this one's loss
    // of focus.
    if (globalrunning::EcurrEditField == this)
        globalrunning::EcurrEditField = nullptr;
    Masse::Eeditfieldfocus.clear();
    ControlHost::current().editFieldFocused(window(), false);
    m_hasFocus = false;
    lostFocusEvent();
    ApplicationMenuBar::requestEnabling();
}

void TexteditClass::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget appears, but openEvent is to run once. The flag
    // is set before the call, so even a failing openEvent isn't repeated.
    if (!m_opened) {
        m_opened = true;
        try {
            openEvent();
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.Open"));
        }
    }
}

// Returning true keeps an event from the editor. Whatever isn't handled here, and an event whose
// handling threw, goes on to the base class.
bool TexteditClass::eventFilter(QObject* watched, QEvent* event)
{
    try {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Undo and Redo stay in the field: its own undo, once, never a menu shortcut too.
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                // Accepting the override tells Qt to deliver the keys as an ordinary key press,
                // which the next case handles, instead of triggering a menu shortcut.
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                // Both key combinations call undo(), because the swap in it serves as undo and
                // redo in turn.
                undo();
                return true;
            }
            // A key that yields no character is left to the editor without asking MSinglekey.
            const QString character = KeyCharacters::fromKey(key->key(), key->text());
            if (character.isEmpty())
                break;
            return MSinglekey(character, key->modifiers());
        }
        case QEvent::FocusIn:
            if (watched == editor())
                gainFocus();
            break;
        case QEvent::FocusOut:
            // A menu popping up over the field leaves it the focus.
            if (watched == editor() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                loseFocus();
            break;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The event may come from the viewport, so its position is converted through the
                // screen into this widget's coordinates.
                const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
                MouseDown(at.x(), at.y());   // the caret placement follows whatever it answers
            }
            break;
        }
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            openContextMenu(menu->globalPos(), mapFromGlobal(menu->globalPos()));
            // Consumed, so that Qt's own context menu doesn't open as well.
            return true;
        }
        default:
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.eventFilter"));
    }
    return QWidget::eventFilter(watched, event);
}

void TexteditClass::openContextMenu(const QPoint& globalPos, const QPoint& localPos)
{
    HCEditContext context;
    // The menu is placed by screen position, while the command gets the local one, which Open URL
    // needs to find the text under the pointer. An empty command runs nothing.
    const QString command = context.HCEditfieldContext(globalPos.x(), globalPos.y(), window(), SelLength(), 0);
    if (!command.isEmpty())
        ContextExe(command, localPos.x(), localPos.y());
}

TexteditClass::EditMenu TexteditClass::EnableMenuItems()
{
    EditMenu menu;
    try {
        emit EenableMenuitems();
        menu.copyVisible = menu.pasteVisible = menu.clearVisible = menu.undoVisible = true;
        // Paste depends on text in the clipboard; copy, cut and clear depend on a selection.
        menu.pasteEnabled = !QApplication::clipboard()->text().isEmpty();
        const bool selected = SelLength() > 0;
        menu.copyEnabled = menu.cutEnabled = menu.clearEnabled = selected;
        menu.selectAllEnabled = true;
        if (m_undopossible == 1) {
            menu.undoCaption = QStringLiteral("undo");
            menu.undoEnabled = true;
        } else if (m_undopossible == 2) {
            menu.undoCaption = QStringLiteral("redo");
            menu.undoEnabled = true;
        } else {
            menu.undoCaption = QStringLiteral("no undo");
        }
        applyEditMenu(menu);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.EnableMenuItems"));
    }
    return menu;
}

void TexteditClass::applyEditMenu(const EditMenu& menu)
{
    if (!ApplicationMenuBar::get())
        return;   // no menu bar to show it in yet
    const auto set = [](QAction* item, bool visible, bool enabled) {
        if (!item)
            return;
        item->setVisible(visible);
        // This only switches items on: with enabled false, an item keeps whatever enabled state it
        // had.
        if (enabled)
            item->setEnabled(true);
    };
    set(::editcopy(), menu.copyVisible, menu.copyEnabled);
    set(::editpaste(), menu.pasteVisible, menu.pasteEnabled);
    set(::editclear(), menu.clearVisible, menu.clearEnabled);
    set(::editundo(), menu.undoVisible, menu.undoEnabled);
    set(::editcut(), true, menu.cutEnabled);
    set(::editselectall(), true, menu.selectAllEnabled);
    if (QAction* undoItem = ::editundo())
        undoItem->setText(menu.undoCaption);
}

bool TexteditClass::editcut()
{
    ContextExe(QStringLiteral("Cut"), 0, 0);
    return true;
}

bool TexteditClass::editcopy()
{
    ContextExe(QStringLiteral("Copy"), 0, 0);
    return true;
}

bool TexteditClass::editpaste()
{
    ContextExe(QStringLiteral("Paste"), 0, 0);
    return true;
}

bool TexteditClass::editselectall()
{
    setSelection(0, static_cast<int>(Text().size()));
    return true;
}

bool TexteditClass::editclear()
{
    clear();
    return true;
}

bool TexteditClass::editundo()
{
    try {
        // Assigning a new timer destroys a pending one, so two requests before the first has fired
        // lead to one undo. The field and the zero period are set before the mode.
        m_tim = std::make_unique<TextEditUndoTimer>();
        m_tim->setEditf(this);
        m_tim->setPeriod(0);
        m_tim->setMode(Timer::ModeSingle);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.editundo"));
    }
    return true;
}

bool TexteditClass::Editredo()
{
    // Runs at once without the timer. It is the same swap as undo, so it redoes only when an undo
    // came just before.
    undo();
    return true;
}

// Takes a point in this widget's coordinates and gives the character offset there. A QTextEdit
// counts positions from its viewport, which needs the second conversion.
int TexteditClass::offsetAt(int x, int y) const
{
    const QPoint inEditor = editor()->mapFrom(this, QPoint(x, y));
    if (m_textEdit)
        return m_textEdit->cursorForPosition(m_textEdit->viewport()->mapFrom(m_textEdit, inEditor)).position();
    return m_lineEdit->cursorPositionAt(inEditor);
}

// Searches backwards from yesterday, so today's own weekday gives the date a week ago: asked on a
// Wednesday for 4, the seventh pass matches. A number outside 1 to 7 never matches and gives an
// invalid date.
QDate TexteditClass::recentWeekday(int weekday) const
{
    QDate day = today();
    for (int step = 0; step < 8; ++step) {
        day = day.addDays(-1);
        if (macWeekday(day) == weekday)
            return day;
    }
    return {};
}

// Replaces the text with the latest past date of that weekday and returns its day of the month, or
// 0 when there is no such date or an error occurred.
int TexteditClass::TestDay(int weekday)
{
    try {
        const QDate day = recentWeekday(weekday);
        if (!day.isValid())
            return 0;
        insertDate(day);
        return day.day();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.TestDay"));
        return 0;
    }
}

void TexteditClass::insertDate(const QDate& date)
{
    if (!date.isValid())
        return;
    // Select everything first, so the date replaces the text as one undoable edit.
    setSelection(0, static_cast<int>(Text().size()));
    insertAsTyped(DateTexts::shortDate(date));
}

// Runs a command by its exact text; an unknown one changes nothing. The position is used just by
// Open URL, which is why the Edit menu handlers can pass 0, 0.
void TexteditClass::ContextExe(const QString& command, int x, int y)
{
    try {
        if (command == QStringLiteral("Cut")) {
            if (SelLength() > 0) {
                QApplication::clipboard()->setText(SelText());
                // Deleting through insertAsTyped makes the cut undoable, and it follows the copy
                // because the selection is gone afterwards.
                insertAsTyped(QString());
            }
        } else if (command == QStringLiteral("Copy")) {
            if (SelLength() > 0)
                QApplication::clipboard()->setText(SelText());
        } else if (command == QStringLiteral("Paste")) {
            // A one-line field gets each line feed as a space, so "a" and "b" on two lines paste
            // as "a b". An empty clipboard leaves the selection untouched.
            const QString text = QApplication::clipboard()->text();
            if (!text.isEmpty())
                insertAsTyped(m_lineEdit ? QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) : text);
        } else if (command == QStringLiteral("Select All")) {
            setSelection(0, static_cast<int>(Text().size()));
        } else if (command == QStringLiteral("Save Text")) {
            if (runFileCommand)
                runFileCommand(QStringLiteral("Save Text"));
        } else if (command == QStringLiteral("Open URL")) {
            // Without a selection the offset under the pointer is passed with length 0; otherwise
            // the selected range is passed.
            if (SelLength() < 1)
                TembryStringTools::SshowURL(Text(), offsetAt(x, y), 0);
            else
                TembryStringTools::SshowURL(Text(), SelStart(), SelLength());
        } else if (command == QStringLiteral("1 year ago")) {
            insertDate(today().addYears(-1));   // 29 February gives 28 February
        } else {
            bool done = false;
            for (const DayCommand& row : kDayCommands) {
                if (command == QLatin1String(row.command)) {
                    insertDate(today().addDays(-row.days));
                    done = true;
                }
            }
            // Weekdays are tried only if no day command matched, and the index is raised by 1 to
            // give Sunday the number 1.
            for (int i = 0; i < 7 && !done; ++i) {
                if (command == QLatin1String(kWeekdays[i])) {
                    TestDay(i + 1);
                    done = true;
                }
            }
        }
        editor()->update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TexteditClass.ContextExe"));
    }
}
