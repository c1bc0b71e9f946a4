#include "infolist/InfoListActivator.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/MenuDialog.h"
#include "desktop/WindowLevels.h"
#include "windows/DialogStanding.h"
#include "windows/support/FloatingWindow.h"

#include "support/TempHome.h"

#include <QApplication>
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
