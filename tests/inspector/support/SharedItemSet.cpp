#include "inspector/support/SharedItemSet.h"

#include "inspector/ItemDisplay.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemSet.h"
#include "platform/Date.h"

void resetSharedItemSet()
{
    ItemSet& set = ItemSet::shared();
    // What the last test still builds or reads for it never arrives.
    ItemDisplay::dropSetWork();
    set.setRules(nullptr);
    set.setItems({});
    set.setGroup(false);
    // Twice, so the item shown before the last test's is forgotten too.
    set.showItem(FolderItem(), {}, 0);
    set.showItem(FolderItem(), {}, 0);
    set.setLastUpdate(Date());
    set.setPreviousGroup({});
    set.setSelectionError(0);
    // A new document cancels what the last test's display still reads.
    set.document().open(FolderItem());
    set.document().forgetStamps();
}
