#include "preview/TembryScrollCanvas2.h"

#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "preview/IMageinfoWin.h"
#include "preview/PPictureClass.h"
#include "preview/Tembryscrollcanvascursortimer.h"
#include "preview/tembryscrollCanvasBars.h"
#include "resources/ProjectPictures.h"
#include "support/TempHome.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 3000 x 2000 picture at 100 % in an 800 x 600 view with its scroll bars; plain drags move it
// as in every host.
class ScrollCanvasInputTest : public TempHomeTest {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can rely on a
    // loaded picture at 100 % and on both scroll bars without checking again.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        const QString path = workPath(QStringLiteral("wide.png"));
        QImage image(3000, 2000, QImage::Format_RGB32);
        // One flat colour, so the drawing test can compare any pixel outside the preview button
        // with it, whatever part of the picture is in view.
        image.fill(qRgb(10, 0, 255));
        ASSERT_TRUE(image.save(path, "PNG"));
        // The holder must have its picture before the view loads from it further down; 0 means
        // success.
        ASSERT_EQ(holder->PPgetpreview(FolderItem::fromPath(path), QStringLiteral("png"), 800, 600, 0, -99, 1), 0);
        // 20 pixels wider and higher than the view, which leaves room for the bars beside it.
        host.resize(820, 620);
        view.setParent(&host);
        view.setGeometry(0, 0, 800, 600);
        // The bars get the host as parent and no pointer is kept here; the view finds them itself,
        // which the last check of this method confirms through sch() and scv().
        new tembryscrollCanvasHs(&host);
        new tembryscrollCanvasVs(&host);
        host.show();
        view.Open();
        view.setCanMoveImagewithoutSpace(true);
        view.LoadImageFromPictureClass(holder, 0);
        // The sharper picture the check timer would fetch, then 100 %.
        view.LoadReload(true);
        ASSERT_TRUE(view.ZoomTo100());
        ASSERT_TRUE(view.originalPic());
        ASSERT_EQ(QSize(view.opw(), view.oph()), QSize(3000, 2000));
        ASSERT_EQ(QSize(view.displayedWidth(), view.displayedHeight()), QSize(3000, 2000));
        ASSERT_TRUE(view.sch() && view.scv());
    }

    // Replaces the whole key state, which then lasts until the next call. The mouse events in
    // these tests carry no modifiers of their own, so the view learns of Command, Option and Space
    // through the tracker alone.
    void hold(Qt::KeyboardModifiers modifiers, bool space)
    {
        keys.setModifiers(modifiers);
        if (space)
            keys.press(Qt::Key_Space);
        else
            keys.release(Qt::Key_Space);
    }

    // Compared as images because QPixmap has no comparison by content. A cursor with a standard
    // shape has no pixmap and gives a null image, which differs from every drawn cursor.
    QImage cursorImage() const { return view.cursor().pixmap().toImage(); }

    FakeKeyTracker keys;
    FakeTimerClock clock;
    CountingBeep beeps;
    ScriptedMenuChooser chooser;
    // Must stay below the chooser it refers to: members are destroyed in reverse order, so this
    // one goes first.
    MenuChooser::Installed chooserInstalled {chooser};
    std::shared_ptr<PPictureClass> holder = std::make_shared<PPictureClass>();
    // Declared before the view on purpose. The view is destroyed first and so leaves its parent;
    // in the other order the host's destructor would delete its child, a member that was never
    // allocated with new.
    QWidget host;
    TembryScrollCanvas2 view;
};

}

TEST_F(ScrollCanvasInputTest, CommandSpaceClicksZoomInAndWithOptionOut)
{
    // The table's neighbours of 100 %.
    const std::vector<double> table = ZoomModel::zoomTable();
    // Needs an ascending table with entries on both sides of 1.0. upper_bound finds the first
    // entry above 1.0, and the one before lower_bound is the last entry below it, whether or not
    // 1.0 itself is in the table.
    const double larger = *std::upper_bound(table.begin(), table.end(), 1.0);
    const double smaller = *(std::lower_bound(table.begin(), table.end(), 1.0) - 1);
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool space;
        double zoomvalue;
    } cases[] = {
        {"command space", Qt::ControlModifier, true, larger},
        {"command space option", Qt::ControlModifier | Qt::AltModifier, true, smaller},
        {"space only", Qt::NoModifier, true, 1.0},
        {"command only", Qt::ControlModifier, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back 100 %, since a zooming row leaves the view at another step and the expected
        // neighbours count from 1.0.
        view.ZoomTo100();
        hold(c.modifiers, c.space);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(400, 300));
        EXPECT_NEAR(view.zoomvalue(), c.zoomvalue, 0.001);
        // Only a zoom that happened asks for a sharper picture later.
        EXPECT_EQ(view.checktimer() && clock.isPending(view.checktimer()), c.zoomvalue != 1.0);
        // Drops the timer this row may have started; otherwise the next row would find it still
        // pending and take it for its own.
        view.setChecktimer(nullptr);
    }
}

TEST_F(ScrollCanvasInputTest, DraggingMovesThePictureUpToItsEdges)
{
    // Offsets are zero or negative, as the picture's corner moves left and up out of the view.
    // From (400, 300) to (100, 200) is (-300, -100); a pull of -5400 to the left stops where the
    // picture's right edge meets the view's, at -(3000 - Width()).
    const struct {
        const char* name;
        bool canMove;
        bool space;
        QPoint to;
        QPoint offset;
    } cases[] = {
        {"left and up", true, false, {100, 200}, {-300, -100}},
        {"far left stops at the right edge", true, false, {-5000, 300}, {-(3000 - view.Width()), 0}},
        {"far up-left stops at the bottom edge", true, false, {-5000, -5000}, {-(3000 - view.Width()), -(2000 - view.Height())}},
        {"plain drag without moving host", false, false, {100, 200}, {0, 0}},
        {"space drag without moving host", false, true, {100, 200}, {-300, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A drag adds to the offset it starts from, so each row has to begin at the corner.
        view.setPx(0);
        view.setPy(0);
        view.setCanMoveImagewithoutSpace(c.canMove);
        hold(Qt::NoModifier, c.space);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(400, 300));
        // No button caused this event, but the left one is in the held set: that is how Qt reports
        // a move during a drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(c.to), view.mapToGlobal(QPointF(c.to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &drag);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, c.to);
        EXPECT_EQ(QPoint(view.px(), view.py()), c.offset);
        // The bars hold the offset with its sign turned: (-300, -100) must show as 300 and 100.
        if (c.offset != QPoint(0, 0))
            EXPECT_EQ(QPoint(view.sch()->value(), view.scv()->value()), -c.offset);
    }
}

TEST_F(ScrollCanvasInputTest, CommandPressShowsTheMagnifierAndADragClosesItOnRelease)
{
    QSignalSpy updates(&view, &TembryScrollCanvas2::readOutUpdate);
    QSignalSpy closes(&view, &TembryScrollCanvas2::readOutClose);
    hold(Qt::ControlModifier, false);
    // A quick click at the press point leaves the window open.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 200));
    // Fatal, because the next lines read the first signal's arguments.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.at(0).at(0).toBool());
    EXPECT_EQ(updates.at(0).at(1).toPoint(), QPoint(200, 200));
    EXPECT_EQ(closes.size(), 0);
    ASSERT_FALSE(view.iiw().isNull());
    EXPECT_TRUE(view.iiw()->isVisible());
    // Dragged, it follows the mouse and closes on release.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    QMouseEvent drag(QEvent::MouseMove, QPointF(220, 200), view.mapToGlobal(QPointF(220, 200)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drag);
    // One update from the click before, one from this press and one from the move make three.
    EXPECT_EQ(updates.size(), 3);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(220, 200));
    EXPECT_EQ(closes.size(), 1);
    // Hidden or deleted both count as closed; the null test comes first so that a deleted window
    // is not asked for its visibility.
    EXPECT_TRUE(view.iiw().isNull() || !view.iiw()->isVisible());
    // With Space too the press zooms instead; the window is not asked for.
    hold(Qt::ControlModifier, true);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(updates.size(), 3);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(200, 200));
}

TEST_F(ScrollCanvasInputTest, TheCursorFollowsTheKeysEvenWithoutAMouseMove)
{
    const QImage readOut = readOutCursor()->pixmap().toImage();
    const QImage zoomIn = zoomInCursor()->pixmap().toImage();
    const QImage zoomOut = zoomOutCursor()->pixmap().toImage();
    // Entering starts the timer behind mct(), which re-reads the keys while the pointer rests;
    // leaving removes it and restores the arrow, as the end of the test checks.
    QEnterEvent enter(QPointF(300, 300), view.mapToGlobal(QPointF(300, 300)), view.mapToGlobal(QPointF(300, 300)));
    QApplication::sendEvent(&view, &enter);
    ASSERT_NE(view.mct(), nullptr);
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool space;
        QImage cursor;
    } cases[] = {
        {"command", Qt::ControlModifier, false, readOut},
        {"command space", Qt::ControlModifier, true, zoomIn},
        {"command space option", Qt::ControlModifier | Qt::AltModifier, true, zoomOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(c.modifiers, c.space);
        // Changing the keys alone sends the view nothing, so the old cursor stays until the clock
        // lets the timer run. This needs rows whose cursor differs from that of the row before.
        EXPECT_NE(cursorImage(), c.cursor);
        clock.advance(1000);
        EXPECT_EQ(cursorImage(), c.cursor);
    }
    hold(Qt::NoModifier, false);
    clock.advance(1000);
    EXPECT_NE(cursorImage(), readOut);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.mct(), nullptr);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScrollCanvasInputTest, TheContextMenuCopiesTheViewOrTheOriginal)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A copy of the view is the whole picture at the current zoom, not just the visible part: 3000
    // x 2000 at 0.5 gives 1500 x 1000. The original keeps its size at any zoom.
    const struct {
        const char* name;
        double zoomvalue;
        QString entry;
        QSize copied;
    } cases[] = {
        {"view at 50 %", 0.5, QStringLiteral("Copy Current View"), {1500, 1000}},
        {"view at 25 %", 0.25, QStringLiteral("Copy Current View"), {750, 500}},
        {"original at 25 %", 0.25, QStringLiteral("Copy Original"), {3000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text replaces the image of the row before, so a copy that does nothing leaves no image
        // and fails the size check.
        clipboard->setText(QStringLiteral("before"));
        // ZoomTo takes a percentage while the table holds factors, so 0.25 becomes 25.
        ASSERT_TRUE(view.ZoomTo(c.zoomvalue * 100));
        // The answer has to be ready before the click, as the menu is asked for while the click is
        // handled.
        chooser.answerWithPath({c.entry});
        QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(100, 100));
        EXPECT_EQ(chooser.lastTexts(), QStringList({"Copy Current View", "Copy Original"}));
        EXPECT_TRUE(chooser.showings().back().entries.at(0).enabled);
        EXPECT_EQ(clipboard->image().size(), c.copied);
    }
    EXPECT_EQ(beeps.count, 0);

    // Nothing to copy from: both entries are off and the clipboard stays.
    view.setNocopy(true);
    clipboard->setText(QStringLiteral("kept"));
    chooser.answerWithPath({QStringLiteral("Copy Current View")});
    // A left click with this modifier opens the same menu as the right button; on macOS Qt reports
    // the Control key as Meta.
    hold(Qt::MetaModifier, false);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(chooser.showings().back().entries.size(), 2u);
    EXPECT_FALSE(chooser.showings().back().entries.at(0).enabled);
    EXPECT_FALSE(chooser.showings().back().entries.at(1).enabled);
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(ScrollCanvasInputTest, ACopyOverThePixelBudgetBeepsAndKeepsTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("kept"));
    // 3000 x 2000 at 1200 % is 36000 x 24000: 864 megapixels.
    ASSERT_TRUE(view.ZoomTo(1200));
    view.copy(0);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    // A number that stands for no kind of copy is refused with a beep too, the second one.
    view.copy(7);
    EXPECT_EQ(beeps.count, 2);
    // Without a picture both kinds of copy beep, which brings the count from 2 to 4.
    view.LoadImageFromPictureClass(nullptr, 0);
    view.copy(0);
    view.copy(1);
    EXPECT_EQ(beeps.count, 4);
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
}

TEST_F(ScrollCanvasInputTest, KeysAndTheWheelStopAtTheView)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Qt events start out accepted. Ignoring it first means that only the view can have accepted
    // it, which keeps it from going on to the host.
    key.ignore();
    QApplication::sendEvent(&view, &key);
    EXPECT_TRUE(key.isAccepted());
    const int px = view.px();
    QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.ignore();
    QApplication::sendEvent(&view, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(view.px(), px);
}

TEST_F(ScrollCanvasInputTest, ACommandSpaceDragBeyondTwoPixelsZoomsToItsRectangle)
{
    hold(Qt::ControlModifier, true);
    const struct {
        const char* name;
        QPoint to;
        bool rectangle;
    } cases[] = {
        {"2 pixels moves the picture", {402, 302}, false},
        {"3 pixels drags a rectangle", {403, 300}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view.ZoomTo100());
        // Away from the corner, so that the picture has room to follow a drag to the right and
        // down: 2 pixels turn -100 into -98.
        view.setPx(-100);
        view.setPy(-100);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(400, 300));
        QMouseEvent drag(QEvent::MouseMove, QPointF(c.to), view.mapToGlobal(QPointF(c.to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &drag);
        EXPECT_EQ(view.zoomrect(), c.rectangle);
        if (c.rectangle) {
            // The rectangle runs from the view's corner to the mouse.
            EXPECT_EQ(QSize(view.Rectw(), view.Recth()), QSize(403, 300));
            hold(Qt::NoModifier, false);   // the release zooms to it whatever the keys
        } else {
            EXPECT_EQ(QPoint(view.px(), view.py()), QPoint(-98, -98));
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, c.to);
        // The rectangle branch let go of the keys, so they are pressed again for whatever row
        // follows.
        hold(Qt::ControlModifier, true);
        EXPECT_FALSE(view.zoomrect());
        EXPECT_FALSE(view.drawRect());
        // The rectangle of 403 x 300 is smaller than the view of 800 x 600, so filling the view
        // with it takes more than 100 %.
        if (c.rectangle)
            EXPECT_GT(view.zoomvalue(), 1.0);
    }
}

TEST_F(ScrollCanvasInputTest, ThePreviewButtonFiresOnlyWhenReleasedInItsSmallerArea)
{
    int created = 0;
    // The hook is static and refers to a local variable, so it must be cleared before the test
    // returns. The checks in the loop are EXPECT for that reason: a failed ASSERT would return
    // early and leave the hook pointing at a dead counter.
    TembryScrollCanvas2::createPreviewHook = [&created]() { ++created; };
    view.setPreviewButton_show(true);
    // Two areas are told apart: (33, 33) still arms the button but no longer fires it, while (10,
    // 10) does not even arm it.
    const struct {
        const char* name;
        QPoint press;
        QPoint release;
        Qt::KeyboardModifiers modifiers;
        bool armed;
        int created;
    } cases[] = {
        {"pressed and released inside", {20, 20}, {20, 20}, Qt::NoModifier, true, 1},
        {"released in the press area only", {33, 33}, {33, 33}, Qt::NoModifier, true, 0},
        {"pressed at the square's corner", {10, 10}, {20, 20}, Qt::NoModifier, false, 0},
        {"pressed with command", {20, 20}, {20, 20}, Qt::ControlModifier, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        created = 0;
        hold(c.modifiers, false);
        QTest::mousePress(&view, Qt::LeftButton, {}, c.press);
        EXPECT_EQ(view.PreviewButton_MD(), c.armed);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, c.release);
        // The release disarms the button whether or not it fired.
        EXPECT_FALSE(view.PreviewButton_MD());
        EXPECT_EQ(created, c.created);
    }
    TembryScrollCanvas2::createPreviewHook = nullptr;
}

// The button in the view's corner is drawn over the picture: the symbol as a black silhouette
// at (16, 16), under a veil over the 26-pixel square while the pointer is over it, darker while
// it is pressed; a view showing an icon draws no symbol.
TEST_F(ScrollCanvasInputTest, ThePreviewButtonIsDrawnWithItsSymbolAndAVeilUnderThePointer)
{
    view.setPreviewButton_show(true);
    const QColor picture(10, 0, 255);
    // The veil's corner, where no symbol lies, and the dark pixels of the symbol's square.
    const auto corner = [this] { return view.grab().toImage().pixelColor(11, 11); };
    const auto symbolPixels = [this] {
        const QImage shown = view.grab().toImage();
        int dark = 0;
        // The picture's own colour has a qGray of (10 * 11 + 255 * 5) / 32 = 43, above the limit
        // of 30, so without a veil only the black symbol counts as dark.
        for (int y = 16; y < 36; ++y)
            for (int x = 16; x < 36; ++x)
                dark += qGray(shown.pixel(x, y)) < 30 ? 1 : 0;
        return dark;
    };
    // Well outside the button: shows that the grab holds the picture at all before the corner is
    // compared with it.
    ASSERT_EQ(view.grab().toImage().pixelColor(60, 60), picture);
    EXPECT_EQ(corner(), picture);
    EXPECT_GT(symbolPixels(), 20);

    QTest::mouseMove(&view, QPoint(20, 20));
    ASSERT_TRUE(view.PreviewButton_MO());
    const QColor hovered = corner();
    // Blue is the channel in which the picture is strong, so the veil shows there: under the
    // pointer it must fall below 235 but stay above 127, and the press must take off more than 40
    // again.
    EXPECT_LT(hovered.blue(), picture.blue() - 20);
    EXPECT_GT(hovered.blue(), picture.blue() / 2);

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(view.PreviewButton_MD());
    EXPECT_LT(corner().blue(), hovered.blue() - 40);
    // Let go where the button does not fire.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(33, 33));
    ASSERT_FALSE(view.PreviewButton_MD());

    view.setIsicon(true);
    EXPECT_EQ(symbolPixels(), 0);
    view.setIsicon(false);
    view.setPreviewButton_show(false);
    // The pointer has not moved away, so the hover state is cleared by hand before the bare
    // picture is expected.
    view.setPreviewButton_MO(false);
    EXPECT_EQ(corner(), picture);
    EXPECT_EQ(symbolPixels(), 0);
}
