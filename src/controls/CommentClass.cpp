#include "controls/CommentClass.h"

#include "controls/ControlHost.h"
#include "filesystem/FinderCommentStore.h"
#include "foundation/Exc.h"
#include "desktop/AlertPresenter.h"
#include "desktop/ControlFonts.h"
#include "desktop/KeyCharacters.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBoundaryFinder>
#include <QTextEdit>

#include <algorithm>

namespace {

QList<QPointer<CommentClass>>& liveFields()
{
    static QList<QPointer<CommentClass>> fields;
    return fields;
}

int characterCount(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

}

CommentClass::CommentClass(Place place, QWidget* parent)
    : TexteditClass(Lines::Multi, parent)
    , m_place(place)
{
    liveFields().append(this);
    textEdit()->setAcceptDrops(true);
}

CommentClass::~CommentClass()
{
    liveFields().removeAll(QPointer<CommentClass>(this));
    liveFields().removeAll(QPointer<CommentClass>());
}

CommentClass* CommentClass::fieldAt(Place place)
{
    for (const QPointer<CommentClass>& field : liveFields()) {
        if (field && field->m_place == place)
            return field;
    }
    return nullptr;
}

void CommentClass::openEvent()
{
    try {
        ControlFonts::setTextSize(this, Masse::Esystemfontsize);
        ControlFonts::setTextFont(this, Masse::EsystemFont);
        editor()->setFont(font());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CommentClass.Open"));
    }
    TexteditClass::openEvent();
}

void CommentClass::setComment(const FolderItem& item, const QString& text, bool locked)
{
    // Typing not yet written belongs to the item it was typed for: write it there before the
    // field shows another item, or it would be lost.
    if (item != m_item)
        savecomment();
    // Disabling a focused field takes its focus, which saves; by now the shown item is the new
    // one, so that save would put the old text on it.
    m_switching = true;
    try {
        m_item = item;
        m_stored = text;
        setEnabled(!locked && !item.isNil());
        SetText(text);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CommentClass.setComment"));
    }
    m_switching = false;
}

// Typing, pasting and dropping all end here: whatever came in beyond the limit is taken out
// again where it went in. The limit counts characters (code points), never UTF-16 units, and
// what is taken out ends on a grapheme boundary, so no emoji or accented letter is split. Text
// that was there before the change is never cut, even when a stored comment is already longer.
void CommentClass::keepWithinLimit()
{
    const QString text = Text();
    const QString& before = textBeforeChange();
    const int allowed = std::max(kMaxLength, characterCount(before));
    if (characterCount(text) <= allowed)
        return;
    const qsizetype shorter = std::min(before.size(), text.size());
    qsizetype from = 0;
    while (from < shorter && before.at(from) == text.at(from))
        ++from;
    qsizetype tail = 0;
    while (tail < shorter - from && before.at(before.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    qsizetype end = text.size() - tail;
    // The common ends must not split a surrogate pair.
    if (from > 0 && from < text.size() && text.at(from).isLowSurrogate())
        --from;
    if (end > from && end < text.size() && text.at(end).isLowSurrogate())
        ++end;
    const int kept = characterCount(QStringView(text).left(from)) + characterCount(QStringView(text).mid(end));
    const int room = allowed - kept;
    // The longest head of what came in that fits and ends between two grapheme clusters.
    qsizetype cut = from;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    clusters.setPosition(from);
    for (qsizetype at = clusters.toNextBoundary(); at != -1 && at <= end; at = clusters.toNextBoundary()) {
        if (characterCount(QStringView(text).mid(from, at - from)) > room)
            break;
        cut = at;
    }
    // Cut in place with a cursor, so the edit in progress keeps its document.
    setUndoblocker(true);
    QTextCursor cursor(textEdit()->document());
    cursor.setPosition(int(cut));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setSelection(int(cut), 0);
    setUndoblocker(false);
    SystemBeep::current().beep();
}

void CommentClass::textChangeEvent()
{
    try {
        keepWithinLimit();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CommentClass.Textchange"));
    }
    emit Textchange();
}

bool CommentClass::keydown(const QString& key)
{
    try {
        if (m_item.isNil()) {
            SystemBeep::current().beep();
            editor()->clearFocus();
            return true;
        }
        if (key == QString(QChar(KeyCharacters::kEnter)) || key == QString(QChar(KeyCharacters::kReturn))
            || key == QString(QChar(KeyCharacters::kTab))) {
            // The window takes the focus, so no control has it; losing it saves.
            window()->setFocus(Qt::OtherFocusReason);
            if (editor()->hasFocus())
                editor()->clearFocus();
            return true;
        }
        return TexteditClass::keydown(key);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CommentClass.keydown"));
        return true;
    }
}

bool CommentClass::MouseDown(int x, int y)
{
    TexteditClass::MouseDown(x, y);
    return false;
}

void CommentClass::lostFocusEvent()
{
    try {
        Masse::Eeditfieldfocus.clear();
        savecomment();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CommentClass.LostFocus"));
    }
    TexteditClass::lostFocusEvent();
    emit Lostfocus();
}

void CommentClass::leaveEvent(QEvent* event)
{
    TexteditClass::leaveEvent(event);
    savecomment();
}

void CommentClass::savecomment()
{
    if (m_switching || m_saving)
        return;
    m_saving = true;
    // The field may go while the alert is up.
    const auto saved = qScopeGuard([self = QPointer<CommentClass>(this)] {
        if (self)
            self->m_saving = false;
    });
    try {
        const QString comment = Text();
        if (comment == m_stored)
            return;
        const FolderItem item = m_item;
        if (item.isNil() || !item.Exists())
            return;
        if (const int err = FinderCommentStore::Mfile_SetFileComment(item, comment); err != 0) {
            AlertPresenter::current().inform(
                QStringLiteral("The comment of \"%1\" could not be saved (error %2).").arg(item.DisplayName()).arg(err));
            return;
        }
        // Written: the same text is not written again on the next exit or focus change.
        m_stored = comment;
        emit commentSaved(item, comment);

        const bool onControlPanel = m_place == Place::ControlPanel || window()->windowTitle() == QStringLiteral("Control");
        if (onControlPanel) {
            CommentClass* other = nullptr;
            const int commentArea = ControlHost::current().ezu4();
            if (commentArea == 1)
                other = fieldAt(Place::MainWindow);
            else if (commentArea == 2)
                other = fieldAt(Place::CommentWindow);
            if (other) {
                other->m_stored = comment;
                other->SetText(comment);
                other->update();
            }
        } else if (ControlHost::current().EzuS() == 1) {
            if (CommentClass* panel = fieldAt(Place::ControlPanel)) {
                panel->hide();
                if (panel->ClipS()) {
                    panel->ClipS()->setText(comment);
                    panel->ClipS()->show();
                    panel->ClipS()->update();
                }
                panel->m_stored = comment;
                panel->SetText(comment);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CommentClass.savecomment"));
    }
}
