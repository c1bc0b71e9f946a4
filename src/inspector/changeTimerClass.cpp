#include "inspector/changeTimerClass.h"

#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"

changeTimerClass::changeTimerClass() = default;

void changeTimerClass::action()
{
    try {
        ItemDisplay::MShowItemmmmmmmmmmmEXE(ItemDisplay::DisplayRequest{showpreviewbutton, playnow,
                                                                        previewerrormessage, showinfoonly, noMetainfo,
                                                                        forceReload, getSelectionErr, fromHistory});
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("changeTimerClass.Action"));
    }
}
