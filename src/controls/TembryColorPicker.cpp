#include "controls/TembryColorPicker.h"

#include "controls/TembryColorPickerCanvas.h"
#include "controls/TembryColorWindow.h"

TembryColorPicker::TembryColorPicker() = default;

TembryColorPicker::~TembryColorPicker()
{
    TembryColorWindow()->close();
}

QColor TembryColorPicker::showWin(int x, int y)
{
    if (pic)
        TembryColorWindow()->Mshow(x, y, this);
    return QColor(Qt::black);
}

QColor TembryColorPicker::closeWin()
{
    return TembryColorWindow()->c1->GetColor();
}

void TembryColorPicker::update()
{
    TembryColorWindow()->c1->update();
}
