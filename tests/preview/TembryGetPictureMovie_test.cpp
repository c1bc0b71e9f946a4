/*
 * Checks the stills that TembryGetPicture takes from movies, using small files that ffmpeg writes
 * into the test's work folder; without ffmpeg the tests are skipped. Position -1 asks for the
 * poster, other positions for the frame of that moment. Results are recognised by dominant colour,
 * size and return code, and idc() is compared with the movie's own measurements. Each table row
 * gets a new opener, so nothing one row left in it can satisfy the next.
 */
#include "preview/TembryGetPicture.h"

#include "formats/ResultCodes.h"
#include "platform/support/MovieMaking.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImageReader>

namespace {

class MovieStillsTest : public TempHomeTest {
protected:
    static FolderItem item(const QString& path) { return FolderItem::fromNativePath(QFile::encodeName(path)); }
    // No picture gives an invalid QColor, which equals none of the expected colours, so a failed
    // read shows as a mismatch and not as a crash.
    static QColor colourOf(const PictureRef& picture) { return picture ? MovieMaking::dominant(picture->pixels()) : QColor(); }
};

}

TEST_F(MovieStillsTest, APositionShowsThePictureOfThatMomentAndPastTheEndTheOneAtOne)
{
    const QString path = workPath(QStringLiteral("colours.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::colourChanges(path));
    // Position 0 is not the start: it is taken as 1, as is a position past the end. Both show
    // green, while 0.2 shows the red the movie starts with.
    const struct {
        const char* name;
        double position;
        QColor colour;
    } cases[] = {
        {"start", 0.2, Qt::red},
        {"0 becomes 1", 0.0, Qt::green},
        {"late", 2.5, Qt::blue},
        {"past the end becomes 1", 10.0, Qt::green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembryGetPicture opener;
        PictureRef picture;
        EXPECT_EQ(opener.IopenAsPictureQTMov(item(path), 200, 200, picture, c.position), 0);
        EXPECT_EQ(colourOf(picture), c.colour);
        ASSERT_TRUE(picture);
        // The 200 x 200 box does not enlarge the 64 x 48 frame.
        EXPECT_EQ(picture->size(), QSize(64, 48));
    }
}

TEST_F(MovieStillsTest, ThePosterIsTheMomentTheMovieHeaderNames)
{
    const QString path = workPath(QStringLiteral("colours.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::colourChanges(path));
    TembryGetPicture opener;
    PictureRef picture;
    // ffmpeg names the start.
    ASSERT_EQ(opener.IopenAsPictureQTMov(item(path), 32, 32, picture, -1), 0);
    EXPECT_EQ(colourOf(picture), QColor(Qt::red));
    // The file changes under the same path and the same opener reads it again, so a poster kept
    // from the first call would still be red.
    ASSERT_TRUE(MovieMaking::setPosterTime(path, 2.0));
    ASSERT_EQ(opener.IopenAsPictureQTMov(item(path), 32, 32, picture, -1), 0);
    EXPECT_EQ(colourOf(picture), QColor(Qt::blue));
    // The poster is decoded at the fitted size.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(32, 24));
}

TEST_F(MovieStillsTest, SizesFollowTheBoxAndTheMeasurementsTheMovie)
{
    const QString path = workPath(QStringLiteral("picture.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::testPicture(path, 320, 240, 2));
    // The frame in a 200 x 50 box is scaled by 200 / 320 and becomes 150 high, three times the
    // box's height. Print size equals the pixel size here because the movie counts 72 dpi.
    const struct {
        const char* name;
        int w, h;
        double position;
        QSize size;
    } cases[] = {
        {"poster fitted", 160, 160, -1, QSize(160, 120)},
        {"poster never enlarged", 1000, 1000, -1, QSize(320, 240)},
        {"poster at print size", -1, 0, -1, QSize(320, 240)},
        {"poster at its own size", 0, 0, -1, QSize(320, 240)},
        // A frame is fitted by its longer side alone, as any picture.
        {"frame fitted by its width", 200, 50, 1.0, QSize(200, 150)},
        {"frame at its own size", 0, 0, 1.0, QSize(320, 240)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembryGetPicture opener;
        PictureRef picture;
        EXPECT_EQ(opener.IopenAsPictureQTMov(item(path), c.w, c.h, picture, c.position), 0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), c.size);
        // The record keeps the movie's own size, whatever size the picture was delivered in.
        EXPECT_EQ(QSize(opener.idc().width, opener.idc().height), QSize(320, 240));
        EXPECT_EQ(QSize(opener.idc().hres, opener.idc().vres), QSize(72, 72));
    }
}

TEST_F(MovieStillsTest, TheWholePositionFrameTruncatesItsPosition)
{
    const QString path = workPath(QStringLiteral("colours.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::colourChanges(path));
    // Truncation comes before the rule that 0 means 1: 0.9 becomes 0, then 1, and shows green; 2.7
    // becomes 2 and shows blue.
    const struct {
        double position;
        QColor colour;
    } cases[] = {{0.0, Qt::green}, {0.9, Qt::green}, {2.7, Qt::blue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        TembryGetPicture opener;
        PictureRef picture;
        EXPECT_EQ(opener.IGetNthMovieFrame(item(path), c.position, 0, 0, picture), 0);
        EXPECT_EQ(colourOf(picture), c.colour);
        EXPECT_EQ(QSize(opener.idc().width, opener.idc().height), QSize(64, 48));
        EXPECT_EQ(opener.idc().hres, 72);
    }
}

TEST_F(MovieStillsTest, FilesWithoutAPictureFailWithTheirCodes)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString sound = workPath(QStringLiteral("tone.wav"));
    const QString text = workPath(QStringLiteral("notes.mov"));
    const QString large = workPath(QStringLiteral("large.mov"));
    ASSERT_TRUE(MovieMaking::sound(sound));
    ASSERT_TRUE(Fixtures::writeFile(text, "only words"));
    ASSERT_TRUE(MovieMaking::testPicture(large, 1024, 768, 0.2));
    // The limit is static in QImageReader and so holds for the whole process; it has to be put
    // back at the end. The loop uses EXPECT only, since a failing ASSERT would return before that
    // line.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(2);        // megabytes; the large movie's pictures take 3
    // Code 0 does not prove a picture: without an item or a file the movie call returns 0 and
    // leaves the caller's picture alone, while the frame call returns -77777. A file that is no
    // movie and one over the budget share their codes and differ only in whether the picture is
    // cleared.
    const struct {
        const char* name;
        FolderItem item;
        int movieCode;
        int frameCode;
        bool cleared;      // the caller's picture: none after, or as it was
    } cases[] = {
        {"no item", FolderItem(), 0, -77777, false},
        {"missing", item(workPath(QStringLiteral("gone.mov"))), 0, -77777, false},
        {"no movie", item(text), -41856, -91400, false},
        {"sound", item(sound), ResultCodes::kParamErr, ResultCodes::kParamErr, true},
        {"over the budget", item(large), -41856, -91400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembryGetPicture opener;
        // Starting from a real picture tells a cleared one from one left untouched.
        PictureRef picture = newPicture(4, 4);
        EXPECT_EQ(opener.IopenAsPictureQTMov(c.item, 100, 100, picture, -1), c.movieCode);
        EXPECT_EQ(picture == nullptr, c.cleared);
        // The first call may have cleared the picture, so the second needs a new one for the same
        // check.
        picture = newPicture(4, 4);
        EXPECT_EQ(opener.IGetNthMovieFrame(c.item, 1, 0, 0, picture), c.frameCode);
        EXPECT_EQ(picture == nullptr, c.cleared);
    }
    QImageReader::setAllocationLimit(limit);
}
