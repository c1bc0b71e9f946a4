#include "desktop/ApplicationMenuBar.h"

#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window laid out by hand, as the start-up windows are: fixed size, a control at the top.
struct HandMadeWindow {
    HandMadeWindow(int height, bool fixed)
    {
        window.resize(300, height);
        if (fixed)
            window.setFixedSize(300, height);
        else
            window.setMaximumHeight(400);
        control = new QWidget(&window);
        control->setGeometry(10, 5, 100, 20);
    }
    QWidget window;
    QWidget* control = nullptr;
};

}

TEST(ApplicationMenuBar, CarrierKeepsItsContentAreaBelowTheBar)
{
    auto bar = std::make_unique<QMenuBar>();
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("File"));
    ApplicationMenuBar::set(bar.get());
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed size" : "resizable");
        HandMadeWindow first(200, fixed);
        HandMadeWindow second(100, fixed);
        first.window.show();

        EXPECT_TRUE(ApplicationMenuBar::isFree());
        ApplicationMenuBar::carryIn(&first.window);
        EXPECT_FALSE(ApplicationMenuBar::isFree());
        const int room = bar->height();
        ASSERT_GT(room, 0);
        EXPECT_EQ(bar->parentWidget(), &first.window);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, room));
        EXPECT_EQ(first.control->pos(), QPoint(10, 5 + room));
        EXPECT_EQ(first.window.height(), 200 + room);
        EXPECT_EQ(first.window.maximumHeight(), fixed ? 200 + room : 400 + room);

        first.window.hide();
        EXPECT_TRUE(ApplicationMenuBar::isFree());     // a hidden carrier lets it go

        // Another window takes the bar; the first gets its content area back.
        ApplicationMenuBar::carryIn(&second.window);
        EXPECT_EQ(ApplicationMenuBar::carrier(), &second.window);
        EXPECT_EQ(first.control->pos(), QPoint(10, 5));
        EXPECT_EQ(first.window.height(), 200);
        EXPECT_EQ(second.control->pos(), QPoint(10, 5 + room));

        // Releasing a window that does not carry it changes nothing.
        ApplicationMenuBar::release(&first.window);
        EXPECT_EQ(bar->parentWidget(), &second.window);
        ApplicationMenuBar::release(&second.window);
        EXPECT_EQ(bar->parentWidget(), nullptr);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(second.window.height(), 100);
        EXPECT_EQ(ApplicationMenuBar::carrier(), nullptr);
    }
    // A bar some window laid out itself is not free for the taking.
    QWidget host;
    bar->setParent(&host);
    EXPECT_FALSE(ApplicationMenuBar::isFree());
    bar->setParent(nullptr);
    ApplicationMenuBar::set(nullptr);
    EXPECT_FALSE(ApplicationMenuBar::isFree());
}
