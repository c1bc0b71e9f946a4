/*
 * Links makers into a chain, newest first, that asks the older one for a class the newer does not
 * make.
 */
#include "text/TextWindowClasses.h"

#include "text/TextControls.h"

// m_previous is taken before install; afterwards current() would be this object and make would
// call itself.
TextWindowClasses::TextWindowClasses()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

TextWindowClasses::~TextWindowClasses()
{
    // A maker installed later stays in place.
    if (&current() == this)
        install(m_previous);
}

QWidget* TextWindowClasses::make(const QString& className, int index, QWidget* parent)
{
    if (QWidget* made = TextControls::make(className, index, parent))
        return made;
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
