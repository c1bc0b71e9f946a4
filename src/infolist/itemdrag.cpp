/*
 * Turns one field of an item into text: type, creator or suffix, or one of five dates. Type,
 * creator and suffix are handled first because a missing value brings up a dialog. Each failure
 * returns an empty string, so a caller cannot tell the reasons apart.
 */
#include "infolist/itemdrag.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitem.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/parseDateTime.h"
#include "items/ItemKinds.h"

#include <QMimeType>

namespace {

// Operation codes of the sentences for a value the item lacks.
constexpr int kNoTypeOperation = 68725;
constexpr int kNoCreatorOperation = 65455;
constexpr int kNoSuffixOperation = 53634;

}

QString itemdrag::getcont(const FolderItem& item, int fieldId, bool decorate) const
{
    try {
        const parseDateTime dates;
        // An item that does not exist gives "" without a dialog.
        if (!FolderitemExt2::FSExists(item))
            return {};
        if (fieldId == 2001 || fieldId == 2002 || fieldId == 8001) {
            QString value;
            int operation = 0;
            if (fieldId == 2001) {
                value = FolderitemExt2::validMacType(item);
                operation = kNoTypeOperation;
            } else if (fieldId == 2002) {
                value = FolderitemExt2::validMacCreator(item);
                operation = kNoCreatorOperation;
            } else {
                // The suffix comes back through the second argument, which stays empty if nothing
                // is written to it.
                SFolderitemManager::MGetOSXSuffix(item, value);
                operation = kNoSuffixOperation;
            }
            if (value.isEmpty()) {
                MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(0, operation, item), QStringLiteral("OK"),
                                    QString(), QString());
                return {};
            }
            // The bare value is for callers that process it further; decorate has no effect on the
            // dates below.
            if (!decorate)
                return value;
            // A value TEXT with the content type comment "plain text document" gives 'TEXT'-plain
            // text document.
            return QLatin1Char('\'') + value + QStringLiteral("'-") + ItemKinds::contentTypeOf(item).comment();
        }
        // Creation and modification dates come from the item itself, while fields 6 to 8 need the
        // SFolderitem made from it.
        switch (fieldId) {
        case 4: return dates.GetSpecialDateFormat(item.CreationDate());
        case 5: return dates.GetSpecialDateFormat(item.ModificationDate());
        case 6: return dates.GetSpecialDateFormat(SFolderitemManager::MakeSFolderitem(item).cgetAttributeModDate());
        case 7: return dates.GetSpecialDateFormat(SFolderitemManager::MakeSFolderitem(item).cgetAccessModDate());
        case 8: return dates.GetSpecialDateFormat(SFolderitemManager::MakeSFolderitem(item).cgetBackupdate());
        default: return {};
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("itemdrag.getcont"));
        return {};
    }
}
