/*
 * Swaps the three static type lists for their defaults while a PictureAndMovieKinds object lives,
 * and makes one small photo and one clip on request.
 */
#include "inspector/support/PictureAndMovie.h"

#include "foundation/Types.h"
#include "platform/support/MovieMaking.h"

#include <QImage>

PictureAndMovieKinds::PictureAndMovieKinds()
    : m_images(Types::Eimagetypes)
    , m_movies(Types::Emoovietypes)
    , m_sounds(Types::Eaudiotypes)
{
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
    Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
}

PictureAndMovieKinds::~PictureAndMovieKinds()
{
    Types::Eimagetypes = m_images;
    Types::Emoovietypes = m_movies;
    Types::Eaudiotypes = m_sounds;
}

bool makePictureAndMovie(const QString& photo, const QString& clip)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The format is named, so the photo's file suffix does not matter. If saving it fails, the
    // clip is not attempted.
    return picture.save(photo, "PNG") && MovieMaking::testPicture(clip, 64, 48, 1);
}
