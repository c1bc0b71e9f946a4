#pragma once

#include <QPushButton>

// A push button in the dialogs' button face: the buttons' font and size, 18 pixels high.
// The face is set when the control opens; the window's own open handler runs after it.
class Buttonclass : public QPushButton {
    Q_OBJECT
public:
    explicit Buttonclass(QWidget* parent = nullptr);
    ~Buttonclass() override;

signals:
    void open();
};
