/*
 * Puts itself at the head of a chain of control makers while it lives.
 */
#include "inspector/TextControlsMaker.h"

#include "text/TextControls.h"

TextControlsMaker::TextControlsMaker()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

TextControlsMaker::~TextControlsMaker()
{
    // If another maker has been installed since, that one stays in place.
    if (&current() == this)
        install(m_previous);
}

QWidget* TextControlsMaker::make(const QString& className, int index, QWidget* parent)
{
    if (QWidget* made = TextControls::make(className, index, parent))
        return made;
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
