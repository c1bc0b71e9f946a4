/*
 * Builds the "Bpop" fold buttons and hands other class names to the factory that was current
 * before, or answers null without one. Construction installs the object and destruction restores
 * its predecessor, so factories form a chain.
 */
#include "inspector/AreaControls.h"

#include "inspector/Bpop.h"

// The predecessor is read before install(this) runs; read afterwards, it would be this object and
// make() would call itself without end.
AreaControls::AreaControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

AreaControls::~AreaControls()
{
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* AreaControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("Bpop")) {
        auto* button = new Bpop(index, parent);
        QObject::connect(button, &Bpop::opened, button,
                         [button] { button->setBalloonhelp(QStringLiteral("Open/close this area")); });
        return button;
    }
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
