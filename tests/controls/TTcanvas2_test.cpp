/*
 * Checks that a tooltip disappears when its control leaves the pointer's place while the pointer
 * stays still. The controls report tooltips to an installed host, so TooltipShown acts as that
 * host and keeps the current text, empty for none. A row builds a window with one control, rests
 * the pointer on it until the text arrives, then moves, hides or deletes the control, or moves the
 * window, and expects the text to be gone.
 */
#include "controls/TTcanvas2.h"

#include "controls/ControlHost.h"
#include "controls/TTBevelbutton.h"
#include "platform/FakeTimerClock.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Whether the one tooltip window is up, as the controls ask for it.
class TooltipShown : public ControlHost {
public:
    TooltipShown() { install(this); }
    // Taken out again so that the controls are not left with a pointer to a destroyed host.
    ~TooltipShown() override { install(nullptr); }
    void showToolTip(bool, const QString& text, int, int) override { shown = text; }
    void hideToolTip() override { shown.clear(); }
    QString shown;
};

}

// The tooltip belongs under the pointer: whatever takes its control away from there, without
// the pointer moving, takes the tooltip away too.
TEST(DrawnControlTooltips, TheTooltipGoesWhenItsControlGoesFromUnderThePointer)
{
    TooltipShown tooltip;
    FakeTimerClock clock;
    const struct {
        const char* name;
        bool bevel;        // a system bevel button, else a drawn control
        std::function<void(QWidget& window, std::unique_ptr<QWidget>& control)> away;
    } cases[] = {
        {"the window laid out anew", false, [](QWidget&, std::unique_ptr<QWidget>& c) { c->move(150, 60); }},
        {"the control hidden", false, [](QWidget&, std::unique_ptr<QWidget>& c) { c->hide(); }},
        {"the control made anew", false, [](QWidget&, std::unique_ptr<QWidget>& c) { c.reset(); }},
        {"the window moved", false, [](QWidget& w, std::unique_ptr<QWidget>&) { w.move(w.pos() + QPoint(0, 200)); }},
        {"a bevel button laid out anew", true, [](QWidget&, std::unique_ptr<QWidget>& c) { c->move(150, 60); }},
        {"a bevel button made anew", true, [](QWidget&, std::unique_ptr<QWidget>& c) { c.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 120);
        // Declared after window, so it is destroyed first and takes the control out of its parent;
        // the other way round the control would be deleted twice.
        std::unique_ptr<QWidget> control;
        if (c.bevel) {
            auto* button = new TTBevelbutton(&window);
            button->setToolTip(QStringLiteral("Bold"));
            control.reset(button);
        } else {
            auto* drawn = new TTcanvas2(&window);
            drawn->setBalloonhelp(QStringLiteral("Next Item"));
            control.reset(drawn);
        }
        control->setGeometry(10, 10, 30, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, QPoint(20, 20));
        clock.advance(500);
        ASSERT_FALSE(tooltip.shown.isEmpty());

        c.away(window, control);
        QCoreApplication::processEvents();
        EXPECT_EQ(tooltip.shown, QString());
        // A row that failed must not lend its text to the next one's check above.
        tooltip.shown.clear();
    }
}
