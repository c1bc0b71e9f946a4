#include "inspector/NavigationListWindow.h"

#include "inspector/hist.h"
#include "inspector/path.h"
#include "inspector/support/DisplayFixture.h"
#include "inspector/support/NavigationSettings.h"
#include "settings/Masse.h"
#include "support/WindowFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

// Under a real window manager a window's frame has a title bar above the content area: the
// stored corner must be the one the next opening restores, or the window creeps up each start.
namespace {

class NavigationWindowsX11 : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    // Shown and framed by the window manager; on a loaded machine (the whole test run beside it)
    // the frame has come after more than ten seconds.
    static bool shownFramed(QWidget* w)
    {
        w->show();
        const bool exposed = QTest::qWaitForWindowExposed(w, 30000);
        QWindow* native = w->windowHandle();
        const bool framed = exposed && waitForFrame(native, 30000);
        if (!framed)
            ADD_FAILURE() << "not framed: exposed " << exposed << ", title bar " << native->frameMargins().top()
                          << ", visible " << w->isVisible();
        return framed;
    }

    NavigationSettings m_saved;
};

}

TEST_F(NavigationWindowsX11, AWindowOpensAgainWhereItWasClosed)
{
    const struct {
        const char* name;
        std::function<NavigationListWindow*()> open;
        std::function<NavigationListWindow*()> existing;
        int* frame[4];
    } windows[] = {
        {"History", [] { return hist::instance(); }, [] { return hist::existing(); },
         {&Masse::ew7x, &Masse::ew7y, &Masse::ew7W, &Masse::eW7H}},
        {"Path", [] { return path::instance(); }, [] { return path::existing(); },
         {&Masse::ew8x, &Masse::ew8y, &Masse::ew8W, &Masse::ew8h}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        *w.frame[0] = 300;
        *w.frame[1] = 240;
        *w.frame[2] = 150;
        *w.frame[3] = 220;
        NavigationListWindow* window = w.open();
        ASSERT_TRUE(shownFramed(window));
        const QRect placed = window->geometry();

        // Three starts: each closes the window and opens it again.
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            ASSERT_TRUE(window->close());
            EXPECT_EQ(QRect(*w.frame[0], *w.frame[1], *w.frame[2], *w.frame[3]), placed);
            // The closed window deletes itself; the next opening makes a new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(w.existing(), nullptr);
            window = w.open();
            ASSERT_TRUE(shownFramed(window));
            EXPECT_EQ(window->geometry(), placed);
        }
        ASSERT_TRUE(window->close());
    }
}
