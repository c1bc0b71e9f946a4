#include "commands/CommandControls.h"

#include "commands/CMorebutts.h"
#include "commands/HCContext.h"
#include "commands/XXwpop.h"
#include "inspector/ListEvents.h"

#include <QPoint>

CommandControls::CommandControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
    ListEvents::contextMenu = [](const QPoint& global) { HCContext::showMoreMenu(global); };
}

CommandControls::~CommandControls()
{
    ListEvents::contextMenu = nullptr;
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* CommandControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("XXwpop"))
        return new XXwpop(parent);
    if (className == QLatin1String("CMorebutts"))
        return new CMorebutts(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
