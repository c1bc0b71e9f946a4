#pragma once

#include <QCheckBox>

// A check box that passes its action on only after it has opened, so values set while its
// window is being built raise no action.
class CCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit CCheckbox(QWidget* parent = nullptr);
    ~CCheckbox() override;

    // True once the control has opened; before that it raises no action.
    bool loaded() const { return m_loaded; }

signals:
    void open();
    void Action();

protected:
    // Raised when the check box opens, before it counts as loaded; a subclass may take it over.
    virtual void openEvent() { emit open(); }

private:
    bool m_loaded = false;
};
