/*
 * Builds the renamer's widgets by class name and hands other names to the factory that was
 * installed when this one was made, so the factories form a chain. The constructor installs the
 * object and sets the template editor hook; the destructor clears the hook and restores the
 * earlier factory, which must therefore outlive this one.
 */
#include "renamer/RenamerControls.h"

#include "infolist/ListboxPopUpManager.h"
#include "inspector/ItemSet.h"
#include "renamer/RenamerCanvas.h"
#include "renamer/RenamerField.h"
#include "renamer/XXRenaPopUp.h"
#include "renamer/renamerDialog.h"
#include "windows/DialogLockGuard.h"

RenamerControls::RenamerControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    // m_previous has to be read before this call: read after it, it would be this object, and make
    // would call itself without end.
    install(this);
    // The stored templates are edited in the rename dialog's list mode.
    ListboxPopUpManager::renameTemplatesEditor = [](const QString& text) {
        renamerDialog& dialog = renamerDialog::instance();
        const DialogLockGuard lock(1, &dialog);
        return dialog.MShowMod(text, ItemSet::shared().rules());
    };
}

RenamerControls::~RenamerControls()
{
    ListboxPopUpManager::renameTemplatesEditor = {};
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* RenamerControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("RenamerField"))
        return new RenamerField(parent);
    if (className == QLatin1String("RenamerCanvas"))
        return new RenamerCanvas(parent);
    if (className == QLatin1String("XXRenaPopUp"))
        return new XXRenaPopUp(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
