/*
 * Puts a maker of catalog-info views in front of the installed one; the destructor restores the
 * previous maker only if this object is still the current one.
 */
#include "inspector/CatInfoControls.h"

#include "infolist/catinfoListbox.h"

CatInfoControls::CatInfoControls() : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

CatInfoControls::~CatInfoControls()
{
    if (&current() == this)
        install(m_previous);
}

QWidget* CatInfoControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("catinfoListbox"))
        return new catinfoListbox(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
