/*
 * Names the placeholder canvas and hides it when it opens.
 */
#include "windows/WINResizer.h"

WINResizer::WINResizer(QWidget* parent) : Canvas(parent)
{
    setObjectName(QStringLiteral("resizer"));
}

void WINResizer::open()
{
    hide();
}
