/*
 * Connects the command row's widgets and menus to the window code through installed objects and
 * callbacks. Constructing the object installs it as the current control factory and sets the hooks
 * for context menu, key and script menu; destroying it clears those hooks and reinstates the
 * earlier factory. Widgets are then made by class name, and names not handled here pass to that
 * earlier factory.
 */
#include "commands/CommandControls.h"

#include "commands/CButton.h"
#include "commands/CMorebutts.h"
#include "commands/HCContext.h"
#include "commands/MetaFileM.h"
#include "commands/XXIconFam.h"
#include "commands/ShellMenuClass.h"
#include "commands/TembryLSopener.h"
#include "commands/XXwpop.h"
#include "controls/HCMenu.h"
#include "inspector/ListEvents.h"

#include <QPoint>

namespace {

// The file command and lossless JPEG menus of the "Edit..." and JPEG command buttons.
class FileCommandButtonMenus : public CommandButtonMenus {
public:
    std::unique_ptr<HCMenu> MoreMenu() override { return HCContext().MoreMenu(); }
    std::unique_ptr<HCMenu> LosslessJPEGTransMenu(bool isJpeg) override
    {
        return HCContext().LosslessJPEGTransMenu(isJpeg);
    }
    bool MetaMenu(int x, int y) override
    {
        MetaFileM().MetaMenu(x, y);
        // True whatever was chosen, so the metadata button doesn't beep while these menus are
        // installed.
        return true;
    }
    bool hasMetaMenu() override { return true; }
};

}

// The earlier factory is read before install(this) runs; afterwards current() would be this
// object, and make would call itself without end.
CommandControls::CommandControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
    ListEvents::contextMenu = [](const QPoint& global) { HCContext::showMoreMenu(global); };
    ListEvents::fileCommandKey = [](const QKeySequence& key) { return HCContext::runKeyEquivalent(key); };
    HCContext::shellScriptMenu = [] { return ShellMenuClass().shellmenu(); };
    m_buttonMenus = std::make_unique<FileCommandButtonMenus>();
    CommandButtonMenus::install(m_buttonMenus.get());
}

CommandControls::~CommandControls()
{
    ListEvents::contextMenu = nullptr;
    ListEvents::fileCommandKey = nullptr;
    HCContext::shellScriptMenu = nullptr;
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
    // A negative index has no slot, so such a request falls through to the earlier factory.
    if (className == QLatin1String("CButton") && index >= 0)
        return new CButton(index, parent);
    if (className == QLatin1String("XXIconFam"))
        return new XXIconFam(parent);
    if (className == QLatin1String("TembryLSopener"))
        return new TembryLSopener(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
