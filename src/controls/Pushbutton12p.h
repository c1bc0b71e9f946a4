#pragma once

#include <QPushButton>

// The push button of the program's dialogs: the interface font at 13 pixels, never bold.
class Pushbutton12p : public QPushButton {
    Q_OBJECT
public:
    explicit Pushbutton12p(const QString& caption, QWidget* parent = nullptr);
    ~Pushbutton12p() override;

    // The font of the dialogs' texts at a size in pixels, as the drawn controls use it.
    static QFont dialogFont(int pixels);
};
