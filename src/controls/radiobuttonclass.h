#pragma once

#include <QRadioButton>

// A radio button in the interface font and caption size.
// The face is set when the control opens; the window's own open handler runs after it.
class radiobuttonclass : public QRadioButton {
    Q_OBJECT
public:
    explicit radiobuttonclass(QWidget* parent = nullptr);
    ~radiobuttonclass() override;

signals:
    void open();
};
