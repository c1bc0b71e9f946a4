#pragma once

#include "controls/Listbox.h"

#include <QPointer>

class InfoListbox;
class QLineEdit;

// The rows of the field-name editor: one per field of an area, a check box with the built-in
// label (checked = shown) and the user's name, editable in place, with the field id unseen.
// Saving writes the names and hidden flags into the field model, stores the names and has the
// info list rebuild its rows.
class InfoListActivatorClass : public Listbox {
    Q_OBJECT
public:
    explicit InfoListActivatorClass(QWidget* parent = nullptr);
    ~InfoListActivatorClass() override;

    QPointer<InfoListbox> infolb;
    bool Changed = false;          // stays set for the window's life once anything changed
    bool islocked = false;
    int srow = 0;
    int erow = 0;
    bool lock = false;
    bool edita = false;

    void loadinfo(int firstId, int lastId, bool lock, bool editable, InfoListbox* infoList);
    void loadinfosub(int firstId, int lastId, bool lock, bool editable);
    void saveInfo();
    void standard();

    // The name editor over a cell while one is open, else null.
    QLineEdit* activeEditor() const;
    // Ends an open name edit, keeping what was typed.
    void endEditing();

signals:
    void haschanged(bool changed);

private:
    void editName(int row);
    void cellChanged();

    QPointer<QLineEdit> m_editor;
    int m_editedRow = -1;
};
