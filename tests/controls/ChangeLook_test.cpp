/*
 * Checks that setters of three kinds of control repaint only when they change something. Each test
 * hands a table of named setter calls to expectOnePaintPerChange, which makes a newly shown
 * control for each row, applies the call twice and looks at how far the control's draw count moved
 * each time. Rows don't affect one another, because a control lives no longer than its row.
 */
#include "controls/ChangeLook.h"
#include "controls/TembryButton.h"
#include "controls/TembryCheckbox.h"
#include "controls/TembrySimplePictureButton.h"
#include "resources/ProjectPictures.h"
#include "support/DrawnControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

template <typename Control>
struct Change {
    const char* name;
    std::function<void(Control&)> apply;
};

// Each change, made to a shown control, paints it once; made again, it paints nothing.
template <typename Control>
void expectOnePaintPerChange(QSize size, const std::vector<Change<Control>>& changes)
{
    DrawnControls::ensureThemes();
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        QWidget window;
        auto* control = new DrawnControls::CountingDraws<Control>(&window);
        control->setGeometry(QRect(QPoint(0, 0), size));
        DrawnControls::showSettled(*control);
        for (const int expected : {1, 0}) {
            // Only the difference counts, so paints from showing the control don't enter into it.
            const int before = control->draws;
            change.apply(*control);
            // Qt's update() merely posts a paint request, so the events have to run before the
            // count can move.
            QCoreApplication::processEvents();
            EXPECT_EQ(control->draws - before, expected);
        }
    }
}

}

TEST(ChangeLook, ASetterOfWhatAButtonShowsRepaintsOnlyWhenTheValueChanged)
{
    // Each value has to differ from what a new button starts with; otherwise the first call would
    // paint nothing and the row would fail.
    expectOnePaintPerChange<TembryButton>({80, 22}, {
        {"caption font", [](TembryButton& b) { b.setBold(true); }},
        {"mask icon", [](TembryButton& b) { b.setMaskIcon(XBminus()); }},
        {"value", [](TembryButton& b) { b.setOn(true); }},
        {"pressed look", [](TembryButton& b) { b.setState(2); }},
        {"kind", [](TembryButton& b) { b.setButtonType(15); }},
        {"menu arrow", [](TembryButton& b) { b.setDrawmenuArrow(true); }},
    });
}

TEST(ChangeLook, ACheckBoxRepaintsForANewCaptionOrSize)
{
    expectOnePaintPerChange<TembryCheckbox>({100, 20}, {
        {"caption", [](TembryCheckbox& b) { b.setCaption(QStringLiteral("Locked")); }},
        {"big look", [](TembryCheckbox& b) { b.setSize(QStringLiteral("big")); }},
    });
}

TEST(ChangeLook, APictureButtonRepaintsForANewStateOrLook)
{
    using Button = TembrySimplePictureButton;
    expectOnePaintPerChange<Button>({15, 13}, {
        {"toggle state", [](Button& b) { b.setState(true); }},
        {"disclosure open", [](Button& b) { b.setDstate(true); }},
        {"icon", [](Button& b) { b.setMyIcon(XBminus()); }},
        {"caption", [](Button& b) { b.setCaption(QStringLiteral("3 s")); }},
        {"triangle colour", [](Button& b) { b.setTriangleColor(QColor(50, 50, 50)); }},
    });
}
