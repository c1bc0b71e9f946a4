#pragma once

#include "metadata/TembryUserData.h"
#include "platform/FolderItem.h"

#include <memory>

// A file opened as a QuickTime movie, so far for its user data: what its 'moov' atom holds
// under 'udta'. A file that is no movie, or whose atoms are damaged or cut short, has none.
class tembryMovie {
public:
    explicit tembryMovie(const FolderItem& item);

    // The movie's user data; nullptr when the file gave no movie.
    TembryUserData* userdata() { return m_userData.get(); }

private:
    std::unique_ptr<TembryUserData> m_userData;
};
