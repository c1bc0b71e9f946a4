#include "controls/MenuShowing.h"

#include <QObject>
#include <QVariant>

namespace {

// Kept on the control itself, so it goes with the control.
constexpr char kShowing[] = "menuShowing";

}

MenuShowing::MenuShowing(QObject* control)
    : m_control(control)
{
    if (control)
        control->setProperty(kShowing, true);
}

MenuShowing::~MenuShowing()
{
    if (m_control)
        m_control->setProperty(kShowing, QVariant());
}

bool MenuShowing::active(const QObject* control)
{
    return control && control->property(kShowing).toBool();
}
