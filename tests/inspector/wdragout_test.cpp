/*
 * Tests the area header bars at two levels. The drawing tests build a bar model, compose it
 * straight into an image and probe single pixels or ranges of columns. The widget tests put a live
 * wdragout in a window, send it mouse events and watch the settings, or the AreaHeaderLinks
 * callbacks that stand in for menus and loading. Settings, theme and callbacks are static and
 * shared by both levels, so the fixture sets them before each test and puts them back after it.
 * One test uses the real main window and its own fixture instead.
 */
#include "inspector/wdragout.h"

#include "controls/CommentClass.h"
#include "controls/TembryThemes.h"
#include "filesystem/FinderCommentStore.h"
#include "hex/HexEditorModul.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaHeaderControls.h"
#include "inspector/AreaHeaderLinks.h"
#include "inspector/AreaHeaderPainting.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "inspector/support/SharedItemSet.h"
#include "desktop/MenuChooser.h"
#include "preview/PreviewViews.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/Textmodul.h"
#include "text/support/FakeTextView.h"
#include "desktop/AlertPresenter.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Size of a main window bar in these tests. The fixed x positions further down belong to this
// width: the arrow starts at 387 - 8 = 379 and button 3 at 319, so another width means working
// them out anew.
constexpr int kW = 387;
constexpr int kH = 17;

QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Both ends of the column range are included, so 65 to 79 compares 15 columns. The height is taken
// from a, and b has to be at least as large.
bool sameColumns(const QImage& a, const QImage& b, int from, int to)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = from; x <= to; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

// Looks for a range of colour instead of one exact value, because smoothed text mixes its colour
// with the background. One pixel within the limits is enough.
bool hasReddish(const QImage& image, int from, int to)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x <= to; ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                return true;
        }
    }
    return false;
}

// Builds a bar model without a widget. A fixed bar starts its anchors at 0 and a movable one at
// 28, the place the anchor positions in these tests count from. The button positions are worked
// out last, once the other values are in place.
AreaHeaderModel model(int index, int width, bool fixed, bool resizer, const QString& title)
{
    AreaHeaderModel m;
    m.setIndex(index);
    m.setGstatic(fixed);
    m.setHasresizer(resizer);
    m.setWindowName(title);
    m.setAnkstart(fixed ? 0 : 28);
    m.Calcbuttpos(width);
    return m;
}

// An image view that notes the zoom it was loaded with.
class ZoomRecorder : public QWidget, public PreviewImageView {
public:
    explicit ZoomRecorder(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("c1")); }
    void hide() override {}
    void show() override {}
    int getwidth() const override { return 0; }
    int getheight() const override { return 0; }
    int zoom() const override { return 0; }
    // Notes each zoom in order of arrival, so a test sees both the value and how often a load was
    // asked for.
    void LoadImageFromPictureClass(std::shared_ptr<PPictureClass>, int zoom) override { loads << zoom; }
    void setNoUpdate(bool) override {}
    QList<int> loads;
};

// The settings the bars read, put back after each test; the theme made as at start-up.
class AreaHeaderBarTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Remembers whether a theme was there already. TearDown drops the theme only if this
        // fixture made it, and otherwise leaves the existing one for whoever owns it.
        m_hadTheme = TembryThemesModul::SThemes != nullptr;
        if (!m_hadTheme)
            TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
        AreaLayoutModel::install(&m_layout);
        // The values are matched to the members of m_saved by position alone. Two integers swapped
        // here would still compile and would put each setting back into the other's place, so this
        // list and the struct must change together.
        m_saved = {Masse::EshowHex, Masse::EshowAscii, Masse::EAutoplay, Masse::Ehideanker, Masse::EpreviewZoom1,
                   Textmodul::Ewarnneu, HexEditorModul::EHexWhichFork, Masse::Eshowtextworks1, Masse::Eshowtextworks2,
                   HexEditorModul::EHexShowHelper1, HexEditorModul::EHexShowValues1, ZelmoGlobals::XXusedarkHeaders};
        AreaLayoutModel::current().setEzu2(1);
        Masse::EshowHex = 0;
        Masse::EshowAscii = 0;
        Masse::EAutoplay = 0;
        Masse::Ehideanker = 1;
        Textmodul::Ewarnneu = 0;
        HexEditorModul::EHexWhichFork = 0;
        ZelmoGlobals::XXusedarkHeaders = false;
    }
    void TearDown() override
    {
        Masse::EshowHex = m_saved.hex;
        Masse::EshowAscii = m_saved.ascii;
        Masse::EAutoplay = m_saved.autoplay;
        Masse::Ehideanker = m_saved.anchors;
        Masse::EpreviewZoom1 = m_saved.zoom;
        Textmodul::Ewarnneu = m_saved.warn;
        HexEditorModul::EHexWhichFork = m_saved.fork;
        Masse::Eshowtextworks1 = m_saved.text1;
        Masse::Eshowtextworks2 = m_saved.text2;
        HexEditorModul::EHexShowHelper1 = m_saved.helper1;
        HexEditorModul::EHexShowValues1 = m_saved.values1;
        ZelmoGlobals::XXusedarkHeaders = m_saved.dark;
        // Tests fill these with lambdas that hold references to their own local variables. Those
        // are gone once the test body ends, so the static callbacks are emptied before another
        // test could reach them.
        AreaHeaderLinks::showpreviewmenu = nullptr;
        AreaHeaderLinks::showcommentmenu = nullptr;
        AreaHeaderLinks::showpropertiesmenu = nullptr;
        AreaHeaderLinks::Mpopup7 = nullptr;
        AreaHeaderLinks::MloadData = nullptr;
        AreaHeaderLinks::previewWindowMresize = nullptr;
        if (!m_hadTheme)
            TembryThemesModul::SThemes.reset();
        TempHomeTest::TearDown();
    }

    // A window of the given title with one bar at (13, 10), opened the way the main window
    // opens its bars.
    wdragout* barIn(QWidget& window, const QString& title, int index, int width = kW)
    {
        window.setWindowTitle(title);
        window.resize(width + 20, 60);
        auto* bar = new wdragout(index, &window);
        bar->setGeometry(13, 10, width, kH);
        // The title decides the kind of bar. With this one the bar is movable and gets a grip for
        // index 2 or 4 only; with another title it is fixed and moves to the window's corner. The
        // handler is set before ensureOpened() so that opening the bar can run it.
        if (title == QLatin1String("Pendrimory")) {
            bar->events.open = [bar] { bar->setHasresizer(bar->index() == 2 || bar->index() == 4); };
        } else {
            bar->events.open = [bar] { bar->setGstatic(true); };
            // The qualified name picks QWidget's own move, whatever wdragout may declare under
            // that name.
            bar->QWidget::move(0, 0);
        }
        window.show();
        bar->ensureOpened();
        return bar;
    }

    bool m_hadTheme = false;
    AreaLayoutModel m_layout;
    struct {
        int hex, ascii, autoplay, anchors, zoom, warn, fork;
        bool text1, text2, helper1, values1, dark;
    } m_saved{};
};

}

// What the composed bar shows, probed pixel by pixel.
TEST_F(AreaHeaderBarTest, ComposedBarShowsEdgeGripBottomLineAndArrow)
{
    AreaHeaderSettings s;
    s.ezu2 = 1;
    const AreaHeaderModel grip = model(2, kW, false, true, QStringLiteral("Pendrimory"));
    const QImage main = AreaHeaderPainting::compose(grip, kW, kH, s, {});
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(at(main, kW - 1, 8), QColor(115, 115, 115));
    // The grip is probed at two of its marks, around the middle of the bar: 387 / 2 gives 193.
    // Each has a darker pixel with a lighter one two rows below, and the second mark lies 11
    // columns right and 4 rows down from the first.
    EXPECT_EQ(at(main, 193, 4), QColor(180, 180, 180));
    EXPECT_EQ(at(main, 193, 6), QColor(220, 220, 220));
    EXPECT_EQ(at(main, 204, 8), QColor(180, 180, 180));
    EXPECT_EQ(at(main, 204, 10), QColor(220, 220, 220));
    EXPECT_NE(at(main, 193, 5), QColor(180, 180, 180));
    EXPECT_NE(at(main, 100, kH - 1), QColor(50, 50, 50)) << "a movable bar has no dark bottom line";
    // The menu arrow at W - 8, centred: the tips of its two heads.
    EXPECT_EQ(at(main, kW - 5, 3), QColor(100, 100, 100));
    EXPECT_EQ(at(main, kW - 5, 13), QColor(100, 100, 100));
    EXPECT_EQ(at(main, kW - 8, 6), QColor(100, 100, 100));

    const AreaHeaderModel fixed = model(3, 298, true, false, QStringLiteral("Info"));
    const QImage info = AreaHeaderPainting::compose(fixed, 298, 16, s, {});
    // This bar is 16 high, so its last row is 15. The row above is checked as well, which shows
    // that the line is one pixel thick.
    EXPECT_EQ(at(info, 100, 15), QColor(50, 50, 50));
    EXPECT_NE(at(info, 100, 14), QColor(50, 50, 50));

    // Without the theme: no background, no edge and no arrow, the rest still drawn.
    auto theme = std::move(TembryThemesModul::SThemes);
    // Composed while the static theme pointer is empty. The theme is back before the checks, so
    // nothing later in the test or in TearDown meets the gap.
    const QImage plain = AreaHeaderPainting::compose(grip, kW, kH, s, {});
    TembryThemesModul::SThemes = std::move(theme);
    EXPECT_EQ(at(plain, 120, 8), QColor(Qt::white));
    EXPECT_EQ(at(plain, kW - 1, 8), QColor(Qt::white));
    EXPECT_EQ(at(plain, 193, 4), QColor(180, 180, 180));
    EXPECT_EQ(at(plain, kW - 5, 3), QColor(Qt::white));
    EXPECT_EQ(at(plain, kW - 8, 6), QColor(Qt::white));
}

// Darkening never wraps: a channel below the amount ends at 0.
TEST_F(AreaHeaderBarTest, HoverBandDarkensItsColumnsClampedAtZero)
{
    // The pairs show 50 taken from red, 50 from green and 40 from blue. For (30, 49, 39) each
    // result would be below zero, as in 39 - 40 = -1, and all three end at 0.
    const struct {
        QRgb in;
        QRgb out;
    } pixels[] = {
        {qRgb(255, 255, 255), qRgb(205, 205, 215)},
        {qRgb(50, 50, 50), qRgb(0, 0, 10)},
        {qRgb(30, 49, 39), qRgb(0, 0, 0)},
        {qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {qRgb(100, 60, 45), qRgb(50, 10, 5)},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(QColor(p.in).name().toStdString());
        EXPECT_EQ(AreaHeaderPainting::darkened(p.in), p.out);
    }

    AreaHeaderSettings s;
    AreaHeaderModel bar = model(3, 298, true, false, QStringLiteral("Info"));
    const QImage before = AreaHeaderPainting::compose(bar, 298, 16, s, {});
    bar.setMOstart(212);
    bar.setMDwidth(20);
    const QImage banded = AreaHeaderPainting::compose(bar, 298, 16, s, {});
    for (int y = 0; y < 16; ++y) {
        // A band starting at 212 and 20 wide covers columns 212 to 231. The columns on both sides,
        // 0 to 211 and 232 to 297, must stay as they were.
        for (int x = 212; x < 232; ++x)
            ASSERT_EQ(banded.pixel(x, y), AreaHeaderPainting::darkened(before.pixel(x, y))) << x << "," << y;
    }
    EXPECT_TRUE(sameColumns(before, banded, 0, 211));
    EXPECT_TRUE(sameColumns(before, banded, 232, 297));
    EXPECT_EQ(at(banded, 220, 15), QColor(0, 0, 10)) << "the dark bottom line, clamped";

    // A band reaching past the right edge stops at it; a band at 0 is not drawn.
    bar.setMOstart(290);
    // The width is still 20, so this band would end at column 309 while the image ends at 297. The
    // last column has to be darkened all the same.
    const QImage edge = AreaHeaderPainting::compose(bar, 298, 16, s, {});
    EXPECT_EQ(edge.pixel(297, 5), AreaHeaderPainting::darkened(before.pixel(297, 5)));
    // A start of 0 stands for no band, even though the width of 20 is still set. The whole image
    // has to equal the one composed before.
    bar.setMOstart(0);
    EXPECT_EQ(AreaHeaderPainting::compose(bar, 298, 16, s, {}), before);
}

TEST_F(AreaHeaderBarTest, AnchorsTitleMarkerAndAutoPlayAsDrawn)
{
    AreaHeaderSettings s;
    s.ezu2 = 1;
    s.Ehideanker = 1;
    AreaHeaderModel info = model(3, kW, false, false, QStringLiteral("Pendrimory"));
    info.setAnkerarray({100, 200, 300, 400, 500, 600, 700, 800});
    const QImage anchors = AreaHeaderPainting::compose(info, kW, kH, s, {});
    // Anchors are 16 pixels apart: the first frame is at 28, the second at 44 and the eighth at
    // 140. The next place, 156, must be empty because only eight areas were given.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(at(anchors, 28 + 16 * i, 0), QColor(200, 200, 200)) << i;
    EXPECT_NE(at(anchors, 28 + 16 * 8, 0), QColor(200, 200, 200));
    s.XXusedarkHeaders = true;
    EXPECT_EQ(at(AreaHeaderPainting::compose(info, kW, kH, s, {}), 44, 0), QColor(115, 115, 115));
    // The value works opposite to its name: the anchors are drawn at 1 and left out at 0. Column
    // 44 is the second anchor's frame.
    s.Ehideanker = 0;
    EXPECT_NE(at(AreaHeaderPainting::compose(info, kW, kH, s, {}), 44, 0), QColor(115, 115, 115));

    // The view label in red.
    const AreaHeaderModel preview = model(2, kW, false, true, QStringLiteral("Pendrimory"));
    AreaHeaderSettings plain;
    plain.ezu2 = 1;
    AreaHeaderSettings hex = plain;
    hex.EshowHex = 1;
    hex.EHexWhichFork = 1;
    // The same model is composed with both sets of settings, so the red found in the second image
    // can come only from the hex settings and not from the bar itself.
    EXPECT_FALSE(hasReddish(AreaHeaderPainting::compose(preview, kW, kH, plain, {}), 0, 60));
    EXPECT_TRUE(hasReddish(AreaHeaderPainting::compose(preview, kW, kH, hex, {}), 0, 60));

    // The load-data marker: on the main window's bar only while the preview is inside it.
    AreaHeaderSettings partial = plain;
    partial.Ewarnneu = 1;
    const QImage without = AreaHeaderPainting::compose(preview, kW, kH, plain, {});
    // The marker takes columns 65 to 79. Comparing with an image that differs in one setting shows
    // that something is drawn there without fixing its look.
    EXPECT_FALSE(sameColumns(without, AreaHeaderPainting::compose(preview, kW, kH, partial, {}), 65, 79));
    partial.ezu2 = 2;
    EXPECT_TRUE(sameColumns(without, AreaHeaderPainting::compose(preview, kW, kH, partial, {}), 65, 79));
    // With ezu2 at 2 the main window's bar leaves the marker out, yet the Quick Preview bar still
    // draws it under the same settings.
    const AreaHeaderModel quick = model(2, 359, true, false, QStringLiteral("Quick Preview"));
    AreaHeaderSettings quickPlain = plain;
    quickPlain.ezu2 = 2;
    EXPECT_FALSE(sameColumns(AreaHeaderPainting::compose(quick, 359, 16, quickPlain, {}),
                             AreaHeaderPainting::compose(quick, 359, 16, partial, {}), 65, 79));

    // Auto-play on and off draw different pictures at button 3; the top bar draws none.
    AreaHeaderSettings playing = plain;
    playing.EAutoplay = 1;
    // Columns 319 to 333 lie within button 3, and Autoplay is the only setting in which the two
    // images differ.
    EXPECT_FALSE(sameColumns(without, AreaHeaderPainting::compose(preview, kW, kH, playing, {}), 319, 333));
    const AreaHeaderModel top = model(1, kW, false, false, QStringLiteral("Pendrimory"));
    const QImage topBar = AreaHeaderPainting::compose(top, kW, kH, plain, {});
    const AreaHeaderModel comment = model(4, kW, false, false, QStringLiteral("Pendrimory"));
    // Neither bar has a grip and both use the same settings. The range starts at 100 to pass over
    // the differing titles and stops at 318, one column before button 3.
    EXPECT_TRUE(sameColumns(topBar, AreaHeaderPainting::compose(comment, kW, kH, plain, {}), 100, 318))
        << "nothing but the title differs left of button 3";
    EXPECT_FALSE(sameColumns(topBar, AreaHeaderPainting::compose(comment, kW, kH, plain, {}), 319, 374));
}

// The widget: hover sets the band and tooltip and leaving removes them; a render of it shows
// the band.
TEST_F(AreaHeaderBarTest, HoverAndLeaveOnTheWidget)
{
    QWidget window;
    wdragout* bar = barIn(window, QStringLiteral("Pendrimory"), 2);
    EXPECT_TRUE(bar->hasresizer());
    EXPECT_EQ(bar->Ankstart(), 28);
    EXPECT_EQ(bar->Ankerarray().size(), bar->AnkerPictureArray().size());

    // Column 310 lies in the button that starts at 301. The band and the tooltip take the button's
    // start, not the mouse position.
    QTest::mouseMove(bar, QPoint(310, 8));
    EXPECT_EQ(bar->MOstart(), 301);
    EXPECT_EQ(bar->MDwidth(), 20);
    EXPECT_EQ(bar->TTstart(), 301);
    EXPECT_EQ(bar->Balloonhelp(), QStringLiteral("Start Presentation"));
    // The grab has to come before the band is removed below. Converting it to RGB32 gives its
    // pixels the form that the comparison with darkened() expects.
    const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bar->setMOstart(0);
    bar->draw();
    const QImage unbanded = bar->mebuffer();
    // The unbanded buffer supplies the expected value, so the check holds whatever colour the
    // theme gives this place.
    EXPECT_EQ(shown.pixel(310, 1), AreaHeaderPainting::darkened(unbanded.pixel(310, 1)));

    // Over the grip there is no band, and the tooltip starts at the mouse position itself, 200,
    // because no button supplies a start.
    QTest::mouseMove(bar, QPoint(200, 8));
    EXPECT_EQ(bar->MOstart(), 0);
    EXPECT_EQ(bar->Balloonhelp(), QStringLiteral("Move bar"));
    EXPECT_EQ(bar->TTstart(), 200);

    // Hovers over the button again first. The move to the grip has already cleared the band, so a
    // leave event sent straight away would prove nothing.
    QTest::mouseMove(bar, QPoint(310, 8));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    EXPECT_EQ(bar->MOstart(), 0);
    EXPECT_EQ(bar->TTstart(), 0);
}

// The bar draws from the settings at each paint, so a change of the anchors or of the header
// style repaints it, whoever writes the setting.
TEST_F(AreaHeaderBarTest, TheBarRepaintsWhenTheAnchorsOrTheHeaderStyleChange)
{
    QWidget window;
    wdragout* bar = barIn(window, QStringLiteral("Pendrimory"), 3);
    // A window that is not yet exposed gets no paint events, and the repaints awaited below would
    // never come.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar->setAnkerarray({100, 200, 300});
    bar->setAnkerPictureArray({});
    // Paints at once, so the light frame is known to be in the buffer before a setting changes.
    bar->repaint();
    const QColor frame(200, 200, 200);
    const QColor darkFrame(115, 115, 115);
    ASSERT_EQ(at(bar->mebuffer(), 44, 0), frame);
    const struct {
        const char* name;
        const SettingDecl& setting;
        QVariant value;
        std::function<bool(QColor)> shown;    // the second anchor's frame
    } steps[] = {
        {"dark headers", ZelmoGlobals::Stored::XXusedarkHeaders, true, [&](QColor c) { return c == darkFrame; }},
        {"anchors hidden", Masse::Stored::Ehideanker, 0,
         [&](QColor c) { return c != darkFrame && c != frame; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The test does not touch the bar after this. The new colour has to come from a repaint
        // that the write sets off, and the wait lets the event loop deliver it for up to two
        // seconds.
        SettingsModel::shared().write(step.setting, step.value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return step.shown(at(bar->mebuffer(), 44, 0)); }, 2000));
    }
}

// The menu arrow opens the menu of the bar's kind at the bar's top right corner and carries
// out what the preview menu leaves to it.
TEST_F(AreaHeaderBarTest, MenuArrowOpensTheKindsMenuAndCarriesOutTheResult)
{
    QStringList calls;
    QStringList answers;
    // Notes the position, then the text, toolbar and values states as three digits, then the zoom.
    // The returned string is the chosen entry, and an empty one means that nothing was chosen.
    AreaHeaderLinks::showpreviewmenu = [&](QWidget*, int x, int y, bool text, bool tool, bool values, int zoom) {
        calls << QStringLiteral("preview %1,%2 %3%4%5 %6").arg(x).arg(y).arg(text).arg(tool).arg(values).arg(zoom);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    AreaHeaderLinks::showcommentmenu = [&](int x, int y) { calls << QStringLiteral("comment %1,%2").arg(x).arg(y); };
    AreaHeaderLinks::showpropertiesmenu = [&](int x, int y) {
        calls << QStringLiteral("properties %1,%2").arg(x).arg(y);
    };
    int resized = 0;
    AreaHeaderLinks::previewWindowMresize = [&] { ++resized; };

    QWidget window;
    auto* image = new ZoomRecorder(&window);
    wdragout* bar = barIn(window, QStringLiteral("Pendrimory"), 2);
    // The expected corner in screen coordinates: the window's position plus the bar's offset of 13
    // and its width, with the bar's top 10 below the window's.
    const int right = window.geometry().x() + 13 + kW;
    const int top = window.geometry().y() + 10;
    Masse::Eshowtextworks1 = true;
    HexEditorModul::EHexShowHelper1 = false;
    HexEditorModul::EHexShowValues1 = false;
    Masse::EpreviewZoom1 = 0;

    // Values on brings the toolbar along; off again leaves it on.
    answers = {QStringLiteral("Values"), QStringLiteral("Values"), QStringLiteral("Toolbar"),
               QStringLiteral("Fit / Printsize")};
    // Each click notes the state before its own answer takes effect. The start is 100; Values
    // makes it 111, Values again 110, and Toolbar 100. The fourth answer changes the zoom, which
    // no later call shows, so it is checked separately below.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(380, 8));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("preview %1,%2 100 0").arg(right).arg(top),
                                  QStringLiteral("preview %1,%2 111 0").arg(right).arg(top),
                                  QStringLiteral("preview %1,%2 110 0").arg(right).arg(top),
                                  QStringLiteral("preview %1,%2 100 0").arg(right).arg(top)}));
    EXPECT_FALSE(HexEditorModul::EHexShowHelper1);
    EXPECT_FALSE(HexEditorModul::EHexShowValues1);
    EXPECT_EQ(Masse::EpreviewZoom1, -1);
    // Exactly one load is expected. The three answers before the zoom entry must not reload the
    // picture.
    EXPECT_EQ(image->loads, QList<int>{-1});
    EXPECT_EQ(resized, 0);

    // A Quick Preview bar changes the preview windows' settings and lays out the Preview window.
    QWidget quick;
    wdragout* quickBar = barIn(quick, QStringLiteral("Quick Preview"), 2, 359);
    // The starting value is not set by the fixture, so the test reads it and expects the opposite.
    // The main window's own toolbar setting must stay true, and the Preview window is laid out
    // once.
    const bool before = Masse::Eshowtextworks2;
    answers = {QStringLiteral("Text Toolbar")};
    QTest::mouseClick(quickBar, Qt::LeftButton, {}, QPoint(350, 8));
    EXPECT_EQ(Masse::Eshowtextworks2, !before);
    EXPECT_TRUE(Masse::Eshowtextworks1);
    EXPECT_EQ(resized, 1);

    // Drops what the Quick Preview click noted, so that the list below holds only the two menus
    // still to come.
    calls.clear();
    QWidget main;
    wdragout* comment = barIn(main, QStringLiteral("Pendrimory"), 4);
    // A second bar in a window that is already visible. A child added this late stays hidden until
    // it is shown, hence the explicit show(). It sits 20 pixels below the first, so the two menu
    // positions differ.
    auto* properties = new wdragout(1, &main);
    properties->setGeometry(13, 30, kW, kH);
    properties->show();
    properties->ensureOpened();
    QTest::mouseClick(comment, Qt::LeftButton, {}, QPoint(376, 8));
    QTest::mouseClick(properties, Qt::LeftButton, {}, QPoint(376, 8));
    const int mainRight = main.geometry().x() + 13 + kW;
    EXPECT_EQ(calls, (QStringList{QStringLiteral("comment %1,%2").arg(mainRight).arg(main.geometry().y() + 10),
                                  QStringLiteral("properties %1,%2").arg(mainRight).arg(main.geometry().y() + 30)}));
}

// Release-fired buttons act only when the release is over the pressed button.
TEST_F(AreaHeaderBarTest, ReleaseButtonsActOnlyOverThePressedButton)
{
    QWidget window;
    wdragout* bar = barIn(window, QStringLiteral("Pendrimory"), 2);
    Masse::EAutoplay = 0;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(330, 8));
    EXPECT_EQ(Masse::EAutoplay, 1);
    // Pressed on the button but released at 200, outside it, so Autoplay must keep the 1 from the
    // click before. The full click after that turns it back to 0.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(330, 8));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(Masse::EAutoplay, 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(330, 8));
    EXPECT_EQ(Masse::EAutoplay, 0);

    // The marker loads over the text view: its unsaved changes are asked about first.
    RecordingAlertPresenter alerts;
    FakeTextView view;
    QWidget viewWindow;
    view.window = &viewWindow;
    Textmodul::ECurrEditOrWastefield = &view;
    // The static pointer refers to a local view. The guard is declared after the view and so runs
    // before the view is destroyed.
    auto clear = qScopeGuard([] { Textmodul::ECurrEditOrWastefield = nullptr; });
    int loads = 0;
    AreaHeaderLinks::MloadData = [&] {
        // Checked inside the callback, at the moment of loading, because that proves the save came
        // first. A check after the click could not tell the order.
        EXPECT_EQ(view.calls, QStringList{"save"});
        ++loads;
    };
    Textmodul::Ewarnneu = 1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(70, 8));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(alerts.alerts.size(), 1);
    AreaLayoutModel::current().setEzu2(2);     // torn off: the main window's marker is not there
    // The same click at 70, within the marker's columns 65 to 79, now meets no marker, and the
    // count stays at 1.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(70, 8));
    EXPECT_EQ(loads, 1);
}

namespace {

// Takes the place of the comment store for as long as it lives and keeps each write as the item's
// name and the comment, so the test can read them back in order.
class MemoryComments : public FinderCommentStore {
public:
    MemoryComments() { install(this); }
    ~MemoryComments() override { install(nullptr); }
    int setComment(const FolderItem& item, const QString& comment) override
    {
        writes << item.Name() + QStringLiteral(": ") + comment;
        return 0;
    }
    QStringList writes;
};

}

// A chosen comment string replaces the selection and is stored; dismissing changes nothing.
TEST_F(AreaHeaderBarTest, CommentStringsReplaceTheSelectionAndStoreTheComment)
{
    MemoryComments store;
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("note.txt")), "x"));
    const FolderItem item = FolderItem::fromPath(workPath(QStringLiteral("note.txt")));
    resetSharedItemSet();
    XZelmoArray set(ItemSet::shared());
    // The shared set is emptied first and then given this one item, so the bar can find no other.
    set.fill({item});

    QWidget window;
    wdragout* bar = barIn(window, QStringLiteral("Pendrimory"), 4);
    auto* field = new CommentClass(CommentClass::Place::MainWindow, &window);
    field->setGeometry(0, 40, 300, 20);
    field->setComment(item, QStringLiteral("old"), false);
    field->show();
    // The whole text is selected, so a chosen string replaces all of "old" and is not added to it.
    field->SelectAll();

    QStringList asked;
    // The first answer is a null string and stands for a dismissed menu; the second is a chosen
    // comment.
    QStringList answers = {QString(), QStringLiteral("new")};
    AreaHeaderLinks::Mpopup7 = [&](const FolderItem& shown, const QPoint& screen, const QString& name, int id,
                                   const QString& current) {
        asked << QStringLiteral("%1 %2,%3 %4 %5 %6")
                     .arg(shown.Name())
                     .arg(screen.x())
                     .arg(screen.y())
                     .arg(name)
                     .arg(id)
                     .arg(current);
        return answers.takeFirst();
    };
    // The menu is expected below button 3: 319 is the button's left edge within the bar, and 10
    // plus the bar's height of 17 is the bar's lower edge.
    const QString expected = QStringLiteral("note.txt %1,%2 FinderComment 0 old")
                                 .arg(window.geometry().x() + 13 + 319)
                                 .arg(window.geometry().y() + 10 + kH);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(325, 8));
    EXPECT_EQ(field->Text(), QStringLiteral("old"));
    EXPECT_TRUE(store.writes.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(325, 8));
    // Both calls are alike, down to the current text "old", because the dismissed menu left the
    // field as it was.
    EXPECT_EQ(asked, (QStringList{expected, expected}));
    EXPECT_EQ(field->Text(), QStringLiteral("new"));
    EXPECT_EQ(store.writes, QStringList{QStringLiteral("note.txt: new")});

    // The shown item gone: the button does nothing.
    ASSERT_TRUE(QFile::remove(item.path()));
    // The answers are used up by now, so the menu must not be asked for again. The count of two
    // calls shows that it was not.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(325, 8));
    EXPECT_EQ(asked.size(), 2);
    resetSharedItemSet();
}

// The main window makes its four bars through the installed maker, with its tooltip and the
// grips of the preview and comment bars, and the info list reaches their anchors.
namespace {

class MainWindowBars : public ::MainWindowTest {};

}

TEST_F(MainWindowBars, AreHeaderBarsMadeByTheInstalledMaker)
{
    // Has to exist before the window is made, since list() builds the bars and takes them from the
    // maker installed at that time.
    AreaHeaderControls controls;
    // The function list() has the same name as the class and hides it, so the type has to be
    // written with the word class.
    class list* window = list();
    ASSERT_NE(window, nullptr);
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        // The cast gives null for a widget of another class, so it also shows which maker was
        // used. The bars are in slots 1 to 4, matching their index.
        auto* bar = qobject_cast<wdragout*>(window->wdrag()[std::size_t(index)]);
        ASSERT_NE(bar, nullptr);
        bar->ensureOpened();
        EXPECT_EQ(bar->index(), index);
        EXPECT_EQ(bar->Balloonhelp(), QStringLiteral("Drag out to open a new window with this area"));
        EXPECT_EQ(bar->hasresizer(), index == 2 || index == 4);
        EXPECT_FALSE(bar->gstatic());
        EXPECT_EQ(bar->Ankstart(), 28);
    }
    // The bars' anchors follow a rebuild of the window's info list: one area fewer, one anchor
    // fewer.
    const auto saved = InfoListboxModul::EEiptc;
    const auto savedSorting = InfoListboxModul::EEsorting;
    InfoListboxModul::EEsorting = InfoListboxModul::kStandardSorting;
    InfoListboxModul::EEiptc = true;
    auto* info = qobject_cast<wdragout*>(window->wdrag()[3]);
    ASSERT_NE(window->t1(), nullptr);
    window->t1()->Mopen();
    const std::size_t withIptc = info->Ankerarray().size();
    InfoListboxModul::EEiptc = false;
    window->t1()->Mopen();
    // The 1 is added on the left because the sizes are unsigned: subtracting it from a count of 0
    // would wrap to a huge number.
    EXPECT_EQ(info->Ankerarray().size() + 1, withIptc);
    // The count must also agree with the one worked out directly from the same sorting and areas,
    // not just be one lower than before.
    EXPECT_EQ(info->Ankerarray().size(), AreaHeaderModel::anchorBases(InfoListboxModul::EEsorting,
                                                                    AreaHeaderAnchorAreas::current())
                                           .size());
    EXPECT_EQ(info->AnkerPictureArray().size(), info->Ankerarray().size());
    InfoListboxModul::EEiptc = saved;
    InfoListboxModul::EEsorting = savedSorting;
}

// The info bar opens the info list's own menu with the area of the selected row, and an anchor
// released over itself scrolls the list to its area.
TEST_F(AreaHeaderBarTest, InfoBarMenuTakesTheSelectedRowsAreaAndAnchorsGoToTheirArea)
{
    using namespace InfoListboxModul;
    // Copied before the calls below change the order, so the copy holds what the test found.
    const auto savedSorting = EEsorting;
    MinfoArrayRedimmer();
    EEsorting.fill(0);
    MInfoLIstboxOpen();
    const int savedType = Masse::EinfolistboxType;
    Masse::EinfolistboxType = 0;
    ScriptedMenuChooser menus;
    MenuChooser::Installed installed(menus);

    QWidget window;
    wdragout* bar = barIn(window, QStringLiteral("Pendrimory"), 3);
    auto* infoList = new InfoListbox(&window);
    infoList->setGeometry(0, 40, 380, 300);
    infoList->show();
    infoList->Mopen();
    ASSERT_GE(infoList->ListCount(), 2);

    // Reads the entry's state from the latest menu shown. A missing entry counts as a failure of
    // its own; otherwise the returned false would pass for a disabled entry in the first check
    // below.
    const auto fieldView = [&menus] {
        for (const auto& entry : menus.showings().back().entries) {
            if (entry.text == QLatin1String("Customize Field View..."))
                return entry.enabled;
        }
        ADD_FAILURE() << "no Customize Field View...";
        return false;
    };
    const QPoint corner(window.geometry().x() + 13 + kW, window.geometry().y() + 10);
    infoList->setListIndex(-1);
    menus.answerNothing();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(380, 8));
    ASSERT_EQ(menus.showings().size(), 1u);
    EXPECT_EQ(menus.showings().back().point, corner);
    EXPECT_FALSE(fieldView()) << "no row: area 0";

    infoList->setListIndex(1);
    // Makes sure row 1 is an area's own row: its number in column 2 is a whole hundred, as 300 is
    // and 301 is not. With such a row selected the entry must be enabled.
    ASSERT_EQ(int(infoList->Cell(1, 2).toDouble()) % 100, 0);
    menus.answerNothing();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(380, 8));
    EXPECT_TRUE(fieldView());

    // The third anchor: its area's header row is selected.
    ASSERT_GE(bar->Ankerarray().size(), 3u);
    infoList->setListIndex(-1);
    // The third anchor starts at 28 + 2 * 16 = 60, so the press is at 65. The release at 81 falls
    // in the next anchor's place, which starts at 76, and must select nothing.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(28 + 2 * 16 + 5, 8));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(28 + 3 * 16 + 5, 8));
    EXPECT_EQ(infoList->ListIndex(), -1) << "released over another anchor";
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(28 + 2 * 16 + 5, 8));
    ASSERT_GE(infoList->ListIndex(), 0);
    // Column 2 of the selected row holds the area's number, which must be the one the bar keeps
    // for its third anchor, at index 2.
    EXPECT_EQ(infoList->Cell(infoList->ListIndex(), 2).toDouble(), bar->Ankerarray()[2]);
    Masse::EinfolistboxType = savedType;
    EEsorting = savedSorting;
}
