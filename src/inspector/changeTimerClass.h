#pragma once

#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <QList>

// One deferred display request: the display options, kept until the timer fires and runs the
// item display with them. Whoever holds the request destroys it to cancel it.
class changeTimerClass : public Timer {
    Q_OBJECT
public:
    changeTimerClass();

    bool groupinfo = false;
    bool showpreviewbutton = false;
    bool playnow = false;
    bool previewerrormessage = false;
    bool showinfoonly = false;
    bool noMetainfo = false;
    bool forceReload = false;
    QList<FolderItem> farr;
    int getSelectionErr = 0;
    bool fromHistory = false;     // the display records nothing in the history

protected:
    void action() override;
};
