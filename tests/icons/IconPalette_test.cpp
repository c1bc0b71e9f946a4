/*
 * Drives the icon palette with synthetic mouse events on its button and checks what a choice does
 * to the selected files, the stored icons, the saved size and the dialog lock. A press opens the
 * palette; a quick release leaves it open as a modal one, a late release ends it. Size, lock and
 * tick counter are global state, so the fixture sets them before a test and resets them
 * afterwards. The end of a modal palette has to pass through the event loop before its results can
 * be read.
 */
#include "icons/TembryIconDropper.h"
#include "icons/TembryIconPickerCanvas.h"
#include "icons/TembryIconWindow.h"
#include "icons/TembryIcons.h"
#include "icons/icondropperintern.h"

#include "commands/support/FileCommandFixture.h"
#include "commands/support/RecordedAlerts.h"
#include "filesystem/ItemIcons.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "desktop/FileIcons.h"
#include "settings/Masse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kStoredColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

IconFamily paletteFamily(QRgb colour)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(colour);
    return IconFamily::fromImage(image);
}

// Twelve stored icons, two selected files shown as a group, and the palette button in a window.
class IconPaletteTest : public FileCommandTest {
protected:
    // The order matters: the sources need their custom icons before the twelve stored icons are
    // made from them. The targets come afterwards and start without a custom icon.
    void SetUp() override
    {
        FileCommandTest::SetUp();
        m_savedSize = Masse::EiconPaletteIconsize;
        Masse::EiconPaletteIconsize = 32;
        globalrunning::EdialogLock = 0;
        // Time stands still unless a test moves m_ticks. The lambda holds this, so TearDown has to
        // clear it before the fixture goes.
        TembryIconDropper::tickCount = [this] { return m_ticks; };
        QList<FolderItem> sources;
        for (QRgb colour : kStoredColours) {
            const FolderItem source = file(QStringLiteral("source%1.txt").arg(sources.size()));
            const IconFamily family = paletteFamily(colour);
            ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(source, &family), 0);
            sources.append(source);
        }
        // "Doc icon 1" to "Doc icon 12", two rows at 32 pixels; icon k has colour k mod 3.
        ASSERT_EQ(TembryIconDropper::makenewiconfile(sources + sources + sources + sources), 12);
        m_targets = {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))};
        useItems(m_targets, true);
        m_host.resize(100, 100);
        // m_host owns the button as its Qt parent, so nothing deletes it by hand.
        m_button = new icondropperintern(&m_host);
        m_button->setGeometry(16, 20, 16, 16);
        m_host.show();
    }
    void TearDown() override
    {
        m_button->sanP.reset();
        TembryIconDropper::tickCount = nullptr;
        Masse::EiconPaletteIconsize = m_savedSize;
        globalrunning::EdialogLock = 0;
        FileCommandTest::TearDown();
    }

    // A short click on the button: the palette stays open as a modal one.
    TembryIconWindow* clickOpen()
    {
        // No tick passes between the two events, so the release counts as a click. The result is
        // null when no palette is open; callers assert on that before using the window.
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(5, 5));
        return m_button->sanP ? m_button->sanP->iconwin.data() : nullptr;
    }
    // The palette's end reaches the button through the event loop.
    static void settle() { QCoreApplication::processEvents(); }

    QString storedPath(const QString& name) const
    {
        return QFile::decodeName(vantryFolders().customiconsfolder().nativePath()) + QLatin1Char('/') + name;
    }
    int storedCount() const
    {
        TembryIcons listed;
        return listed.getitems(16);
    }
    // The targets' custom-icon colours, 0 for none.
    QList<QRgb> targetColours() const
    {
        QList<QRgb> colours;
        for (const FolderItem& target : m_targets) {
            IconFamily family;
            // The stored colours are opaque and so never 0, which keeps "none" apart from a real
            // colour. (64, 64) is the middle of the 128-pixel picture.
            colours << (FileIcons::customIcon(target, family) == 0
                            ? family.member(IconFamily::Member::Thumbnail32BitData).pixel(64, 64)
                            : 0);
        }
        return colours;
    }

    QWidget m_host;
    icondropperintern* m_button = nullptr;
    QList<FolderItem> m_targets;
    qint64 m_ticks = 1000;
    int m_savedSize = 0;
};

TEST_F(IconPaletteTest, PressOpensThePaletteAtTheStoredSizeOrAt32)
{
    // Settings of 0 and 200 are replaced by 32, and the replacement is written back to the
    // setting; 16, 64 and 128 are kept.
    const struct {
        int setting;
        int raster;
    } cases[] = {{0, 32}, {200, 32}, {16, 16}, {64, 64}, {128, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Masse::EiconPaletteIconsize = c.setting;
        TembryIconWindow* window = clickOpen();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Masse::EiconPaletteIconsize, c.raster);
        EXPECT_EQ(window->canvas()->raster, c.raster);
        const IconPaletteGeometry expected(c.raster, 5, 12, 300);
        EXPECT_EQ(window->canvas()->size(), expected.canvasSize());
        EXPECT_EQ(window->size(), expected.windowSize());
        EXPECT_EQ(globalrunning::EdialogLock, 2);
        // Losing the focus ends the modal palette without a result and frees the lock.
        QEvent deactivate(QEvent::WindowDeactivate);
        // sendEvent delivers at once, but the button learns of the end later, so settle() has to
        // come before the checks.
        QCoreApplication::sendEvent(window, &deactivate);
        settle();
        EXPECT_EQ(m_button->sanP, nullptr);
        EXPECT_EQ(m_button->item, -1);
        EXPECT_EQ(globalrunning::EdialogLock, 0);
        EXPECT_TRUE(m_shell.take().isEmpty());
    }
}

TEST_F(IconPaletteTest, AClickInTheModalPaletteEndsItWithItsResult)
{
    // Expected where the targets' icons really change; the rows that leave them alone expect no
    // call.
    const QStringList shown{QStringLiteral("MShowItem(100111)")};
    // 32 px: icon k at x = 5 + 37 k, y = 20; the canvas 412 wide.
    const struct {
        const char* name;
        // At 32 pixels, x = 170 gives (170 - 5) / 37 = 4 with 17 left over, which is inside the
        // fifth icon. The eleventh and last column covers 375 to 406, so 408 is beside it. The
        // twelfth icon stands alone in the second row, so nothing is at (60, 60).
        QPoint at;
        Qt::KeyboardModifiers keys;
        bool onCanvas;
        QList<QRgb> colours;
        int stored;
        int size;
        QStringList calls;
    } cases[] = {
        // In name order "Doc icon 1", "Doc icon 10" to "12", then "Doc icon 2", the fifth.
        {"fifth stored icon", {170, 36}, Qt::NoModifier, true, {kStoredColours[1], kStoredColours[1]}, 12, 32, shown},
        {"size 64", {300, 7}, Qt::NoModifier, true, {kStoredColours[2], kStoredColours[2]}, 12, 64, {}},
        {"Delete removes the custom icons", {380, 7}, Qt::NoModifier, true, {0, 0}, 12, 32, shown},
        // The strip right of the last column is no cell of the next row's first icon.
        {"Command-click beside the grid", {408, 36}, Qt::ControlModifier, true, {kStoredColours[2], kStoredColours[2]}, 12, 32, {}},
        {"right of the last icon", {60, 60}, Qt::NoModifier, true, {kStoredColours[2], kStoredColours[2]}, 12, 32, {}},
        {"the hint strip", {20, 130}, Qt::NoModifier, false, {kStoredColours[2], kStoredColours[2]}, 12, 32, {}},
        {"Command-click trashes the first stored icon", {20, 36}, Qt::ControlModifier, true, {kStoredColours[2], kStoredColours[2]}, 11, 32, {}},
    };
    // The rows share the stored icons, so the one that trashes an icon comes last. Without "Doc
    // icon 1" the fifth icon in name order would be "Doc icon 3" and no longer "Doc icon 2".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from custom icons of the third colour, so "Delete" shows.
        const IconFamily start = paletteFamily(kStoredColours[2]);
        for (const FolderItem& target : m_targets)
            ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(target, &start), 0);
        // The "size 64" row changes this setting, while the points in the table assume 32.
        Masse::EiconPaletteIconsize = 32;
        m_shell.take();
        TembryIconWindow* window = clickOpen();
        ASSERT_NE(window, nullptr);
        // The mouse events carry no modifiers; the Command key comes from m_keys and is released
        // again before the next row.
        m_keys.setModifiers(c.keys);
        if (c.onCanvas)
            QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, c.at);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, c.at);
        m_keys.setModifiers(Qt::NoModifier);
        settle();
        EXPECT_EQ(m_button->sanP, nullptr);
        EXPECT_EQ(globalrunning::EdialogLock, 0);
        EXPECT_EQ(m_shell.take(), c.calls);
        EXPECT_EQ(targetColours(), c.colours);
        EXPECT_EQ(Masse::EiconPaletteIconsize, c.size);
        EXPECT_EQ(storedCount(), c.stored);
    }
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(vantryFolders().customiconsfolder().nativePath())
                                  + QStringLiteral("/Doc icon 2")));
}

TEST_F(IconPaletteTest, AStoredIconGoneBehindThePalettesBackIsReported)
{
    TembryIconWindow* window = clickOpen();
    ASSERT_NE(window, nullptr);
    // The canvas was filled before this, so its first cell still stands for the deleted file.
    ASSERT_EQ(TembryIcons::deleteStoredIcon(FolderItem::fromPath(storedPath(QStringLiteral("Doc icon 1")))), 0);
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, QPoint(20, 36));
    settle();
    EXPECT_EQ(RecordedAlerts::messages(m_alerts), QStringList{icondropperintern::kInvalidIcon});
    EXPECT_EQ(targetColours(), (QList<QRgb>{0, 0}));
    EXPECT_TRUE(m_shell.take().isEmpty());
}

TEST_F(IconPaletteTest, APressHeldOverASecondEndsAtTheReleaseWithoutModalPalette)
{
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(m_button->sanP, nullptr);
    // Copied while sanP exists, because the release clears sanP at once. A QPointer turns null
    // when its window is destroyed, which is checked after settle().
    QPointer<TembryIconWindow> window = m_button->sanP->iconwin;
    ASSERT_FALSE(window.isNull());
    // A palette under a held button leaves the lock alone; a modal one sets it to 2.
    EXPECT_EQ(globalrunning::EdialogLock, 0);
    m_ticks += TembryIconDropper::kClickTicks + 1;
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_button->sanP, nullptr);
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(globalrunning::EdialogLock, 0);
}

}
