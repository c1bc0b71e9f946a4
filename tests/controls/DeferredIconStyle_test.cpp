#include "controls/DeferredIconStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The platform's style, counting the icons it is asked for.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int asked = 0;
};

QImage painted(const QIcon& icon, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

}

// A standard icon is read from the style the first time it is needed, once, and is then the
// style's own icon pixel for pixel, in every size and mode it is asked in.
TEST(DeferredIconStyle, AStandardIconIsReadWhenFirstNeededAndIsTheStylesOwn)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    static constexpr QStyle::StandardPixmap kIcons[] = {
        QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MediaPlay, QStyle::SP_MediaPause,
        QStyle::SP_MessageBoxWarning, QStyle::SP_DirOpenIcon, QStyle::SP_ComputerIcon,
    };
    for (const QStyle::StandardPixmap which : kIcons) {
        SCOPED_TRACE(int(which));
        auto* counting = new CountingStyle;
        DeferredIconStyle style(counting);
        const QIcon own = fusion->standardIcon(which);
        const QIcon icon = style.standardIcon(which);
        const QIcon copy = icon;
        EXPECT_EQ(counting->asked, 0);

        EXPECT_EQ(icon.isNull(), own.isNull());
        EXPECT_EQ(counting->asked, 1);
        EXPECT_EQ(icon.availableSizes(), own.availableSizes());
        for (const int side : {16, 24, 32}) {
            EXPECT_EQ(icon.pixmap(side).toImage(), own.pixmap(side).toImage()) << side;
            EXPECT_EQ(icon.pixmap(side, QIcon::Disabled).toImage(), own.pixmap(side, QIcon::Disabled).toImage()) << side;
            EXPECT_EQ(icon.actualSize(QSize(side, side)), own.actualSize(QSize(side, side))) << side;
            EXPECT_EQ(painted(copy, side), painted(own, side)) << side;
        }
        EXPECT_EQ(counting->asked, 1);
    }
}

// What the application's style draws is the platform's own: only the reading of its icons moves.
TEST(DeferredIconStyle, InstalledItKeepsThePlatformsStyleAndPalette)
{
    const QString name = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    DeferredIconStyle::install();
    auto* installed = qobject_cast<DeferredIconStyle*>(QApplication::style());
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->baseStyle()->name(), name);
    EXPECT_EQ(QApplication::palette(), palette);
    QWidget widget;
    EXPECT_EQ(widget.style(), installed);
    QApplication::setStyle(QStyleFactory::create(name));
}
