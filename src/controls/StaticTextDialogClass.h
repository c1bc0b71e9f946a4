#pragma once

#include <QLabel>

// A label in the dialog labels' font and size.
// The face is set when the control opens; the window's own open handler runs after it.
class StaticTextDialogClass : public QLabel {
    Q_OBJECT
public:
    explicit StaticTextDialogClass(QWidget* parent = nullptr);
    ~StaticTextDialogClass() override;

signals:
    void Open();
};
