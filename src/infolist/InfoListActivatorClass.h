#pragma once

#include "controls/Listbox.h"

#include <QPointer>

class QLineEdit;

// The rows of the field-name editor: one per field of an area, a check box with the built-in
// label (checked = shown) and the user's name, editable in place, with the field id unseen.
// Saving writes the names and hidden flags into the field model, stores the names and says so,
// so that the info list shown can rebuild its rows.
class InfoListActivatorClass : public Listbox {
    Q_OBJECT
public:
    explicit InfoListActivatorClass(QWidget* parent = nullptr);
    ~InfoListActivatorClass() override;

    // Stays set for the window's life once anything changed.
    bool Changed() const { return m_Changed; }

    void loadinfo(int firstId, int lastId, bool lock, bool editable);
    void loadinfosub(int firstId, int lastId, bool lock, bool editable);
    void saveInfo();
    void standard();

    // The name editor over a cell while one is open, else null.
    QLineEdit* activeEditor() const;
    // Ends an open name edit, keeping what was typed.
    void endEditing();

signals:
    void haschanged(bool changed);
    // The changed names and hidden flags are in the field model and stored.
    void fieldsSaved();

private:
    void editName(int row);
    void cellChanged();

    QPointer<QLineEdit> m_editor;
    int m_editedRow = -1;
    bool m_Changed = false;
    bool m_islocked = false;
    int m_srow = 0;
    int m_erow = 0;
    bool m_lock = false;
    bool m_edita = false;
};
