#pragma once

#include "prefs/PrefsHeldElsewhere.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "settings/PermissionsModul.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"

// Every declared setting: visit is called with each group's list of declarations in turn.
namespace PrefsDeclaredSettings {

template <typename Visit>
constexpr void forEachGroup(Visit&& visit)
{
    visit(Masse::Stored::kAll);
    visit(ZelmoGlobals::Stored::kAll);
    visit(StringKonstanten::Stored::kAll);
    visit(MetaData::Stored::kAll);
    visit(PermissionsModul::Stored::kAll);
    visit(PrefsHeldElsewhere::kAll);
}

}
