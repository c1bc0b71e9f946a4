#include "inspector/changeTimerClass.h"

#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"

changeTimerClass::changeTimerClass() = default;

void changeTimerClass::action()
{
    try {
        ItemDisplay::MShowItemmmmmmmmmmmEXE(showpreviewbutton, playnow, previewerrormessage, showinfoonly, noMetainfo,
                                            forceReload, getSelectionErr);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("changeTimerClass.Action"));
    }
}
