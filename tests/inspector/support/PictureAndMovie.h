#pragma once

#include <QString>

// The kinds the display tells pictures, movies and sounds by, as a first start sets them; the ones
// before are put back as it goes.
class PictureAndMovieKinds {
public:
    PictureAndMovieKinds();
    ~PictureAndMovieKinds();
    PictureAndMovieKinds(const PictureAndMovieKinds&) = delete;
    PictureAndMovieKinds& operator=(const PictureAndMovieKinds&) = delete;

private:
    QString m_images;
    QString m_movies;
    QString m_sounds;
};

// A red 64 x 48 PNG at photo and a one-second movie of ffmpeg's test picture of the same size
// at clip; false when either could not be made.
bool makePictureAndMovie(const QString& photo, const QString& clip);
