#include "renamer/RenamerControls.h"

#include "renamer/RenamerField.h"

RenamerControls::RenamerControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

RenamerControls::~RenamerControls()
{
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* RenamerControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("RenamerField"))
        return new RenamerField(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
