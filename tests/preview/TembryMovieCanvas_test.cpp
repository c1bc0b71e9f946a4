/*
 * Checks how a movie canvas fits, fills, shows and empties the player widget that stands beside it
 * in the same window. The tests build the window, hand a file to setMov and let calcMp place the
 * player before geometry, movie or position is compared. Nothing here hands the player to the
 * canvas; makeWindow only gives both the same parent. Movies are made with ffmpeg while the tests
 * run, and the tests that need them are skipped where it is missing.
 */
#include "preview/TembryMovieCanvas.h"

#include "desktop/FakeKeyTracker.h"
#include "platform/support/MovieMaking.h"
#include "preview/MPClass.h"
#include "support/TempHome.h"

#include <QFile>
#include <QVideoWidget>

#include <memory>

namespace {

// A window with the canvas at 10,20, 400 x 300, and, unless told, a player beside it.
class MovieCanvasTest : public TempHomeTest {
protected:
    // The 77 x 83 geometry is one that no fitting here yields, so a player left alone can be told
    // from one that was placed. The window is shown last: its children appear with it, except the
    // player hidden by hand, and isVisible would be false for them under a hidden window.
    void makeWindow(bool withPlayer)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 500);
        canvas = new TembryMovieCanvas(m_window.get());
        canvas->setGeometry(10, 20, 400, 300);
        if (withPlayer) {
            player = new MPClass(m_window.get());
            player->setGeometry(0, 0, 77, 83);
            player->setVisible(false);
        }
        m_window->show();
    }
    // The name comes from the size, so a second call for the same size within a test reuses the
    // file. An empty path means that the movie could not be made.
    QString movie(int width, int height)
    {
        const QString path = workPath(QStringLiteral("%1x%2.mov").arg(width).arg(height));
        return QFile::exists(path) || MovieMaking::testPicture(path, width, height, 2) ? path : QString();
    }
    static FolderItem item(const QString& path) { return FolderItem::fromNativePath(QFile::encodeName(path)); }

    // Canvas and player are children of m_window, which deletes them; these pointers own nothing.
    TembryMovieCanvas* canvas = nullptr;
    MPClass* player = nullptr;
    FakeKeyTracker keys;

private:
    // Declared last, so it is destroyed first and the widgets go while keys still exists.
    std::unique_ptr<QWidget> m_window;
};

}

TEST_F(MovieCanvasTest, ThePlayerIsFittedIntoTheCanvasWithRoomForItsBarAndCentred)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString sound = workPath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(MovieMaking::sound(sound));
    // The bar takes 16 of the height, so a 400 x 300 canvas leaves 400 x 284 for the picture. For
    // 640 x 480 the width becomes 640 * 284 / 480 = 378, cut to a whole number, and the left
    // margin (400 - 378) / 2 = 11. A sound gets a bar 32 high, its top margin (300 - 32) / 2 =
    // 134.
    const struct {
        const char* name;
        QString path;
        QSize canvas;
        QRect player;       // in the window, the canvas standing at 10,20
    } cases[] = {
        {"fits: its own size", movie(320, 240), QSize(400, 300), QRect(10 + 40, 20 + 22, 320, 256)},
        {"higher: reduced to the height", movie(640, 480), QSize(400, 300), QRect(10 + 11, 20, 378, 300)},
        {"wider: reduced to the width", movie(800, 200), QSize(400, 300), QRect(10, 20 + 92, 400, 116)},
        {"exactly fits", movie(400, 284), QSize(400, 300), QRect(10, 20, 400, 300)},
        {"sound: the bar across", sound, QSize(400, 300), QRect(10, 20 + 134, 400, 32)},
        // Room of -6: 320 x 240 becomes -8 x -6, the bar added, sizes made positive.
        {"lower than the bar", movie(320, 240), QSize(400, 10), QRect(10 + 196, 20, 8, 10)},
    };
    makeWindow(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        canvas->resize(c.canvas);
        // One window serves all cases, so the movie of the case before is dropped first.
        canvas->nili();
        canvas->setMov(item(c.path));
        canvas->calcMp();
        EXPECT_EQ(player->geometry(), c.player);
        // The remembered size is that of the player, bar included, not that of the picture.
        EXPECT_EQ(QSize(canvas->oldw(), canvas->oldh()), c.player.size());
        EXPECT_EQ(player->movie(), canvas->movie());
    }
}

TEST_F(MovieCanvasTest, WithoutAPlayerOnlyTheCanvasChanges)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    makeWindow(false);
    canvas->setVisible(false);
    canvas->setMov(item(movie(320, 240)));
    canvas->calcMp();
    canvas->show();
    canvas->play();
    EXPECT_EQ(canvas->getmppref(), nullptr);
    EXPECT_TRUE(canvas->movie());
    EXPECT_TRUE(canvas->isVisible());
    // With no player to place, the remembered size stays at zero.
    EXPECT_EQ(QSize(canvas->oldw(), canvas->oldh()), QSize(0, 0));
}

TEST_F(MovieCanvasTest, AFileThatIsNoMovieLeavesTheEmptiedPlayerAsItWas)
{
    makeWindow(true);
    const QString text = workPath(QStringLiteral("notes.mov"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("only words");
    file.close();
    canvas->nili();
    canvas->setMov(item(text));
    canvas->calcMp();
    EXPECT_FALSE(canvas->movie());
    EXPECT_FALSE(player->movie());
    // Still the geometry from makeWindow: calcMp without a movie must not place the player.
    EXPECT_EQ(player->geometry(), QRect(0, 0, 77, 83));
    // A nil file changes nothing.
    canvas->setMov(FolderItem());
    EXPECT_FALSE(canvas->movie());
}

TEST_F(MovieCanvasTest, AResizeKeepsThePositionAndANewMovieStartsAtTheBeginning)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    makeWindow(true);
    canvas->setMov(item(movie(320, 240)));
    canvas->calcMp();
    canvas->show();
    // Holding the pointer keeps the movie alive, so the comparison below cannot be met by a new
    // movie at a reused address.
    const std::shared_ptr<Movie> shown = player->movie();
    ASSERT_TRUE(shown);
    player->setPosition(1.5);
    canvas->resize(200, 150);
    canvas->calcMp();
    // The picture gets 150 - 16 = 134 of the height, so its width is 320 * 134 / 240 = 178 and the
    // margin (200 - 178) / 2 = 11.
    EXPECT_EQ(player->geometry(), QRect(10 + 11, 20, 178, 150));
    EXPECT_EQ(player->movie(), shown);
    EXPECT_NEAR(player->position(), 1.5, 0.001);

    canvas->nili();
    EXPECT_FALSE(player->movie());
    EXPECT_FALSE(player->isVisible());
    canvas->setMov(item(movie(640, 480)));
    canvas->calcMp();
    EXPECT_NEAR(player->position(), 0.0, 0.001);
}

TEST_F(MovieCanvasTest, ShowAndHideTakeThePlayerAlong)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    makeWindow(true);
    // Hidden first, so that show is what makes the canvas visible.
    canvas->setVisible(false);
    canvas->setMov(item(movie(320, 240)));
    canvas->calcMp();
    canvas->show();
    EXPECT_TRUE(canvas->isVisible());
    EXPECT_TRUE(player->isVisible());
    const QRect placed = player->geometry();
    canvas->show();
    EXPECT_EQ(player->geometry(), placed);
    EXPECT_TRUE(player->isVisible());

    canvas->hide();
    EXPECT_FALSE(canvas->isVisible());
    EXPECT_FALSE(player->isVisible());
    EXPECT_FALSE(player->movie());
    EXPECT_FALSE(canvas->movie());
}

TEST_F(MovieCanvasTest, PlayDoesNothingWhileCommandIsHeld)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    makeWindow(true);
    canvas->setMov(item(movie(320, 240)));
    canvas->calcMp();
    canvas->show();
    // On macOS Qt reports the Command key as ControlModifier.
    keys.setModifiers(Qt::ControlModifier);
    canvas->play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->position(), 0.0, 0.001);
    keys.setModifiers(Qt::NoModifier);
    canvas->play();
    EXPECT_TRUE(player->isPlaying());
}

// Every window has a player; its media backend loads with the first movie, not with the window.
TEST_F(MovieCanvasTest, ThePlayerMakesItsMediaPlayerForTheFirstMovie)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    makeWindow(true);
    EXPECT_FALSE(player->findChild<QVideoWidget*>());
    canvas->setMov(item(movie(320, 240)));
    canvas->calcMp();
    const auto* video = player->findChild<QVideoWidget*>();
    ASSERT_TRUE(video);
    // The player is 320 x 256 here: the video covers the upper 240 and leaves 16 for the bar.
    EXPECT_EQ(video->geometry(), QRect(0, 0, 320, 240));
    canvas->nili();
    canvas->setMov(item(movie(640, 480)));
    // The second movie reuses the video widget instead of adding another.
    EXPECT_EQ(player->findChildren<QVideoWidget*>().size(), 1);
}
