#include "prefs/PrefsPage.h"

#include "foundation/Types.h"

// Until their pages are merged, the other pages are empty and the raw-text list is kept as it is.
void PrefsPages::page0(PrefsPageContext&) {}
void PrefsPages::page1(PrefsPageContext&) {}
void PrefsPages::page2(PrefsPageContext&) {}
void PrefsPages::page3(PrefsPageContext&) {}
void PrefsPages::page4(PrefsPageContext&) {}
void PrefsPages::page6(PrefsPageContext&) {}
void PrefsPages::page7(PrefsPageContext&) {}
void PrefsPages::page8(PrefsPageContext&) {}
void PrefsPages::page9(PrefsPageContext&) {}
void PrefsPages::page10(PrefsPageContext&) {}
void PrefsPages::page11(PrefsPageContext&) {}
void PrefsPages::page12(PrefsPageContext&) {}
void PrefsPages::page13(PrefsPageContext&) {}
void PrefsPages::page14(PrefsPageContext&) {}
void PrefsPages::page15(PrefsPageContext&) {}
void PrefsPages::page16(PrefsPageContext&) {}
void PrefsPages::page17(PrefsPageContext&) {}

QString PrefsPages::rawTypesFromTable(QWidget*)
{
    return Types::ErawTypes;
}
