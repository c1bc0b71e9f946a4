/*
 * Answers single questions about an item's name parts, dates, label and flags, and passes on a few
 * changes. The name, date and preview calls build a temporary SFolderitem, ask it once and drop
 * it, so no state is kept between calls. Label and flags come from the item itself, after a check
 * that it exists.
 */
#include "filesystem/SFolderitemManager.h"

#include "filesystem/FolderitemExt2.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "items/CatalogInfo.h"

namespace SFolderitemManager {

SFolderitem MakeSFolderitem(const FolderItem& item)
{
    return SFolderitem(item);
}

int MGetOSXSuffix(const FolderItem& item, QString& suffix)
{
    QString name;
    QString longName;
    // A fresh local is needed because cgetLongFileName leaves suffix as passed when the name has
    // no extension; starting empty, it gives the caller "" instead of an old value.
    QString found;
    const int err = SFolderitem(item).cgetLongFileName(name, longName, found);
    if (err == 0)
        suffix = found;
    return err;
}

int MGetshortfilename(const FolderItem& item, QString& name, QString& suffix)
{
    QString shortName;
    QString longName;
    QString found;
    const int err = SFolderitem(item).cgetLongFileName(shortName, longName, found);
    if (err == 0) {
        name = shortName;
        suffix = found;
    }
    return err;
}

double AttributeModDateTS(const FolderItem& item)
{
    const std::optional<Date> date = SFolderitem(item).cgetAttributeModDate();
    return date ? date->TotalSeconds() : 0;
}

int SetAttributeChangedToNow(const FolderItem& item)
{
    try {
        CatalogInfo::touchAttributeDate(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SetAttributeChangedToNow"));
    }
    return 0;
}

int SetAttributeChangedToNowEarlier(const FolderItem& item)
{
    Date earlier;
    earlier.setTotalSeconds(earlier.TotalSeconds() - 10);
    SFolderitem(item).csetAttributeModDate(earlier);
    return 0;
}

int MGetLabel(const FolderItem& item)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return ResultCodes::kFileNotFound;
        // Bits 1 to 3 hold the label: flags 0x400C shifted right by one give 0x2006, and the mask
        // 7 leaves label 6.
        return (item.finderFlags() >> 1) & 7;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MGetLabel"));
        return SFolderitem::kNoWorkingObject;
    }
}

int MgetFileFlags(const FolderItem& item)
{
    return FolderitemExt2::FSExists(item) ? item.finderFlags() : 0;
}

int SFdeleteAllPreviews(const FolderItem& item)
{
    return SFolderitem(item).cdeleteallpreviews();
}

}
