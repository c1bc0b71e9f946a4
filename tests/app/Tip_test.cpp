#include "app/Tip.h"

#include "controls/TembryButton.h"
#include "foundation/ApplicationFolder.h"
#include "multimedia/Canvas.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TipTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ApplicationFolder::setPathForTesting(workPath("app"));
        SystemBeep::install(&beeps);
    }
    void TearDown() override
    {
        SystemBeep::install(nullptr);
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }

    QString regionFolder() const { return workPath("app/Libs/Images/L00"); }

    // Tip pictures made by ImageMagick, one plain colour each.
    void makeTip(const QString& name, const QString& colour)
    {
        ASSERT_TRUE(Fixtures::makeFolder(regionFolder()));
        const auto result = Fixtures::runTool("convert", {"-size", "40x30", "xc:" + colour, "png:" + regionFolder() + "/" + name});
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    }

    static QImage render(Tip& tip)
    {
        QImage image(tip.ca->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        tip.ca->render(&image);
        return image;
    }

    CountingBeep beeps;
};

TEST_F(TipTest, TheFolderItemCountSetsTheHighestPageLookedFor)
{
    struct Case {
        const char* name;
        QStringList files;   // "Tips_.." are pictures, anything else is an unrelated file
        int pages;
    };
    const Case cases[] = {
        {"five pages", {"Tips_00_01", "Tips_00_02", "Tips_00_03", "Tips_00_04", "Tips_00_05"}, 5},
        {"a gap and a stranger", {"Tips_00_01", "Tips_00_03", "notes.txt"}, 2},
        {"page above the count", {"notes.txt", "Tips_00_03"}, 0},
        {"no region folder", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(workPath("app")).removeRecursively();
        ASSERT_TRUE(Fixtures::makeFolder(workPath("app/Libs/Images")));
        for (const QString& file : c.files) {
            if (file.startsWith("Tips_"))
                makeTip(file, "red");
            else
                ASSERT_TRUE(Fixtures::writeFile(regionFolder() + "/" + file, "x"));
        }
        Tip tip;
        EXPECT_EQ(static_cast<int>(tip.bp.size()), c.pages);
    }
}

TEST_F(TipTest, PagingBeepsAtBothEndsAndShowsEachPicture)
{
    makeTip("Tips_00_01", "#ff0000");
    makeTip("Tips_00_02", "#0000ff");
    Tip tip;
    tip.show();
    ASSERT_EQ(tip.bp.size(), 2u);
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(render(tip).pixelColor(200, 100), QColor(0xFF, 0x8C, 0x00));   // drawn in its own size

    tip.bprev_action();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(tip.count, 0);

    QTest::mouseClick(tip.bnext, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(tip.count, 1);
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(0, 0, 255));
    tip.mnext();
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(tip.count, 1);
    EXPECT_EQ(tip.bprev->Arrow(), 10);
    EXPECT_EQ(tip.bnext->Arrow(), 11);
}

// An arrow with no page to go to is disabled: a click on it does nothing and says nothing.
TEST_F(TipTest, AnArrowWithNoPageToGoToIsDisabled)
{
    const struct {
        const char* name;
        int pages;
        QList<std::pair<bool, bool>> arrows;     // previous and next enabled, page by page
    } cases[] = {
        {"three pages", 3, {{false, true}, {true, true}, {true, false}}},
        {"one page", 1, {{false, false}}},
        {"no page", 0, {{false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(workPath("app")).removeRecursively();
        ASSERT_TRUE(Fixtures::makeFolder(workPath("app/Libs/Images")));
        for (int page = 1; page <= c.pages; ++page)
            makeTip(QStringLiteral("Tips_00_%1").arg(page, 2, 10, QLatin1Char('0')), "red");
        Tip tip;
        tip.show();
        for (int page = 0; page < c.arrows.size(); ++page) {
            SCOPED_TRACE(page);
            ASSERT_EQ(tip.count, page);
            EXPECT_EQ(tip.bprev->isEnabled(), c.arrows[page].first);
            EXPECT_EQ(tip.bnext->isEnabled(), c.arrows[page].second);
            QTest::mouseClick(tip.bnext, Qt::LeftButton, {}, QPoint(5, 5));
        }
        // The click on the last page's arrow went nowhere.
        EXPECT_EQ(tip.count, std::max(c.pages - 1, 0));
        EXPECT_EQ(beeps.count, 0);
        beeps.count = 0;
    }
}

TEST_F(TipTest, EachPageIsTheFileAsItWasWhenTheWindowOpened)
{
    makeTip("Tips_00_01", "#ff0000");
    makeTip("Tips_00_02", "#0000ff");
    Tip tip;
    tip.show();
    // Changed and removed after the window opened, before either page was shown.
    makeTip("Tips_00_01", "#00ff00");
    ASSERT_TRUE(QFile::remove(regionFolder() + "/Tips_00_02"));

    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(255, 0, 0));
    tip.mnext();
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(0, 0, 255));
    tip.mprev();
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(255, 0, 0));
}

// The first page is decoded on a thread of its own from the opening on: drawn as the file was,
// decoded once however often it is shown, and a window closed before it is drawn waits for it.
TEST_F(TipTest, TheFirstPageDecodedAheadIsDrawnOnceAndAWindowClosedFirstWaitsForIt)
{
    makeTip("Tips_00_01", "#ff0000");
    makeTip("Tips_00_02", "#0000ff");
    { Tip closedUnseen; }

    Tip tip;
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(255, 0, 0));
    const PictureRef first = tip.bp[0];
    ASSERT_TRUE(first);
    tip.mnext();
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(0, 0, 255));
    tip.mprev();
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(tip.bp[0], first);
}

// Whether decoded ahead on its own thread or when paged to, a page holds the file's pixels as
// a picture holds them, see-through parts included.
TEST_F(TipTest, APageDecodedAheadHoldsTheSamePixelsAsOneDecodedWhenShown)
{
    ASSERT_TRUE(Fixtures::makeFolder(regionFolder()));
    for (const char* name : {"Tips_00_01", "Tips_00_02"}) {
        const auto result = Fixtures::runTool(
            "convert", {"-size", "40x30", "gradient:rgba(255,0,0,0.3)-rgba(0,0,255,0.9)", "png:" + regionFolder() + "/" + name});
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    }
    const QImage witness =
        QImage(regionFolder() + "/Tips_00_01").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(witness.isNull());
    ASSERT_TRUE(witness.hasAlphaChannel());

    Tip tip;
    render(tip);
    tip.mnext();
    render(tip);
    ASSERT_TRUE(tip.bp[0]);
    ASSERT_TRUE(tip.bp[1]);
    EXPECT_TRUE(tip.bp[0]->pixels() == witness);
    EXPECT_TRUE(tip.bp[1]->pixels() == witness);
}

TEST_F(TipTest, APageThatIsNoPictureSaysSo)
{
    ASSERT_TRUE(Fixtures::makeFolder(regionFolder()));
    ASSERT_TRUE(Fixtures::writeFile(regionFolder() + "/Tips_00_01", "not a picture"));
    Tip tip;
    ASSERT_EQ(tip.bp.size(), 1u);
    EXPECT_FALSE(tip.bp[0]);
    const QImage image = render(tip);
    bool drewText = false;
    for (int x = 10; x < 120 && !drewText; ++x)
        for (int y = 35; y < 52 && !drewText; ++y)
            drewText = image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(drewText);   // "No Picture found" at 10, baseline 50
}

TEST_F(TipTest, TheCheckBoxMirrorsTheSetting)
{
    Masse::EShowTips = 1;
    Tip tip;
    EXPECT_TRUE(tip.CheckBox1->isChecked());
    tip.CheckBox1->click();
    EXPECT_EQ(Masse::EShowTips, 0);
    tip.CheckBox1->click();
    EXPECT_EQ(Masse::EShowTips, 1);
}

// Suites of their own run in a process of their own: nothing else has read a picture there.
using TipPagesTest = TipTest;

// The pages are PNG pictures, which Qt reads itself: reading one loads no image-format plugin
// (a reader left to find the format loads them all at start). A page in another format is
// still found by its content and read by its plugin.
TEST_F(TipPagesTest, APngPageLoadsNoImageFormatPluginAndAnotherFormatStillReads)
{
    const auto pluginsMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    };
    makeTip("Tips_00_01", "#ff0000");
    const auto gif = Fixtures::runTool("convert", {"-size", "40x30", "xc:#0000ff", "gif:" + regionFolder() + "/Tips_00_02"});
    ASSERT_EQ(gif.exitCode, 0) << gif.err.constData();
    ASSERT_FALSE(pluginsMapped());
    Tip tip;
    tip.show();
    ASSERT_EQ(tip.bp.size(), 2u);
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_FALSE(pluginsMapped());
    tip.mnext();
    EXPECT_EQ(render(tip).pixelColor(5, 5), QColor(0, 0, 255));
}

}
