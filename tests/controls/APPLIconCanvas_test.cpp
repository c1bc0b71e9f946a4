/*
 * Tests what the icon canvas paints for an icon type by rendering it over a green ground and
 * looking at the pixels. The type is set in the canvas's open event, so each test installs the
 * handler, opens the canvas and only then renders it. Pixels still green count as not drawn, and
 * the program icon is also compared with a reference built from the same resources.
 */
#include "controls/APPLIconCanvas.h"

#include "resources/ProjectPictures.h"

#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QColor kGround(10, 200, 30);

// The canvas drawn over a green ground, opened with the given icon type.
QImage render(APPLIconCanvas& canvas, int side)
{
    canvas.resize(side, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(kGround);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out, so the
    // green stays where nothing is painted.
    canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// QRect's right() and bottom() are the last pixels inside: QRect(40, 40, 24, 24) runs from 40 to
// 63 both ways.
bool untouched(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) != kGround)
                return false;
    return true;
}

// The program icon with its mask applied, as the canvas should show it.
QImage expectedAppIcon()
{
    PictureRef icon = appicon();
    PictureRef mask = appiconmask();
    // The mask goes into a new Picture, not into the shared icon, so hasMask() on the shared one
    // still tells what the canvas did.
    Picture copy(icon->pixels());
    copy.mask().graphics().drawPicture(*mask, 0, 0);
    QImage out(64, 64, QImage::Format_ARGB32_Premultiplied);
    out.fill(kGround);
    Graphics g(&out);
    g.drawPicture(copy, 0, 0);
    return out;
}

}

TEST(APPLIconCanvas, OtherTypesShowNothing)
{
    // "appl" shows that case counts, since "APPL" does draw.
    for (const char* type : {"note", "", "appl"}) {
        SCOPED_TRACE(type);
        APPLIconCanvas canvas;
        canvas.events.open = [&] { canvas.setIcontype(QLatin1String(type)); };
        canvas.ensureOpened();
        EXPECT_TRUE(untouched(render(canvas, 64), QRect(0, 0, 64, 64)));
    }
}

TEST(APPLIconCanvas, ProgramIconIsDrawnThroughItsMask)
{
    APPLIconCanvas canvas;
    canvas.events.open = [&] { canvas.setIcontype(QStringLiteral("APPL")); };
    canvas.ensureOpened();
    const QImage shown = render(canvas, 64);
    const QImage expected = expectedAppIcon();
    EXPECT_EQ(shown, expected);
    // Without this, two pictures left wholly green would pass the comparison above.
    EXPECT_FALSE(untouched(shown, QRect(28, 28, 8, 8)));
    // Every later user of the shared picture sees the mask.
    EXPECT_TRUE(appicon()->hasMask());
}

TEST(APPLIconCanvas, CautionSignCarriesTheProgramIconAsABadgeOnlyWhenTheThemeHasIt)
{
    {
        SCOPED_TRACE("no caution sign in the theme: the standard one, no badge");
        APPLIconCanvas canvas;
        canvas.events.open = [&] { canvas.setIcontype(QStringLiteral("caut")); };
        canvas.ensureOpened();
        // Emptying the icon after opening stands for a theme without the sign, whatever is
        // installed here.
        canvas.setI(QIcon());
        const QImage shown = render(canvas, 64);
        EXPECT_TRUE(untouched(shown, QRect(40, 40, 24, 24)));
    }
    // The desktop's icon theme, which the offscreen platform does not look for by itself.
    const QString savedTheme = QIcon::themeName();
    const QStringList savedPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(savedPaths + QStringList{QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // GTEST_SKIP returns from the test, so the theme and paths are put back first.
    if (!QIcon::hasThemeIcon(QStringLiteral("dialog-warning"))) {
        QIcon::setThemeName(savedTheme);
        QIcon::setThemeSearchPaths(savedPaths);
        GTEST_SKIP() << "no icon theme with a caution sign here";
    }
    {
        SCOPED_TRACE("the theme's caution sign, with the badge in the lower right quarter");
        APPLIconCanvas canvas;
        canvas.events.open = [&] { canvas.setIcontype(QStringLiteral("caut")); };
        canvas.ensureOpened();
        ASSERT_FALSE(canvas.i().isNull());
        const QImage shown = render(canvas, 64);
        // The badge is the 64-pixel program icon at half size from (32, 32).
        const QImage badge = expectedAppIcon().scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The badge starts at 32, so 48 on the canvas is 48 - 32 = 16 on the badge, its middle.
        // The tolerance leaves room for differences in scaling.
        const QColor got(shown.pixel(48, 48));
        const QColor want(badge.pixel(16, 16));
        EXPECT_NEAR(got.red(), want.red(), 16);
        EXPECT_NEAR(got.green(), want.green(), 16);
        EXPECT_NEAR(got.blue(), want.blue(), 16);
        // This quarter lies outside the badge, so anything drawn here is the sign itself.
        EXPECT_FALSE(untouched(shown, QRect(0, 0, 32, 32)));
    }
    QIcon::setThemeName(savedTheme);
    QIcon::setThemeSearchPaths(savedPaths);
}
