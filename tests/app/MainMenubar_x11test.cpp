#include "app/support/MenuBarTest.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Distinct colours inside the rectangle: an empty or unpainted menu has one or two.
int coloursIn(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

}

// Opens every menu of the bar on the X server and keeps a picture of the screen for each, in
// the build folder's "menu-screenshots".
TEST_F(MenuBarTest, EveryMenuOpensOnTheScreen)
{
    app.items = 1;
    app.alias = true;
    app.text = {true, true, true, true, true};
    Masse::ESH1s = QStringLiteral("F13");
    Masse::ESH3s = QStringLiteral("Command Q");
    host->setWindowTitle(QStringLiteral("Pendrimory"));
    host->resize(560, 60);
    host->move(20, 20);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));

    const QString folder = Fixtures::binaryDir() + QStringLiteral("/menu-screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto shoot = [&](QMenu* menu, const QString& name) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // Exposed is not yet painted: on a busy machine the first grab can find the menu blank.
        QImage shot;
        const bool drawn = QTest::qWaitFor([&] {
            shot = screen->grabWindow(0).toImage();
            return coloursIn(shot, menu->geometry()) > 8;
        });
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/menu-") + name + QStringLiteral(".png")));
        EXPECT_TRUE(drawn) << name.toStdString() << ": " << coloursIn(shot, menu->geometry()) << " colours";
    };
    for (QAction* menuAction : bar->actions()) {
        SCOPED_TRACE(menuAction->objectName().toStdString());
        QMenu* menu = menuAction->menu();
        bar->setActiveAction(menuAction);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        shoot(menu, menuAction->objectName());
        if (menuAction->objectName() == QLatin1String("gEdit")) {
            // The search submenu beside it.
            QMenu* search = item("Mfind")->menu();
            menu->setActiveAction(item("Mfind"));
            search->popup(menu->geometry().topRight() + QPoint(0, menu->actionGeometry(item("Mfind")).top()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return search->isVisible(); }));
            shoot(search, QStringLiteral("Mfind"));
            search->hide();
        }
        menu->hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    }
    EXPECT_EQ(item("Fileshowmain")->text(), "Zoom     (F13)");
}
