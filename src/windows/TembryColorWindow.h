#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class TembryColorPicker;
class TembryColorPickerCanvas;

// The colour picker's palette: a floating box without title bar that takes the palette's size
// and stays on the screen that holds its corner. One instance, moved and resized for each choice.
class TembryColorWindow : public QWidget {
    Q_OBJECT
public:
    TembryColorWindow();
    ~TembryColorWindow() override;

    TembryColorPickerCanvas* c1 = nullptr;

    void Mshow(int x, int y, TembryColorPicker* picker);

    // Where a palette of size goes for the screen point (x, y): on the screen that holds the
    // point (else the first), pulled up and left so that it ends inside that screen.
    static QPoint placement(const QList<QRect>& screens, int x, int y, QSize size);

private:
    void open();
};

// The one instance, made on the first call.
class TembryColorWindow* TembryColorWindow();
