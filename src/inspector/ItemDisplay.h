#pragma once

#include "inspector/DisplayRequest.h"
#include "inspector/changeTimerClass.h"
#include "items/FolderItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Showing the current item of the item set: the request that waits for a burst of requests to
// end, and the display itself, which decides whether anything changed since the last display
// and then fills the item row, the comment and info areas, the path and the history, and the
// display of a stored template file.
namespace ItemDisplay {

inline constexpr int kRequestPeriod = 200;
// How often a display asked for while a modal question is up looks whether it was answered.
inline constexpr int kHeldRequestPeriod = 50;

// The request made last; a newer one replaces it, and a replaced request never fires.
inline std::unique_ptr<changeTimerClass> changeTimer;


// The request: the display runs kRequestPeriod ms after the last request, with its options.
void MShowItemmmmmmmmmmm(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                         bool noMetainfo, bool forceReload, int getSelectionErr = 0);
void MShowItemmmmmmmmmmm(const DisplayRequest& request);
// The display at once; a pending request is left alone and still fires. While a modal question
// is up the display waits, as the pending request, until it is answered.
void MShowItemmmmmmmmmmmEXE(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                            bool noMetainfo, bool forceReload, int getSelectionErr = 0);
void MShowItemmmmmmmmmmmEXE(const DisplayRequest& request);
// The same item again at once, information only, after a control of the item row changed it:
// "kRperm" (permissions, renaming) or "kropenwith" (the opener buttons); other kinds do nothing.
void MShowItemReload(const QString& kind);
// The program itself wrote the shown item (or the group): the next skip test takes what is on
// disk now as shown.
void SetLastUpdateTime();
// What the name field shows while no item is shown: the text of the result code of the fetch
// behind the last display; empty when it succeeded or has nothing to say.
QString selectionErrorText();
// The main window's controls that follow every display: the position counter.
void MShowItemUpdateControls();
// A request has been made and has not fired yet, or a display waits for its big group to be
// read; the selection timer fetches nothing then, so its displays cannot cancel that read over
// and over.
bool requestPending();

// A stored template file as the only item, shown at once; a missing file is reported and the
// previous item shown again.
void showtemplate(const FolderItem& item);

// The items the path texts name (items/PathTexts) that exist become the item set, in order,
// and the first is shown as soon as the set is built: at once for a few, else when a worker has
// looked at them all (a newer set cancels it). Nothing changes when none exists. False while
// there is no item set.
bool showItemSet(const QStringList& paths);
// What is still being built or read off the window thread for the set is dropped, as for a set
// made afresh.
void dropSetWork();
// The item alone in the set (an empty set when it vanished meanwhile), shown at once.
void XXListFolder(const FolderItem& item);

// Following the file manager's selection stops: an item the user navigated to stays.
void stopSelectionFollowing();

}
