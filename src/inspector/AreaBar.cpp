/*
 * Gives a header bar its tooltip and marks bars 2 and 4 as resizers.
 */
#include "inspector/AreaBar.h"

AreaBar::AreaBar(int index, QWidget* parent)
    : TTcanvas2(parent), m_index(index)
{
    Balloonhelp = QStringLiteral("Drag out to open a new window with this area");
    hasresizer = index == 2 || index == 4;
}
