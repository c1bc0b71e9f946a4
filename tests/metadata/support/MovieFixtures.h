#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Movies for the user-data tests: made by ffmpeg or packed by python3's struct, and read back
// by ffprobe, exiftool and ffmpeg's frame digests.
namespace MovieFixtures {

// ffmpeg, ffprobe and exiftool are all there.
bool hasMovieTools();
// Five tiny frames of ffmpeg's test picture titled "Original", with a comment; the movie atom
// before the media (movieFirst, as for streaming) or after it.
bool ffmpegMovie(const QString& path, bool movieFirst);
// The same frames with a key frame every second one, in fragments as ffmpeg's movflags (say
// "frag_keyframe+empty_moov") lay them out: 'moof' atoms after the movie, an 'mfra' last.
bool ffmpegFragmentedMovie(const QString& path, const QString& movflags);
// A movie packed by tests/formats/support/quicktime.py from its description.
bool packMovie(const QString& path, const QJsonObject& description);
// A user-data template: a movie without media whose items are [["nam", [[region, "text"],
// ...]], ...], one item each, with rules in its resource 'PROP' 0 (none when rules is null).
bool makeTemplate(const QString& path, const QJsonArray& items, const QByteArray& rules);

// The tags ffprobe -show_format reads.
QJsonObject ffprobeTags(const QString& path);
// What exiftool reads of the QuickTime user data, by tag name.
QJsonObject exiftoolUserData(const QString& path);
// ffmpeg's digest of every decoded frame.
QByteArray frameDigests(const QString& path);
// The types of the atoms at the top of the file, in order.
QStringList topAtoms(const QString& path);
// The movie's user-data items as python reads them: "typ region:text|region:text" in order,
// the leading sign of text types left out, texts Mac Roman below region 0x400, else UTF-8.
QStringList userDataItems(const QString& path);
// The same items whole, header included, in hexadecimal.
QStringList userDataItemBytes(const QString& path);

}
