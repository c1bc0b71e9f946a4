/*
 * Decides which items can carry QuickTime user data and writes one field of it. Both checks
 * classify the item through carrierOf; zisQTUDwritingAllowed adds the write permission and, for
 * movies, the lock. zwriteQTUD consults neither check, so a caller that needs them has to ask
 * first. Its error returns go through failed, which shows the alert.
 */
#include "metadata/QTUDGlobal.h"

#include "filesystem/ItemRights.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/MacErrors.h"
#include "foundation/TextUtilitiesModul.h"
#include "formats/ResultCodes.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/TembryUserData.h"
#include "metadata/tembryMovie.h"

namespace {

constexpr int kUserDataNotSaved = 56;
constexpr int kNoSuchField = -1;

// Hands the code back after the alert, so a caller can report and return in one statement and must
// not show it again.
int failed(int err, const FolderItem& item)
{
    MacErrors::Mdialog2(MacErrors::MreturnTextForErrNumber(err, kUserDataNotSaved, item), QStringLiteral("OK"), QString(),
                        QString());
    return err;
}

enum class Carrier { None, Template, Movie };

Carrier carrierOf(const FolderItem& item)
{
    // The template types are tested first, so an "XTqt" item named "a.mov" counts as a template,
    // not a movie.
    const QString type = item.MacType();
    if (type == QLatin1String("QTUD") || type == QLatin1String("XTqt"))
        return Carrier::Template;
    const bool movie = type == QLatin1String("MooV")
                       || FileTypes::suffixOf(item).compare(QLatin1String(".mov"), Qt::CaseInsensitive) == 0;
    // A folder named "clip.mov" matches by suffix and is ruled out here.
    return movie && !item.Directory() ? Carrier::Movie : Carrier::None;
}

}

bool QTUDGlobal::zisQTUDwritingAllowed(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists() || FolderitemExt::MPermission(item, FolderitemExt::kWrite) != 1)
            return false;
        const Carrier carrier = carrierOf(item);
        // The lock is tested for movies alone; a locked template gets through this line.
        return carrier == Carrier::Template || (carrier == Carrier::Movie && !item.Locked());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTUDGlobal.zisQTUDwritingAllowed"));
        return false;
    }
}

bool QTUDGlobal::isQTUDwritableFile(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists())
            return false;
        return carrierOf(item) != Carrier::None;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTUDGlobal.isQTUDwritableFile"));
        return false;
    }
}

int QTUDGlobal::zwriteQTUD(const FolderItem& item, int fieldId, const QString& value, int region)
{
    try {
        QByteArray stored;
        // Conversion comes before the item checks, so text that cannot be converted reports its
        // own code even when the item is missing.
        if (const int err = TextUtilitiesModul::ConvertToQTUD(value, region, stored); err != 0)
            return failed(err, item);
        if (item.isNil() || !item.Exists())
            return failed(ResultCodes::kFileNotFound, item);
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(item);
        TembryUserData* userData = movie ? movie->userdata() : nullptr;
        if (!userData)
            return failed(ResultCodes::kFileNotFound, item);
        // Field 130 gives index 0 and 133 gives 3; 129 gives -1 and is refused before the table is
        // read.
        const int index = fieldId - kFirstField;
        if (index < 0 || index >= int(TembryMovieManager::QTUDTags.size()))
            return failed(kNoSuchField, item);
        if (const int err = userData->SetTag(item, stored, TembryMovieManager::QTUDTags[std::size_t(index)], region); err != 0)
            return failed(err, item);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTUDGlobal.zwriteQTUD"));
        // The row must not show a value that was never saved.
        return failed(ResultCodes::kIOError, item);
    }
}
