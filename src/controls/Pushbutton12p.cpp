#include "controls/Pushbutton12p.h"

#include "app/Masse.h"
#include "platform/Graphics.h"

#include <QImage>

Pushbutton12p::Pushbutton12p(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFont(dialogFont(13));
}

QFont Pushbutton12p::dialogFont(int pixels)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    Graphics g(&scratch);
    g.setTextFont(Masse::EsystemFont);
    g.setTextSize(pixels);
    return g.font();
}

Pushbutton12p::~Pushbutton12p() = default;
