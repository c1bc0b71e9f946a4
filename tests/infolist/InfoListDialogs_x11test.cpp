#include "infolist/InfoListActivator.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/MenuDialog.h"
#include "desktop/WindowLevels.h"
#include "windows/DialogStanding.h"
#include "windows/support/FloatingWindow.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

// The window manager's own stacking (_NET_CLIENT_LIST_STACKING, as WindowLevels reads it) is
// the witness: a customising window under the floating windows cannot be reached.
namespace {

using namespace InfoListboxModul;

class InfoListDialogsX11 : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        DialogStanding::install();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        EEInfovisible.fill(0);
    }
    void TearDown() override
    {
        delete InfoListSorter::existing();
        delete InfoListActivator::existing();
        DialogStanding::uninstall();
        TempHomeTest::TearDown();
    }
};

}

TEST_F(InfoListDialogsX11, TheCustomisingWindowsStandAboveTheFloatingWindowThatOpenedThem)
{
    QWidget main;
    auto* info = new InfoListbox(&main);
    info->setGeometry(0, 0, 260, 400);
    ASSERT_TRUE(FloatingWindow::show(main, QStringLiteral("Pendrimory"), QRect(40, 60, 260, 400)));
    QWidget history;
    ASSERT_TRUE(FloatingWindow::show(history, QStringLiteral("History"), QRect(120, 100, 200, 300)));

    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } dialogs[] = {
        {"Customize Area Order",
         [&] {
             InfoListSorter::instance()->showself(100, 120, info);
             return static_cast<QWidget*>(InfoListSorter::existing());
         }},
        {"Visible fields",
         [&] {
             InfoListActivator::instance()->Mshow(100, 120, 3, 19, QString(), false, QStringLiteral("Standard info"),
                                                  true, info);
             return static_cast<QWidget*>(InfoListActivator::existing());
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        QWidget* dialog = d.open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return WindowLevels::current().frontToBack({&main, &history, dialog}).first() == dialog;
        }, 10000));
        // The floating History window clicked on covers it; raising the dialog brings it back.
        history.raise();
        history.activateWindow();
        WindowLevels::current().raise(dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return WindowLevels::current().frontToBack({&history, dialog}).first() == dialog;
        }, 10000));
        dialog->close();
    }
}

// The pick-list editor the menus' "Modify..." opens is modal and under the floating main window
// the program looked frozen: it stands above it, transient for it.
TEST_F(InfoListDialogsX11, ThePickListEditorStandsAboveTheFloatingMainWindow)
{
    QWidget main;
    ASSERT_TRUE(FloatingWindow::show(main, QStringLiteral("Pendrimory"), QRect(10, 50, 265, 700)));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    bool transient = false;
    bool inFront = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<MenuDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        transient = editor->windowHandle()->transientParent() == main.windowHandle();
        inFront = QTest::qWaitFor([&] {
            return WindowLevels::current().frontToBack({&main, editor}).first() == editor;
        }, 10000);
        editor->ca()->click();
    });
    // Near the pop-up the user clicked in the main window, so the editor lies over it.
    const QString kept = ListboxPopUpManager::editor()(
        {QStringLiteral("TEXT"), 190, 360, false, 1, QStringLiteral("Type/Creator")});
    EXPECT_EQ(kept, QStringLiteral("TEXT"));
    EXPECT_TRUE(transient);
    EXPECT_TRUE(inFront);
}

// A contextual click while the list's menu is up, on the same spot or on a row the menu leaves
// free, closes it and opens the menu again there: every right-click opens one.
TEST_F(InfoListDialogsX11, EveryRightClickOnTheListOpensItsMenu)
{
    if (!Fixtures::hasTool(QStringLiteral("xdotool")))
        GTEST_SKIP() << "xdotool clicks as the user does";
    QWidget main;
    auto* info = new InfoListbox(&main);
    info->setGeometry(0, 0, 260, 400);
    ASSERT_TRUE(FloatingWindow::show(main, QStringLiteral("Pendrimory"), QRect(40, 60, 260, 400)));
    info->Mopen();
    info->MopenCloseSUB();
    // The same row twice, then rows above it, which the menu opening below the click leaves free.
    const QList<int> rows{5, 5, 4, 2};
    ASSERT_GT(info->ListCount(), 5);
    const auto rightClick = [&](int row) {
        const QPoint at = info->viewport()->mapToGlobal(info->cellRect(row, 0).center());
        Fixtures::runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                      QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")});
    };

    // Runs in whatever loop is running, the open menu's too: each menu that comes up is
    // counted, and the next row is clicked while it is up. A click that opened nothing is
    // given up on after a while, so the count shows it.
    const qsizetype kClicks = rows.size();
    qsizetype clicks = 0;
    int opened = 0;
    QPointer<QWidget> lastMenu;
    QElapsedTimer sinceClick;
    QTimer steps;
    steps.setInterval(20);
    QObject::connect(&steps, &QTimer::timeout, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        const bool newMenu = menu && menu != lastMenu && menu->isVisible();
        if (newMenu) {
            lastMenu = menu;
            ++opened;
        }
        if (!newMenu && sinceClick.elapsed() < 3000)
            return;
        if (clicks == kClicks) {
            steps.stop();
            if (QApplication::activePopupWidget())
                Fixtures::runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
            return;
        }
        sinceClick.restart();
        rightClick(rows.at(clicks++));
    });
    sinceClick.start();
    rightClick(rows.at(clicks++));
    steps.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !steps.isActive() && !QApplication::activePopupWidget(); }, 30000));
    EXPECT_EQ(opened, kClicks);
}
