/*
 * Checks two canvases that end up hidden once their window is open but still matter: the title
 * canvas carries the front flag and the focus hook of its window. Opening the window hides them
 * and moves the title canvas out of its box. The focus hook then reads the keys held at that
 * moment and either brings the window forward and sets the flag, or does nothing.
 */
#include "windows/WINtitle.h"

#include "desktop/FakeKeyTracker.h"
#include "windows/StandardWin.h"
#include "windows/WINResizer.h"
#include "windows/support/WindowTest.h"

#include <QTest>
#include <QVBoxLayout>

class HiddenCanvases : public WindowTest {};

TEST_F(HiddenCanvases, AfterOpeningTheyAreHiddenAndTheTitleCanvasSitsInItsWindow)
{
    StandardWin window;
    auto* box = new QWidget(&window);
    auto* layout = new QVBoxLayout(box);
    auto* title = new WINtitle(box);
    layout->addWidget(title);
    auto* resizer = new WINResizer(box);
    resizer->setGeometry(0, 0, 16, 16);
    title->setGeometry(5, 5, 300, 22);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->height(), 0);
    // The canvas was created inside the box; opening makes the window itself its parent, and the
    // lookup by object name below still finds it.
    EXPECT_EQ(title->parentWidget(), &window);
    EXPECT_FALSE(resizer->isVisible());
    EXPECT_EQ(window.findChild<WINtitle*>(QStringLiteral("titlecanvas")), title);
    EXPECT_EQ(window.findChild<WINResizer*>(QStringLiteral("resizer")), resizer);
    // Its floating flags and heights never leave their first values.
    EXPECT_FALSE(title->HasFloat || title->floating);
    EXPECT_EQ(title->WinHeightCollapsed, 0);
}

TEST_F(HiddenCanvases, TheFocusHookReadsTheKeysHeldNow)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        bool focused;
    } cases[] = {
        {"no key", Qt::NoModifier, true},
        {"shift", Qt::ShiftModifier, true},
        {"command", Qt::ControlModifier, false},
        {"command and shift", Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeKeyTracker keys;
        StandardWin back;
        StandardWin front;
        auto* title = new WINtitle(&back);
        back.show();
        front.show();
        // The tested window has to start behind the other one, or the order check at the end would
        // pass without any raising.
        m_levels->raise(&front);
        WindowModul::EactualFocus = nullptr;
        keys.setModifiers(c.held);
        title->Mmefocus();
        EXPECT_EQ(title->gFront, c.focused);
        EXPECT_EQ(WindowModul::EactualFocus.data(), c.focused ? &back : nullptr);
        const QList<QWidget*> order = m_levels->frontToBack({&back, &front});
        EXPECT_EQ(order.first(), c.focused ? &back : &front);
    }
}

TEST_F(HiddenCanvases, FrontAndBackLooksOnlySetTheFlag)
{
    QWidget window;
    auto* title = new WINtitle(&window);
    window.show();
    title->SetFrontWin();
    EXPECT_TRUE(title->gFront);
    EXPECT_FALSE(title->isVisible());
    title->SetBackWin();
    EXPECT_FALSE(title->gFront);
}
