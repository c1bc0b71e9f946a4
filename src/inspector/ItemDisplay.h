#pragma once

#include "inspector/changeTimerClass.h"
#include "platform/FolderItem.h"

#include <QList>
#include <QString>

#include <memory>

// Showing the current item of the item set: the request that waits for a burst of requests to
// end, the display itself, which records the shown item in the model the views bind to, in
// the path and in the history, and the display of a stored template file.
namespace ItemDisplay {

inline constexpr int kRequestPeriod = 200;

// The request made last; a newer one replaces it, and a replaced request never fires.
inline std::unique_ptr<changeTimerClass> changeTimer;

// The request: the display runs kRequestPeriod ms after the last request, with its options.
void MShowItemmmmmmmmmmm(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                         bool noMetainfo, bool forceReload, int getSelectionErr = 0);
// The display at once; a pending request is left alone and still fires.
void MShowItemmmmmmmmmmmEXE(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                            bool noMetainfo, bool forceReload, int getSelectionErr = 0);
// What the name field shows while no item is shown: the text of the result code of the fetch
// behind the last display; empty when it succeeded or has nothing to say.
QString selectionErrorText();
// The main window's controls that follow every display: the position counter.
void MShowItemUpdateControls();
// A request has been made and has not fired yet; the selection timer fetches nothing then.
bool requestPending();

// A stored template file as the only item, shown at once; a missing file is reported and the
// previous item shown again.
void showtemplate(const FolderItem& item);

// The given items become the item set, in order, and the first is shown at once; false while
// there is no item set.
bool showItemSet(const QList<FolderItem>& items);
// The item alone in the set (an empty set when it vanished meanwhile), shown at once.
void XXListFolder(const FolderItem& item);

// Following the file manager's selection stops: an item the user navigated to stays.
void stopSelectionFollowing();

}
