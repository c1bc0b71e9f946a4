#pragma once

#include <QGroupBox>

// A group box titled in the small interface size.
// The face is set when the control opens; the window's own open handler runs after it.
class GroupBoxClass : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBoxClass(QWidget* parent = nullptr);
    ~GroupBoxClass() override;

signals:
    void Open();
};
