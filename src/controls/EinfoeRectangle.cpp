/*
 * Adds nothing to the plain frame except its box outline.
 */
#include "controls/EinfoeRectangle.h"

EinfoeRectangle::EinfoeRectangle(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
}

EinfoeRectangle::~EinfoeRectangle() = default;
