#include "metadata/tembryMovie.h"

#include "formats/QuickTimeUserData.h"
#include "formats/QuickTimeUserDataList.h"
#include "foundation/Exc.h"
#include "metadata/QuickTimeMovieFile.h"
#include "metadata/TembryMovieManager.h"

tembryMovie::tembryMovie(const FolderItem& item)
{
    try {
        // The whole top level is walked (without reading the media), so a file damaged or cut
        // short anywhere gives no user data, and nothing can be written into it.
        QuickTimeMovieFile file;
        if (QuickTimeMovieFile::open(item, file) != 0)
            return;
        QuickTimeUserData data;
        QuickTimeUserDataList items;
        if (QuickTimeUserData::decode(file.movie(), data) != 0
            || QuickTimeUserDataList::decode(file.userData(), items) != 0)
            return;
        m_userData = std::make_unique<TembryUserData>(data, file, items);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("tembryMovie"));
    }
}

std::unique_ptr<tembryMovie> TembryMovieManager::NewTembryMovie(const FolderItem& item)
{
    if (item.isNil())
        return nullptr;
    return std::make_unique<tembryMovie>(item);
}
