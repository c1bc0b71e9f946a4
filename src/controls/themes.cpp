#include "controls/themes.h"

#include "app/Masse.h"
#include "resources/ProjectPictures.h"

namespace themes {

void Themeini()
{
    Themebutts();
}

void Themebutts()
{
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
