#pragma once

#include "formats/ResultCodes.h"
#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QString>

// What the info list asks of the application: the info area's state, the Permissions rows'
// texts, and a display of the current item. The application object installs itself at start;
// until then the standard one answers that nothing is there and does nothing.
class InfoListShell : public Installable<InfoListShell> {
public:
    virtual ~InfoListShell() = default;

    // The state of the info area: 0 closed, 1 in the main window, 2 in a window of its own.
    virtual int ezu3() { return 0; }

    // An item's owner and group with the access texts of owner, group and others ("Read &
    // Write", "Read only", "Write only (Drop Box)", "No Access") and its mode bits, for the info
    // list's Permissions rows; kind 1 asks for the owner's and group's names.
    struct PermissionTexts {
        QString owner, ownerAccess, group, groupAccess, othersAccess;
        int mode = 0;
        bool isOwner = false;
        bool inGroup = false;
    };
    virtual int Getpermissiontranslation(int kind, const FolderItem& item, PermissionTexts& texts)
    {
        Q_UNUSED(kind) Q_UNUSED(item) Q_UNUSED(texts)
        return ResultCodes::kUnimplemented;
    }

    // Schedules a display of the current item.
    struct ShowOptions {
        bool previewButton = false, playNow = false, errorMessage = false;
        bool infoOnly = false, noMetadata = false, forceReload = false;
    };
    virtual void MShowItemmmmmmmmmmm(const ShowOptions& options) { Q_UNUSED(options) }

    static InfoListShell& standard();
};
