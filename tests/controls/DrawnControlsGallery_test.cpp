#include "controls/CSlider.h"
#include "controls/T2.h"
#include "controls/TembryCheckbox.h"
#include "controls/TembryPopUp.h"
#include "controls/TembrySimplePictureButton.h"
#include "controls/TembryThemes.h"

#include "platform/FakeTimerClock.h"
#include "resources/ProjectPictures.h"
#include "support/DrawnControls.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Renders the check box, slider, value pop-up, picture button and drag tooltip in their looks
// into PNG files for a person to look at: into $PENDRIMORY_GALLERY when set, else a temporary
// folder. `file` reads each one back.
TEST(DrawnControlsGallery, EveryLookRendersToAPng)
{
    DrawnControls::ensureThemes();
    FakeTimerClock clock;
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("PENDRIMORY_GALLERY")
        ? qEnvironmentVariable("PENDRIMORY_GALLERY") : temporary.path();
    ASSERT_TRUE(QDir().mkpath(folder));

    QWidget sheet;
    sheet.setAutoFillBackground(true);
    QPalette background = sheet.palette();
    background.setColor(QPalette::Window, QColor(236, 236, 236));
    sheet.setPalette(background);
    sheet.resize(460, 440);
    int row = 0;
    // One labelled row per look; the control is set up after it opened, as an owner would.
    const auto place = [&](const char* name, QWidget* control, QSize size) {
        auto* label = new QLabel(QLatin1String(name), &sheet);
        label->setGeometry(8, 8 + row * 24, 170, 18);
        control->setParent(&sheet);
        control->setGeometry(185, 8 + row * 24, size.width(), size.height());
        ++row;
    };
    const auto checkbox = [&](const char* name, const std::function<void(TembryCheckbox&)>& setUp) {
        auto* box = new TembryCheckbox;
        box->events.open = [box, setUp] { setUp(*box); };
        place(name, box, {150, 20});
    };
    checkbox("check box off", [](TembryCheckbox& b) { b.Caption = QStringLiteral("Locked"); });
    checkbox("check box on", [](TembryCheckbox& b) { b.Caption = QStringLiteral("Invisible"); b.value = true; });
    checkbox("check box disabled, on", [](TembryCheckbox& b) {
        b.Caption = QStringLiteral("Hide extension");
        b.value = true;
        b.setEnabled(false);
    });
    checkbox("check box big", [](TembryCheckbox& b) { b.size = QStringLiteral("big"); b.value = true; });

    const auto slider = [&](const char* name, int width, const std::function<void(CSlider&)>& setUp) {
        auto* s = new CSlider;
        s->events.Open = [s, setUp] { setUp(*s); };
        place(name, s, {width, 12});
    };
    slider("slider 5..100 at 50", 80, [](CSlider& s) { s.minimum = 5; s.Maximum = 100; s.SetValue(50); });
    slider("slider at 100", 80, [](CSlider& s) { s.minimum = 5; s.Maximum = 100; s.SetValue(100); });
    slider("slider flat look", 80, [](CSlider& s) {
        s.NOTheme = true;
        s.NOThemeBGcolor = QColor(90, 140, 220);
        s.Maximum = 70;
        s.SetValue(35);
    });
    slider("slider panel pictures", 80, [](CSlider& s) {
        s.Maximum = 70;
        s.MySliderIcon = sdSliderLinieLI();
        s.MyPinIcon = sdSliderPinHE();
        s.MyPinIconMD = sdSliderPinHE();
        s.SetValue(20);
    });
    slider("pop-out slider collapsed", 18, [](CSlider& s) { s.isPop = true; s.myIcon = sdgroesse(); });
    slider("pop-out collapsed, hover", 18, [](CSlider& s) {
        s.isPop = true;
        s.usemo = true;
        s.mo = true;
        s.myIcon = sdtransparenz();
    });
    slider("pop-out slider popped out", 80, [](CSlider& s) {
        s.isPop = true;
        s.state = 1;
        s.Maximum = 70;
        s.SetValue(50);
    });

    const auto popup = [&](const char* name, int state) {
        auto* p = new TembryPopUp;
        p->events.Eopen = [p, state] {
            p->MenuItems = {QStringLiteral("Title"), QStringLiteral("Keywords")};
            p->Caption = QStringLiteral("Keywords");
            p->state = state;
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
    button("picture button / pressed", {36, 20}, [](TembrySimplePictureButton& b) {
        b.myIcon = sdgroesse();
        b.Transi = true;
    });
    auto* pressed = new TembrySimplePictureButton;
    pressed->events.open = [pressed] {
        pressed->myIcon = sdgroesse();
        pressed->Transi = true;
        pressed->md = true;
    };
    pressed->setParent(&sheet);
    pressed->setGeometry(230, 8 + (row - 1) * 24, 36, 20);
    button("disclosure closed / open", {16, 16}, [](TembrySimplePictureButton& b) {
        b.DisclosureTriangle = true;
        b.TriangleColor = QColor(80, 80, 80);
    });
    auto* open = new TembrySimplePictureButton;
    open->events.open = [open] {
        open->DisclosureTriangle = true;
        open->dstate = true;
        open->TriangleColor = QColor(80, 80, 80);
    };
    open->setParent(&sheet);
    open->setGeometry(210, 8 + (row - 1) * 24, 16, 16);
    button("pop-up arrow with caption", {40, 16}, [](TembrySimplePictureButton& b) {
        b.drawPopArrow = true;
        b.caption = QStringLiteral("3 s");
    });

    sheet.show();
    const QString sheetPath = QDir(folder).filePath(QStringLiteral("drawn-controls.png"));
    ASSERT_TRUE(sheet.grab().save(sheetPath, "PNG"));

    class T2* note = T2();
    note->mshowdragtt(20, 20, 1, QStringLiteral("Dragging file content is not supported for this filetype."));
    const QString notePath = QDir(folder).filePath(QStringLiteral("drag-tooltip.png"));
    ASSERT_TRUE(note->grab().save(notePath, "PNG"));
    clock.advance(2000);

    if (Fixtures::hasTool(QStringLiteral("file"))) {
        for (const QString& path : {sheetPath, notePath}) {
            SCOPED_TRACE(path.toStdString());
            const auto seen = Fixtures::runTool(QStringLiteral("file"), {QStringLiteral("-b"), path});
            EXPECT_TRUE(seen.out.startsWith("PNG image data")) << seen.out.constData();
        }
    }
}
