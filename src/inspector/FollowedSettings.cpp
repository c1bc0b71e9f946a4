#include "inspector/list.h"

#include "controls/Listbox.h"
#include "infolist/InfoListbox.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowModul.h"

// The info lists follow their own look; the window follows what it shows as a whole, and the
// catalog list takes the info lists' font here because the info window's catalog keeps its own.
void list::followSettings()
{
    SettingsModel::follow(this, {&Masse::Stored::ETranslist},
                          [this] { WindowModul::setTransparency(this, Masse::ETranslist); });
    SettingsModel::follow(this, {&ZelmoGlobals::Stored::XXEAutoscanPeriod}, [this] { XXsetAutoscanTimerPeriod(); });
    SettingsModel::follow(this, {&Masse::Stored::EinfoFontsize}, [this] {
        if (auto catalog = dynamic_cast<Listbox*>(m_Cati))
            InfoListbox::showInfoFont(*catalog);
    });
}
