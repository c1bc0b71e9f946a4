#include "commands/CommandControls.h"

#include "commands/CButton.h"
#include "commands/XXIconFam.h"
#include "commands/XXwpop.h"

CommandControls::CommandControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

CommandControls::~CommandControls()
{
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* CommandControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("XXwpop"))
        return new XXwpop(parent);
    if (className == QLatin1String("CButton") && index >= 0)
        return new CButton(index, parent);
    if (className == QLatin1String("XXIconFam"))
        return new XXIconFam(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
