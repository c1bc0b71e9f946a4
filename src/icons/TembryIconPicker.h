#pragma once

#include "items/FolderItem.h"

#include <QPointer>
#include <QString>

#include <functional>

class TembryIconWindow;
class QWidget;

// One opening of the icon palette for one press of a palette button: the sizes it is drawn
// with, the window, and the result the palette ends with.
class TembryIconPicker {
public:
    TembryIconPicker() = default;
    ~TembryIconPicker();
    TembryIconPicker(const TembryIconPicker&) = delete;
    TembryIconPicker& operator=(const TembryIconPicker&) = delete;

    int space = 5;
    int raster = 32;
    int pensize = 1;
    int maxbreite = 300;
    QWidget* sid = nullptr;          // the button that opened the palette
    QPointer<TembryIconWindow> iconwin;
    // The result: the chosen stored icon and its index (-1 for none), or a header area.
    int item = -1;
    FolderItem gf;
    QString menustring;

    // Opens the palette with its top-left corner at the screen point.
    void showWin(int x, int y, QWidget* button);
    // Redraws the palette's overlay for the pointer now.
    void update();
    // Reads the result under the pointer and closes the window.
    void closeWin();
    // Holds the dialog lock and closes the palette when it loses the focus.
    void activateTimer();
    // From here the palette ends by itself: a click in the grid (with its result), a click
    // beside it or the loss of the focus (without); ended runs once it has closed.
    void showWinModal(QObject* context, std::function<void()> ended);
};
