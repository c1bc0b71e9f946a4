/*
 * Fills the icon family pop-up from families built in memory and checks what its cells hold, how
 * it answers a point under the mouse, what it copies and when it closes. One blue picture with a
 * clear left quarter feeds all the tests, so a single pixel near the left edge tells whether a
 * mask was applied. The tests call update and up with points taken from the cells' geometry
 * instead of sending mouse events. Deletion is deferred, so they deliver it by hand before asking
 * whether the window is gone.
 */
#include "icons/iconFamilyPop.h"
#include "icons/iconcanvas.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Blue with a clear left quarter.
QImage blueIconPicture()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0xD4));
    // Columns 0 to 31 of 128 become fully transparent. Scaled down, that is columns 0 to 7 of a
    // 32-pixel member and 0 to 3 of a 16-pixel one, so column 1 is clear at both sizes.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, 0);
    return image;
}

// The classic large and small members only: no thumbnail, no huge row, no 8-bit large mask.
IconFamily classicFamily()
{
    const IconFamily made = IconFamily::fromImage(blueIconPicture());
    IconFamily family;
    // s8mk is copied while its large counterpart is left out, so T16 gets a mask and T32 none.
    for (const char* type : {"il32", "icl8", "icl4", "ICN#", "is32", "s8mk", "ics8", "ics4", "ics#"})
        family.setElement(type, made.element(type));
    return family;
}

QPoint centreOf(const iconcanvas* cell)
{
    return cell->geometry().center();
}

TEST(iconFamilyPop, FillsEachCellWithItsMemberAndMask)
{
    iconFamilyPop window;
    window.fill(classicFamily());
    ASSERT_EQ(window.cells().size(), 20);
    // T32 takes only the 8-bit mask, which the family lacks; T32_8 falls back to the 1-bit one.
    const struct {
        const char* cell;
        int size;          // 0: empty
        bool clearLeft;    // the member's mask applied
    } cases[] = {
        {"T128", 0, false},        {"Thumbnail8BitMask", 0, false}, {"T64", 0, false},
        {"Huge1bitMask", 0, false}, {"T32", 32, false},               {"Large8BitMask", 0, false},
        {"T32_8", 32, true},        {"T32_4", 32, true},             {"T32_1", 32, true},
        {"Large1bitMask", 32, false}, {"T16", 16, true},             {"Small8BitMask", 16, false},
        {"T16_8", 16, true},        {"Small1bitMask", 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const iconcanvas* cell = window.cell(QString::fromLatin1(c.cell));
        ASSERT_NE(cell, nullptr);
        // A null picture has width 0, so the empty cells pass through the same comparison and then
        // skip the pixel checks.
        EXPECT_EQ(cell->pic.width(), c.size);
        if (c.size == 0)
            continue;
        EXPECT_EQ(cell->geometry().size(), QSize(c.size + 2, c.size + 2));
        // For size 32 the samples are (1, 16) and (30, 16), for size 16 (1, 8) and (14, 8). Mask
        // cells are expected to be opaque on both sides, as they show the mask itself as a
        // picture.
        EXPECT_EQ(qAlpha(cell->pic.pixel(1, c.size / 2)), c.clearLeft ? 0 : 255);
        EXPECT_EQ(qAlpha(cell->pic.pixel(c.size - 2, c.size / 2)), 255);
    }
}

TEST(iconFamilyPop, FramesOnlyFilledCellsAndCopiesTheFlattenedMember)
{
    // Known text on the clipboard shows later that a click on an empty cell copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The pop-up deletes itself after a click; the QPointer turns null then, and the test must not
    // delete it too.
    QPointer<iconFamilyPop> window = new iconFamilyPop();
    window->fill(classicFamily());
    iconcanvas* large = window->cell(QStringLiteral("T32"));
    iconcanvas* empty = window->cell(QStringLiteral("T128"));

    window->update(centreOf(large));
    EXPECT_TRUE(large->frame);
    EXPECT_EQ(window->message(), QStringLiteral("Copy to Clipboard"));
    // An empty cell under the mouse shows the message but no frame.
    window->update(centreOf(empty));
    EXPECT_FALSE(large->frame);
    EXPECT_FALSE(empty->frame);
    EXPECT_EQ(window->message(), QStringLiteral("Copy to Clipboard"));
    // A cell's edge is not inside it.
    window->update(large->geometry().topLeft());
    EXPECT_EQ(window->message(), QString());

    window->up(centreOf(empty));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    window = new iconFamilyPop();
    window->fill(classicFamily());
    // No update comes first: up finds the cell from the point alone.
    window->up(centreOf(window->cell(QStringLiteral("T32_4"))));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(32, 32));
    EXPECT_EQ(copied.pixel(1, 16) & 0xFFFFFF, 0xFFFFFFu);      // the clear part flattened onto white
    EXPECT_EQ(copied.pixel(30, 16) & 0xFFFFFF, 0x0000D4u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class IconFamilyPopupsTest : public TempHomeTest {};

TEST_F(IconFamilyPopupsTest, ShowsAnIconFileByItsSuffixAndClosesOnDeactivationAfterAClick)
{
    IconFamily stored = IconFamily::fromImage(blueIconPicture());
    // The capital suffix has to be recognised as well.
    const QString path = workPath(QStringLiteral("Stored.ICNS"));
    ASSERT_TRUE(Fixtures::writeFile(path, stored.encode()));
    IconFamilyPopups popups;
    XXIconFam button;
    ASSERT_TRUE(popups.mshowicons(button, 10, 10, FolderItem::fromPath(path)));
    // Set by hand, so that the check after closing can see the reference being cleared.
    button.iconwindowref = &popups;
    QPointer<iconFamilyPop> window = popups.window();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Icon family popup"));
    EXPECT_EQ(window->cell(QStringLiteral("T128"))->pic.size(), QSize(128, 128));
    EXPECT_EQ(window->cell(QStringLiteral("Huge8BitMask"))->pic.size(), QSize(48, 48));

    // Deactivation alone closes only a window left open by a click.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window, &deactivate);
    EXPECT_TRUE(window->isVisible());
    popups.stayOpenUntilFocusLost();
    QCoreApplication::sendEvent(window, &deactivate);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(button.iconwindowref, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}
