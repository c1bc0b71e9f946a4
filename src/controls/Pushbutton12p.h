#pragma once

#include <QPushButton>

// The alerts' and small dialogs' push button: 13-pixel plain text in the interface font.
// The face is set when the control opens; the window's own open handler runs after it.
class Pushbutton12p : public QPushButton {
    Q_OBJECT
public:
    explicit Pushbutton12p(QWidget* parent = nullptr);
    ~Pushbutton12p() override;

signals:
    void open();
};
