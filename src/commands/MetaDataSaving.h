#pragma once

#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QString>

#include <functional>

// Storing an item's metadata as a named template, and showing a template folder. The name is
// asked with the name dialog until it is free.
namespace MetaDataSaving {

// Stores shown's IPTC record and URL as an IPTC template under a name the user gives (the
// rules empty: every field replaced always). Failures are told in an alert; 0, or a result code
// when the save broke off and the caller has to tell it.
int XsaveIPTCstring(const ItemMetadata& shown);
// Stores the user data of item's movie as a QuickTime template under a name the user gives;
// failures are told in an alert; 0, or a result code the caller has to tell.
int XsaveQTUDstring(const FolderItem& item);
// Opens the folder of the kind ("iptc" or "qtud") in the desktop's file manager; 0, or the
// result code of a failed open for the caller to tell.
int XshowstoredTemplates(const QString& kind);

// The save loop both stores share: asks a name for kind and hands it to store until the name
// is free, the user cancels or 21 names were taken; tells every failure store answers. 0, or
// a result code when the loop broke off untold.
int saveUnderName(const QString& kind, const std::function<int(const QString&)>& store);

}
