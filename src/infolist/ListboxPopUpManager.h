#pragma once

#include "controls/HCMenu.h"
#include "items/FolderItem.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The user's pick lists: one small UTF-8 file per field in the support folder's "Menus" folder
// (name "_" id ".vtme"), read afresh on every use, and the menus made of them. Make one for each
// use: it keeps nothing but the menu it showed last.
class ListboxPopUpManager {
public:
    static constexpr int kNoList = -1;            // the list's file does not exist
    static constexpr int kNotSaved = -776007;     // the file could not be named, opened or made
    static constexpr int kSaveAlert = 458;        // "The menu could not be saved, "

    static constexpr int kCommentList = 0;
    static constexpr int kTypeList = 2001;
    static constexpr int kCreatorList = 2002;
    static constexpr int kRenameTemplates = 8002;

    // Whether item is one of the program's own template or stored-metadata files.
    bool Mvorlage(const FolderItem& item) const;

    // 0 and the entries appended to entries, the whole text in whole; kNoList when the file
    // does not exist; any other code (unreadable, no UTF-8, no "Menus" folder) leaves both as
    // they were and must not be taken for an empty list.
    int MgetMenuItemsfromFile(const QString& name, int fieldId, QStringList& entries, QString& whole) const;
    // Replaces the list's file whole (a temporary file synced and renamed over it, keeping what
    // the file has besides its data; a link is followed to its file). 0 or a result code; shows
    // nothing.
    int MsaveMenu(const QString& name, int fieldId, const QString& text) const;
    // The list's text read, changed and written again as one, under a lock copies of the program
    // share: change gets the text now ("" for no file) and gives the new one, or a result code
    // that leaves the file. 0 or a result code; shows nothing.
    int changeMenu(const QString& name, int fieldId,
                   const std::function<int(const QString& whole, QString& next)>& change) const;
    // Appends one entry; an empty one only beeps. Failures show the alert.
    void Maddtomenu(const QString& name, int fieldId, const QString& entry) const;
    // Edits the whole list and saves a changed text. A cancelled or failed edit writes nothing.
    void MmodMenu(const QString& name, int fieldId, int x, int y, bool variables) const;
    // The alert of a failed read or save.
    void MPoperr(int error) const;
    // Writes the default "Urgency" list when the folder holds no file of that name.
    void McreateTemplateMenus() const;

    // The cell menu of an IPTC or QuickTime row: the chosen entry's value, expanded for item
    // unless raw, or "" for a command or no choice.
    QString Mpopup1(const FolderItem& item, int x, int y, const QString& name, int fieldId, const QString& selection,
                    bool variables, bool entriesEnabled, bool raw);
    // The menu of a list, built and not shown; every item's UserInt is fieldId.
    std::unique_ptr<HCMenu> MpopupSub(const QString& name, int fieldId, const QString& selection, bool entriesEnabled,
                                      bool withAdd, bool withModify) const;
    // The menu of an attribute list or the comment list, shown and answered.
    QString Mpopup7(const FolderItem& item, int x, int y, const QString& name, int fieldId, const QString& selection,
                    bool variables);

    // Who edits a list: the pick-list editor (the default), and for the rename templates the
    // rename dialog once the renamer installs it. Each answers the edited text, or the text
    // given (or "-1") when the user cancelled, and holds the dialog lock while it is open.
    struct EditRequest {
        QString text;
        int x = 0;
        int y = 0;
        bool variables = true;
        int fieldId = 0;
        QString name;
    };
    static std::function<QString(const EditRequest&)>& editor();
    static inline std::function<QString(const QString& text)> renameTemplatesEditor;

    // The path of a list's file in the "Menus" folder; empty for a name that cannot be one.
    // error: the folder's code when it is missing.
    QByteArray listPath(const QString& name, int fieldId, int& error) const;

private:
    // listPath for a write: 0, the folder's code, or kNotSaved for a name that cannot be one.
    int pathToSave(const QString& name, int fieldId, QByteArray& path) const;
    void fillEntries(HCMenu& menu, const QStringList& entries, bool entriesEnabled, bool namedEntries) const;
    // Runs "Modify..." and "Add Selection to List"; false for any other text.
    bool answerCommand(const QString& text, const QString& name, int fieldId, const QString& selection, int x, int y,
                       bool variables) const;

    // The menu Mpopup7 showed last.
    std::unique_ptr<HCMenu> m_menu7;
};
