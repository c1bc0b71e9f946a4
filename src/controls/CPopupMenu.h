#pragma once

#include <QComboBox>

// A pop-up menu that passes its change on only after it has opened, and can change its
// selection without raising it.
class CPopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit CPopupMenu(QWidget* parent = nullptr);
    ~CPopupMenu() override;

    // True once the control has opened; before that it raises no action.
    bool loaded() const { return m_loaded; }

    // Selects row index (-1: none) without raising change; an index out of range changes nothing.
    void silentListindex(int index);

signals:
    void open();
    void change();

private:
    bool m_loaded = false;
};
