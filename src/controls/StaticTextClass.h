#pragma once

#include <QLabel>

// A label in the small interface size.
// The face is set when the control opens; the window's own open handler runs after it.
class StaticTextClass : public QLabel {
    Q_OBJECT
public:
    explicit StaticTextClass(QWidget* parent = nullptr);
    ~StaticTextClass() override;

signals:
    void Open();
};
