/*
 * Checks how stills are taken from movies: which files open, what size and length they report,
 * which picture a moment yields, how the image allocation limit is kept, and decoding in several
 * threads at once. Each test lets ffmpeg make its movie in the work folder, opens it by its
 * encoded native path and asks the resulting object for frames. Without ffmpeg the tests skip
 * instead of failing.
 */
#include "multimedia/MovieStill.h"

#include "platform/support/MovieMaking.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImageReader>

#include <thread>

#include <sys/stat.h>

using MovieStillTest = TempHomeTest;

TEST_F(MovieStillTest, OpensMoviesAndSoundsWithTheirSizeAndLength)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString movie = workPath(QStringLiteral("picture.mov"));
    const QString sound = workPath(QStringLiteral("tone.wav"));
    const QString text = workPath(QStringLiteral("notes.mov"));
    ASSERT_TRUE(MovieMaking::testPicture(movie, 320, 240, 2));
    ASSERT_TRUE(MovieMaking::sound(sound));
    ASSERT_TRUE(Fixtures::writeFile(text, "no movie at all, only words"));
    // Opening a FIFO would wait for a writer that never comes.
    const QString fifo = workPath(QStringLiteral("piped.mov"));
    // Had this failed, the path would merely be missing and the fifo case would pass without
    // testing a FIFO.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
        bool opens;
        QSize size;
        double seconds;
    } cases[] = {
        {"movie", movie, true, QSize(320, 240), 2.0},
        {"sound", sound, true, QSize(), 0.5},
        {"text", text, false, QSize(), 0.0},
        {"missing", workPath(QStringLiteral("gone.mov")), false, QSize(), 0.0},
        {"fifo", fifo, false, QSize(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<MovieStill> still = MovieStill::open(QFile::encodeName(c.path));
        ASSERT_EQ(still != nullptr, c.opens);
        if (!still)
            continue;
        EXPECT_EQ(still->size(), c.size);
        EXPECT_NEAR(still->duration(), c.seconds, 0.05);
        // A sound has no picture to give.
        EXPECT_EQ(still->frameAt(0.2).isNull(), c.size.isEmpty());
    }
}

TEST_F(MovieStillTest, GivesThePictureShowingAtAMomentAtTheSizeAsked)
{
    const QString path = workPath(QStringLiteral("colours.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::colourChanges(path));
    const std::unique_ptr<MovieStill> still = MovieStill::open(QFile::encodeName(path));
    ASSERT_TRUE(still);
    // One object answers the rows in this order, so the order is part of the test. An empty target
    // keeps the movie's own 64 x 48; a given one is met exactly, also when it enlarges, as 640 x
    // 480 does.
    const struct {
        double seconds;
        QSize target;
        QColor colour;
        QSize size;
    } cases[] = {
        {0.0, QSize(), Qt::red, QSize(64, 48)},
        {MovieMaking::kGreenFrom + 0.2, QSize(32, 24), Qt::green, QSize(32, 24)},
        // Backwards after a later picture, and past the end: the last picture.
        {0.1, QSize(640, 480), Qt::red, QSize(640, 480)},
        {99.0, QSize(), Qt::blue, QSize(64, 48)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const QImage image = still->frameAt(c.seconds, c.target);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(MovieMaking::dominant(image), c.colour);
    }
}

TEST_F(MovieStillTest, APictureOverTheAllocationBudgetIsNeitherDecodedNorMade)
{
    const QString path = workPath(QStringLiteral("picture.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::testPicture(path, 1024, 768, 0.2));
    // The limit holds for the whole process, so it is kept here and put back below; later tests
    // would otherwise run with 2 MB.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(2);       // megabytes; the movie's pictures take 3
    const std::unique_ptr<MovieStill> still = MovieStill::open(QFile::encodeName(path));
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->frameAt(0).isNull());
    // The target alone would need only 100 x 75 x 4 = 30,000 bytes, but the 1024 x 768 source
    // picture still exceeds the limit.
    EXPECT_TRUE(still->frameAt(0, QSize(100, 75)).isNull());
    // 10,000,000,000 pixels do not fit in 32 bits, so a wrapped product must not make this size
    // look small.
    EXPECT_FALSE(MovieStill::withinAllocationBudget(QSize(100000, 100000)));
    QImageReader::setAllocationLimit(limit);
    // The same object works once the limit is back: an earlier refusal is not remembered.
    EXPECT_EQ(still->frameAt(0, QSize(100, 75)).size(), QSize(100, 75));
    // An empty size is refused whatever the limit is.
    EXPECT_FALSE(MovieStill::withinAllocationBudget(QSize(0, 75)));
}

// Each thread its own object: no state is shared between them.
TEST_F(MovieStillTest, ThreadsDecodeTheirOwnMoviesAtOnce)
{
    const QString path = workPath(QStringLiteral("colours.mov"));
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(MovieMaking::colourChanges(path));
    // Each thread writes its own element and the array is read only after the joins, so no lock is
    // needed. A movie that does not open leaves an invalid colour, which equals neither red nor
    // blue.
    QColor seen[4];
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&seen, i, native = QFile::encodeName(path)] {
                const std::unique_ptr<MovieStill> still = MovieStill::open(native);
                if (still)
                    seen[i] = MovieMaking::dominant(still->frameAt(i % 2 ? 2.0 : 0.2, QSize(16, 12)));
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i], i % 2 ? QColor(Qt::blue) : QColor(Qt::red)) << i;
}
