#pragma once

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
};

}
