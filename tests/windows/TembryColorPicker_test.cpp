/*
 * Checks the palette colour picker from the cell arithmetic up to the pop-up window. Generated
 * palettes with a known colour per cell go into a canvas, which finds the cell under a point and
 * draws a frame round it. The picker puts such a canvas into the one shared window, follows the
 * pointer while it is up, and answers with a colour or an invalid QColor when closed. Colours are
 * compared through rgb(), because cellColour builds them as HSV.
 */
#include "controls/TembryColorPicker.h"
#include "controls/TembryColorPickerCanvas.h"
#include "windows/TembryColorWindow.h"
#include "windows/WindowControlHost.h"

#include "resources/ProjectPictures.h"
#include "windows/TBMacWindows.h"
#include "windows/support/RecordingWindowShell.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

constexpr int kRaster = 11;
constexpr int kSpace = 1;
// Cells repeat every 12 pixels: column 2 starts at 24 and its own pixels run to 34.
constexpr int kPitch = kRaster + kSpace;

QColor cellColour(int column, int row)
{
    // The hues differ for every cell of the palettes used here, so a wrong row or column shows up.
    // In a 4 x 2 palette row 0 has 0, 40, 80, 120 and row 1 has 150, 190, 230, 270.
    return QColor::fromHsv((column * 40 + row * 150) % 360, 200, 220);
}

// columns x rows cells of 11 pixels with a white line after each, as the shipped palettes.
PictureRef palette(int columns, int rows)
{
    // The size includes the line after the last cell, so 4 x 2 cells give 48 x 24 pixels.
    PictureRef pic = newPicture(columns * kPitch, rows * kPitch);
    Graphics& g = pic->graphics();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            g.setForeColor(cellColour(column, row));
            g.fillRect(column * kPitch, row * kPitch, kRaster, kRaster);
        }
    return pic;
}

QColor shown(const TembryColorPickerCanvas& canvas, int x, int y)
{
    return QColor(canvas.pic()->pixel(x, y));
}

// Tries a real move and reads the position back, since some platforms ignore setPos. The pointer
// stays at (40, 40) when it worked, so callers place it again.
bool pointerCanBeMoved()
{
    QCursor::setPos(QPoint(40, 40));
    return QCursor::pos() == QPoint(40, 40);
}

}

TEST(TembryColorPickerCanvas, TakesTheColourOfTheCellFromThePaletteAndNoneOutsideIt)
{
    TembryColorPickerCanvas canvas;
    canvas.resize(100, 60);                      // larger than the palette
    canvas.setRaster(kRaster);
    canvas.setSpace(kSpace);
    canvas.setPensize(3);
    canvas.setPalettepic(palette(4, 2));           // 48 x 24
    // Division by the pitch picks the cell: (30, 5) gives column 30 / 12 = 2, row 0, and (47, 23)
    // gives column 3, row 1. A gap counts with the cell before it, as 11 / 12 = 0. Negative points
    // need their own check, because -3 / 12 also truncates to 0 and would pass for the first
    // column.
    const struct {
        const char* name;
        QPoint pointer;
        QColor expected;                         // invalid: no colour
    } cases[] = {
        {"top-left corner", {0, 0}, cellColour(0, 0)},
        {"inside the third cell", {30, 5}, cellColour(2, 0)},
        {"on the gap after the first cell", {11, 3}, cellColour(0, 0)},
        {"last cell of the second row", {47, 23}, cellColour(3, 1)},
        {"right of the palette, inside the canvas", {60, 5}, QColor()},
        {"below the palette, inside the canvas", {5, 40}, QColor()},
        {"left of the canvas", {-3, 5}, QColor()},
        {"above the canvas", {5, -1}, QColor()},
        {"far outside", {500, 500}, QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor got = canvas.colorAt(c.pointer);
        EXPECT_EQ(got.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            // QColor's own == also compares the colour model, so an HSV colour and an RGB pixel
            // would differ even when they look the same.
            EXPECT_EQ(got.rgb(), c.expected.rgb());
        }
    }
}

TEST(TembryColorPickerCanvas, FramesTheCellUnderThePointerWithThePenInsideTheFrame)
{
    TembryColorPickerCanvas canvas;
    canvas.resize(48, 24);
    canvas.setRaster(kRaster);
    canvas.setSpace(kSpace);
    canvas.setPensize(3);
    canvas.setPalettepic(palette(4, 2));
    canvas.frameAt(QPoint(30, 5));               // cell (2, 0): the frame is 12 x 12 at (23, -1)
    ASSERT_TRUE(canvas.pic());
    const QColor black(Qt::black);
    // The frame starts one pixel before the cell, at x 2 * 12 - 1 = 23, and covers x 23 to 34 and
    // y -1 to 10. A 3-pixel pen drawn inwards blackens columns 23 to 25 and 32 to 34, rows -1 to 1
    // and 8 to 10. Row 11 is therefore still the white gap.
    const struct {
        const char* name;
        QPoint at;
        QColor expected;
    } pixels[] = {
        {"left edge", {23, 5}, black},
        {"left edge, third pen column", {25, 5}, black},
        {"right edge", {34, 5}, black},
        {"right edge, first pen column", {32, 5}, black},
        {"top edge (its first row is above the canvas)", {28, 1}, black},
        {"bottom edge", {28, 10}, black},
        {"inside the frame", {28, 5}, cellColour(2, 0)},
        {"the cell to the left", {20, 5}, cellColour(1, 0)},
        {"the cell below", {28, 14}, cellColour(2, 1)},
        {"the gap line below the frame", {28, 11}, QColor(Qt::white)},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(shown(canvas, p.at.x(), p.at.y()).rgb(), p.expected.rgb());
    }

    // The canvas shows that buffer.
    const QImage onScreen = canvas.grab().toImage();
    EXPECT_EQ(QColor(onScreen.pixel(23, 5)).rgb(), black.rgb());
    EXPECT_EQ(QColor(onScreen.pixel(28, 5)).rgb(), cellColour(2, 0).rgb());

    // The pointer at (0, 0) frames the first cell from (-1, -1).
    canvas.frameAt(QPoint(0, 0));
    // Here the pen covers columns and rows -1 to 1, so two of its three pixels are visible at the
    // canvas edge.
    EXPECT_EQ(shown(canvas, 0, 0).rgb(), black.rgb());
    EXPECT_EQ(shown(canvas, 1, 1).rgb(), black.rgb());
    EXPECT_EQ(shown(canvas, 5, 5).rgb(), cellColour(0, 0).rgb());
    // This pixel was in the top edge of the earlier frame. Each framing has to start again from
    // the palette, or old frames would pile up.
    EXPECT_EQ(shown(canvas, 28, 1).rgb(), cellColour(2, 0).rgb());    // the old frame is gone
}

TEST(TembryColorPickerCanvas, ShippedPalettesHaveWholeCellsOnTheFramedGrid)
{
    for (const auto& [name, pic] : {std::pair{"FarbPaletteText", FarbPaletteText()},
                                    std::pair{"InfoFarbPalette", InfoFarbPalette()}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(pic);
        ASSERT_GE(pic->width(), kPitch);
        ASSERT_GE(pic->height(), kPitch);
        // The bounds ask for the 11 cell pixels, not for the line after them, so a last cell
        // without a closing line is checked too.
        for (int top = 0; top + kRaster <= pic->height(); top += kPitch)
            for (int left = 0; left + kRaster <= pic->width(); left += kPitch) {
                // One pixel from inside the cell is the reference for the whole cell. If the
                // picture were off the 12-pixel grid, a gap or a neighbouring colour would fall
                // inside the square and differ from it.
                const QRgb middle = pic->pixel(left + kPitch / 2, top + kPitch / 2);
                for (int y = top; y < top + kRaster; ++y)
                    for (int x = left; x < left + kRaster; ++x)
                        ASSERT_EQ(pic->pixel(x, y), middle) << "cell at " << left << "," << top;
            }
    }
}

TEST(TembryColorWindow, StaysOnTheScreenThatHoldsThePoint)
{
    // The second screen starts above the first and reaches further down, to y 824, so clamping
    // against the wrong screen gives a different answer.
    const QList<QRect> screens = {QRect(0, 0, 1024, 768), QRect(1024, -200, 1280, 1024)};
    const QSize palette(192, 200);
    // A palette that would pass an edge is moved back by its own size: y 768 - 200 = 568 and x
    // 1024 - 192 = 832 on the first screen, y 824 - 200 = 624 and x 2304 - 192 = 2112 on the
    // second. A point on no screen is clamped into the first, which turns (-500, 900) into (0,
    // 568).
    const struct {
        const char* name;
        QPoint point;
        QPoint expected;
    } cases[] = {
        {"fits below the control", {100, 300}, {100, 300}},
        {"would pass the bottom edge", {100, 700}, {100, 568}},
        {"ends exactly at the bottom edge", {100, 568}, {100, 568}},
        {"would pass the right edge", {950, 100}, {832, 100}},
        {"at the screen's left edge", {0, 700}, {0, 568}},
        {"on the second, taller screen", {1100, 700}, {1100, 624}},
        {"on the second screen, above the first's top", {2200, -150}, {2112, -150}},
        {"on no screen: the first", {-500, 900}, {0, 568}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TembryColorWindow::placement(screens, c.point.x(), c.point.y(), palette), c.expected);
    }
    // A palette taller than the screen starts at its top.
    EXPECT_EQ(TembryColorWindow::placement({QRect(0, 0, 800, 100)}, 10, 50, palette), QPoint(10, 0));
}

TEST(TembryColorPicker, ShowsThePaletteAtItsSizeAndClosesWhenReleased)
{
    WindowControlHost::install();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The word class is needed because a function of the same name hides the type; without it the
    // name means the function.
    class TembryColorWindow* window = TembryColorWindow();
    {
        TembryColorPicker empty;
        empty.setRaster(kRaster);
        EXPECT_EQ(empty.showWin(10, 10), QColor(Qt::black));
        EXPECT_FALSE(window->isVisible());       // no palette: nothing shown
    }
    // Two shapes, 48 x 24 and then 24 x 36, show that the shared window takes the size of the new
    // palette and does not keep the last one.
    for (const QSize cells : {QSize(4, 2), QSize(2, 3)}) {
        // Held by pointer so that reset() can destroy the picker in mid-test; its destruction is
        // what must hide the window.
        auto picker = std::make_unique<TembryColorPicker>();
        picker->setPic(palette(cells.width(), cells.height()));
        picker->setRaster(kRaster);
        picker->setSpace(kSpace);
        picker->setPensize(3);
        picker->showWin(screen.left() + 20, screen.top() + 30);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window, TembryColorWindow());  // the same window every time
        EXPECT_EQ(window->size(), picker->pic()->size());
        EXPECT_EQ(window->c1->geometry(), QRect(QPoint(0, 0), picker->pic()->size()));
        EXPECT_EQ(window->c1->raster(), kRaster);
        EXPECT_EQ(window->c1->pensize(), 3);
        EXPECT_EQ(window->c1->palettepic(), picker->pic());
        // The palette shows at once, before the pointer moves over it.
        ASSERT_TRUE(window->c1->pic());
        EXPECT_EQ(QColor(window->c1->pic()->pixel(5, 5)).rgb(), cellColour(0, 0).rgb());
        picker.reset();
        EXPECT_FALSE(window->isVisible());
    }
}

TEST(TembryColorPicker, ReleaseAnswersTheCellUnderThePointerOrNoColour)
{
    WindowControlHost::install();
    if (!pointerCanBeMoved())
        GTEST_SKIP() << "this platform cannot move the pointer";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint corner = screen.topLeft() + QPoint(100, 100);
    TembryColorPicker picker;
    picker.setPic(palette(4, 2));
    picker.setRaster(kRaster);
    picker.setSpace(kSpace);
    picker.setPensize(3);
    // The pointer is placed before the window opens. Measured from the window's corner it is at
    // (30, 5), which is cell (2, 0).
    QCursor::setPos(corner + QPoint(30, 5));
    picker.showWin(corner.x(), corner.y());
    // Released before any movement: the colour is the palette's, not an empty canvas's.
    EXPECT_EQ(picker.closeWin().rgb(), cellColour(2, 0).rgb());

    // (40, 20) lies in column 40 / 12 = 3, row 20 / 12 = 1. The frame of that cell starts at (35,
    // 11), the pixel tested below.
    QCursor::setPos(corner + QPoint(40, 20));
    picker.update();
    EXPECT_EQ(QColor(TembryColorWindow()->c1->pic()->pixel(35, 11)).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(picker.closeWin().rgb(), cellColour(3, 1).rgb());

    // showWin is not called again after the first closeWin; the later calls still measure the
    // pointer from the same corner. Here x is -20, left of the palette, so releasing picks
    // nothing.
    QCursor::setPos(corner + QPoint(-20, 5));    // back over the control that opened it
    picker.update();
    EXPECT_FALSE(picker.closeWin().isValid());
    // y 200 is well below the 24-pixel palette, so this release picks nothing either.
    QCursor::setPos(corner + QPoint(30, 200));
    EXPECT_FALSE(picker.closeWin().isValid());
}

TEST(TembryColorWindow, JoinsThePresentationsGroupOnlyDuringAPresentation)
{
    RecordingWindowShell app;
    for (const int presenting : {0, 1}) {
        SCOPED_TRACE(presenting);
        app.presentation = presenting;
        class TembryColorWindow window;
        // The group is read before show(), since showing is the step that may change it. Without a
        // presentation it has to stay the same.
        const int before = TBMacWindows::GetWindowGroup(&window);
        window.show();
        const int expected = presenting == 1 ? TBMacWindows::DummySlideshowfensterGroup() : before;
        EXPECT_EQ(TBMacWindows::GetWindowGroup(&window), expected);
    }
}
