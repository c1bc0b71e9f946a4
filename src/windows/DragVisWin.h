#pragma once

#include <QWidget>

// The drag line: a thin bar as wide as the main window that follows the mouse while an area's
// height is dragged. One at a time; closing it discards it.
class DragVisWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 12;

    // The open drag line, or a new one.
    static DragVisWin* instance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DragVisWin();
};
