#pragma once

#include "preview/PreviewWindowArrays.h"
#include "multimedia/Picture.h"
#include "text/Tbar_i.h"

#include <QIcon>

// A button of the text bar; its index decides what it does: 0 bold, 1 italic, 2 underline,
// 3 save, 4 find, 5 condensed, 6 extended, 7 outline, 8 page setup, 9 print, 10 alignment (a
// menu), 11 margins, 13 info. Each action goes to the first text bar of the window.
class textbarbutton : public ttbutt, public Tbar_i {
    Q_OBJECT
public:
    textbarbutton(int index, QWidget* parent);
    void enable(bool b) override { setEnabled(b); }
    // The icon of a colour-icon accessor; none without the application's resources.
    static QIcon colourIcon(PictureRef (*picture)());
    // The button was clicked (index 10: after a row of its menu was chosen).
    void Action();
};
