#include "controls/staticURL.h"

#include "desktop/WebBrowser.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class staticURLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        link = new staticURL(&window);
        link->setText(QStringLiteral("www.example.org"));
        link->setGeometry(10, 10, 120, 20);
        QObject::connect(link, &staticURL::open, [this] { link->setURL(QStringLiteral("https://www.example.org/pendrimory")); });
        QObject::connect(link, &staticURL::Action, [this] { ++actions; });
        window.show();
    }

    QColor ink() const { return link->palette().color(QPalette::WindowText); }

    QWidget window;
    staticURL* link = nullptr;
    FakeWebBrowser browser;
    int actions = 0;
};

}

TEST_F(staticURLTest, OpensItsAddressWhenReleasedInsideOnly)
{
    EXPECT_EQ(link->font().pixelSize(), 11);
    const struct {
        const char* name;
        QPoint release;
        bool opens;
    } cases[] = {
        {"inside", {60, 10}, true},
        {"left edge", {0, 10}, false},
        {"right edge", {120, 10}, false},
        {"top edge", {60, 0}, false},
        {"bottom edge", {60, 20}, false},
        {"one pixel in from the right", {119, 19}, true},
        {"dragged away", {200, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        browser.opened.clear();
        actions = 0;
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(60, 10));
        EXPECT_EQ(ink(), QColor(100, 100, 100));
        QTest::mouseRelease(link, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(browser.openedTexts(), c.opens ? QStringList{QStringLiteral("https://www.example.org/pendrimory")} : QStringList());
        EXPECT_EQ(actions, c.opens ? 1 : 0);
        EXPECT_EQ(ink(), QColor(100, 100, 100));  // grey until the mouse leaves or enters
    }
}

TEST_F(staticURLTest, TurnsBlueUnderTheMouseAndBlackAfter)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(ink(), QColor(0, 66, 196));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(ink(), QColor(Qt::black));
}
