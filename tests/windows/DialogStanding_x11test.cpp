#include "desktop/WindowLevels.h"
#include "windows/DialogStanding.h"
#include "windows/support/FloatingWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The window manager's own stacking (_NET_CLIENT_LIST_STACKING, as WindowLevels reads it) is
// the witness: a dialog under the floating window that opened it makes the program look frozen.
namespace {

class DialogStandingX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        DialogStanding::install();
        m_main = std::make_unique<QWidget>();
        m_button = new QPushButton(QStringLiteral("Open"), m_main.get());
        ASSERT_TRUE(FloatingWindow::show(*m_main, QStringLiteral("Pendrimory"), QRect(40, 60, 265, 700)));
        m_path = std::make_unique<QWidget>();
        ASSERT_TRUE(FloatingWindow::show(*m_path, QStringLiteral("Path"), QRect(320, 60, 400, 600)));
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    }
    void TearDown() override
    {
        m_path.reset();
        m_main.reset();
        DialogStanding::uninstall();
    }

    bool inFront(QWidget* dialog) const
    {
        return QTest::qWaitFor([&] {
            return WindowLevels::current().frontToBack({m_main.get(), m_path.get(), dialog}).first() == dialog;
        }, 10000);
    }

    std::unique_ptr<QWidget> m_main;
    QPushButton* m_button = nullptr;
    std::unique_ptr<QWidget> m_path;
};

}

// Each dialog lies over the main window and the Path window, which both float; it must come up
// in front of them, transient for the main window that opened it.
TEST_F(DialogStandingX11, EveryKindOfDialogComesUpAboveTheFloatingWindowThatOpenedIt)
{
    const QRect over(100, 200, 400, 300);
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } kinds[] = {
        {"a dialog shown without waiting", [] { return new QDialog(); }},
        {"a window named with its opener",
         [this] {
             auto* w = new QWidget(nullptr, Qt::Tool);
             DialogStanding::standAbove(w, m_button);
             return w;
         }},
        {"a frameless pop-up with the opener as parent",
         [this] { return new QWidget(m_main.get(), Qt::Tool | Qt::FramelessWindowHint); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> dialog(kind.make());
        dialog->setWindowTitle(QString::fromLatin1(kind.name));
        dialog->setGeometry(over);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_EQ(dialog->windowHandle()->transientParent(), m_main->windowHandle());
        EXPECT_TRUE(inFront(dialog.get()));
        // The floating Path window clicked on covers it; raising the dialog brings it back.
        m_path->raise();
        m_path->activateWindow();
        WindowLevels::current().raise(dialog.get());
        EXPECT_TRUE(inFront(dialog.get()));
    }
}

// The program waits for a modal dialog: it comes up above every floating window, also when it
// was opened from a window that does not float.
TEST_F(DialogStandingX11, AModalDialogStandsAboveEveryFloatingWindow)
{
    QWidget prefs;
    prefs.setWindowTitle(QStringLiteral("Preferences"));
    prefs.setGeometry(60, 80, 500, 400);
    prefs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prefs));
    prefs.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prefs));

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Save meta data"));
    dialog.setGeometry(100, 200, 400, 300);
    bool shown = false;
    bool front = false;
    QTimer::singleShot(0, [&] {
        shown = QTest::qWaitForWindowExposed(&dialog);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), prefs.windowHandle());
        front = inFront(&dialog);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(front);
}
