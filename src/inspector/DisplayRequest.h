#pragma once

#include "items/FolderItem.h"

namespace ItemDisplay {

// What a display is asked to do. Only playnow, showinfoonly, forceReload, getSelectionErr and
// fromHistory change what it does; fromHistory keeps the shown items out of the history.
struct DisplayRequest {
    bool showpreviewbutton = false;
    bool playnow = false;
    bool previewerrormessage = false;
    bool showinfoonly = false;
    bool noMetainfo = false;
    bool forceReload = false;
    int getSelectionErr = 0;
    bool fromHistory = false;
    // The item as its caller has just looked at it (with its snapshot): the display takes that
    // look when it shows this item, instead of another.
    FolderItem seen{};
};

}
