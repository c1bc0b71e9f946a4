#include "metadata/tembryMovie.h"

#include "formats/QuickTimeMovieAtom.h"
#include "formats/QuickTimeMovieFacts.h"
#include "formats/ResultCodes.h"
#include "metadata/QuickTimeMovieFile.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/TembryUserData.h"
#include "metadata/support/MovieFixtures.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// Spoils a movie made by ffmpeg the way a damaged or foreign file would be, walking its atoms
// with struct: argv[1] in, argv[2] out, argv[3] what to do.
const char* const kSpoil = R"(
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
how = sys.argv[3]
def atoms(start, end):
    p = start
    while p + 8 <= end:
        size, kind = struct.unpack('>I4s', data[p:p + 8])
        yield kind, p, size
        p += size
def child(start, end, kind):
    return next((p, size) for k, p, size in atoms(start, end) if k == kind)
moov, moov_size = child(0, len(data), b'moov')
trak, trak_size = child(moov + 8, moov + moov_size, b'trak')
if how == 'cmov':
    udta, _ = child(moov + 8, moov + moov_size, b'udta')
    data[udta + 4:udta + 8] = b'cmov'
elif how == 'two movies':
    data += data[moov:moov + moov_size]
elif how == 'child past its container':
    struct.pack_into('>I', data, trak, trak_size - 8)
elif how == 'media inside the movie':
    stco = data.index(b'stco', trak)
    struct.pack_into('>I', data, stco + 12, moov + 8)
elif how == 'cut':
    data = data[:-3]
open(sys.argv[2], 'wb').write(data)
)";

QSet<QString> namesOf(const QString& mediatypes)
{
    QStringList names = mediatypes.split(QStringLiteral(", "));
    EXPECT_EQ(names.takeLast(), QString()) << "every name is followed by \", \"";
    return QSet<QString>(names.cbegin(), names.cend());
}

class TembryMovieTest : public TempHomeTest {
protected:
    static QJsonObject probe(const QString& path)
    {
        const Fixtures::ToolResult r = Fixtures::runTool(
            QStringLiteral("ffprobe"), {"-v", "error", "-show_format", "-show_streams", "-of", "json", path});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return QJsonDocument::fromJson(r.out).object();
    }
    bool ffmpeg(const QStringList& arguments)
    {
        const Fixtures::ToolResult r = Fixtures::runTool(
            QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return r.exitCode == 0;
    }
    // A packed movie whose header gives timeScale and duration.
    FolderItem timedMovie(std::uint32_t timeScale, std::uint32_t duration)
    {
        const QString path = workPath("timed.mov");
        EXPECT_TRUE(MovieFixtures::packMovie(path, {{"texts", QJsonArray{}}}));
        QByteArray bytes = Fixtures::readFile(path);
        const qsizetype at = bytes.indexOf("mvhd") + 4 + 12;   // past version, flags and times
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = char(timeScale >> (24 - 8 * i));
            bytes[at + 4 + i] = char(duration >> (24 - 8 * i));
        }
        EXPECT_TRUE(Fixtures::writeFile(path, bytes));
        return FolderItem::fromPath(path);
    }
};

}

// Movies by ffmpeg, the movie atom after the media and before it (faststart): duration, media
// types and frame size as ffprobe reads them. The handler of each track's data ('minf' >
// 'hdlr', "url ") names no media.
TEST_F(TembryMovieTest, DurationMediaAndSizeAreWhatFfprobeReads)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    ASSERT_TRUE(Fixtures::writeFile(workPath("s.srt"), "1\n00:00:00,000 --> 00:00:01,000\nHi\n"));
    const QStringList picture{"-f", "lavfi", "-i", "testsrc=d=2.5:s=64x48:r=10"};
    const QStringList sound{"-f", "lavfi", "-i", "sine=d=2:sample_rate=8000"};
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"last.mov", picture + sound + QStringList{"-i", workPath("s.srt"), "-c:v", "mpeg4", "-c:a", "pcm_s16be",
                                                   "-c:s", "mov_text", "-timecode", "01:00:00:00"}},
        {"first.mov", QStringList{"-f", "lavfi", "-i", "testsrc=d=61.25:s=96x72:r=4", "-c:v", "mpeg4", "-movflags",
                                  "+faststart"}},
        {"sound.mov", sound + QStringList{"-c:a", "pcm_s16be", "-movflags", "+faststart"}},
    };
    // How ffprobe names the kinds of stream the movie's media types give.
    const QMap<QString, QString> kinds{{"video", "Video"}, {"audio", "Sound"}, {"subtitle", "Text"}, {"data", "TimeCode"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QString::fromLatin1(c.name));
        ASSERT_TRUE(ffmpeg(c.arguments + QStringList{path}));
        const QJsonObject probed = probe(path);
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(path));
        ASSERT_TRUE(movie);
        ASSERT_EQ(movie->status(), 0);

        const double seconds = probed["format"].toObject()["duration"].toString().toDouble();
        const QTime duration = QTime(0, 0).addMSecs(qRound64(seconds * 1000));
        EXPECT_EQ(movie->DurationString(), duration.toString("hh:mm:ss.zzz").chopped(1) + QLatin1Char('\r'));

        QSet<QString> media;
        QString size;
        for (const QJsonValue& value : probed["streams"].toArray()) {
            const QJsonObject stream = value.toObject();
            media.insert(kinds.value(stream["codec_type"].toString(), stream["codec_type"].toString()));
            if (stream["codec_type"].toString() == QLatin1String("video"))
                size = QStringLiteral("%1 x %2 px").arg(stream["width"].toInt()).arg(stream["height"].toInt());
        }
        EXPECT_EQ(namesOf(movie->mediatypes()), media);
        EXPECT_EQ(movie->MeasurementString(), size);
    }
    // The names stand in one fixed order, whatever the order of the tracks.
    const std::unique_ptr<tembryMovie> all = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(workPath("last.mov")));
    EXPECT_EQ(all->mediatypes(), "Video, Sound, Text, TimeCode, ");
}

// The duration text is rounded to hundredths as a whole; a movie without a time scale, or a
// file that is no movie, reads as zero.
TEST_F(TembryMovieTest, DurationTextRoundsToHundredths)
{
    const struct {
        const char* name;
        std::uint32_t timeScale;
        std::uint32_t duration;
        const char* text;
    } cases[] = {
        {"an hour, two minutes, five and a half seconds", 1000, 3725500, "01:02:05.50\r"},
        {"just under three seconds", 600, 1799, "00:00:03.00\r"},
        {"a hundred hours", 1, 360000, "100:00:00.00\r"},
        {"no time scale", 0, 5, "00:00:00.00\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(timedMovie(c.timeScale, c.duration));
        ASSERT_EQ(movie->status(), 0);
        EXPECT_EQ(movie->DurationString(), c.text);
        EXPECT_EQ(movie->mediatypes(), "");
        EXPECT_EQ(movie->MeasurementString(), "");
    }
}

// A movie whose tables cannot be read whole or cannot be moved safely is no movie: the code
// says why, it has no user data to change, and the file stays byte for byte.
TEST_F(TembryMovieTest, ADamagedOrAmbiguousMovieIsRefusedUntouched)
{
    if (!Fixtures::hasTool(QStringLiteral("ffmpeg")))
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(MovieFixtures::ffmpegMovie(workPath("first.mov"), true));
    ASSERT_TRUE(MovieFixtures::ffmpegMovie(workPath("last.mov"), false));
    const struct {
        const char* how;
        const char* from;
        int result;
    } cases[] = {
        {"cmov", "first.mov", QuickTimeMovieFacts::kCompressedMovie},
        {"two movies", "last.mov", QuickTimeMovieFile::kTwoMovies},
        {"two movies", "first.mov", QuickTimeMovieFile::kTwoMovies},
        {"child past its container", "first.mov", ResultCodes::kDamagedFork},
        {"media inside the movie", "first.mov", QuickTimeMovieAtom::kMediaInsideMovie},
        {"cut", "first.mov", ResultCodes::kDamagedFork},
        {"cut", "last.mov", ResultCodes::kDamagedFork},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " from " + c.from);
        const QString path = workPath("spoilt.mov");
        const Fixtures::ToolResult spoilt = Fixtures::runTool(
            QStringLiteral("python3"), {"-c", kSpoil, workPath(QString::fromLatin1(c.from)), path, c.how});
        ASSERT_EQ(spoilt.exitCode, 0) << spoilt.err.constData();
        const QString sha = Fixtures::sha256Of(path);
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(path));
        ASSERT_TRUE(movie);
        EXPECT_EQ(movie->status(), c.result);
        EXPECT_EQ(movie->userdata(), nullptr);
        EXPECT_EQ(movie->DurationString(), "00:00:00.00\r");
        EXPECT_EQ(movie->mediatypes(), "");
        EXPECT_EQ(Fixtures::sha256Of(path), sha);
    }
}

// Titles written by other programs: exiftool's in region 0 and ffmpeg's in region 0x55C4 (a
// packed language code, its text UTF-8), each read in its own region and only there.
TEST_F(TembryMovieTest, TitlesWrittenByOtherProgramsAreRead)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    const QStringList picture{"-f", "lavfi", "-i", "testsrc=d=1:s=32x24:r=5", "-c:v", "mpeg4"};
    ASSERT_TRUE(ffmpeg(picture + QStringList{workPath("bare.mov")}));
    const Fixtures::ToolResult exif = Fixtures::runTool(
        QStringLiteral("exiftool"), {"-q", "-overwrite_original", "-UserData:Title=X", workPath("bare.mov")});
    ASSERT_EQ(exif.exitCode, 0) << exif.err.constData();
    ASSERT_TRUE(ffmpeg(picture + QStringList{"-metadata", "title=Hafen Café", workPath("titled.mov")}));
    const struct {
        const char* name;
        const char* file;
        int region;
        bool fallback;
        QByteArray title;
    } cases[] = {
        {"exiftool's, region 0", "bare.mov", 0, false, "X"},
        {"exiftool's, another region falling back", "bare.mov", 3, true, "X"},
        {"ffmpeg's, its language", "titled.mov", 0x55C4, false, "Hafen Caf\xC3\xA9"},
        {"ffmpeg's, region 0", "titled.mov", 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<tembryMovie> movie =
            TembryMovieManager::NewTembryMovie(FolderItem::fromPath(workPath(QString::fromLatin1(c.file))));
        TembryUserData* data = movie ? movie->userdata() : nullptr;
        ASSERT_NE(data, nullptr);
        data->Lcode = c.region;
        data->returnalways00 = c.fallback;
        EXPECT_EQ(data->GetTag(TembryMovieManager::qtudType("nam")), c.title);
        QList<QByteArray> texts;
        ASSERT_EQ(data->GetAllText({}, texts), 0);
        EXPECT_EQ(texts.value(0), c.title);
    }
}

// The texts of one type are joined item by item; an empty text adds no separator, and the
// fallback to region 0 comes only when the chosen region gives no text at all.
TEST_F(TembryMovieTest, GetTagJoinsTheTextsOfTheRegion)
{
    // One item of type holding the texts given as region, text.
    const auto item = [](const char* type, std::initializer_list<std::pair<int, const char*>> regionTexts) {
        QJsonArray array;
        for (const auto& [region, text] : regionTexts)
            array.append(QJsonArray{region, text});
        return QJsonValue(QJsonArray{type, array});
    };
    const QString path = workPath("texts.mov");
    ASSERT_TRUE(MovieFixtures::packMovie(
        path, {{"items", QJsonArray{item("nam", {{0, "A"}}), item("nam", {{0, ""}}), item("nam", {{1, "Un"}}),
                                    item("nam", {{2, "Zwei"}, {0, "B"}}), item("cmt", {{5, ""}, {0, "zero"}})}}}));
    const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(path));
    TembryUserData* data = movie ? movie->userdata() : nullptr;
    ASSERT_NE(data, nullptr);
    const struct {
        const char* name;
        int region;
        bool fallback;
        const char* title;
        const char* comment;
    } cases[] = {
        {"region 0", 0, false, "A, B", "zero"},
        {"region 2", 2, true, "Zwei", "zero"},
        {"region 5 alone: only an empty comment", 5, false, "", ""},
        {"region 5, else region 0", 5, true, "A, B", "zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data->Lcode = c.region;
        data->returnalways00 = c.fallback;
        EXPECT_EQ(data->GetTag(TembryMovieManager::qtudType("nam")), c.title);
        EXPECT_EQ(data->GetTag(TembryMovieManager::qtudType("cmt")), c.comment);
    }
}
