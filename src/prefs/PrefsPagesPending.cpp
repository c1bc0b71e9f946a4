#include "prefs/PrefsPage.h"

#include "foundation/Types.h"

// Until their pages are merged, the other pages are empty and the raw-text list is kept as it is.
void PrefsPages::page1(PrefsPageContext&) {}
void PrefsPages::page3(PrefsPageContext&) {}
void PrefsPages::page6(PrefsPageContext&) {}
void PrefsPages::page9(PrefsPageContext&) {}
void PrefsPages::page10(PrefsPageContext&) {}
void PrefsPages::page12(PrefsPageContext&) {}

QString PrefsPages::rawTypesFromTable(QWidget*)
{
    return Types::ErawTypes;
}
