// The info list's field model: ranges, areas and the start-up of the labels and area order.
#include "infolist/InfoListboxModul.h"
#include "infolist/MetaStd.h"

#include "foundation/Exc.h"

#include <exception>

namespace InfoListboxModul {

namespace {

// Both ends count, so within(171, 171, 187) is true.
bool within(int fieldId, int first, int last)
{
    return fieldId >= first && fieldId <= last;
}

}

// Empties the label arrays before the names go in. MsetStandardBezeichner has to stay last, since
// the fills would wipe what it writes. EEInfovisible is not reset here.
void MinfoArrayRedimmer()
{
    EEinfolen = kInfoFieldCount - 1;
    EEInfoCellType.fill(kCellPlain);
    EEinfoIdentifier.fill(0);
    EEinfoBezeichner.fill(QString());
    EEinfoBezeichnerStandard.fill(QString());
    MsetStandardBezeichner();
}

// The standard names go in first, so that whatever the stored names write lands on top of them.
void MsetStandardBezeichner()
{
    MetaStd().SetStandardbezeichner();
    MetaStd().GetStoredFieldnames();
}

void MInfoLIstboxOpen()
{
    MetaStd().MInfoLIstboxOpen();
}

void MinfosortTostandard()
{
    MetaStd().MinfosortTostandard();
}

void MetaTemplateCheck(const FolderItem& item, bool batch)
{
    MetaStd().MetaTemplateCheck(item, batch);
}

int MetaTemplateWrite(const FolderItem& item, int fieldId, int rule)
{
    return MetaStd().MetaTemplateWrite(item, fieldId, rule);
}

// The ranges do not overlap, so the order of the tests does not matter. An id in a gap, such as 28
// or 100, belongs to no area and gives -1.
int areaOfField(int fieldId)
{
    if (fieldId == 0 || within(fieldId, 171, 187))
        return kAreaVolume;
    if (within(fieldId, 1, 19) || fieldId == 2001 || fieldId == 2002)
        return kAreaInfo;
    if (within(fieldId, 20, 27) || fieldId == 190)
        return kAreaSpecial;
    if (within(fieldId, 30, 39) || fieldId == 191)
        return kAreaIncludes;
    if (within(fieldId, 43, 48))
        return kAreaPermissions;
    if (within(fieldId, 70, 79))
        return kAreaPath;
    if (within(fieldId, 80, 99) || within(fieldId, 130, 162) || fieldId == 169 || fieldId == 193)
        return kAreaUserData;
    if (fieldId == 192 || within(fieldId, 200, 227))
        return kAreaExif;
    return -1;
}

// Ids 2001 and 2002 fall through to kCellPlain, although iseditalbeattributefield accepts them.
int standardCellType(int fieldId)
{
    if (fieldId == 2)
        return kCellTypeCreator;
    if (within(fieldId, 3, 8))
        return kCellAttribute;
    if (fieldId == 9)
        return kCellSize;
    if (isNiptc(fieldId) || isNQTUD(fieldId))
        return kCellUserData;
    return kCellPlain;
}

// Starts at 2, so field 1 is left out here although areaOfField puts it in kAreaInfo.
bool isNstandardinfo(int fieldId)
{
    return within(fieldId, 2, 19);
}

bool isNSpecial1(int fieldId)
{
    return within(fieldId, 20, 27);
}

bool isNspecial2(int fieldId)
{
    return within(fieldId, 30, 39);
}

bool isNPath(int fieldId)
{
    return within(fieldId, 70, 79);
}

bool isNiptc(int fieldId)
{
    return within(fieldId, 80, klastIPTC);
}

bool isNQTUD(int fieldId)
{
    return within(fieldId, 130, klastqtud);
}

bool isNExif(int fieldId)
{
    return within(fieldId, 200, 227);
}

// 2001 and 2002 stand for the type and creator halves of field 2; the click handler passes them to
// the edit field in place of 2.
bool iseditalbeattributefield(int fieldId)
{
    return fieldId == 2001 || fieldId == 2002 || within(fieldId, 2, 8);
}

}
