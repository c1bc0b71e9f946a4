#pragma once

#include "formats/QuickTimeMovieFacts.h"
#include "metadata/TembryUserData.h"
#include "items/FolderItem.h"

#include <QString>

#include <memory>

// A file opened as a QuickTime movie: its duration, media types and frame size as the info
// list shows them, and its user data ('moov' > 'udta'). A file that is no movie, or whose
// atoms are damaged or cut short, has none of them; status() says why.
class tembryMovie {
public:
    explicit tembryMovie(const FolderItem& item);

    // 0 when the file opened as a movie, else the code of QuickTimeMovieFile::open.
    int status() const { return m_status; }
    // The movie's user data; nullptr when the file gave no movie or its user data is damaged.
    TembryUserData* userdata() { return m_userData.get(); }

    // "hh:mm:ss.ff" and a carriage return; zeros without a movie.
    QString DurationString() const;
    // The names of the media the movie holds, each followed by ", "; empty without a movie.
    QString mediatypes() const;
    // "640 x 480 px"; empty without a movie or when it shows nothing (both sides 0).
    QString MeasurementString() const;

private:
    int m_status = 0;
    QuickTimeMovieFacts m_facts;
    std::unique_ptr<TembryUserData> m_userData;
};
