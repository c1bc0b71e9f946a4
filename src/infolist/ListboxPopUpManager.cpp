/*
 * Keeps pick lists of text entries as files, one per name and field id, and offers them as popup
 * menus that return the text to insert. Opening a menu reads the list, turns its lines into items,
 * and either runs a chosen command or returns the chosen line, usually with its variables
 * resolved. Commands that alter a list go through changeMenu, which works on the file's current
 * text, while MsaveMenu replaces a list outright. Errors travel as int codes with 0 for success;
 * the methods that the user's commands start show them in an alert.
 */
#include "infolist/ListboxPopUpManager.h"

#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/vantryFolders.h"
#include "formats/PickListText.h"
#include "formats/ResultCodes.h"
#include "infolist/MenuDialog.h"
#include "infolist/itemdrag.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaData.h"
#include "metadata/TembryVariableClass.h"
#include "items/BinaryStream.h"
#include "items/FileReplacement.h"
#include "items/FileUpdate.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "windows/DialogLockGuard.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// These texts are both shown in the menus and compared with the chosen item's text, so a command
// must be added and recognised through the same constant.
const QString kModify = QStringLiteral("Modify...");
const QString kAddSelection = QStringLiteral("Add Selection to List");
const QString kAddSeparator = QStringLiteral("Add Separator Automatically");
const QString kAddFileType = QStringLiteral("Add current file type");
const QString kAddCreator = QStringLiteral("Add current creator");

std::unique_ptr<HCMenu> newMenu()
{
    auto menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    return menu;
}

void addCommand(HCMenu& menu, const QString& text, bool enabled = true)
{
    menu.AddItem(text);
    menu.x().setEnabled(enabled);
}

// The chosen item's text and its entry line.
bool chosen(HCMenu* answer, QString& text, QString& value)
{
    // No menu, no selection or an index past the last item all count as nothing chosen; text and
    // value are then left as they were.
    if (!answer || answer->SelectedItem() < 0 || std::size_t(answer->SelectedItem()) >= answer->Items().size())
        return false;
    const ConItem& item = *answer->Items()[std::size_t(answer->SelectedItem())];
    text = item.Text();
    // Only list entries are given a line as user data, in fillEntries, so value comes out empty
    // for a command.
    value = item.UserData().isValid() ? item.UserData().toString() : QString();
    return true;
}

// Descends into submenus, so an item on any level carries the field id its menu was built for.
void setUserInt(HCMenu& menu, int fieldId)
{
    for (const auto& item : menu.Items()) {
        item->setUserInt(fieldId);
        if (item->HierMenu())
            setUserInt(*item->HierMenu(), fieldId);
    }
}

}

// Returns a reference to one shared function, so a caller can install another editor for all
// managers. The default one runs a modal MenuDialog and returns its answer.
std::function<QString(const ListboxPopUpManager::EditRequest&)>& ListboxPopUpManager::editor()
{
    static std::function<QString(const EditRequest&)> installed = [](const EditRequest& request) {
        MenuDialog dialog;
        // Declared after the dialog and so destroyed before it: the lock never outlives the dialog
        // it was given.
        const DialogLockGuard lock(1, &dialog);
        return dialog.MSelfshowmodal(request.text, request.x, request.y, request.variables, request.fieldId,
                                     request.name);
    };
    return installed;
}

// True for an existing item whose type is one of the four codes, ignoring case. Mpopup1 then
// returns an entry with its variables unresolved.
bool ListboxPopUpManager::Mvorlage(const FolderItem& item) const
{
    if (item.isNil() || !item.Exists())
        return false;
    const QString type = item.MacType();
    for (const char* own : {"IPTC", "QTUD", "XTqt", "XTip"}) {
        if (type.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An empty path has two meanings, told apart by error: nonzero when the menu folder is not
// available, 0 when the name and field id yield no file name. Reading takes the second as "no
// list", saving as kNotSaved.
QByteArray ListboxPopUpManager::listPath(const QString& name, int fieldId, int& error) const
{
    vantryFolders folders;
    const FolderItem menus = folders.Menufolder();
    if (menus.isNil() || !menus.Directory()) {
        // The fallback code keeps a missing folder from being reported as 0, which callers would
        // take for a name that cannot be stored.
        error = folders.Lasterror != 0 ? folders.Lasterror : int(vantryFolders::kNoSupportChild);
        return {};
    }
    error = 0;
    const QByteArray file = PickListText::fileName(name, fieldId);
    if (file.isEmpty())
        return {};
    return menus.nativePath() + '/' + file;
}

// Turns the "no file name" case of listPath into an error, so a result of 0 guarantees a path that
// is not empty.
int ListboxPopUpManager::pathToSave(const QString& name, int fieldId, QByteArray& path) const
{
    int error = 0;
    path = listPath(name, fieldId, error);
    if (error != 0)
        return error;
    return path.isEmpty() ? kNotSaved : 0;
}

// Returns kNoList when there is simply no list yet, which callers may treat as an empty one; other
// nonzero codes mean that a list could not be read. Without a file, entries and whole stay
// untouched.
int ListboxPopUpManager::MgetMenuItemsfromFile(const QString& name, int fieldId, QStringList& entries,
                                               QString& whole) const
{
    int error = 0;
    const QByteArray path = listPath(name, fieldId, error);
    if (error != 0)
        return error;
    if (path.isEmpty())
        return kNoList;   // no name can be stored, so no list was
    const std::unique_ptr<BinaryStream> in = FolderItem::fromNativePath(path).OpenAsBinaryFile(false, &error);
    // A missing file becomes kNoList, any other code is passed on, and a failure that left the
    // code at 0 becomes kNotSaved, so that a missing stream is never reported as success.
    if (!in)
        return error == ResultCodes::kFileNotFound ? kNoList : (error != 0 ? error : kNotSaved);
    const QByteArray bytes = in->Read(in->Length());
    in->Close();
    return PickListText::decode(bytes, whole, entries);
}

namespace {

// The file a list's path leads to.
FolderItem listFileAt(const QByteArray& path)
{
    return FolderItem::fromNativePath(FileReplacement::resolvedPath(path));
}

// A list's file shows as one in the file manager: its type, and no extension. A new list is a
// text file of no application's; one there before keeps its creator.
void markAsList(const QByteArray& path, bool made)
{
    const FolderItem file = listFileAt(path);
    if (file.isNil())
        return;
    const std::optional<QString> creator = made ? std::optional<QString>(QStringLiteral("????")) : std::nullopt;
    file.setMacCodes(QStringLiteral("VTME"), creator, true);
}

}

// Replaces the whole list without looking at its old text. A change that depends on what the list
// holds belongs in changeMenu.
int ListboxPopUpManager::MsaveMenu(const QString& name, int fieldId, const QString& text) const
{
    try {
        QByteArray path;
        if (const int err = pathToSave(name, fieldId, path); err != 0)
            return err;
        // Looked up before the write, because afterwards the file exists in either case and a new
        // list could not be told from an old one.
        const FolderItem before = listFileAt(path);
        const bool made = before.isNil() || !before.Exists();
        if (const int err = FileUpdate::write(path, text.toUtf8()); err != 0)
            return err;
        markAsList(path, made);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.MsaveMenu"));
        return kNotSaved;
    }
}

// The change function receives the list's current text, empty when there is no file, and fills in
// the new text. A nonzero result from it stops the change and is returned to the caller as it is.
int ListboxPopUpManager::changeMenu(const QString& name, int fieldId,
                                    const std::function<int(const QString& whole, QString& next)>& change) const
{
    try {
        QByteArray path;
        if (const int err = pathToSave(name, fieldId, path); err != 0)
            return err;
        // Read again and written under the lists' lock: what another copy added meanwhile stays.
        bool made = false;
        const int err = FileUpdate::update(path, [&](const QByteArray& old, bool exists, QByteArray& next) {
            made = !exists;
            QString whole;
            QStringList entries;
            if (exists) {
                // A list that cannot be decoded returns its code before change is called, so no
                // new text is built from a damaged one.
                if (const int damaged = PickListText::decode(old, whole, entries); damaged != 0)
                    return damaged;
            }
            QString text;
            if (const int refused = change(whole, text); refused != 0)
                return refused;
            next = text.toUtf8();
            return 0;
        });
        if (err != 0)
            return err;
        markAsList(path, made);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.changeMenu"));
        return kNotSaved;
    }
}

// An empty entry only beeps and leaves the file alone; Mpopup7 relies on this when it has no item
// to take a code from.
void ListboxPopUpManager::Maddtomenu(const QString& name, int fieldId, const QString& entry) const
{
    if (entry.isEmpty()) {
        SystemBeep::current().beep();
        return;
    }
    const int err = changeMenu(name, fieldId, [&entry](const QString& whole, QString& next) {
        // Appends to the text just read from the file, not to the one the menu was built from, so
        // entries added since the menu opened are kept.
        next = PickListText::appended(whole, entry);
        return 0;
    });
    if (err != 0)
        MPoperr(err);
}

void ListboxPopUpManager::MmodMenu(const QString& name, int fieldId, int x, int y, bool variables) const
{
    try {
        QStringList entries;
        QString whole;
        const int read = MgetMenuItemsfromFile(name, fieldId, entries, whole);
        // A missing list is no failure here: whole is still empty, and the edit then creates the
        // list.
        if (read != 0 && read != kNoList) {
            MPoperr(read);
            return;
        }
        QString edited;
        // This list is edited by its own function, which gets the text alone, without position or
        // variables. Where none is installed, the command beeps.
        if (fieldId == kRenameTemplates) {
            if (!renameTemplatesEditor) {
                SystemBeep::current().beep();
                return;
            }
            edited = renameTemplatesEditor(whole);
        } else {
            const auto& edit = editor();
            if (!edit)
                return;
            edited = edit(EditRequest{whole, x, y, variables, fieldId, name});
        }
        // Exact comparison: a change of letter case is a change the user wants kept.
        if (edited == QLatin1String("-1") || edited.toUtf8() == whole.toUtf8())
            return;
        // The edit replaces the list it was made from, never one another copy changed meanwhile.
        const int err = changeMenu(name, fieldId, [&](const QString& now, QString& next) {
            // If the list was "A" when the editor opened and is "A" and "B" by now, the texts
            // differ and the edit is refused with kFileBusy, so "B" survives and the user gets an
            // alert.
            if (now.toUtf8() != whole.toUtf8())
                return int(ResultCodes::kFileBusy);
            next = edited;
            return 0;
        });
        if (err != 0)
            MPoperr(err);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.MmodMenu"));
    }
}

void ListboxPopUpManager::MPoperr(int error) const
{
    try {
        MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(error, kSaveAlert, FolderItem()),
                            QStringLiteral("OK"), QString(), QString());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.MPoperr"));
    }
}

// Creates the urgency list where none exists, and leaves an existing one as it is.
void ListboxPopUpManager::McreateTemplateMenus() const
{
    int id = 0;
    for (std::size_t i = 0; i < MetaData::IPTCbezeichner.size(); ++i) {
        if (QString::fromUtf8(MetaData::IPTCbezeichner[i].name).compare(QLatin1String("Urgency"), Qt::CaseInsensitive)
            == 0) {
            // The field id is 80 plus the index in the name table: a match at index 3 gives 83.
            // Without a match it stays 0.
            id = 80 + int(i);
            break;
        }
    }
    const QString name = QStringLiteral("Urgency");
    int error = 0;
    const QByteArray path = listPath(name, id, error);
    if (error != 0 || path.isEmpty())
        return;
    // The name itself is looked at: a link there, even a broken one, is the user's list.
    struct stat st {};
    // Only ENOENT proves that nothing is there. After any other lstat error the state is unknown,
    // and nothing is written.
    if (::lstat(path.constData(), &st) == 0 || errno != ENOENT)
        return;
    MsaveMenu(name, id, PickListText::urgencyList());
}

// Lines go to target, which is either the top menu or the submenu opened last. Lines A, start, B,
// end, C give A, the submenu and C on top, with B inside the submenu. Openers are added to the top
// menu even while another submenu is open, so there is one level of nesting.
void ListboxPopUpManager::fillEntries(HCMenu& menu, const QStringList& entries, bool entriesEnabled,
                                      bool namedEntries) const
{
    using PickListText::Kind;
    HCMenu* target = &menu;
    for (const QString& line : entries) {
        switch (PickListText::kindOf(line, namedEntries)) {
        case Kind::SubmenuStart: {
            bool found = false;
            menu.AddItem(PickListText::tagText(line, QLatin1String(PickListText::kSubMenu), found));
            ConItem& opener = menu.x();
            opener.setHierarchical(true);
            opener.setHierMenu(newMenu());
            // Only borrowed: the submenu was handed to the opener just before.
            target = opener.HierMenu();
            break;
        }
        // Without a submenu open this changes nothing. If an end line is missing, the entries that
        // follow stay in the submenu until the next start or end.
        case Kind::SubmenuEnd:
            target = &menu;
            break;
        default: {
            target->AddItem(PickListText::shownText(line, namedEntries));
            ConItem& item = target->x();
            // The full line is kept, since the shown text can differ from it; chosen reads it back
            // as the value.
            item.setUserData(line);
            item.setFont(Masse::EsystemFont);
            if (PickListText::kindOf(line, namedEntries) == Kind::Variable)
                item.setStyle(QStringLiteral("italic"));
            item.setEnabled(entriesEnabled);
            break;
        }
        }
    }
    // Added to the top menu, not to target, so the line stands between the entries and the
    // commands even after an unclosed submenu. An empty list gets none.
    if (!entries.isEmpty())
        menu.AddItem(QStringLiteral("-"));
}

// True means the command was carried out and the caller has no text to insert. It goes by the
// item's text, so callers ask it before they use the value.
bool ListboxPopUpManager::answerCommand(const QString& text, const QString& name, int fieldId,
                                        const QString& selection, int x, int y, bool variables) const
{
    if (text.compare(kModify, Qt::CaseInsensitive) == 0) {
        MmodMenu(name, fieldId, x, y, variables);
        return true;
    }
    if (text.compare(kAddSelection, Qt::CaseInsensitive) == 0) {
        Maddtomenu(name, fieldId, selection);
        return true;
    }
    return false;
}

// An empty result covers a cancelled menu, a command that was carried out and an exception; in
// each case there is nothing to insert.
QString ListboxPopUpManager::Mpopup1(const FolderItem& item, int x, int y, const QString& name, int fieldId,
                                     const QString& selection, bool variables, bool entriesEnabled, bool raw)
{
    try {
        std::unique_ptr<HCMenu> menu = newMenu();
        QStringList entries;
        QString whole;
        // The result is not needed: without a list the menu still opens with its commands, through
        // which a first entry can be added.
        MgetMenuItemsfromFile(name, fieldId, entries, whole);
        fillEntries(*menu, entries, entriesEnabled, false);
        addCommand(*menu, kAddSeparator);
        menu->x().setChecked(Lan_IPTCproModul::iptcaddseparatorauto == 1);
        addCommand(*menu, kAddSelection, !selection.isEmpty());
        addCommand(*menu, QStringLiteral("-"));
        addCommand(*menu, kModify);

        QString text;
        QString value;
        if (!chosen(menu->Open(x, y), text, value))
            return {};
        if (answerCommand(text, name, fieldId, selection, x, y, variables))
            return {};
        if (text.compare(kAddSeparator, Qt::CaseInsensitive) == 0) {
            // Switches between 1 and 0; any value other than 1 counts as off and becomes 1.
            Lan_IPTCproModul::iptcaddseparatorauto = Lan_IPTCproModul::iptcaddseparatorauto == 1 ? 0 : 1;
            return {};
        }
        if (raw || Mvorlage(item))
            return value;
        return TembryVariableClass().Mcheckforvariables(item, value);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.Mpopup1"));
        return {};
    }
}

// Builds the menu without opening it and hands it to the caller, or null after an exception.
// Unlike Mpopup1 it reads the lines as named entries.
std::unique_ptr<HCMenu> ListboxPopUpManager::MpopupSub(const QString& name, int fieldId, const QString& selection,
                                                       bool entriesEnabled, bool withAdd, bool withModify) const
{
    try {
        std::unique_ptr<HCMenu> menu = newMenu();
        QStringList entries;
        QString whole;
        MgetMenuItemsfromFile(name, fieldId, entries, whole);
        fillEntries(*menu, entries, entriesEnabled, true);
        if (withAdd) {
            addCommand(*menu, kAddSelection, !selection.isEmpty());
            addCommand(*menu, QStringLiteral("-"));
        }
        if (withModify)
            addCommand(*menu, kModify);
        // Comes last, so that the commands added above carry the field id too.
        setUserInt(*menu, fieldId);
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.MpopupSub"));
        return nullptr;
    }
}

// Opens the menu MpopupSub builds and handles the answer much as Mpopup1 does, but resolves
// variables for every item, template files included.
QString ListboxPopUpManager::Mpopup7(const FolderItem& item, int x, int y, const QString& name, int fieldId,
                                     const QString& selection, bool variables)
{
    try {
        // Held in a member, so the menu stays alive after this method returns, until the next call
        // replaces it.
        m_menu7 = MpopupSub(name, fieldId, selection, true, true, true);
        if (!m_menu7)
            return {};
        QString text;
        QString value;
        if (!chosen(m_menu7->Open(x, y), text, value))
            return {};
        if (answerCommand(text, name, fieldId, selection, x, y, variables))
            return {};
        const bool type = text.compare(kAddFileType, Qt::CaseInsensitive) == 0;
        if (type || text.compare(kAddCreator, Qt::CaseInsensitive) == 0) {
            // A nil item gives an empty entry, which Maddtomenu answers with a beep.
            const QString entry = item.isNil() ? QString() : itemdrag().getcont(item, type ? kTypeList : kCreatorList, true);
            Maddtomenu(name, fieldId, entry);
            return {};
        }
        return TembryVariableClass().Mcheckforvariables(item, value);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ListboxPopUpManager.Mpopup7"));
        return {};
    }
}
