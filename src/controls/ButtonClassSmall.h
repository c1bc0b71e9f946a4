#pragma once

#include <QPushButton>

// A push button in the buttons' font and size, keeping the height its window gave it.
// The face is set when the control opens; the window's own open handler runs after it.
class ButtonClassSmall : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonClassSmall(QWidget* parent = nullptr);
    ~ButtonClassSmall() override;

signals:
    void Open();
};
