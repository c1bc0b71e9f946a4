/*
 * Checks, on the xcb platform, that the renamer dialog comes up in front of the floating main
 * window and belongs to it in both of its modes. The dialog call blocks until the dialog closes,
 * so a timer queued beforehand does the looking from inside the dialog's event loop and then
 * presses Cancel, which lets the call return. The fixture installs the dialog standing around the
 * test and resets the stored place afterwards.
 */
#include "renamer/renamerDialog.h"

#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "support/TempHome.h"
#include "windows/DialogStanding.h"
#include "windows/support/FloatingWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

class RenamerDialogX11 : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        DialogStanding::install();
    }
    void TearDown() override
    {
        delete renamerDialog::existing();
        DialogStanding::uninstall();
        Masse::ew52x = Masse::ew52y = 0;
        TempHomeTest::TearDown();
    }
};

}

// The stored place puts the dialog's list over the main window, which floats: the list and
// its buttons stayed hidden under it until the dialog was moved. The window manager's
// stacking is the witness.
TEST_F(RenamerDialogX11, BothModesStandAboveTheFloatingMainWindow)
{
    QWidget main;
    ASSERT_TRUE(FloatingWindow::show(main, QStringLiteral("Pendrimory"), QRect(10, 50, 265, 700)));

    const struct {
        const char* name;
        std::function<QString(renamerDialog&)> run;
    } modes[] = {
        {"Rename Items", [](renamerDialog& d) { return d.MShowAndCalcfromstring(QString(), QString(), nullptr); }},
        {"Modify Renamer Templates", [](renamerDialog& d) { return d.MShowMod(QString(), nullptr); }},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // The point 100,120 lies inside the main window, which spans x 10 to 274 and y 50 to 749,
        // so the windows overlap and stacking matters.
        Masse::ew52x = 100;
        Masse::ew52y = 120;
        bool transient = false;
        bool inFront = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<renamerDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(mode.name));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            transient = dialog->windowHandle()->transientParent() == main.windowHandle();
            // The window manager restacks in its own time, so the order is polled for up to ten
            // seconds.
            inFront = QTest::qWaitFor([&] {
                return WindowLevels::current().frontToBack({&main, dialog}).first() == dialog;
            }, 10000);
            dialog->cancel->click();
        });
        renamerDialog& dialog = renamerDialog::instance();
        mode.run(dialog);
        EXPECT_TRUE(transient);
        EXPECT_TRUE(inFront);
    }
}
