/*
 * Makes the permission row's controls by class name and passes unknown names to the factory that
 * was installed before, or answers null without one. Construction installs the object and
 * destruction restores its predecessor, which must therefore outlive it.
 */
#include "permissions/PermControls.h"

#include "permissions/PermRowControls.h"

PermControls::PermControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    // Must follow the initialiser above: after it, current would be this object, and make would
    // call itself for unknown names.
    install(this);
}

PermControls::~PermControls()
{
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* PermControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("PermLock"))
        return new PermLock(parent);
    if (className == QLatin1String("PermSuperSpot"))
        return new PermSuperSpot(parent);
    if (className == QLatin1String("PermPopOwners"))
        return new PermPopOwners(index, parent);
    if (className == QLatin1String("PermPopPerms"))
        return new PermPopPerms(index, parent);
    if (className == QLatin1String("PermSetEnclosed"))
        return new PermSetEnclosed(parent);
    if (className == QLatin1String("PermCustom"))
        return new PermCustom(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
