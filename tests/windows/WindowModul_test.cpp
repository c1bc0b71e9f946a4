/*
 * Covers the window helpers for placing, size limits, file drops, focus, stacking order and
 * pointer tests. Placement works on two made-up screens, so its results don't depend on the
 * machine. Focus is tracked in the static pointers EactualFocus and ELastFocus and shown by the
 * gFront flag of each window's title canvas; focusing one window has to update all of these
 * together.
 */
#include "windows/WindowModul.h"

#include "windows/StandardWin.h"
#include "windows/WINtitle.h"
#include "windows/WindowParking.h"
#include "windows/support/WindowTest.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// Whole area first, free area second. The first screen loses 22 pixels at its top, and the second
// joins it on the right without any loss.
const QList<ScreenArea> kScreens = {
    {QRect(0, 0, 1440, 900), QRect(0, 22, 1440, 878)},
    {QRect(1440, 0, 1024, 768), QRect(1440, 0, 1024, 768)},
};

bool dragAccepted(QWidget* target, const QMimeData& data)
{
    // The event is only a drag entering, with nothing dropped; its accepted flag afterwards is the
    // widget's answer.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

}

class WindowModulTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Set after the base class has done its own setup, so that these screens are the ones in
        // force during the test.
        WindowModul::EscreenSource = [] { return kScreens; };
    }
};

TEST_F(WindowModulTest, PositioningCorrectsOnlyAFrameThatLiesOnNoScreen)
{
    const struct {
        const char* name;
        QPoint asked;
        bool check;
        QPoint placed;
    } cases[] = {
        {"on screen", QPoint(200, 200), true, QPoint(200, 200)},
        {"on the second screen", QPoint(1600, 200), true, QPoint(1600, 200)},
        {"off every screen", QPoint(-900, 200), true, QPoint(10, 52)},
        {"below every screen", QPoint(200, 2000), true, QPoint(10, 52)},
        {"off screen, not checked", QPoint(-900, 200), false, QPoint(-900, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandardWin window;
        window.resize(300, 200);
        int left = c.asked.x();
        int top = c.asked.y();
        // left and top are passed by reference and come back corrected, while the size is not to
        // change.
        WindowModul::MWpos(&window, left, top, c.check);
        // The caller stores what it gets back, so the corrected frame is what is saved.
        EXPECT_EQ(QPoint(left, top), c.placed);
        EXPECT_EQ(window.geometry().topLeft(), c.placed);
        EXPECT_EQ(window.size(), QSize(300, 200));
    }
}

TEST_F(WindowModulTest, TheTitleBarAllowanceFollowsTheWindowsFrame)
{
    QWidget standard;
    QWidget fixed;
    fixed.setFixedSize(300, 200);
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    // 30 below the top of the free area: room for a 20-pixel title bar, not for a 26 one.
    const struct {
        const char* name;
        QWidget* window;
        WindowPlacement::TitleBar titleBar;
        int top;
        int screen;
    } cases[] = {
        {"standard", &standard, WindowPlacement::TitleBar::Standard, 42, 0},
        {"fixed size", &fixed, WindowPlacement::TitleBar::FixedDocument, 42, -1},
        {"frameless near the bottom", &frameless, WindowPlacement::TitleBar::None, 890, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowModul::titleBarOf(c.window), c.titleBar);
        c.window->resize(300, 200);
        WindowParking::moveWindow(c.window, 100, c.top);
        EXPECT_EQ(WindowModul::MWisWindowOnScreen(c.window), c.screen);
    }
}

TEST_F(WindowModulTest, ASizeAtALimitIsWithinTheLimitsAndOneBeyondIsNot)
{
    QWidget window;
    window.setMinimumSize(200, 100);
    window.setMaximumSize(800, 600);
    const struct {
        QSize asked;
        bool within;
    } cases[] = {
        {QSize(400, 300), true},
        {QSize(200, 300), true},
        {QSize(400, 600), true},
        {QSize(200, 100), true},
        {QSize(800, 600), true},
        {QSize(199, 300), false},
        {QSize(400, 601), false},
        {QSize(50, 300), false},
        {QSize(2000, 300), false},
        {QSize(400, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.width() << "x" << c.asked.height());
        EXPECT_EQ(WindowModul::MWisWindowinMinMax(&window, c.asked.width(), c.asked.height()), c.within);
    }
}

TEST_F(WindowModulTest, APopUpIsPulledBackOnlyAlongWhatSticksOut)
{
    QWidget popup;
    popup.resize(200, 100);
    int newTop = 0;
    int newLeft = 0;
    // The top comes first. 850 + 100 = 950 passes the bottom edge at 900, so the new top is 900 -
    // 100 = 800. The left side fits and newLeft keeps the value it came in with.
    EXPECT_TRUE(WindowModul::MWplacePopUpWindow(850, 300, newTop, newLeft, &popup));
    EXPECT_EQ(newTop, 800);
    EXPECT_EQ(newLeft, 0);
    newTop = 0;
    // When nothing has to move the answer is false and newTop is not written, so a caller must not
    // use it then.
    EXPECT_FALSE(WindowModul::MWplacePopUpWindow(10, 300, newTop, newLeft, &popup));
    EXPECT_EQ(newTop, 0);
}

TEST_F(WindowModulTest, WindowsTakeTheProgramsOwnItemsAndControlsDoNot)
{
    QWidget window;
    QWidget canvas;
    QLineEdit field;
    WindowModul::MwAcceptFileDrop(&window);
    WindowModul::CanvasAcceptFileDrop(&canvas);
    WindowModul::EditfieldAcceptFileDrop(&field);

    QMimeData localFile;
    localFile.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"))});
    QMimeData webLink;
    webLink.setUrls({QUrl(QStringLiteral("https://example.org/a.jpg"))});
    QMimeData ownItem;
    ownItem.setData(WindowModul::mimeTypeForDropType(QStringLiteral("Pnd+")), "x");
    QMimeData iptc;
    iptc.setData(WindowModul::mimeTypeForDropType(QStringLiteral("IPTC")), "x");
    QMimeData text;
    text.setText(QStringLiteral("just text"));

    // Windows and controls differ in one row, the program's own item. A link is judged by more
    // than being a URL, since it must point to a local file.
    const struct {
        const char* name;
        const QMimeData* data;
        bool window;
        bool control;
    } cases[] = {
        {"a local file", &localFile, true, true},
        {"a web link", &webLink, false, false},
        {"the program's own item", &ownItem, true, false},
        {"an IPTC record", &iptc, true, true},
        {"plain text", &text, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dragAccepted(&window, *c.data), c.window);
        EXPECT_EQ(dragAccepted(&canvas, *c.data), c.control);
        EXPECT_EQ(dragAccepted(&field, *c.data), c.control);
    }
    EXPECT_EQ(WindowModul::MWallFileTypes().split(QLatin1Char(';')).size(), 14);
    // The type codes are padded to four characters, so the blank after URL belongs to the code.
    EXPECT_TRUE(WindowModul::MWallFileTypes().contains(QStringLiteral(";URL ;")));
}

TEST_F(WindowModulTest, FocusingGivesTheFrontLookToTheFocusedWindowOnly)
{
    StandardWin first;
    auto* firstTitle = new WINtitle(&first);
    StandardWin second;
    auto* secondTitle = new WINtitle(&second);
    first.show();
    second.show();
    // The test waits until the window is really active, because the window system may report
    // activation later than the call returns.
    WindowModul::MWfocus(&first, true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_TRUE(firstTitle->gFront);
    EXPECT_FALSE(secondTitle->gFront);
    EXPECT_EQ(WindowModul::EactualFocus, &first);
    EXPECT_EQ(WindowModul::GetUserFocusWindowTB(), &first);

    WindowModul::MWfocus(&second, true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    EXPECT_FALSE(firstTitle->gFront);
    EXPECT_TRUE(secondTitle->gFront);
    EXPECT_EQ(WindowModul::ELastFocus, &second);

    // The window that has the focus is left alone: no new looks, no showing.
    secondTitle->gFront = false;
    WindowModul::MWfocus(&second, true);
    EXPECT_FALSE(secondTitle->gFront);
    WindowModul::MWfocus(nullptr, true);
    // A null window is ignored and does not wipe the remembered focus.
    EXPECT_EQ(WindowModul::ELastFocus, &second);
}

TEST_F(WindowModulTest, BringingAllWindowsForwardKeepsTheirOrder)
{
    QWidget a;
    QWidget b;
    QWidget c;
    QWidget hidden;
    for (QWidget* w : {&a, &b, &c})
        w->show();
    // Raised from back to front, which leaves a on top. The query below names the windows in the
    // opposite order, so the expected result can't come from the order of the argument.
    m_levels->raise(&c);
    m_levels->raise(&b);
    m_levels->raise(&a);
    WindowModul::MWallWindowsToFront();
    EXPECT_EQ(m_levels->frontToBack({&c, &b, &a}), (QList<QWidget*>{&a, &b, &c}));
    // Bringing everything forward must not show a window that was never opened.
    EXPECT_FALSE(hidden.isVisible());
}

TEST_F(WindowModulTest, ThePointerTestsAreStrict)
{
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    // The window spans 100 to 300 across, and a hit needs 100 < x < 300: the edge pixel 100 is
    // outside, 299 is inside and 300 is outside again.
    const struct {
        QPoint pointer;
        bool over;
    } cases[] = {
        {QPoint(150, 150), true},
        {QPoint(100, 150), false},
        {QPoint(299, 199), true},
        {QPoint(300, 150), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y());
        QCursor::setPos(c.pointer);
        EXPECT_EQ(WindowModul::MWisMouseOverWindow(&window), c.over);
    }
    QCursor::setPos(QPoint(1600, 100));
    // The answer is an index into the screen list: x = 1600 lies past the first screen's width of
    // 1440 and so on the second, index 1.
    EXPECT_EQ(WindowModul::mouseOnScreen(), 1);
}
