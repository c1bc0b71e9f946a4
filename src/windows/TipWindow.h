#pragma once

#include <QColor>
#include <QWidget>

// A borderless box above every window that never takes the focus or shows in the task bar:
// the base of the tooltip and note windows, filled with its own colour.
class TipWindow : public QWidget {
    Q_OBJECT
public:
    explicit TipWindow(const QColor& background);
};
