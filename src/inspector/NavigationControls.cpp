/*
 * Adds the navigation classes to a chain of control factories: an instance remembers its
 * predecessor, installs itself in front, and passes on the class names it doesn't know.
 */
#include "inspector/NavigationControls.h"

#include "inspector/Attributecheckbox2.h"
#include "inspector/XXWinmenu.h"
#include "inspector/XXfileDragger.h"
#include "inspector/XXmenupath.h"

NavigationControls::NavigationControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    // The predecessor has to be read before this call, because current() answers this object
    // afterwards.
    install(this);
}

NavigationControls::~NavigationControls()
{
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* NavigationControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("XXWinmenu"))
        return new XXWinmenu(parent);
    if (className == QLatin1String("XXmenupath"))
        return new XXmenupath(parent);
    if (className == QLatin1String("XXfileDragger"))
        return new XXfileDragger(parent);
    if (className == QLatin1String("Attributecheckbox2"))
        return new Attributecheckbox2(index, parent);
    // With no predecessor, an unknown class name gives nullptr.
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
