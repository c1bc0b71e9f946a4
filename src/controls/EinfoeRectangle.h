#pragma once

#include <QFrame>

// The info list's own rectangle: a plain rectangle control whose class lets the info list find
// it among the controls of its window.
class EinfoeRectangle : public QFrame {
    Q_OBJECT
public:
    explicit EinfoeRectangle(QWidget* parent = nullptr);
    ~EinfoeRectangle() override;
};
