#pragma once

#include <QLabel>

// A label in the interface font at the caption size setting.
// The face is set when the control opens; the window's own open handler runs after it.
class StaticText11p : public QLabel {
    Q_OBJECT
public:
    explicit StaticText11p(QWidget* parent = nullptr);
    ~StaticText11p() override;

signals:
    void open();
};
