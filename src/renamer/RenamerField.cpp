/*
 * Shows an item's name or a notice, lets the name be edited in place, and renames the item when
 * the field loses the focus. mshowrena and mshowgroup load the state, startEditing swaps the
 * overlay for the line edit, and lostFocusEvent runs msetname, which closes the field, goes back
 * to editing or commits. Return, Enter and Tab only move the focus away and so commit by the same
 * path. blocker is set around changes the code makes itself, so that they neither count as edits
 * nor start a commit.
 */
#include "renamer/RenamerField.h"

#include "filesystem/FinderCommands.h"
#include "filesystem/LongNames.h"
#include "filesystem/SFolderitemManager.h"
#include "filesystem/TembryAEModul.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/TembryStringTools.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XXEnabler.h"
#include "inspector/XZelmoArray.h"
#include "desktop/KeyCharacters.h"
#include "desktop/KeyTracker.h"
#include "items/NameTexts.h"
#include "multimedia/SystemBeep.h"
#include "renamer/RenamerCanvas.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kRenameOperation = 7;   // "The item '<name>' couldn't be renamed, "

// The shown item set while it holds a current single item; nil otherwise.
XZelmoArray* singleItemSet()
{
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set || set->count() == 0 || set->Realgroupinfo())
        return nullptr;
    return set;
}

}

RenamerField::RenamerField(QWidget* parent)
    : TexteditClass(Lines::Single, parent)
    , m_message(new QLabel(this))
{
    setNoStyle(true);
    lineEdit()->setFrame(false);
    m_message->hide();
    // Remembers the latest selection for msetname, which restores it when the change of an
    // extension is declined.
    connect(this, &TexteditClass::Selchange, this, [this] {
        oldselstart = SelStart();
        oldsellength = SelLength();
    });
}

void RenamerField::resizeEvent(QResizeEvent* event)
{
    TexteditClass::resizeEvent(event);
    m_message->setGeometry(rect());
}

RenamerCanvas* RenamerField::canvas() const
{
    // A field that is its own window has no overlay beside it, so the search is skipped.
    return window() == this ? nullptr : window()->findChild<RenamerCanvas*>();
}

// Writes text and kind only for a code that has a text, so callers set their defaults first.
void RenamerField::Getselectionerrtext(int code, QString& text, int& kind)
{
    if (code == -1) {
        text = QStringLiteral("No selection");
        kind = -1;
        return;
    }
    const QString known = XXEnabler::errorText(code);
    if (known.isEmpty())
        return;
    text = known;
    switch (code) {
    case ResultCodes::kEnablerNoSelection:
        kind = -1;
        break;
    case ResultCodes::kEnablerDisabled:
    case ResultCodes::kEnablerRefused:
    case ResultCodes::kEnablerError:
    case ResultCodes::kEnablerNoOutput:
        kind = RenamerCanvas::kError;
        break;
    // The other known codes are plain notices: -2 is negative but not kError, so the canvas draws
    // them grey.
    default:
        kind = -2;
        break;
    }
}

void RenamerField::setstatic(const QString& text, const QString& suffix, int kind)
{
    if (RenamerCanvas* over = canvas()) {
        hide();
        m_message->hide();
        over->setText(text, suffix, kind);
        // Only the size is taken from the field; the overlay's position stays as it is.
        over->resize(width(), height());
        over->show();
        return;
    }
    // No overlay beside the field: it shows the text itself, read-only.
    const bool name = kind >= 0 && !text.isEmpty() && text == Text();
    // The line edit shows only when the text is the field's own, as after fillname. A count such
    // as "3 Items" differs from the emptied field and goes to the label instead.
    lineEdit()->setVisible(name);
    m_message->setText(text + suffix);
    m_message->setVisible(!name);
    show();
}

void RenamerField::mshowrena(const FolderItem& item, int selectionError)
{
    try {
        oldnameext.clear();
        oldname.clear();
        nameext.clear();
        blocker = true;
        SetText(QString());
        if (!item.isNil() && item.Exists()) {
            gf = item;
            fillname();
            changed = false;
        } else {
            QString text;
            int kind = 0;
            // Only a negative selectionError is a code; with 0 or more, as for an item that no
            // longer exists, -1 stands in and gives "No selection".
            Getselectionerrtext(selectionError < 0 ? selectionError : -1, text, kind);
            setstatic(text, QString(), kind);
            SetText(QString());
        }
        blocker = false;
    } catch (...) {
        // Released here too: left set, it would keep later edits from counting and later focus
        // losses from committing.
        blocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("RenamerField.mshowrena"));
    }
}

void RenamerField::fillname()
{
    oldname = gf.DisplayName();
    ev = !gf.extensionHidden();
    QString suffix;
    SFolderitemManager::MGetOSXSuffix(gf, suffix);
    // With the extension hidden and the displayed name unlike the real one, the suffix goes to
    // nameext, and msetname adds it again: "photo.jpg" shown as "photo" keeps ".jpg" there.
    // Otherwise the suffix goes to oldnameext, by which msetname notices a changed extension. At
    // most one of the two is filled.
    if (!ev && oldname != gf.Name()) {
        nameext = suffix;
        oldnameext.clear();
    } else {
        oldnameext = suffix;
        nameext.clear();
    }
    SetText(oldname);
    setSelection(0, 0);
    setstatic(oldname, nameext, 0);
}

void RenamerField::mshowgroup(int count, int selectionError)
{
    try {
        oldname.clear();
        nameext.clear();
        blocker = true;
        SetText(QString());
        setSelection(0, 0);
        QString text;
        int kind = 0;
        if (selectionError < 0) {
            Getselectionerrtext(selectionError, text, kind);
        } else {
            text = QString::number(count) + QStringLiteral(" Items");
            kind = 1;
        }
        setstatic(text, QString(), kind);
        // gf still holds the item shown before; with changed false a focus loss does not rename
        // it.
        changed = false;
        blocker = false;
    } catch (...) {
        blocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("RenamerField.mshowgroup"));
    }
}

QString RenamerField::message() const
{
    // isHidden reads the widget's own state, so the text is also found while the window itself is
    // not on the screen.
    if (RenamerCanvas* over = canvas())
        return over->isHidden() ? QString() : over->na;
    return m_message->isHidden() ? QString() : m_message->text();
}

void RenamerField::startEditing(RenamerCanvas* over, QPoint at)
{
    XZelmoArray* set = singleItemSet();
    if (!set)
        return;
    const FolderItem current = set->currF();
    if (current.isNil())
        return;
    // Tested before any widget is touched, so a locked item answers with a beep and the overlay
    // stays.
    if (current.Locked()) {
        SystemBeep::current().beep();
        return;
    }
    if (over)
        over->hide();
    m_message->hide();
    lineEdit()->show();
    show();
    // A field that shows itself for typing takes the keys at once: the one click that opened
    // it is the click into it, or a name typed next goes elsewhere and is lost.
    lineEdit()->setFocus(Qt::MouseFocusReason);
    // The point comes in the overlay's coordinates, or in the window's when no overlay is given,
    // and passes through the window into the line edit's own.
    const QPoint inField = lineEdit()->mapFrom(window(), over ? over->mapTo(window(), at) : at);
    lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(inField));
}

bool RenamerField::refusesInsertion(const QString& key) const
{
    // Only what would put text in counts: deleting, moving, Return and the Command keys go on.
    if (key.isEmpty() || key.at(0).unicode() < 32 || key.at(0).unicode() == 127)
        return false;
    if (KeyTracker::current().modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Counted as the name's bytes on disk: a byte that is no UTF-8 is one byte there.
    const qsizetype kept = NameTexts::bytesOf(Text()).size() - NameTexts::bytesOf(SelText()).size();
    // The key replaces the selection, so selected bytes are not counted. With 254 bytes and
    // nothing selected, "a" makes 255 and goes in, while a character of two UTF-8 bytes makes 256
    // and is refused.
    return kept + NameTexts::bytesOf(key).size() > kMaxNameBytes;
}

bool RenamerField::keydown(const QString& key)
{
    try {
        XZelmoArray* set = singleItemSet();
        if (!set || set->currF().isNil()) {
            window()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (refusesInsertion(key)) {
            SystemBeep::current().beep();
            return true;
        }
        const char16_t c = key.isEmpty() ? 0 : key.at(0).unicode();
        if (key.size() == 1 && (c == KeyCharacters::kReturn || c == KeyCharacters::kEnter || c == KeyCharacters::kTab)) {
            // Moving the focus to the window is the commit: the focus loss runs msetname.
            window()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (c == KeyCharacters::kEscape) {
            Mcancel();
            return true;
        }
        if (key == QStringLiteral(":")) {
            SystemBeep::current().beep();
            return true;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("RenamerField.keydown"));
    }
    return false;
}

void RenamerField::textChangeEvent()
{
    if (!blocker)
        changed = true;
    TexteditClass::textChangeEvent();
}

void RenamerField::lostFocusEvent()
{
    TexteditClass::lostFocusEvent();
    // With blocker set, the focus loss comes from the code itself, as in mcloseme or around the
    // error dialog, and must not start another commit.
    if (!blocker)
        msetname();
}

void RenamerField::Mcancel()
{
    // The old name comes back whole and the held-apart extension stays, so leaving the field
    // afterwards renames nothing and a hidden ".jpg" is never lost.
    blocker = true;
    SetText(oldname);
    changed = false;
    blocker = false;
    mcloseme();
}

// Used after an empty name or a failed rename: the old name returns and the field keeps the focus,
// so the user can try again. changed is cleared, so leaving now renames nothing.
void RenamerField::restoreOldName()
{
    blocker = true;
    SetText(oldname);
    changed = false;
    setFocus(Qt::OtherFocusReason);
    blocker = false;
    selectLater(0, int(oldname.size()));
}

void RenamerField::selectLater(int start, int length)
{
    // A commit runs while the field is losing the focus, and the line edit drops its selection
    // once that is done: the selection is made after it.
    QMetaObject::invokeMethod(
        this,
        [this, start, length] {
            // This runs later from the event loop, so the value found then is put back rather than
            // a plain false. With the field as context object, Qt drops the call if the field is
            // destroyed first.
            const bool wasBlocked = blocker;
            blocker = true;
            setSelection(start, length);
            blocker = wasBlocked;
        },
        Qt::QueuedConnection);
}

void RenamerField::mcloseme()
{
    // Set before the focus moves: the focus loss would otherwise run msetname, which can call this
    // method again.
    blocker = true;
    if (hasFocus() || isAncestorOf(QApplication::focusWidget()))
        window()->setFocus(Qt::OtherFocusReason);
    setSelection(0, 0);
    setstatic(oldname, nameext, 0);
    blocker = false;
}

void RenamerField::msetname()
{
    try {
        const QString t = Text();
        // A name typed back to its old form counts as unchanged and closes the field without
        // touching the disk.
        if (!changed || t == oldname) {
            mcloseme();
            return;
        }
        if (t.isEmpty()) {
            SystemBeep::current().beep();
            restoreOldName();
            return;
        }
        // The item can disappear while its name is edited; the commit then ends with nothing
        // renamed.
        if (gf.isNil() || !gf.Exists())
            return;
        const QString s = TembryStringTools::GetSuffixFromString(t);
        // The question comes where the name shows its extension (oldnameext is the one shown);
        // a hidden one is held apart and cannot be changed here.
        if (!oldnameext.isEmpty() && s != oldnameext && !Masse::Enoasksuffix
            && !(KeyTracker::current().modifiers() & Qt::AltModifier)) {
            QString question = QStringLiteral("Are you sure you want to change the extension from \"<old>\" to \"<new>\"?");
            question.replace(QStringLiteral("<old>"), oldnameext).replace(QStringLiteral("<new>"), s);
            bool dontAsk = false;
            const int answer = MacErrors::Mdialog2(true, question, QStringLiteral("Cancel"), QStringLiteral("OK"),
                                                   QString(), true, dontAsk);
            // The wish not to be asked again is stored with either answer, Cancel included.
            Masse::Enoasksuffix = dontAsk;
            // 2 is OK; any other answer keeps the old extension.
            if (answer != 2) {
                // Copied first, as setString and setFocus can move the selection and so overwrite
                // both fields.
                const int start = oldselstart;
                const int length = oldsellength;
                // The typed base stays and the old extension returns: "tour.png" becomes
                // "tour.jpg" when ".jpg" was shown before. changed is still true, so the next
                // focus loss commits that name.
                setString(t.left(t.size() - s.size()) + oldnameext);
                setFocus(Qt::OtherFocusReason);
                selectLater(start, length);
                return;
            }
        }
        FolderItem renamed;
        // The held-apart extension joins the name again here: "tour" with ".jpg" in nameext asks
        // for "tour.jpg". For a shown extension nameext is empty and t is already whole.
        const int r = FolderitemExt::MsetLongFileName(gf, t + nameext, ev, renamed);
        if (r != 0) {
            // The dialog can take the focus from the field; blocker keeps that loss from starting
            // a second commit.
            blocker = true;
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(r, kRenameOperation, gf), QStringLiteral("OK"),
                                QString(), QString());
            blocker = false;
            restoreOldName();
            return;
        }
        // The set must hold the renamed item as well, since startEditing and keydown take the
        // current item from it and not from gf.
        if (XZelmoArray* set = ItemSet::shared().rules())
            set->setCurrF(renamed);
        FolderitemExt2::FSFinderupdate(renamed);
        if (!renamed.isNil())
            gf = renamed;
        blocker = true;
        changed = false;
        // Reads the name back from the item, so oldname and the extension fields start the next
        // edit from the name it has now.
        fillname();
        if (hasFocus())
            window()->setFocus(Qt::OtherFocusReason);
        blocker = false;
        if (ZelmoGlobals::XXAutoScan)
            TembryAEModul::AESelectinFinder(gf, 3);
        // The reload comes last, when gf and the set both hold the renamed item.
        InfoListShell::ShowOptions options;
        options.previewButton = true;
        options.infoOnly = true;
        options.noMetadata = true;
        options.forceReload = true;
        InfoListShell::current().MShowItemmmmmmmmmmm(options);
    } catch (...) {
        blocker = false;
        Exc::MR(std::current_exception(), QStringLiteral("RenamerField.msetname"));
    }
}

void RenamerField::replaceSelection(const QString& text)
{
    insertAsTyped(text);
}

void RenamerField::setStringPart(const QString& name)
{
    // When ev is false, oldnameext is filled only if the displayed name equals the real one, and
    // it then goes behind the new name. An extension held apart in nameext leaves it empty, so
    // nothing is added here.
    setString(ev ? name : name + oldnameext);
    // The insertion point goes behind the name and before an added extension: at 4 for "tour.jpg".
    setSelection(int(name.size()), 0);
}
