/*
 * Fills the shared title-bar pictures from the appearance setting. The setting is read once per
 * call, so a later change does not reach pictures already chosen.
 */
#include "controls/themes.h"

#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

namespace themes {

void Themeini()
{
    Themebutts();
}

void Themebutts()
{
    // With 2, seven of the nine pictures change; ButtN and ButtminiN stay the same.
    const bool blue = Masse::Eaquacolor == 2;
    ButtN = ButtNormal();
    ButtCloseMO = blue ? ButtCloseMouseoverrot() : ButtCloseMouseover();
    ButtCloseMD = blue ? ButtCloseMousedownrot() : ButtCloseMousedown();
    ButtminiN = ButtminiNormal();
    ButtminiMO = blue ? ButtminiMittelrot() : ButtminiMittel();
    ButtminiD = blue ? ButtminiDunkelrot() : ButtminiDunkel();
    ButtshadeD = blue ? ButtShadeDunkelblau() : ButtShadeDunkel();
    ButtGlobalLangM = blue ? ButtGlobalLangmittelblau() : ButtGlobalLangmittel();
    ButtGlobalLangD = blue ? ButtGlobalLangDunkelblau() : ButtGlobalLangDunkel();
}

}
