/*
 * Supplies the icon tools' widgets by class name and passes other names to the object installed
 * before it, so several of these can be stacked.
 */
#include "icons/IconControls.h"

#include "icons/Ficon.h"
#include "icons/iconFamilyPop.h"
#include "icons/icondropperintern.h"

IconControls::IconControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    // m_previous was read in the initializer; had install come first, it would point to this
    // object itself.
    install(this);
    m_popups = std::make_unique<IconFamilyPopups>();
}

IconControls::~IconControls()
{
    m_popups.reset();
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* IconControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("Ficon"))
        return new Ficon(parent);
    if (className == QLatin1String("icondropperintern"))
        return new icondropperintern(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
