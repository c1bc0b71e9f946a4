/*
 * Puts drawn controls in many looks on one sheet, one labelled row after another, and checks their
 * pictures. Small helper functions each make one kind of control, store its set-up as the open
 * handler and hand it to a common placing function, which enters it by name in a map. Once the
 * sheet is shown, each control in the map is grabbed by itself; the pictures must hold more than
 * one colour, and named pairs of them must differ. The names therefore tie the rows to the table
 * of pairs, and a name changed in one place must be changed in the other.
 */
#include "controls/CSlider.h"
#include "controls/T2.h"
#include "controls/TembryCheckbox.h"
#include "controls/TembryPopUp.h"
#include "controls/TembrySimplePictureButton.h"
#include "controls/TembryThemes.h"

#include "platform/FakeTimerClock.h"
#include "resources/ProjectPictures.h"
#include "support/DrawnControls.h"

#include <QDir>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The pixels of image inside region (all of it when region is empty).
QImage part(const QImage& image, QRect region)
{
    return region.isEmpty() ? image : image.copy(region);
}

// Looks for an exact match: a shade blended at an edge does not count. Both sides are compared as
// opaque colours, so alpha plays no part.
bool holdsColour(const QImage& image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// Counts distinct pixel values. A plain area gives 1 and an empty image 0, so a result above 1
// means that something stands out from the background.
int colours(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

}

// The check box, slider, value pop-up, picture button and drag tooltip in their looks on one
// sheet, each set up in its open event as an owner does: every look draws, and the looks that
// tell a state apart show the two states differently where the state is drawn. With
// $PENDRIMORY_GALLERY set the sheet and the tooltip are also saved there as PNG files for a
// person to look at.
TEST(DrawnControlsGallery, EveryLookDrawsAndTellsItsStatesApart)
{
    DrawnControls::ensureThemes();
    // Declared before the sheet and so destroyed after it, which means the controls on the sheet
    // do not outlive the clock.
    FakeTimerClock clock;

    QWidget sheet;
    sheet.setAutoFillBackground(true);
    QPalette background = sheet.palette();
    background.setColor(QPalette::Window, QColor(236, 236, 236));
    sheet.setPalette(background);
    sheet.resize(460, 440);
    // Shared by the helpers below and advanced by each placed look. Row n starts at 8 + 24 * n, so
    // the sixteen rows end at 386, within the sheet's height of 440.
    int row = 0;
    QMap<QString, QWidget*> looks;
    // One labelled row per look; the control is set up after it opened, as an owner would.
    const auto place = [&](const char* name, QWidget* control, QSize size) {
        // The name is the key in the map: a second look under the same name would replace the
        // first, which would then be drawn but not checked.
        looks.insert(QLatin1String(name), control);
        auto* label = new QLabel(QLatin1String(name), &sheet);
        label->setGeometry(8, 8 + row * 24, 170, 18);
        // The control is made without a parent. From here on the sheet owns it, and the geometry
        // that follows counts from the sheet's corner.
        control->setParent(&sheet);
        control->setGeometry(185, 8 + row * 24, size.width(), size.height());
        ++row;
    };
    const auto checkbox = [&](const char* name, const std::function<void(TembryCheckbox&)>& setUp) {
        auto* box = new TembryCheckbox;
        // The set-up is copied into the handler. The parameter refers to a temporary that is gone
        // when this helper returns, long before the sheet is shown and the handler runs.
        box->events.open = [box, setUp] { setUp(*box); };
        place(name, box, {150, 20});
    };
    checkbox("check box off", [](TembryCheckbox& b) { b.setCaption(QStringLiteral("Locked")); });
    checkbox("check box on", [](TembryCheckbox& b) { b.setCaption(QStringLiteral("Invisible")); b.setValue(true); });
    checkbox("check box disabled, on", [](TembryCheckbox& b) {
        b.setCaption(QStringLiteral("Hide extension"));
        b.setValue(true);
        b.setEnabled(false);
    });
    checkbox("check box big", [](TembryCheckbox& b) { b.setSize(QStringLiteral("big")); b.setValue(true); });

    const auto slider = [&](const char* name, int width, const std::function<void(CSlider&)>& setUp) {
        auto* s = new CSlider;
        s->events.Open = [s, setUp] { setUp(*s); };
        place(name, s, {width, 12});
    };
    // The limits are set before the value. This look and the next have the same limits and width,
    // so only the value, 50 or 100, can make their pictures differ.
    slider("slider 5..100 at 50", 80, [](CSlider& s) { s.setMinimum(5); s.setMaximum(100); s.SetValue(50); });
    slider("slider at 100", 80, [](CSlider& s) { s.setMinimum(5); s.setMaximum(100); s.SetValue(100); });
    // Kept in a variable because the finished picture is searched for this very colour further
    // down.
    const QColor flat(90, 140, 220);
    slider("slider flat look", 80, [flat](CSlider& s) {
        s.setNOTheme(true);
        s.setNOThemeBGcolor(flat);
        s.setMaximum(70);
        s.SetValue(35);
    });
    slider("slider panel pictures", 80, [](CSlider& s) {
        s.setMaximum(70);
        s.setMySliderIcon(sdSliderLinieLI());
        s.setMyPinIcon(sdSliderPinHE());
        s.setMyPinIconMD(sdSliderPinHE());
        s.SetValue(20);
    });
    // The collapsed looks get a width of 18, the popped-out one below the usual 80.
    slider("pop-out slider collapsed", 18, [](CSlider& s) { s.setIsPop(true); s.setMyIcon(sdgroesse()); });
    slider("pop-out collapsed, hover", 18, [](CSlider& s) {
        s.setIsPop(true);
        s.setUsemo(true);
        s.setMo(true);
        s.setMyIcon(sdtransparenz());
    });
    slider("pop-out slider popped out", 80, [](CSlider& s) {
        s.setIsPop(true);
        s.setState(1);
        s.setMaximum(70);
        s.SetValue(50);
    });

    // The two pop-ups get the same entries and caption, so a difference between their pictures
    // comes from the state number alone.
    const auto popup = [&](const char* name, int state) {
        auto* p = new TembryPopUp;
        p->events.Eopen = [p, state] {
            p->setMenuItems({QStringLiteral("Title"), QStringLiteral("Keywords")});
            p->setCaption(QStringLiteral("Keywords"));
            p->setState(state);
        };
        place(name, p, {122, 17});
    };
    popup("value pop-up", 1);
    popup("value pop-up pressed", 2);

    const auto button = [&](const char* name, QSize size, const std::function<void(TembrySimplePictureButton&)>& setUp) {
        auto* b = new TembrySimplePictureButton;
        b->events.open = [b, setUp] { setUp(*b); };
        place(name, b, size);
    };
    button("picture button", {36, 20}, [](TembrySimplePictureButton& b) {
        b.setMyIcon(sdgroesse());
        b.setTransi(true);
    });
    auto* pressed = new TembrySimplePictureButton;
    pressed->events.open = [pressed] {
        pressed->setMyIcon(sdgroesse());
        pressed->setTransi(true);
        pressed->setMd(true);
    };
    // This button does not go through the placing function: it shares the row of the one before
    // it. The row counter has already moved on, hence row - 1. That button covers 185 to 221, so
    // 230 leaves a small gap.
    pressed->setParent(&sheet);
    pressed->setGeometry(230, 8 + (row - 1) * 24, 36, 20);
    looks.insert(QStringLiteral("picture button pressed"), pressed);
    button("disclosure closed", {16, 16}, [](TembrySimplePictureButton& b) {
        b.setDisclosureTriangle(true);
        b.setTriangleColor(QColor(80, 80, 80));
    });
    auto* open = new TembrySimplePictureButton;
    open->events.open = [open] {
        open->setDisclosureTriangle(true);
        open->setDstate(true);
        open->setTriangleColor(QColor(80, 80, 80));
    };
    // Again placed in the row of its counterpart, the closed triangle, which is 16 wide and ends
    // at 201.
    open->setParent(&sheet);
    open->setGeometry(210, 8 + (row - 1) * 24, 16, 16);
    looks.insert(QStringLiteral("disclosure open"), open);
    button("pop-up arrow with caption", {40, 16}, [](TembrySimplePictureButton& b) {
        b.setDrawPopArrow(true);
        b.setCaption(QStringLiteral("3 s"));
    });

    sheet.show();
    // The grabs wait until the window is really on screen, so the open handlers have had their
    // turn.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QMap<QString, QImage> drawn;
    for (auto look = looks.cbegin(); look != looks.cend(); ++look) {
        // Each control is grabbed alone, so its label and neighbours cannot supply the second
        // colour.
        drawn.insert(look.key(), look.value()->grab().toImage());
        EXPECT_GT(colours(drawn.value(look.key())), 1) << "draws nothing: " << look.key().toStdString();
    }

    // The pairs of looks that differ only in a state, and where that state is drawn (the check
    // boxes' captions differ, so only their boxes count).
    const struct {
        const char* one;
        const char* other;
        // Counted from the control's own corner. An empty rectangle compares the whole picture.
        QRect where;
    } states[] = {
        {"check box off", "check box on", QRect(0, 0, 18, 20)},
        {"check box on", "check box disabled, on", QRect(0, 0, 18, 20)},
        {"slider 5..100 at 50", "slider at 100", {}},
        {"value pop-up", "value pop-up pressed", {}},
        {"picture button", "picture button pressed", {}},
        {"disclosure closed", "disclosure open", {}},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(std::string(state.one) + " / " + state.other);
        // A misspelt name would yield a null image, which differs from a real picture and would
        // let the comparison pass. This check stops the test first.
        ASSERT_TRUE(drawn.contains(QLatin1String(state.one)) && drawn.contains(QLatin1String(state.other)));
        EXPECT_NE(part(drawn.value(QLatin1String(state.one)), state.where),
                  part(drawn.value(QLatin1String(state.other)), state.where));
    }
    EXPECT_TRUE(holdsColour(drawn.value(QStringLiteral("slider flat look")), flat));

    // The word class is needed because a function of the same name hides the type.
    class T2* note = T2();
    note->mshowdragtt(20, 20, 1, QStringLiteral("Dragging file content is not supported for this filetype."));
    const QImage tooltip = note->grab().toImage();
    EXPECT_GT(colours(tooltip), 1);

    if (qEnvironmentVariableIsSet("PENDRIMORY_GALLERY")) {
        const QDir folder(qEnvironmentVariable("PENDRIMORY_GALLERY"));
        // Making "." inside the folder creates the folder itself, with its parents.
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        EXPECT_TRUE(sheet.grab().save(folder.filePath(QStringLiteral("drawn-controls.png")), "PNG"));
        EXPECT_TRUE(tooltip.save(folder.filePath(QStringLiteral("drag-tooltip.png")), "PNG"));
    }
    // Time moves only here, after the pictures were taken, so nothing that depends on this clock
    // can alter them.
    clock.advance(2000);
}
