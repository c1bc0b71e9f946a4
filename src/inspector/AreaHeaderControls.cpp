/*
 * Builds the "wdragout" header bars with the window's open and mouse-down handlers already set,
 * and hands other class names to the factory installed before it. Without such a factory it
 * answers null. Installing happens in the constructor, after the predecessor has been noted.
 */
#include "inspector/AreaHeaderControls.h"

#include "inspector/AreaHeaderModel.h"
#include "inspector/wdragout.h"

AreaHeaderControls::AreaHeaderControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

AreaHeaderControls::~AreaHeaderControls()
{
    // Only the current factory restores its predecessor; if another was installed later, that one
    // stays in place.
    if (&current() == this)
        install(m_previous);
}

QWidget* AreaHeaderControls::make(const QString& className, int index, QWidget* parent)
{
    if (className != QLatin1String("wdragout"))
        return m_previous ? m_previous->make(className, index, parent) : nullptr;
    // The open handler captures the bar itself and is stored in that same bar, so it needs no
    // guard against a deleted one.
    auto* bar = new wdragout(index, parent);
    // The main window's open handler of its bars.
    bar->events.open = [bar] {
        bar->setBalloonhelp(QStringLiteral("Drag out to open a new window with this area"));
        if (bar->index() == AreaHeaderModel::kPreview || bar->index() == AreaHeaderModel::kComment)
            bar->setHasresizer(true);
    };
    bar->events.mousedown = [](int, int) { return false; };
    return bar;
}
