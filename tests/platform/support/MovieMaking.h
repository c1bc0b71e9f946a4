#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Movies and sounds made by ffmpeg from its own sources, for the tests of the still pictures
// and the player. Every maker answers false when ffmpeg is missing or failed.
namespace MovieMaking {

bool hasFfmpeg();
// ffmpeg's test picture, width x height, seconds long at 10 pictures a second, every picture
// a key picture.
bool testPicture(const QString& path, int width, int height, double seconds);
// 64 x 48 pictures, 10 a second, every one a key picture: red until 0.5 s, green until
// 1.5 s, blue until 3 s.
bool colourChanges(const QString& path);
inline constexpr double kGreenFrom = 0.5;
inline constexpr double kBlueFrom = 1.5;
// A sine tone without pictures.
bool sound(const QString& path);
// ffmpeg's test picture, 64 x 48 at 10 pictures a second, with a sine tone as its sound track,
// seconds long.
bool testPictureWithSound(const QString& path, double seconds);
// The movie header's poster time set to seconds (its time scale read from the header), by
// python3 from the file's own bytes.
bool setPosterTime(const QString& path, double seconds);

// Which of red, green and blue a picture's middle shows most; an invalid colour for none.
QColor dominant(const QImage& image);

}
