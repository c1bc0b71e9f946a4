#include "inspector/UnbuiltControl.h"

UnbuiltControl::UnbuiltControl(const QString& className, QWidget* parent)
    : QWidget(parent), m_className(className)
{
    // Clicks go on to what lies beneath, as if the control were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
