/*
 * Stores the user data of one item's movie as a named template file. Name and folder are resolved
 * first, then the item is opened as a movie, and only after these checks does its user data write
 * the new file. Rule string, type and creator are attached to that file afterwards, so a failed
 * write leaves none of them behind.
 */
#include "metadata/QTUDTemplates.h"

#include "filesystem/FinderCommands.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"
#include "formats/ResultCodes.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"
#include "items/ItemResourceFork.h"
#include "settings/Masse.h"

#include <memory>

namespace {

constexpr int kNoReference = -77777;
constexpr int kRuleCount = 50;

}

int QTUDTemplates::XwriteQTUDStore(const QString& name, const FolderItem& item)
{
    try {
        vantryFolders folders;
        const FolderItem folder = folders.QTuserdatafolder();
        const QString fileName = MetaData::templateFileName(name);
        const FolderItem entry = folder.isNil() || fileName.isEmpty() ? FolderItem() : folder.TrueChild(fileName);
        if (entry.isNil())
            return kNoReference;
        if (entry.Exists())
            return MetaData::kTemplateNameTaken;
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(item);
        if (!movie)
            return -1;
        // No movie, no template: the caller says so rather than storing nothing silently.
        if (movie->status() != 0)
            return movie->status();
        TembryUserData* userData = movie->userdata();
        if (!userData)
            return MetaData::kNothingToStore;
        // The Exists test above only answers early: the write itself also refuses an existing
        // file, so one that appears in between ends in the same name-taken code.
        if (const int err = userData->MakeUDTemplate(entry, false, 0); err != 0)
            return err == ResultCodes::kDuplicateName ? MetaData::kTemplateNameTaken : err;
        // Every field replaced always until the user picks other rules.
        int forkErr = 0;
        if (std::unique_ptr<ItemResourceFork> fork = entry.CreateResourceFork(kTemplateType, &forkErr)) {
            // CopyUserData looks up one rule per known type by its index; 50 digits cover the 34
            // types of QTUDTags.
            fork->AddResource(QByteArray(kRuleCount, '0'), QStringLiteral("PROP"), 0, QString());
            fork->Close();
        }
        entry.setMacType(kTemplateType);
        entry.setMacCreator(Masse::EmyCreatorCode);
        FolderitemExt2::FSFinderupdateWOR(folder);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTUDTemplates.XwriteQTUDStore"));
        return ResultCodes::kIOError;
    }
}
