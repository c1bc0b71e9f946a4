#include "inspector/TornOffWindows.h"

#include "controls/CommentClass.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "hex/HexEdit.h"
#include "hex/HexEditorModul.h"
#include "controls/TexteditClass.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/InfoListbox.h"
#include "infolist/list3.h"
#include "infolist/list4.h"
#include "foundation/FileTypes.h"
#include "inspector/AreaBarDragging.h"
#include "inspector/AreaControls.h"
#include "inspector/AreaHeaderControls.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/Bpop.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewControls.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/XZelmoArray.h"
#include "inspector/Zoom.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "inspector/support/PictureAndMovie.h"
#include "inspector/wdragout.h"
#include "desktop/MenuChooser.h"
#include "platform/support/MovieMaking.h"
#include "preview/IMageinfoWin.h"
#include "preview/ImageInfoCanvas.h"
#include "preview/MPClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/list2.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "windows/WindowFade.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "inspector/support/RecordingInspectorShell.h"
#include "support/Fixtures.h"
#include "text/RtfEditField.h"
#include "text/Textbar.h"
#include "text/Textmodul.h"
#include "text/previewfieldclass.h"
#include "text/support/FakeTextView.h"
#include "desktop/AlertPresenter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <vector>
#include <functional>
#include <string>
#include <tuple>

namespace {

// The shell as the application object is: the area operations and the placement run on the
// main window; showing the item again is recorded.
class TornOffShell : public RecordingInspectorShell {
public:
    void MopenList2() override { AreaOperations::MopenList2(); }
    void MopenList3() override { AreaOperations::MopenList3(); }
    void MopenList4() override { AreaOperations::MopenList4(); }
    void MposAll(bool fitHeight, bool second) override { AreaOperations::MposAll(fitHeight, second); }
    void MShowItemmmmmmmmmmm(const ShowOptions&) override { calls << QStringLiteral("MShowItem"); }
    void MShowItemmmmmmmmmmmCheckImage(const ShowOptions&) override { calls << QStringLiteral("MShowItemCheckImage"); }
    void Mzoomin() override { Zoom::Mzoomin(); }
    void Mzoomout() override { Zoom::Mzoomout(); }
};

struct TornOffArea {
    const char* name;
    int area;
    const char* title;
    int* left;
    int* top;
    int* width;
    int* height;
};

const std::array<TornOffArea, 3> kTornOffAreas = {{
    {"preview", 2, "Preview", &Masse::ew2x, &Masse::ew2y, &Masse::ew2w, &Masse::ew2h},
    {"info", 3, "Info", &Masse::ew3x, &Masse::ew3y, &Masse::ew3w, &Masse::ew3h},
    {"comment", 4, "Comment", &Masse::ew4x, &Masse::ew4y, &Masse::ew4w, &Masse::ew4h},
}};

// Each row of an info list as its label and value, one a line; left out what changes meanwhile
// by itself: the volume's free space and the access time, which reading the item sets.
std::string rowsOf(const InfoListbox& list)
{
    static const QRegularExpression freeSpace(QStringLiteral("[0-9.,]+ [KMGT]?B av\\.$"));
    QStringList cells;
    for (int row = 0; row < list.ListCount(); ++row) {
        const QString label = list.Cell(row, 0);
        const QString value = label == QLatin1String("Accessed") ? QString() : list.Cell(row, 1).replace(freeSpace, {});
        cells << label + QLatin1Char('=') + value;
    }
    return cells.join(QLatin1Char('\n')).toStdString();
}

}

// The main window with its real fold buttons and bars on one 1600 x 1000 screen, every area
// inside, and the torn-off windows installed.
class TornOffWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (int* value : kSaved)
            m_saved.append(*value);
        Masse::ETranslist = 0;
        Masse::EuseSmoothResize = false;
        AreaLayoutModel::current().setEzu1(1);
        Masse::ezu1XX = 0;
        for (int area = 2; area <= 4; ++area)
            m_layout.setAreaState(area, 1);
        Masse::eb2h = 140;
        Masse::eb3h = 190;
        Masse::eb4h = 80;
        for (const TornOffArea& c : kTornOffAreas)
            *c.left = *c.top = *c.width = *c.height = 0;
        Masse::eW1W = 265;
        Masse::ew1h = 550;
        // As at start, before the main window: the field labels and every info area on a sort
        // base of its own.
        m_savedSorting = InfoListboxModul::EEsorting;
        InfoListboxModul::MinfoArrayRedimmer();
        InfoListboxModul::EEsorting.fill(0);
        InfoListboxModul::MInfoLIstboxOpen();
        m_window = list();
        WindowParking::moveWindow(m_window, 100, 100);
        m_window->show();
        AreaOperations::openAreas();
        StringKonstanten::Estartupfertig = true;
    }

    void TearDown() override
    {
        for (QWidget* own : {static_cast<QWidget*>(list2::existing()), static_cast<QWidget*>(list3::existing()),
                             static_cast<QWidget*>(list4::existing())})
            delete own;
        StringKonstanten::Estartupfertig = false;
        MainWindowTest::TearDown();
        for (int i = 0; i < m_saved.size(); ++i)
            *kSaved[i] = m_saved.at(i);
        InfoListboxModul::EEsorting = m_savedSorting;
        InfoListboxModul::currUserDataDisplay.clear();
        PPictureClassGlobals::EPPictureC.reset();
    }

    AreaBarDragging* barDragging(int area) const
    {
        QWidget* bar = m_window->wdrag()[static_cast<std::size_t>(area)];
        return bar ? bar->findChild<AreaBarDragging*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    // The bar's drag-out handle pressed, dragged to the screen point and let go there.
    void tearOff(int area, QPoint drop) const
    {
        AreaBarDragging* dragging = barDragging(area);
        ASSERT_NE(dragging, nullptr);
        QWidget* bar = m_window->wdrag()[static_cast<std::size_t>(area)];
        const QPoint handle(bar->width() - 20, 8);
        dragging->mouseDown(handle, bar->mapToGlobal(handle));
        dragging->mouseDrag(bar->mapFromGlobal(drop), drop);
        dragging->mouseUp(bar->mapFromGlobal(drop), drop);
    }

    // The area torn off and dropped at the screen point: its own window.
    QWidget* tornOff(int area, QPoint drop)
    {
        tearOff(area, drop);
        return m_windows.ownWindow(area);
    }
    static QPoint cornerOf(const QWidget* w) { return {WindowParking::windowLeft(w), WindowParking::windowTop(w)}; }

    void fold(int area) const
    {
        auto* button = qobject_cast<Bpop*>(m_window->popa()[static_cast<std::size_t>(area)]);
        ASSERT_NE(button, nullptr);
        button->Mklapp();
    }

    // The area's view in the main window.
    QWidget* mainView(int area) const
    {
        switch (area) {
        case 2: return m_window->c1();
        case 3: return m_window->t1();
        default: return m_window->clipT();
        }
    }

    void finishFade() { m_clock.advance(WindowFade::kStepPeriod * 101); }

    static inline int* const kSaved[] = {
        &Masse::ezu1XX, &Masse::eb2h, &Masse::eb3h, &Masse::eb4h, &Masse::ew2x, &Masse::ew2y, &Masse::ew2w,
        &Masse::ew2h, &Masse::ew3x, &Masse::ew3y, &Masse::ew3w, &Masse::ew3h, &Masse::ew4x, &Masse::ew4y,
        &Masse::ew4w, &Masse::ew4h, &Masse::EmakePreview};
    QList<int> m_saved;
    std::array<int, 16> m_savedSorting{};
    TornOffShell m_shell;
    ::AreaControls m_foldButtons;
    AreaHeaderControls m_bars;
    TornOffWindows m_windows;
    class list* m_window = nullptr;
};

TEST_F(TornOffWindowsTest, TearingOffOpensTheAreasWindowWhereTheBarWasDroppedWithTheCurrentItem)
{
    const FolderItem photo = FolderItem::fromPath(workPath(QStringLiteral("photo.png")));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(photo.path()));

    for (const TornOffArea& c : kTornOffAreas) {
        SCOPED_TRACE(c.name);
        tearOff(c.area, QPoint(600, 300));
        QWidget* own = m_windows.ownWindow(c.area);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_TRUE(own->isVisible());
        EXPECT_EQ(m_layout.areaState(c.area), 2);
        // Handle grabbed 20 from the bar's end: the window's corner lies that far left of the
        // drop, less 3, and 12 below it.
        EXPECT_EQ(WindowParking::windowLeft(own), 588);
        EXPECT_EQ(WindowParking::windowTop(own), 312);
        EXPECT_EQ(*c.left, 588);
        EXPECT_EQ(*c.top, 312);
        EXPECT_FALSE(mainView(c.area)->isVisible());
    }
    EXPECT_EQ(list2::existing()->size(), QSize(360, 280));
    EXPECT_EQ(list3::existing()->size(), QSize(240, 210));
    EXPECT_EQ(list4::existing()->size(), QSize(128, 128));

    // The info and comment windows follow the shown item as the main window's areas do.
    m_window->myXZelmoArr()->model().showItem(photo, QStringLiteral("Taken in Rome"), 0);
    EXPECT_EQ(list4::existing()->clipT()->Text(), QStringLiteral("Taken in Rome"));
    EXPECT_TRUE(list4::existing()->clipT()->isEnabled());
    InfoListbox* info = list3::existing()->t1n();
    EXPECT_FALSE(info->isHidden());
    const std::string rows = rowsOf(*info);
    EXPECT_NE(rows.find("Standard=\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("\nIPTC Data=\n"), std::string::npos) << rows;

    // The preview display shows pictures in the Preview window's image view.
    ASSERT_EQ(PreviewWindows::current().previewWindow().c1.data(), static_cast<QWidget*>(list2::existing()->c1()));
    Masse::EmakePreview = 2;
    PreviewDisplay::MShowItemPreview(photo, FileTypes::suffixOf(photo), false, false);
    EXPECT_TRUE(list2::existing()->c1()->isVisible());
    EXPECT_FALSE(m_window->c1()->isVisible());
}

TEST_F(TornOffWindowsTest, OneItemTreatedAsAGroupTakesItsTypedCommentInTheAreaAndInItsWindow)
{
    const FolderItem photo = FolderItem::fromPath(workPath(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(Fixtures::writeFile(photo.path(), "jpeg"));
    // "Treat selection as group" is on after the first start.
    m_window->myXZelmoArr()->setGroupinfo(true);
    m_window->myXZelmoArr()->fill({photo});
    m_window->myXZelmoArr()->setcurrTo(0);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));

    const auto type = [this](CommentClass* field, const QString& text) {
        ASSERT_TRUE(field->isEnabled());
        // Where a click into the field lands: its text view.
        QTest::mouseClick(field->textEdit()->viewport(), Qt::LeftButton);
        ASSERT_TRUE(field->editor()->hasFocus());
        QTest::keyClick(field->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field->editor(), text);
        m_window->setFocus();   // leaving the field saves
    };
    type(m_window->clipT(), QStringLiteral("Market day"));
    EXPECT_EQ(photo.comment(), QStringLiteral("Market day"));

    tearOff(4, QPoint(600, 300));
    ASSERT_NE(list4::existing(), nullptr);
    CommentClass* torn = list4::existing()->clipT();
    EXPECT_EQ(torn->Text(), QStringLiteral("Market day"));
    list4::existing()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list4::existing()));
    type(torn, QStringLiteral(" in Rome"));
    list4::existing()->setFocus();
    EXPECT_EQ(photo.comment(), QStringLiteral("Market day in Rome"));
}

// The Preview window's header strip is the one of its control set, made here as the preview
// area's fixed bar: one strip, on top, and no second bar laid over it.
TEST_F(TornOffWindowsTest, ThePreviewWindowsHeaderIsTheFixedBarOfItsControlSet)
{
    tearOff(2, QPoint(600, 300));
    list2* window = list2::existing();
    ASSERT_NE(window, nullptr);
    const QList<QWidget*> headings = window->findChildren<QWidget*>(QStringLiteral("heading"));
    ASSERT_EQ(headings.size(), 1);
    auto* bar = qobject_cast<wdragout*>(headings.first());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(window->heading(), bar);
    EXPECT_TRUE(bar->gstatic());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, window->width(), 16));
}

// The Info window's bar takes its anchors from the area order its list was last built in.
TEST_F(TornOffWindowsTest, TheInfoWindowsBarAnchorsFollowARebuildOfItsList)
{
    tearOff(3, QPoint(600, 300));
    list3* window = list3::existing();
    ASSERT_NE(window, nullptr);
    auto* bar = qobject_cast<wdragout*>(window->heading());
    ASSERT_NE(bar, nullptr);
    const bool saved = InfoListboxModul::EEiptc;
    const auto savedSorting = InfoListboxModul::EEsorting;
    InfoListboxModul::EEsorting = InfoListboxModul::kStandardSorting;
    InfoListboxModul::EEiptc = true;
    window->t1n()->Mopen();
    const std::size_t withIptc = bar->Ankerarray().size();
    InfoListboxModul::EEiptc = false;
    window->t1n()->Mopen();
    EXPECT_EQ(bar->Ankerarray().size() + 1, withIptc);
    EXPECT_EQ(bar->AnkerPictureArray().size(), bar->Ankerarray().size());
    InfoListboxModul::EEiptc = saved;
    InfoListboxModul::EEsorting = savedSorting;
}

// The auto-play switch changed anywhere shows at once in the open bars, which draw it from
// the setting.
TEST_F(TornOffWindowsTest, TheAutoPlaySwitchIsDrawnAgainInEveryOpenBar)
{
    tearOff(2, QPoint(600, 300));
    list2* window = list2::existing();
    ASSERT_NE(window, nullptr);
    auto* bar = qobject_cast<wdragout*>(window->heading());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const int before = Masse::EAutoplay;
    bar->redraw();
    const QImage drawn = bar->mebuffer();
    ASSERT_FALSE(drawn.isNull());
    Masse::EAutoplay = before > 0 ? 0 : 1;
    PreviewWindows::current().redrawAutoplayButtons();
    EXPECT_NE(bar->mebuffer(), drawn);
    Masse::EAutoplay = before;
    PreviewWindows::current().redrawAutoplayButtons();
    EXPECT_EQ(bar->mebuffer(), drawn);
}

// Only the info list on show follows the item: the hidden one shares the module's record of
// the user-data kind its rows are built for, and refreshing it would leave the shown list
// with the other kind's rows. Docked back, the main list shows what the window showed.
TEST_F(TornOffWindowsTest, TheInfoListOnShowKeepsItsRowsAcrossItemKindsAndTheMainListTakesThemBack)
{
    const QString savedImages = Types::Eimagetypes;
    const QString savedAudio = Types::Eaudiotypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
    const FolderItem photo = FolderItem::fromPath(workPath(QStringLiteral("photo.jpg")));
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(photo.path(), "JPEG"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("song.mp3")), QByteArray("ID3\x03", 4) + QByteArray(60, 'x')));
    const FolderItem song = FolderItem::fromPath(workPath(QStringLiteral("song.mp3")));
    ItemSet& shown = m_window->myXZelmoArr()->model();
    InfoListbox* main = m_window->t1();
    // The standard and user-data areas open, as the user left them.
    const bool savedOpen[] = {InfoListboxModul::ginfoisopen, InfoListboxModul::GiptcIsOpen};
    InfoListboxModul::ginfoisopen = InfoListboxModul::GiptcIsOpen = true;
    main->MopenCloseSUB();

    shown.showItem(photo, QString(), 0);
    const std::string photoRows = rowsOf(*main);
    EXPECT_EQ(photoRows.rfind("Standard=\n", 0), 0u) << photoRows;
    EXPECT_NE(photoRows.find("\nIPTC Data=\n"), std::string::npos) << photoRows;

    tearOff(3, QPoint(600, 300));
    ASSERT_NE(list3::existing(), nullptr);
    InfoListbox* window = list3::existing()->t1n();
    shown.showItem(photo, QString(), 0);
    EXPECT_EQ(rowsOf(*window), photoRows);
    shown.showItem(song, QString(), 0);
    const std::string songRows = rowsOf(*window);
    EXPECT_NE(songRows.find("\nQT userdata=\n"), std::string::npos) << songRows;
    EXPECT_EQ(songRows.find("IPTC Data"), std::string::npos) << songRows;

    // The fold button shows the item again once the area is back (the shell only records it).
    m_shell.take();
    fold(3);
    EXPECT_TRUE(m_shell.calls.contains(QStringLiteral("MShowItem")));
    shown.showItem(song, QString(), 0);
    EXPECT_EQ(rowsOf(*main), songRows);
    shown.showItem(photo, QString(), 0);
    EXPECT_EQ(rowsOf(*main), photoRows);

    Types::Eimagetypes = savedImages;
    Types::Eaudiotypes = savedAudio;
    InfoListboxModul::ginfoisopen = savedOpen[0];
    InfoListboxModul::GiptcIsOpen = savedOpen[1];
}

TEST_F(TornOffWindowsTest, AStoredFrameOffEveryScreenOrBeyondALimitOpensOnTheMainScreenAtTheUsualSize)
{
    const struct {
        const char* name;
        QPoint stored;
        QSize storedSize;
        QPoint opened;
        QSize openedSize;
        int pastLargest;   // stored width: -1 as given, else the largest width plus this
    } frames[] = {
        {"on screen, within the limits", QPoint(400, 300), QSize(300, 200), QPoint(400, 300), QSize(300, 200), -1},
        {"beyond every screen", QPoint(-3000, 5000), QSize(300, 200), QPoint(10, 54), QSize(300, 200), -1},
        // The limits themselves are sizes the window takes.
        {"as wide as the largest", QPoint(400, 300), QSize(0, 200), QPoint(400, 300), QSize(0, 200), 0},
        {"wider than the largest", QPoint(400, 300), QSize(0, 200), QPoint(400, 300), QSize(), 1},
        {"no size stored", QPoint(400, 300), QSize(0, 0), QPoint(400, 300), QSize(), -1},
    };
    const QSize fallback[] = {QSize(), QSize(), QSize(360, 280), QSize(240, 210), QSize(128, 128)};
    for (const TornOffArea& c : kTornOffAreas) {
        for (const auto& f : frames) {
            SCOPED_TRACE(std::string(c.name) + ", " + f.name);
            m_layout.setAreaState(c.area, 2);
            *c.left = f.stored.x();
            *c.top = f.stored.y();
            *c.width = f.storedSize.width();
            *c.height = f.storedSize.height();
            const int largest = c.area == 2 ? 1600 : c.area == 3 ? 800 : 600;
            if (f.pastLargest >= 0)
                *c.width = largest + f.pastLargest;
            // As at start: the area's operation opens its window.
            AreaOperations::openAreas();
            QWidget* own = m_windows.ownWindow(c.area);
            ASSERT_NE(own, nullptr);
            EXPECT_TRUE(own->isVisible());
            QSize size = f.openedSize.isValid() ? f.openedSize : fallback[c.area];
            if (f.pastLargest == 0)
                size.setWidth(largest);
            EXPECT_EQ(own->size(), size);
            EXPECT_EQ(QSize(*c.width, *c.height), size);
            EXPECT_EQ(QPoint(WindowParking::windowLeft(own), WindowParking::windowTop(own)), f.opened);
            EXPECT_EQ(QPoint(*c.left, *c.top), f.opened);
            EXPECT_NE(WindowModul::MWisWindowOnScreen(own), -1);
            delete own;
        }
    }
}

// Opened with no place ever stored (as from the Windows menu), each window stands beside the
// main window on its screen, whole and with its title bar in the free area, below the area
// windows already there.
TEST_F(TornOffWindowsTest, AWindowNeverPlacedOpensBesideTheMainWindowOnItsScreen)
{
    constexpr int kTitleBar = 20;
    const QList<ScreenArea> twoScreens{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)},
                                       {QRect(1600, 0, 1280, 1024), QRect(1600, 0, 1280, 1024)}};
    WindowModul::EscreenSource = [twoScreens] { return twoScreens; };
    const struct {
        const char* name;
        QPoint mainAt;   // the main window's top-left; its width decides the right-edge case
        bool right;      // the windows stand right of it, else left of it
        int screen;
    } cases[] = {
        {"main window near the left", QPoint(100, 100), true, 0},
        {"main window at the left edge, under the panel", QPoint(0, 24), true, 0},
        {"main window at the right edge", QPoint(-1, 150), false, 0},
        {"main window on the second screen", QPoint(2000, 60), true, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int mainLeft = k.mainAt.x() < 0 ? 1600 - m_window->width() : k.mainAt.x();
        WindowParking::moveWindow(m_window, mainLeft, k.mainAt.y());
        const QRect main(WindowParking::windowLeft(m_window), WindowParking::windowTop(m_window), m_window->width(),
                         m_window->height());
        const QRect free = twoScreens.at(k.screen).available;
        QList<QRect> opened;
        for (const TornOffArea& c : kTornOffAreas) {
            SCOPED_TRACE(c.name);
            *c.left = *c.top = *c.width = *c.height = 0;
            m_layout.setAreaState(c.area, 2);
            AreaOperations::openAreas();
            QWidget* own = m_windows.ownWindow(c.area);
            ASSERT_NE(own, nullptr);
            ASSERT_TRUE(own->isVisible());
            const QRect frame(WindowParking::windowLeft(own), WindowParking::windowTop(own) - kTitleBar, own->width(),
                              own->height() + kTitleBar);
            EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height();
            EXPECT_FALSE(frame.intersects(main.adjusted(0, -kTitleBar, 0, 0)));
            EXPECT_EQ(frame.left() > main.right(), k.right);
            EXPECT_EQ(frame.right() < main.left(), !k.right);
            for (const QRect& other : opened)
                EXPECT_FALSE(frame.intersects(other));
            opened.append(frame);
            EXPECT_EQ(QPoint(*c.left, *c.top), QPoint(frame.x(), frame.y() + kTitleBar));
        }
        // Closed, they keep the place they were given.
        for (const TornOffArea& c : kTornOffAreas) {
            const QPoint at(*c.left, *c.top);
            m_windows.close(c.area);
            EXPECT_EQ(QPoint(*c.left, *c.top), at);
        }
    }
}

TEST_F(TornOffWindowsTest, ClosingTheWindowClosesTheAreaAndFoldingDocksItBack)
{
    for (const TornOffArea& c : kTornOffAreas) {
        SCOPED_TRACE(c.name);
        const int height[] = {0, 0, Masse::eb2h, Masse::eb3h, Masse::eb4h};

        // The user closes the window: its frame is kept, the area is closed.
        tearOff(c.area, QPoint(600, 300));
        QWidget* own = m_windows.ownWindow(c.area);
        ASSERT_NE(own, nullptr);
        WindowParking::moveWindow(own, 300, 200);
        own->resize(250, 220);
        EXPECT_TRUE(own->close());
        EXPECT_EQ(m_windows.ownWindow(c.area), nullptr);
        EXPECT_EQ(m_layout.areaState(c.area), 0);
        EXPECT_EQ(QRect(*c.left, *c.top, *c.width, *c.height), QRect(300, 200, 250, 220));

        // Torn off again it opens where it was; its fold button docks it back inside.
        m_layout.setAreaState(c.area, 1);
        AreaOperations::openAreas();
        tearOff(c.area, QPoint(700, 400));
        own = m_windows.ownWindow(c.area);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->size(), QSize(250, 220));
        fold(c.area);
        EXPECT_EQ(m_windows.ownWindow(c.area), nullptr);
        EXPECT_EQ(m_layout.areaState(c.area), 1);
        EXPECT_EQ(QPoint(*c.left, *c.top), QPoint(688, 412));
        const int heights[] = {0, 0, Masse::eb2h, Masse::eb3h, Masse::eb4h};
        EXPECT_EQ(heights[c.area], height[c.area]);
        EXPECT_TRUE(mainView(c.area)->isVisible() || c.area == 2);   // the preview view shows with an item
    }

    // A close while quitting keeps the area in its window for the next start.
    tearOff(3, QPoint(600, 300));
    StringKonstanten::Estartupfertig = false;
    ASSERT_NE(list3::existing(), nullptr);
    EXPECT_TRUE(list3::existing()->close());
    EXPECT_EQ(AreaLayoutModel::current().ezu3(), 2);
}

TEST_F(TornOffWindowsTest, ClosingOrFoldingThePreviewAsksAboutTheTextViewsChanges)
{
    RecordingAlertPresenter alerts;
    FakeTextView view;
    QWidget viewWindow;
    view.window = &viewWindow;
    Textmodul::ECurrEditOrWastefield = &view;
    auto clear = qScopeGuard([] { Textmodul::ECurrEditOrWastefield = nullptr; });
    const struct {
        const char* name;
        bool unsaved;
        int answer;
        QStringList calls;
    } cases[] = {
        {"changed, saved", true, 1, {"save"}},
        {"changed, dropped", true, 3, {"null"}},
        {"unchanged", false, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        view.calls.clear();
        view.unsaved = c.unsaved;
        tearOff(2, QPoint(600, 300));
        ASSERT_NE(list2::existing(), nullptr);
        EXPECT_TRUE(list2::existing()->close());
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_EQ(alerts.alerts.size(), c.calls.isEmpty() ? 0 : 1);
        m_layout.setAreaState(2, 1);
        AreaOperations::openAreas();

        // The area's fold button, inside the main window.
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        view.calls.clear();
        view.unsaved = c.unsaved;
        fold(2);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_EQ(alerts.alerts.size(), c.calls.isEmpty() ? 0 : 1);
        fold(2);
    }
}

TEST_F(TornOffWindowsTest, ZoomingOutHidesTheTornOffWindowsAndZoomingInShowsThemAgain)
{
    QWidget* preview = tornOff(2, QPoint(600, 300));
    QWidget* comment = tornOff(4, QPoint(600, 500));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(comment, nullptr);

    Zoom::Mzoomout();
    finishFade();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(comment->isVisible());
    EXPECT_EQ(AreaLayoutModel::current().ezu2(), 2);
    EXPECT_EQ(AreaLayoutModel::current().ezu4(), 2);

    Zoom::Mzoomin();
    finishFade();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(comment->isVisible());
    EXPECT_EQ(cornerOf(comment), QPoint(588, 512));
}

// "Reset Window Positions" puts a torn-off comment window at its default corner, 200, 200, with
// its size kept; the torn-off preview window keeps its place.
TEST_F(TornOffWindowsTest, ResetWindowPositionsMovesTheTornOffCommentWindow)
{
    QWidget* comment = tornOff(4, QPoint(600, 300));
    QWidget* preview = tornOff(2, QPoint(700, 500));
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(cornerOf(comment), QPoint(588, 312));
    const QSize size = comment->size();
    const QPoint previewCorner = cornerOf(preview);

    AreaOperations::Mwindowreset();
    EXPECT_EQ(cornerOf(comment), QPoint(200, 200));
    EXPECT_EQ(comment->size(), size);
    EXPECT_EQ(QPoint(Masse::ew4x, Masse::ew4y), QPoint(200, 200));
    EXPECT_EQ(cornerOf(preview), previewCorner);
}


// Folding and unfolding the comment while it is the only area inside: the window takes the
// height its areas need, and no resize of the program's own moves height between the areas.
TEST_F(TornOffWindowsTest, FoldingKeepsTheCommentsHeightBelowItsResizeMinimum)
{
    fold(2);
    fold(3);
    Masse::eb4h = 50;
    AreaOperations::openAreas();
    ASSERT_EQ(AreaLayoutModel::current().ezu4(), 1);
    const int open = m_window->height();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        fold(4);
        EXPECT_LT(m_window->height(), open);
        fold(4);
        EXPECT_EQ(m_window->height(), open);
        EXPECT_EQ(Masse::eb4h, 50);
        EXPECT_EQ(Masse::eb2h, 140);
        EXPECT_EQ(Masse::eb3h, 190);
    }
}

// The same windows with the main window's real preview views, its text views and text bar among
// them, made by the makers the program installs.
// RTF documents are known by their name and read whole unless a test sets a limit.
class TextViewWindowsTest : public TornOffWindowsTest {
protected:
    void SetUp() override
    {
        m_savedBars = {Masse::Eshowtextworks1, Masse::Eshowtextworks2};
        m_savedTypes = {Types::Etexttypes, Types::Ertftypes};
        m_savedShown = {Masse::ELTextlength, Masse::ELRTFlength, Masse::ELHexlength, Masse::EshowHex};
        m_savedHexPanel = {HexEditorModul::EHexShowHelper1, HexEditorModul::EHexShowValues1};
        Masse::Eshowtextworks1 = Masse::Eshowtextworks2 = true;
        Types::Etexttypes = QString::fromLatin1(Types::kDefaultText);
        Types::Ertftypes = QString::fromLatin1(Types::kDefaultRTF);
        Masse::ELRTFlength = -1;
        TornOffWindowsTest::SetUp();
    }
    void TearDown() override
    {
        TornOffWindowsTest::TearDown();
        Masse::Eshowtextworks1 = m_savedBars.first;
        Masse::Eshowtextworks2 = m_savedBars.second;
        Types::Etexttypes = m_savedTypes.first;
        Types::Ertftypes = m_savedTypes.second;
        Masse::ELTextlength = m_savedShown[0];
        Masse::ELRTFlength = m_savedShown[1];
        Masse::ELHexlength = m_savedShown[2];
        Masse::EshowHex = m_savedShown[3];
        HexEditorModul::EHexShowHelper1 = m_savedHexPanel.first;
        HexEditorModul::EHexShowValues1 = m_savedHexPanel.second;
        Textmodul::Ewarnneu = 0;
    }

    // The windows that show the preview with their styled view and its hidden work field: the
    // main window, and the preview window torn off.
    struct StyledHost {
        const char* name;
        std::function<QWidget*()> open;
        std::function<QWidget*(QWidget*)> styled;
        std::function<QTextEdit*(QWidget*)> work;
    };
    std::vector<StyledHost> styledHosts()
    {
        return {
            {"main window", [this] { return static_cast<QWidget*>(m_window); },
             [](QWidget* w) { return static_cast<class list*>(w)->wasteR(); },
             [](QWidget* w) { return static_cast<class list*>(w)->hiddenfield(); }},
            {"preview window",
             [this] {
                 tearOff(2, QPoint(600, 300));
                 return static_cast<QWidget*>(list2::existing());
             },
             [](QWidget* w) { return static_cast<list2*>(w)->WASTEr(); },
             [](QWidget* w) { return static_cast<list2*>(w)->hiddenfield(); }},
        };
    }

    std::pair<bool, bool> m_savedBars;
    std::pair<QString, QString> m_savedTypes;
    std::array<int, 4> m_savedShown{};
    std::pair<bool, bool> m_savedHexPanel;
    PreviewControls m_previews;    // installed before SetUp makes the main window
};

TEST_F(TextViewWindowsTest, ATextFileGetsItsViewAndTheTextBarInTheMainAndThePreviewWindow)
{
    // A file without resources goes to the styled-text field, one with a 'TEXT' resource (a
    // classic text) to the plain-text field.
    const QString modern = workPath(QStringLiteral("modern.txt"));
    ASSERT_TRUE(Fixtures::writeFile(modern, "modern text\n"));
    const QString classic = workPath(QStringLiteral("classic.txt"));
    ASSERT_TRUE(Fixtures::writeFile(classic, "classic text"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("fork.json")),
                                    R"({"resources": [{"type": "TEXT", "id": 256, "data": "Y2xhc3NpYyB0ZXh0"}]})"));
    ASSERT_EQ(Fixtures::runTool("python3", {Fixtures::sourceDir() + "/tests/platform/support/appledouble.py", "write",
                                            workPath(QStringLiteral("fork.json")), workPath(QStringLiteral("._classic.txt"))})
                  .exitCode,
              0);

    struct Host {
        const char* name;
        std::function<QWidget*()> open;    // the window, showing the preview area
        std::function<QWidget*(QWidget*)> styled, plain, bar;
    };
    const Host hosts[] = {
        {"main window", [this] { return static_cast<QWidget*>(m_window); },
         [](QWidget* w) { return static_cast<class list*>(w)->wasteR(); },
         [](QWidget* w) { return static_cast<class list*>(w)->editT(); },
         [](QWidget* w) { return static_cast<class list*>(w)->Tbar(); }},
        {"preview window",
         [this] {
             tearOff(2, QPoint(600, 300));
             return static_cast<QWidget*>(list2::existing());
         },
         [](QWidget* w) { return static_cast<list2*>(w)->WASTEr(); },
         [](QWidget* w) { return static_cast<list2*>(w)->EditT(); },
         [](QWidget* w) { return static_cast<list2*>(w)->Tbar(); }},
    };
    const struct { const char* name; QString path; bool styled; QString text; } files[] = {
        {"modern", modern, true, QStringLiteral("modern text\n")},
        {"classic", classic, false, QStringLiteral("classic text")},
    };
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        QWidget* window = host.open();
        ASSERT_NE(window, nullptr);
        auto* styledField = qobject_cast<RtfEditField*>(host.styled(window));
        auto* plainField = qobject_cast<previewfieldclass*>(host.plain(window));
        auto* bar = qobject_cast<Textbar*>(host.bar(window));
        ASSERT_NE(styledField, nullptr);
        ASSERT_NE(plainField, nullptr);
        ASSERT_NE(bar, nullptr);
        for (const auto& f : files) {
            SCOPED_TRACE(f.name);
            QSignalSpy loaded(styledField, &RtfEditField::loadFinished);
            PreviewDisplay::MShowItemPreview(FolderItem::fromPath(f.path), QStringLiteral(".txt"), false, false);
            if (styledField->loading())
                ASSERT_TRUE(loaded.wait(20000));
            QWidget* view = f.styled ? static_cast<QWidget*>(styledField) : static_cast<QWidget*>(plainField);
            Textworks_i* works = f.styled ? static_cast<Textworks_i*>(styledField) : static_cast<Textworks_i*>(plainField);
            EXPECT_TRUE(view->isVisible());
            EXPECT_FALSE((f.styled ? static_cast<QWidget*>(plainField) : static_cast<QWidget*>(styledField))->isVisible());
            EXPECT_EQ(f.styled ? styledField->toPlainText() : plainField->Text(), f.text);
            EXPECT_TRUE(bar->isVisible());
            EXPECT_EQ(bar->height(), Textbar::kHeight);
            EXPECT_EQ(bar->myeditf, works);
            // The bar's buttons act on the view shown.
            EXPECT_EQ(Textmodul::ECurrEditOrWastefield, works);
        }
    }
}

TEST_F(TextViewWindowsTest, AnRtfDocumentIsReadThroughTheHiddenWorkFieldOfItsWindow)
{
    const QString path = workPath(QStringLiteral("doc.rtf"));
    ASSERT_TRUE(Fixtures::writeFile(path, "{\\rtf1 Styled {\\b text}}"));
    for (const StyledHost& host : styledHosts()) {
        SCOPED_TRACE(host.name);
        QWidget* window = host.open();
        ASSERT_NE(window, nullptr);
        auto* field = qobject_cast<RtfEditField*>(host.styled(window));
        QTextEdit* work = host.work(window);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(work, nullptr);
        EXPECT_FALSE(work->isVisible());
        EXPECT_TRUE(work->isEnabled());
        // What an earlier import left in it goes before the next.
        work->setPlainText(QStringLiteral("left over"));
        QSignalSpy ended(field, &RtfEditField::importEnded);
        PreviewDisplay::MShowItemPreview(FolderItem::fromPath(path), QStringLiteral(".rtf"), false, false);
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_EQ(field->GetHelperfield(), work);
        EXPECT_TRUE(work->toPlainText().isEmpty());
        EXPECT_EQ(field->textType(), 6);
        EXPECT_EQ(field->fieldText(), QStringLiteral("Styled text"));
        EXPECT_FALSE(field->notLoadedCompletely());
    }
}

// The first-load limits are bytes, as the preferences store them ("1.0" kilobytes stores 1024)
// and the preview menu's "1 KB" sets them: a longer file shows its first 1,024 bytes, read-only,
// with the partial-load marker.
TEST_F(TextViewWindowsTest, TheFirstLoadLimitsCutAFileAtTheirBytes)
{
    Masse::ELTextlength = Masse::ELRTFlength = Masse::ELHexlength = 1024;
    QByteArray rtf = "{\\rtf1 ";
    while (rtf.size() < 5000)
        rtf += "words of a long letter ";
    rtf += "}";
    auto* styled = qobject_cast<RtfEditField*>(m_window->wasteR());
    auto* hex = qobject_cast<HexEdit*>(m_window->HexEdit());
    ASSERT_NE(styled, nullptr);
    ASSERT_NE(hex, nullptr);
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool asHex;
        std::function<qint64()> shown;        // the bytes the view holds
        std::function<bool()> readOnly;      // none for the hex view, which never edits
    } cases[] = {
        {"text", "long.txt", QByteArray(5000, 'a'), false, [styled] { return qint64(styled->fieldText().size()); },
         [styled] { return styled->isReadOnly(); }},
        {"RTF", "long.rtf", rtf, false, [styled] { return qint64(styled->fieldText().size()); },
         [styled] { return styled->isReadOnly(); }},
        {"hex", "long.bin", QByteArray(2000, 'b'), true, [hex] { return hex->size(); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::EshowHex = c.asHex ? 1 : 0;
        Textmodul::Ewarnneu = 0;
        const QString path = workPath(QString::fromLatin1(c.file));
        ASSERT_TRUE(Fixtures::writeFile(path, c.bytes));
        QSignalSpy loaded(styled, &RtfEditField::loadFinished);
        QSignalSpy imported(styled, &RtfEditField::importEnded);
        PreviewDisplay::MShowItemPreview(FolderItem::fromPath(path), QFileInfo(path).suffix().prepend('.'), false, false);
        if (styled->loading())
            ASSERT_TRUE(loaded.wait(20000));
        if (styled->importing())
            ASSERT_TRUE(imported.wait(20000));
        EXPECT_GT(c.shown(), 0);
        EXPECT_LE(c.shown(), 1024);
        if (c.readOnly)
            EXPECT_TRUE(c.readOnly());
        EXPECT_EQ(Textmodul::Ewarnneu, 1);
    }
}

// A document LibreOffice wrote opens with a header of tables, styles and information longer than
// the start-up limit of 1,024 bytes: the limit counts its text, so it shows at once, editable and
// without the partial-load marker. The groups the view does not show are no characters of it,
// and a save writes them back, as LibreOffice reads.
TEST_F(TextViewWindowsTest, ADocumentLibreOfficeWroteShowsAtOnceWithWhatItKeepsOutOfTheText)
{
    Masse::ELRTFlength = 1024;
    const QByteArray bytes =
        Fixtures::readFile(Fixtures::sourceDir() + QStringLiteral("/tests/text/data/rtf/tabs.rtf"));
    ASSERT_GT(bytes.indexOf("Name"), 1024);
    const QString path = workPath(QStringLiteral("letter.rtf"));
    ASSERT_TRUE(Fixtures::writeFile(path, bytes));
    auto* field = qobject_cast<RtfEditField*>(m_window->wasteR());
    ASSERT_NE(field, nullptr);
    QSignalSpy ended(field, &RtfEditField::importEnded);
    PreviewDisplay::MShowItemPreview(FolderItem::fromPath(path), QStringLiteral(".rtf"), false, false);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(field->fieldText(), QString::fromUtf8("Name\tValue\nCafé\t5\n"));
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_FALSE(field->notLoadedCompletely());
    EXPECT_EQ(Textmodul::Ewarnneu, 0);

    // The arrow keys step from letter to letter.
    field->setFocus();
    field->moveCursor(QTextCursor::Start);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(field->textCursor().position(), 2);
    QTest::keyClicks(field, "-");
    EXPECT_EQ(field->fieldText().left(5), QStringLiteral("Na-me"));

    RecordingAlertPresenter alerts;
    ASSERT_EQ(field->save(), 0);
    const QByteArray saved = Fixtures::readFile(path);
    for (const QByteArray& group : {QByteArray("{\\*\\generator LibreOffice"), QByteArray("{\\info{\\creatim"),
                                    QByteArray("{\\*\\userprops}"), QByteArray("{\\*\\pgdsctbl"),
                                    QByteArray("{\\*\\ftnsep\\chftnsep}")})
        EXPECT_EQ(saved.count(group), 1) << group.toStdString() << "\n" << saved.toStdString();
    const Fixtures::ToolResult office = Fixtures::runTool(
        "soffice", {QStringLiteral("-env:UserInstallation=file://") + workPath("office-profile"), "--headless",
                    "--convert-to", "txt:Text (encoded):UTF8", "--outdir", workPath("office"), path},
        {}, 180000);
    ASSERT_EQ(office.exitCode, 0) << office.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(Fixtures::readFile(workPath("office/letter.txt"))).remove(QChar(0xFEFF)).trimmed(),
              QString::fromUtf8("Na-me\tValue\nCafé\t5"));
}

// In the main window the styled view is as wide as the window, so lines set to the centre or
// the right are seen there, as in the torn-off preview window.
TEST_F(TextViewWindowsTest, AnRtfViewIsAsWideAsItsWindow)
{
    const QString path = workPath(QStringLiteral("aligned.rtf"));
    ASSERT_TRUE(Fixtures::writeFile(path, "{\\rtf1 {\\pard\\qc Centre\\par}{\\pard\\qr Right\\par}}"));
    for (const StyledHost& host : styledHosts()) {
        SCOPED_TRACE(host.name);
        QWidget* window = host.open();
        ASSERT_NE(window, nullptr);
        auto* field = qobject_cast<RtfEditField*>(host.styled(window));
        ASSERT_NE(field, nullptr);
        for (const int width : {265, 420}) {
            SCOPED_TRACE(width);
            window->resize(width, window->height());
            QSignalSpy ended(field, &RtfEditField::importEnded);
            PreviewDisplay::MShowItemPreview(FolderItem::fromPath(path), QStringLiteral(".rtf"), false, false);
            ASSERT_TRUE(ended.wait(20000));
            ASSERT_EQ(field->fieldText(), QStringLiteral("Centre\nRight\n"));
            EXPECT_GE(field->x(), 0);
            EXPECT_LE(field->x() + field->width(), window->width());
            EXPECT_GE(field->width(), window->width() - 2);
            // Each line's last letter lies inside the window, the centred one near its middle.
            const auto endOf = [field](int position) {
                QTextCursor cursor(field->document());
                cursor.setPosition(position);
                return field->viewport()->mapTo(field->window(), field->cursorRect(cursor).topLeft()).x();
            };
            const int right = endOf(12);
            EXPECT_LE(right, window->width());
            EXPECT_GT(right, window->width() * 3 / 4);
            const int centre = endOf(6);
            EXPECT_LT(centre, window->width() * 3 / 4);
            EXPECT_GT(centre, window->width() / 2);
        }
    }
}

// A main window wide enough for 16 bytes a row shows all of each row, and the side panel's
// position field a ten-digit position whole.
TEST_F(TextViewWindowsTest, AHexRowFitsItsWindowAndThePositionFieldItsPosition)
{
    Masse::EshowHex = 1;
    HexEditorModul::EHexShowHelper1 = HexEditorModul::EHexShowValues1 = true;
    const QString path = workPath(QStringLiteral("five.bin"));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("5G"), path}).exitCode, 0);
    m_window->resize(570, m_window->height());
    AreaOperations::MposAll(true, true);
    PreviewDisplay::MShowItemPreview(FolderItem::fromPath(path), QStringLiteral(".bin"), false, false);
    auto* hex = qobject_cast<HexEdit*>(m_window->HexEdit());
    ASSERT_NE(hex, nullptr);
    ASSERT_TRUE(hex->isVisible());
    EXPECT_LE(hex->x() + hex->width(), m_window->width());
    const HexGeometry g = hex->geometryNow();
    EXPECT_EQ(g.bpr, 16);
    EXPECT_LE(g.charX() + 16 * g.cw, hex->width());

    hex->gotobyte(QStringLiteral("5368709119"));
    auto* position = qobject_cast<TexteditClass*>(m_window->HexHf()[1]);
    ASSERT_NE(position, nullptr);
    ASSERT_EQ(position->Text(), QStringLiteral("5368709119"));
    QLineEdit* line = position->lineEdit();
    ASSERT_NE(line, nullptr);
    // Shown whole, the text is not scrolled to show its end: drawn with the caret at either end,
    // its first and last edges lie as far apart as the text is wide.
    const auto caretAt = [line](int position) {
        line->setCursorPosition(position);
        line->grab();      // the field scrolls its text as it draws it
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const int end = caretAt(int(position->Text().size()));
    const int start = caretAt(0);
    EXPECT_EQ(end - start, line->fontMetrics().horizontalAdvance(position->Text()));
    // The fields after it in the panel's row neither overlap it nor each other.
    int right = position->geometry().right();
    for (const int index : {0, 2, 3}) {
        SCOPED_TRACE(index);
        EXPECT_GT(m_window->HexHf()[std::size_t(index)]->x(), right);
        right = m_window->HexHf()[std::size_t(index)]->geometry().right();
    }
}

// A preview the start does not show is built the first time an item is shown in it: not by
// the window's opening and layout, whole at its first show, and once only.
TEST_F(TextViewWindowsTest, APreviewsControlsAreBuiltWhenItIsFirstShownAndOnlyThen)
{
    HexEditorModul::EHexShowHelper1 = HexEditorModul::EHexShowValues1 = true;
    const auto viewsOf = [this](auto* kind) {
        using View = std::remove_pointer_t<decltype(kind)>;
        QList<QWidget*> views;
        for (View* view : m_window->findChildren<View*>())
            views.append(view);
        return views;
    };
    const struct {
        const char* name;
        list::Preview preview;
        int showHex;                                        // the setting that picks the preview
        const char* suffix;
        std::function<QList<QWidget*>()> views;             // its views in the window
        std::function<QByteArray(QWidget*)> shows;          // what its view shows once loaded
    } previews[] = {
        {"hex view", list::Preview::HexView, 1, ".bin", [&] { return viewsOf(static_cast<HexEdit*>(nullptr)); },
         [](QWidget* view) {
             auto* hex = qobject_cast<HexEdit*>(view);
             return hex && hex->data() ? hex->data()->read(0, hex->size()) : QByteArray();
         }},
        {"styled-text view and text bar", list::Preview::TextView, 0, ".txt",
         [&] { return viewsOf(static_cast<RtfEditField*>(nullptr)) + viewsOf(static_cast<Textbar*>(nullptr)); },
         [](QWidget* view) {
             auto* styled = qobject_cast<RtfEditField*>(view);
             if (!styled)
                 return QByteArray();
             QSignalSpy loaded(styled, &RtfEditField::loadFinished);
             if (styled->loading() && !loaded.wait(20000))
                 return QByteArray();
             return styled->fieldText().toUtf8();
         }},
    };
    // Opened and laid out, the window holds none of them.
    AreaOperations::MposAll(true, true);
    m_window->resize(m_window->width() + 40, m_window->height());
    for (const auto& p : previews) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(m_window->previewBuilt(p.preview));
        EXPECT_TRUE(p.views().isEmpty());
    }
    for (const auto& p : previews) {
        SCOPED_TRACE(p.name);
        Masse::EshowHex = p.showHex;
        QList<QWidget*> first;
        for (const QByteArray& bytes : {QByteArray("first shown"), QByteArray("second, a longer one")}) {
            const QString path = workPath(QStringLiteral("shown") + QLatin1String(p.suffix));
            ASSERT_TRUE(Fixtures::writeFile(path, bytes));
            PreviewDisplay::MShowItemPreview(FolderItem::fromPath(path), QLatin1String(p.suffix), false, false);
            const QList<QWidget*> views = p.views();
            ASSERT_FALSE(views.isEmpty());
            // Built once: the second show finds the same views.
            if (first.isEmpty())
                first = views;
            EXPECT_EQ(views, first);
            EXPECT_TRUE(views.first()->isVisible());
            EXPECT_LE(views.first()->geometry().right(), m_window->width());
            EXPECT_EQ(p.shows(views.first()), bytes);
        }
        EXPECT_TRUE(m_window->previewBuilt(p.preview));
    }
}

// Controls built after the window keep the place in the Tab order that the window's making
// order gives them: Tab visits every control in that order.
TEST_F(TextViewWindowsTest, TabVisitsControlsBuiltLaterInTheOrderTheWindowMadeThem)
{
    ASSERT_NE(m_window->wasteR(), nullptr);
    ASSERT_NE(m_window->HexEdit(), nullptr);
    const QList<WindowControls::Entry>& made = m_window->controls().entries();
    const auto placeOf = [&](const QWidget* w) {
        for (; w && w != m_window; w = w->parentWidget()) {
            for (int i = 0; i < made.size(); ++i) {
                if (made[i].object == w)
                    return i;
            }
        }
        return -1;
    };
    int last = -1;
    QStringList order;
    for (QWidget* w = m_window->nextInFocusChain(); w != m_window; w = w->nextInFocusChain()) {
        const int place = placeOf(w);
        if (!(w->focusPolicy() & Qt::TabFocus) || place < 0)
            continue;
        order << made[place].name;
        EXPECT_GE(place, last) << qPrintable(order.join(QLatin1Char(' ')));
        last = place;
    }
    // The text view's work field is the first control the window makes: built later, it
    // still comes first.
    for (const char* built : {"hiddenfield", "SchriftMenue", "HexEdit"})
        EXPECT_TRUE(order.contains(QLatin1String(built))) << built;
}

// The same windows with the main window's real picture and movie views, items shown by the
// program's own route as a file opened with it is.
class MovieWindowsTest : public TornOffWindowsTest {
protected:
    void SetUp() override
    {
        m_savedAutoplay = Masse::EAutoplay;
        m_savedMaxOriginal = PPictureClassGlobals::EmaxOriginalsize;
        TornOffWindowsTest::SetUp();
        Masse::EmakePreview = 2;
        // What the first start sets: small pictures are opened themselves.
        PPictureClassGlobals::EmaxOriginalsize = 3072;
    }
    void TearDown() override
    {
        // A click in the window starts the drag timer on the test's clock.
        delete globalrunning::drbt.data();
        TornOffWindowsTest::TearDown();
        Masse::EAutoplay = m_savedAutoplay;
        PPictureClassGlobals::EmaxOriginalsize = m_savedMaxOriginal;
        MPClass::systemHasAudioOutput = {};
    }

    // Shown, and what the display reads on its worker (a movie's opening) is in.
    static bool show(const QString& path)
    {
        return ItemDisplay::showItemSet({path})
            && QTest::qWaitFor([] { return !ItemSet::shared().document().loading(); }, 30000);
    }

    // The main window and the torn-off preview window with their picture view, movie view and
    // player; open() shows the window with its preview area.
    struct MovieHost {
        const char* name;
        std::function<QWidget*()> open;
        std::function<QWidget*(QWidget*)> picture, canvas, player;
    };
    std::vector<MovieHost> movieHosts()
    {
        return {
            {"main window", [this] { return static_cast<QWidget*>(m_window); },
             [](QWidget* w) { return static_cast<class list*>(w)->c1(); },
             [](QWidget* w) { return static_cast<class list*>(w)->mp(); },
             [](QWidget* w) { return static_cast<class list*>(w)->mpp(); }},
            {"preview window",
             [this] {
                 tearOff(2, QPoint(600, 300));
                 return static_cast<QWidget*>(list2::existing());
             },
             [](QWidget* w) { return static_cast<QWidget*>(static_cast<list2*>(w)->c1()); },
             [](QWidget* w) -> QWidget* { return static_cast<list2*>(w)->mp(); },
             [](QWidget* w) { return static_cast<QWidget*>(static_cast<list2*>(w)->mpp()); }},
        };
    }

    // Each host's window opened in turn, the case run on it and named in its failures.
    void forEachHost(const std::function<void(const MovieHost&, QWidget*)>& check)
    {
        for (const MovieHost& host : movieHosts()) {
            SCOPED_TRACE(host.name);
            QWidget* window = host.open();
            ASSERT_NE(window, nullptr);
            check(host, window);
        }
    }

    int m_savedAutoplay = 0;
    int m_savedMaxOriginal = 0;
    PictureAndMovieKinds m_kinds;
    PreviewControls m_previews;    // installed before SetUp makes the main window
};

TEST_F(MovieWindowsTest, AMovieShownAfterAPictureLeavesTheWindowsResizable)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString photo = workPath(QStringLiteral("photo.png"));
    const QString clip = workPath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(makePictureAndMovie(photo, clip));

    for (const MovieHost& host : movieHosts()) {
        SCOPED_TRACE(host.name);
        QWidget* window = host.open();
        ASSERT_NE(window, nullptr);
        auto* view = qobject_cast<TembryScrollCanvas2*>(host.picture(window));
        auto* player = qobject_cast<MPClass*>(host.player(window));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(player, nullptr);

        ASSERT_TRUE(show(photo));
        EXPECT_TRUE(view->isVisible());
        ASSERT_TRUE(show(clip));
        EXPECT_FALSE(view->isVisible());
        ASSERT_TRUE(player->movie());
        EXPECT_EQ(player->movie()->file().path(), FolderItem::fromPath(clip).path());

        // The hidden picture view is laid out with its window: it still reloads from what it
        // was shown from.
        const int width = view->width();
        window->resize(window->width() + 40, window->height() + 30);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->width(), width + 40);

        ASSERT_TRUE(show(photo));
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(player->movie());
        EXPECT_EQ(view->shownPicture().pixelColor(0, 0), QColor(Qt::red));
    }
}

// No audio output (the test machines have none either): the backend's audio thread must not
// get a sound track to write into a sink that never opened.
TEST_F(MovieWindowsTest, AMovieWithSoundPlaysWithoutSoundWhereThereIsNoAudioOutput)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString clip = workPath(QStringLiteral("holiday.mov"));
    ASSERT_TRUE(MovieMaking::testPictureWithSound(clip, 2));
    MPClass::systemHasAudioOutput = [] { return false; };
    Masse::EAutoplay = 1;

    auto* player = qobject_cast<MPClass*>(m_window->mpp());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(show(clip));
    ASSERT_TRUE(player->movie());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() >= 0.5; }, 10000)) << player->position();
    EXPECT_TRUE(player->isPlaying());
}

// A sound has no picture: the movie views take it as a player of its controller bar alone,
// across the view's width and centred in its height, in the main and the torn-off window,
// with auto-play off as after a first start. The next picture empties the player again.
TEST_F(MovieWindowsTest, ASoundGetsThePlayersBarAloneAcrossTheMovieView)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString photo = workPath(QStringLiteral("photo.png"));
    const QString clip = workPath(QStringLiteral("clip.mov"));
    const QString song = workPath(QStringLiteral("song.wav"));
    ASSERT_TRUE(makePictureAndMovie(photo, clip));
    ASSERT_TRUE(MovieMaking::sound(song));
    MPClass::systemHasAudioOutput = [] { return false; };
    Masse::EAutoplay = 0;

    for (const MovieHost& host : movieHosts()) {
        SCOPED_TRACE(host.name);
        QWidget* window = host.open();
        ASSERT_NE(window, nullptr);
        QWidget* view = host.picture(window);
        QWidget* canvas = host.canvas(window);
        auto* player = qobject_cast<MPClass*>(host.player(window));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(player, nullptr);

        ASSERT_TRUE(show(song));
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(canvas->isVisible());
        EXPECT_TRUE(player->isVisible());
        ASSERT_TRUE(player->movie());
        EXPECT_EQ(player->movie()->file().path(), FolderItem::fromPath(song).path());
        EXPECT_TRUE(player->movie()->baseSize().isEmpty());
        const QRect bar(player->mapTo(window, QPoint(0, 0)), player->size());
        const QRect area(canvas->mapTo(window, QPoint(0, 0)), canvas->size());
        EXPECT_EQ(bar.height(), 2 * MPClass::kControllerHeight);
        EXPECT_EQ(bar.left(), area.left());
        EXPECT_EQ(bar.width(), area.width());
        EXPECT_EQ(bar.top() - area.top(), (area.height() - bar.height()) / 2);
        EXPECT_FALSE(player->isPlaying());

        ASSERT_TRUE(show(photo));
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(player->movie());
        EXPECT_FALSE(player->isVisible());
    }
}

// The Magnifier opened from a picture view stands clear of the view's window, in the main and
// the torn-off window, and follows the item shown: another picture's measurements, and for a
// movie, which hides the picture view, it closes with the view.
TEST_F(MovieWindowsTest, TheMagnifierStandsClearOfItsWindowAndFollowsTheItemShown)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString small = workPath(QStringLiteral("small.png"));
    const QString clip = workPath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(makePictureAndMovie(small, clip));
    const QString large = workPath(QStringLiteral("large.png"));
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(large, "PNG"));
    Masse::EAutoplay = 0;

    forEachHost([&](const MovieHost& host, QWidget* window) {
        auto* view = qobject_cast<TembryScrollCanvas2*>(host.picture(window));
        ASSERT_NE(view, nullptr);
        const auto measuredWidth = [&] {
            const IMageinfoWin* magnifier = view->iiw();
            return magnifier && magnifier->c1()->idc() ? magnifier->c1()->idc()->width : -1;
        };
        ASSERT_TRUE(show(small));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->originalPic() != nullptr; }, 10000));
        view->iwin_show();    // the zoom panel's info button
        ASSERT_FALSE(view->iiw().isNull());
        EXPECT_TRUE(view->iiw()->isVisible());
        EXPECT_FALSE(view->iiw()->frameGeometry().intersects(window->frameGeometry()))
            << "magnifier from " << view->iiw()->frameGeometry().y() << ", window to " << window->frameGeometry().bottom();
        EXPECT_EQ(measuredWidth(), 64);

        ASSERT_TRUE(show(large));
        EXPECT_TRUE(QTest::qWaitFor([&] { return measuredWidth() == 80; }, 10000)) << measuredWidth();
        ASSERT_TRUE(show(clip));
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(view->iiw().isNull());
        view->iwin_close();
    });
}

// With auto-play off the user starts the movie: the controller's button and slider take the
// clicks the window receives, before the movie has played and after it came to its end, in the
// main and the torn-off window.
TEST_F(MovieWindowsTest, TheControllerPlaysAndSeeksBeforePlayingAndAfterTheEnd)
{
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString clip = workPath(QStringLiteral("short.mov"));
    ASSERT_TRUE(MovieMaking::testPicture(clip, 64, 48, 1.0));
    MPClass::systemHasAudioOutput = [] { return false; };
    Masse::EAutoplay = 0;

    forEachHost([&](const MovieHost& host, QWidget* window) {
        auto* player = qobject_cast<MPClass*>(host.player(window));
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(show(clip));
        ASSERT_TRUE(player->movie());
        auto* button = player->findChild<QToolButton*>();
        auto* slider = player->findChild<QSlider*>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(slider, nullptr);
        // The slider spans the movie once the player told its length.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->maximum() > 0; }, 10000));
        EXPECT_FALSE(player->isPlaying());
        // Clicks as the window gets them: what lies over the controller takes them first.
        const auto click = [&](QWidget* control, QPoint at) {
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, at));
        };

        for (const char* when : {"before playing", "after the end"}) {
            SCOPED_TRACE(when);
            click(button, button->rect().center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying(); }, 10000));
            // The second-long movie plays to its end and stops there.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 20000));
        }
        // A click on the slider's right end goes near the end of the movie.
        player->setPosition(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() < 0.2; }, 10000));
        click(slider, QPoint(slider->width() - 3, slider->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 0.5; }, 10000)) << player->position();
    });
}

// An alias is shown by its icon: no picture of its own to load, zoom or store a preview of, so
// its zoom menu opens with every row disabled, "Create Preview" too.
TEST_F(MovieWindowsTest, AnAliasShownByItsIconHasEveryZoomMenuRowDisabled)
{
    const QString photo = workPath(QStringLiteral("photo.png"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(photo, "PNG"));
    const FolderItem alias = FolderItem::fromPath(workPath(QStringLiteral("alias.png")));
    ASSERT_EQ(FolderItem::fromPath(photo).makeAliasAt(alias), 0);
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    Masse::EAutoplay = 0;

    auto* view = qobject_cast<TembryScrollCanvas2*>(m_window->c1());
    auto* panel = qobject_cast<tembryScrollCanvas2Zoom*>(m_window->tembryScrollCanvas2Zoom1());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(panel, nullptr);
    for (const auto& [name, path, enabledRows] : {std::tuple{"the picture", photo, true},
                                                  std::tuple{"its alias", alias.path(), false}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(show(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->originalPic() != nullptr; }, 10000));
        chooser.answerNothing();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(66, 7));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(66, 7));
        ASSERT_FALSE(chooser.showings().empty());
        const auto& entries = chooser.showings().back().entries;
        ASSERT_GT(entries.size(), 2u);
        EXPECT_EQ(entries[1].text, QStringLiteral("Create Preview"));
        EXPECT_EQ(entries[1].enabled, enabledRows);
        for (const auto& entry : entries)
            if (!entry.separator && !enabledRows)
                EXPECT_FALSE(entry.enabled) << entry.text.toStdString();
    }
}
