#include "inspector/AreaLayoutModel.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemSet.h"
#include "inspector/support/PictureAndMovie.h"
#include "desktop/FakeFrontApplication.h"
#include "platform/support/MovieMaking.h"
#include "preview/MPClass.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/SlideshowLayout.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "desktop/WindowLevels.h"
#include "windows/DialogLockGuard.h"
#include "windows/StandardWin.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowGroups.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The picture area at 1024 x 768: truncated, never rounded; above 100 counts as 90.
TEST(SlideshowLayoutTest, PictureAreaTruncatesAndCapsTheSize)
{
    const struct {
        int width, height, size;
        SlideshowLayout::Area area;
    } cases[] = {
        {1024, 768, 50, {260, 204, 504, 359}},
        {1024, 768, 100, {7, 25, 1009, 718}},
        {1024, 768, 150, {58, 61, 908, 646}},
        {1024, 768, 90, {58, 61, 908, 646}},
        {1024, 768, 101, {58, 61, 908, 646}},
        {1024, 768, 10, {462, 348, 100, 71}},
        {1920, 1080, 100, {7, 25, 1905, 1030}},
    };
    for (const auto& c : cases) {
        const SlideshowLayout::Area got = SlideshowLayout::pictureArea(c.width, c.height, c.size);
        EXPECT_EQ(got, c.area) << c.width << "x" << c.height << " size " << c.size << ": got " << got.w << "x"
                               << got.h << " at " << got.x << "," << got.y;
    }
}

class SlideshowwinTest : public SlideshowTest {
protected:
    Slideshowwin* start()
    {
        Slideshowwin* window = Slideshowwin::instance();
        window->ShowTheShow();
        return window;
    }
};

// Every view stands where the model puts it, for each size at 1024 x 768.
TEST_F(SlideshowwinTest, ViewsFollowThePictureArea)
{
    Slideshowwin window;
    window.resize(1024, 768);
    for (int size : {50, 100, 150}) {
        Masse::ESlideshowCanvasSize = size;
        window.updateMasse(false, false);
        const SlideshowLayout::Area area = SlideshowLayout::pictureArea(1024, 768, size);
        EXPECT_EQ(window.pictureArea(), area) << size;
        EXPECT_EQ(window.c1()->pos(), QPoint(area.x, area.y)) << size;
        EXPECT_EQ(window.c1()->getwidth(), area.w) << size;
        EXPECT_EQ(window.c1()->getheight(), area.h) << size;
        EXPECT_EQ(window.mp()->geometry(), area.rect()) << size;
        EXPECT_EQ(window.editT()->geometry(), area.rect()) << size;
        EXPECT_EQ(window.wasteR()->geometry(), area.rect()) << size;
    }
    const SlideshowLayout::Area half = SlideshowLayout::pictureArea(1024, 768, 50);
    EXPECT_EQ(half, (SlideshowLayout::Area{260, 204, 504, 359}));
}

// The start fills the screen, hides the program's ordinary windows but the panel, dims the
// others; the end, asked twice and once more without a window, puts everything back.
TEST_F(SlideshowwinTest, StartAndEndTwiceRestoreEveryWindow)
{
    auto other = std::make_unique<StandardWin>();
    other->setWindowTitle(QStringLiteral("Alpha"));
    auto panel = std::make_unique<StandardWin>();
    panel->setWindowTitle(QStringLiteral("Control"));
    auto plain = std::make_unique<QWidget>();
    plain->setWindowTitle(QStringLiteral("Plain"));
    for (QWidget* w : {static_cast<QWidget*>(other.get()), static_cast<QWidget*>(panel.get()), plain.get()})
        w->show();
    m_set->fill({file(QStringLiteral("a.jpg")), file(QStringLiteral("b.jpg")), file(QStringLiteral("c.jpg"))});
    m_set->setGroupinfo(true);
    Masse::ESlideshowHideWins = true;
    Masse::Eslideshowtransparency = 30;
    Masse::ETranslist = 10;
    Masse::EshowHex = 1;

    Slideshowwin* window = start();
    EXPECT_EQ(Slideshowwin::current(), window);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TheSlideshow"));
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(m_set->groupinfo());
    EXPECT_EQ(Masse::ESlideshowCanvasSize, 10);
    EXPECT_EQ(Masse::EshowHex, 0);
    EXPECT_NEAR(other->windowOpacity(), 0.7, 0.01);
    EXPECT_NEAR(panel->windowOpacity(), 0.7, 0.01);
    EXPECT_NEAR(window->windowOpacity(), 1.0, 0.01);
    EXPECT_EQ(window->positionText(), QStringLiteral("1/3"));
    EXPECT_TRUE(m_cover.shown);

    window->mcloseme(true);
    window->mcloseme(true);
    EXPECT_EQ(Slideshowwin::current(), nullptr);
    SlideshowHosts hosts;
    hosts.mcloseme(true);

    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(m_set->groupinfo());
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 0);
    EXPECT_NEAR(other->windowOpacity(), 0.9, 0.01);
    EXPECT_NEAR(plain->windowOpacity(), 0.9, 0.01);
    EXPECT_EQ(Masse::Eslideshowtransparency, 30);
    EXPECT_FALSE(m_cover.shown);
    EXPECT_EQ(m_cover.closed, 1);
}

// Without an item set the presentation starts, shows no position and ends cleanly twice.
TEST_F(SlideshowwinTest, RunsAndEndsWithoutAnItemSet)
{
    m_set.reset();
    ASSERT_EQ(ItemSet::shared().rules(), nullptr);
    Masse::ESlideshowHideWins = true;
    Slideshowwin* window = start();
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 1);
    EXPECT_EQ(window->MDoStep(1), 0);
    EXPECT_TRUE(window->positionText().isEmpty());
    window->mcloseme(true);
    window->mcloseme(false);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 0);
    EXPECT_EQ(Slideshowwin::current(), nullptr);
}

// A presentation ended while another window holds the dialog lock (Escape in an alert, the
// menu's command under one) goes all the same: refused, its window stayed hidden and, once
// the next presentation took its place, owned by nobody, with the pictures and texts it held.
TEST_F(SlideshowwinTest, APresentationEndedUnderADialogGoes)
{
    m_set->fill({file(QStringLiteral("a.jpg")), file(QStringLiteral("b.jpg"))});
    StandardWin dialog;
    dialog.show();
    QPointer<Slideshowwin> ended = start();
    {
        const DialogLockGuard lock(1, &dialog);
        ended->mcloseme(true);
    }
    EXPECT_EQ(Slideshowwin::current(), nullptr);
    QPointer<Slideshowwin> next = start();
    EXPECT_NE(next.data(), ended.data());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ended.isNull());
    next->mcloseme(true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(next.isNull());
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 0);
}

// Escape and Control-period end it from the window; a period alone does not.
TEST_F(SlideshowwinTest, EscapeAndControlPeriodEndIt)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ends;
    } cases[] = {
        {Qt::Key_Period, Qt::NoModifier, false},
        {Qt::Key_A, Qt::ControlModifier, false},
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Period, Qt::ControlModifier, true},
    };
    for (const auto& c : cases) {
        Slideshowwin* window = start();
        window->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 10000);
        QTest::keyClick(window, c.key, c.modifiers);
        EXPECT_EQ(Slideshowwin::current() == nullptr, c.ends) << c.key;
        EXPECT_EQ(AreaLayoutModel::current().EzuS(), c.ends ? 0 : 1) << c.key;
        if (Slideshowwin::current())
            Slideshowwin::current()->mcloseme(true);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A name's underscores show on the screen: the line is as tall as its font, so nothing of the
// name is cut off below, where the underscore lies.
TEST_F(SlideshowwinTest, TheNameLineShowsUnderscores)
{
    const FolderItem underscored = file(QStringLiteral("Z\u00fcrich_4.jpg"));
    const FolderItem spaced = file(QStringLiteral("Z\u00fcrich 4.jpg"));
    m_set->fill({underscored, spaced});
    Masse::EslideshowShowName = true;
    Slideshowwin* window = start();
    const auto shown = [&](const FolderItem& item) {
        window->Update(item, QString());
        return window->itemname()->grab().toImage();
    };
    // The line holds its font's whole height, where the screen's hinting may put the underscore.
    EXPECT_GE(window->itemname()->height(), window->itemname()->fontMetrics().height());
    EXPECT_NE(shown(underscored), shown(spaced));
    window->mcloseme(true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The position counts from 1; a name comes through in full as UTF-8; an item gone from the
// disk moves the position only; an empty set reads 0/0.
TEST_F(SlideshowwinTest, UpdateWritesPositionNameAndComment)
{
    const QString name = QStringLiteral("Bild \u00e4\u00f6\u00fc \u65e5\u672c \u00e9t\u00e9.jpg");
    const FolderItem first = file(QStringLiteral("a.jpg"));
    const FolderItem shown = file(name);
    m_set->fill({first, shown, file(QStringLiteral("c.jpg"))});
    Slideshowwin* window = start();

    m_set->setcurrTo(1);
    window->Update(shown, QStringLiteral("Ein Kommentar"));
    EXPECT_EQ(window->positionText(), QStringLiteral("2/3"));
    EXPECT_EQ(window->nameText(), name);
    EXPECT_EQ(window->itemname()->text(), name);
    EXPECT_EQ(window->commentText(), QStringLiteral("Ein Kommentar"));

    m_set->setcurrTo(2);
    window->Update(FolderItem::fromPath(workPath(QStringLiteral("gone.jpg"))), QStringLiteral("other"));
    EXPECT_EQ(window->positionText(), QStringLiteral("3/3"));
    EXPECT_EQ(window->nameText(), name);
    EXPECT_EQ(window->commentText(), QStringLiteral("Ein Kommentar"));

    m_set->fill({});
    window->Update();
    EXPECT_EQ(window->positionText(), QStringLiteral("0/0"));
}

// A set of one item refuses both steps; an empty one answers 0 and stays.
TEST_F(SlideshowwinTest, StepsAreRefusedAtTheEnds)
{
    m_set->fill({file(QStringLiteral("only.jpg"))});
    Slideshowwin* window = start();
    EXPECT_EQ(window->MDoStep(1), -1);
    EXPECT_EQ(window->MDoStep(-1), -1);
    m_set->fill({file(QStringLiteral("a.jpg")), file(QStringLiteral("b.jpg"))});
    m_set->setcurrTo(0);
    EXPECT_EQ(window->MDoStep(1), 0);
    EXPECT_EQ(m_set->curri(), 1);
    EXPECT_EQ(window->MDoStep(1), -1);
    EXPECT_EQ(window->MDoStep(-10), 0);
    EXPECT_EQ(m_set->curri(), 0);
    m_set->fill({});
    EXPECT_EQ(window->MDoStep(1), 0);
}

// The cover over the menu bar: shown at start on the main screen, taken down once however
// often another application comes forward, and back only after it was taken down.
TEST_F(SlideshowwinTest, CoverFollowsTheFrontApplication)
{
    Slideshowwin* window = start();
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(m_cover.frame_, QRect(0, 0, width, 24));
    EXPECT_EQ(m_cover.created, 1);
    window->Overlayvisible(true);
    EXPECT_EQ(m_cover.created, 1);
    window->Overlayvisible(false);
    window->Overlayvisible(false);
    EXPECT_EQ(m_cover.closed, 1);
    EXPECT_FALSE(m_cover.shown);
    window->Overlayvisible(true);
    EXPECT_EQ(m_cover.created, 2);
    EXPECT_TRUE(m_cover.shown);
}

// A movie shown after a picture: the picture view, hidden for it, is laid out again and takes
// the presentation's colours from what it was last shown from.
TEST_F(SlideshowwinTest, APictureViewHiddenForAMovieFollowsTheLayoutAndColours)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const PictureAndMovieKinds kinds;
    const QString photo = workPath(QStringLiteral("photo.png"));
    const QString clip = workPath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(makePictureAndMovie(photo, clip));
    m_set->fill({FolderItem::fromPath(photo), FolderItem::fromPath(clip)});
    Masse::ESlideshowCanvasSize = 50;
    SlideshowHosts hosts;
    Slideshowwin* window = start();
    // Shown, and what the display reads on its worker (a movie's opening) is in.
    const auto showItem = [this](int index) {
        m_set->setcurrTo(index);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, false, false, true);
        EXPECT_TRUE(QTest::qWaitFor([] { return !ItemSet::shared().document().loading(); }, 30000));
    };

    showItem(0);
    EXPECT_TRUE(window->c1()->isVisible());
    showItem(1);
    EXPECT_FALSE(window->c1()->isVisible());
    auto* player = window->findChild<MPClass*>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->movie());

    Masse::ESlideshowCanvasSize = 100;
    Masse::EslideshowScolor = QColor(10, 20, 30);
    window->updateMasse(false, false);
    window->renewcontrols();
    const SlideshowLayout::Area area = window->pictureArea();
    EXPECT_EQ(window->c1()->pos(), QPoint(area.x, area.y));
    EXPECT_EQ(window->c1()->getwidth(), area.w);
    EXPECT_EQ(window->c1()->forecolor(), QColor(10, 20, 30));
}

// The front-application check takes the cover down for another application and puts it back
// when the program comes forward again.
TEST_F(SlideshowwinTest, FrontApplicationCheckMovesTheCover)
{
    FakeFrontApplication front;
    SlideshowHosts hosts;
    start();
    ASSERT_TRUE(m_cover.shown);
    front.bringToFront(QStringLiteral("ttxt"), 2, QStringLiteral("Editor"));
    FrontAppTracking::XXcheckFrontApp();
    EXPECT_FALSE(m_cover.shown);
    front.bringToFront(Masse::EmyCreatorCode, 3, QStringLiteral("Pendrimory"));
    FrontAppTracking::XXcheckFrontApp();
    EXPECT_TRUE(m_cover.shown);
    EXPECT_EQ(m_cover.created, 2);
}

// The windows the presentation lifted onto its layers come down as it ends, also when no
// application is known to be in front then (the presentation window just gone, nothing active
// yet): a window left there would stay out of the window manager's hands, without its frame.
TEST_F(SlideshowwinTest, WindowsItLiftedComeDownAtTheEndWithNoFrontApplicationKnown)
{
    PresentationShell shell;
    FakeFrontApplication front;
    ASSERT_EQ(front.creatorCode(), FrontApplication::kUnknown);
    StandardWin inspector;
    inspector.isUserWin = true;
    inspector.setWindowTitle(QStringLiteral("Inspector"));
    inspector.show();
    start();
    // As the check at its start does with the program in front.
    FrontAppTracking::XXswitchWindow(true);
    ASSERT_EQ(TBMacWindows::GetWindowGroup(&inspector), TBMacWindows::DummySlideshowfensterGroup());
    ASSERT_EQ(WindowLevels::current().layer(&inspector), WindowLevels::Layer::Leveled);

    Slideshowwin::current()->mcloseme(true);
    EXPECT_EQ(TBMacWindows::GetWindowGroup(&inspector), WindowGroups::kGlobalFloatingGroup);
    EXPECT_EQ(WindowLevels::current().layer(&inspector), WindowLevels::Layer::AboveAllWindows);
}

// The standard cover on X11: no menu bar, nothing shown.
TEST(MenuBarCoverTest, StandardCoverShowsNothingWithoutAMenuBar)
{
    MenuBarCover& cover = MenuBarCover::standard();
    EXPECT_EQ(cover.menuBarHeight(), 0);
    EXPECT_EQ(cover.Create(QRect(0, 0, 800, cover.menuBarHeight())), MenuBarCover::kNoMenuBar);
    EXPECT_FALSE(cover.isShown());
}

// The name sits 20 pixels above the bottom of the free area, the menu bar's height higher on
// the main screen; hidden when names are not shown.
TEST_F(SlideshowwinTest, NameLineSitsAboveTheBottom)
{
    for (bool showName : {true, false}) {
        Masse::EslideshowShowName = showName;
        Slideshowwin* window = start();
        const int available = QGuiApplication::primaryScreen()->availableGeometry().height();
        EXPECT_EQ(window->itemname()->geometry().bottom() + 1, available - 24 - 20);
        EXPECT_EQ(window->itemname()->isVisible(), showName);
        window->mcloseme(true);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}
