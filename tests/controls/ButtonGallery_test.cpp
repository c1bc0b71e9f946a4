/*
 * Draws a table of button set-ups one after another in the same window and saves each as a PNG
 * file. The test fails when a picture cannot be saved or, where the `file` tool is there to ask,
 * has the wrong format or size. How the buttons look is compared with nothing. Each button is
 * made, shown, opened, set up, grabbed and deleted before the next, so the window holds one at a
 * time.
 */
#include "controls/TembryButton.h"
#include "controls/TembryThemes.h"

#include "resources/ProjectPictures.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Renders every kind of drawn button in its states into PNG files, for a person to look at:
// into $PENDRIMORY_GALLERY when set, else a temporary folder. `file` reads each one back.
TEST(ButtonGallery, EveryKindRendersToAPng)
{
    // The themes are global and may exist already, so they are made only when missing, and they
    // stay after this test.
    if (!TembryThemesModul::SThemes)
        TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
    // Deleted with its contents when the test ends, so pictures to be kept need the variable.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("PENDRIMORY_GALLERY")
        ? qEnvironmentVariable("PENDRIMORY_GALLERY") : temporary.path();
    // mkpath also succeeds on an existing folder, so a gallery can be written again over an
    // earlier one.
    ASSERT_TRUE(QDir().mkpath(folder));

    using SetUp = std::function<void(TembryButton&)>;
    const struct {
        // Names both the trace and the file: "push" gives button-push.png. It must be unique, or a
        // later row overwrites the earlier picture.
        const char* name;
        QSize size;
        // Gets a new button each time, so a row inherits nothing from the one before and must set
        // whatever it depends on.
        SetUp setUp;
    } buttons[] = {
        {"push", {90, 24}, [](TembryButton& b) { b.setButtonType(0); b.setCaption(QStringLiteral("Rename")); }},
        {"push-pressed", {90, 24}, [](TembryButton& b) { b.setButtonType(0); b.setCaption(QStringLiteral("Rename")); b.setState(2); }},
        {"push-disabled", {90, 24}, [](TembryButton& b) { b.setButtonType(0); b.setCaption(QStringLiteral("Rename")); b.setEnabled(false); }},
        {"push-standard", {90, 24}, [](TembryButton& b) { b.setButtonType(0); b.setStandardbutt(true); b.setCaption(QStringLiteral("OK")); }},
        {"push-standard-small", {90, 24}, [](TembryButton& b) { b.setButtonType(0); b.setStandardbutt(true); b.setSmall(true); b.setCaption(QStringLiteral("Cancel")); }},
        {"checkbox-off", {120, 22}, [](TembryButton& b) { b.setButtonType(1); b.setCaption(QStringLiteral("Locked")); }},
        {"checkbox-on", {120, 22}, [](TembryButton& b) { b.setButtonType(1); b.setCaption(QStringLiteral("Locked")); b.setOn(true); }},
        {"bevel", {60, 30}, [](TembryButton& b) { b.setButtonType(3); b.setMaskIcon(XBplus()); }},
        {"bevel-on", {60, 30}, [](TembryButton& b) { b.setButtonType(3); b.setOn(true); b.setMaskIcon(XBplus()); }},
        {"arrow", {80, 20}, [](TembryButton& b) { b.setButtonType(4); b.setCaption(QStringLiteral("Sort")); }},
        {"popup", {140, 22}, [](TembryButton& b) { b.setButtonType(5); b.setCaption(QStringLiteral("A caption that is much too long to fit")); }},
        {"popup-icon", {140, 22}, [](TembryButton& b) { b.setButtonType(5); b.setDrawpopupicon(true); b.setIcon(standardfolder()); b.setCaption(QStringLiteral("Pictures")); }},
        {"listheader", {100, 18}, [](TembryButton& b) { b.setButtonType(10); b.setCaption(QStringLiteral("Name")); }},
        {"listheader-on", {100, 18}, [](TembryButton& b) { b.setButtonType(10); b.setOn(true); b.setCaption(QStringLiteral("Name")); }},
        {"round", {24, 24}, [](TembryButton& b) { b.setButtonType(11); b.setMaskIcon(XBminus()); }},
        {"rounded-bevel", {90, 24}, [](TembryButton& b) { b.setButtonType(15); b.setCaption(QStringLiteral("Apply")); }},
        {"darkening-hover", {60, 24}, [](TembryButton& b) { b.setButtonType(50); b.setHasMo(true); b.setMo(true); b.setIcon(Icon101()); }},
        {"darkening-pressed", {60, 24}, [](TembryButton& b) { b.setButtonType(50); b.setState(2); b.setIcon(Icon101()); }},
        {"sample", {60, 24}, [](TembryButton& b) { b.setButtonType(51); b.setSample(Xfetteliniegrau()); b.setSampleMDb(Xfettelinieblau()); b.setSampleMDg(Xfettelinieblaublau()); b.setDrawRightLine(true); }},
        {"sample-on", {60, 24}, [](TembryButton& b) { b.setButtonType(51); b.setOn(true); b.setSample(Xfetteliniegrau()); b.setSampleMDb(Xfettelinieblau()); b.setSampleMDg(Xfettelinieblaublau()); b.setDrawRightLine(true); }},
        {"maskicon", {32, 28}, [](TembryButton& b) { b.setButtonType(57); b.setMaskIcon(xxroundmask()); b.setMaskColor(QColor(40, 90, 170)); }},
        {"maskicon-disabled", {32, 28}, [](TembryButton& b) { b.setButtonType(57); b.setMaskIcon(xxroundmask()); b.setMaskColor(QColor(40, 90, 170)); b.setEnabled(false); }},
        {"plain-arrows", {60, 24}, [](TembryButton& b) { b.setButtonType(-1); b.setArrow(11); b.setDrawmenuArrow(true); }},
        {"plain-menuarrow", {60, 24}, [](TembryButton& b) { b.setButtonType(-1); b.setArrow(21); b.setCaption(QStringLiteral("Tags")); }},
        {"groupbox", {160, 70}, [](TembryButton& b) { b.setButtonType(100); b.setCaption(QStringLiteral("Use presets")); b.setOn(true); }},
        {"groupframe", {160, 70}, [](TembryButton& b) { b.setButtonType(101); b.setCaption(QStringLiteral("Options")); }},
        {"tiled", {60, 24}, [](TembryButton& b) { b.setButtonType(0); b.setTiled(-1); b.setCaption(QStringLiteral("Left")); }},
        {"colored", {60, 24}, [](TembryButton& b) { b.setButtonType(3); b.setColored(true); b.setColoringIcon(XPermVerlaufBlau()); }},
    };
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    // A fixed grey keeps the ground around the buttons independent of the desktop's colors.
    background.setColor(QPalette::Window, QColor(236, 236, 236));
    window.setPalette(background);
    // Holds the largest row with its margin: 160 by 70 at (10, 10) with 4 pixels around it ends at
    // 174 by 84.
    window.resize(220, 100);
    window.show();
    for (const auto& entry : buttons) {
        SCOPED_TRACE(entry.name);
        auto* button = new TembryButton(&window);
        button->setGeometry(10, 10, entry.size.width(), entry.size.height());
        // A child added to a window already shown stays hidden until it is shown itself, and
        // grab() leaves hidden children out.
        button->show();
        button->ensureOpened();
        // Runs after the opening, so the row's values are the last ones set before the grab.
        entry.setUp(*button);
        const QString path = QDir(folder).filePath(QStringLiteral("button-%1.png").arg(QLatin1String(entry.name)));
        // Takes 4 pixels of ground on each side: a 90 by 24 button gives a picture of 98 by 32.
        ASSERT_TRUE(window.grab(button->geometry().adjusted(-4, -4, 4, 4)).save(path, "PNG"));
        if (Fixtures::hasTool(QStringLiteral("file"))) {
            // With -b the answer leaves out the file name, which would otherwise stand before the
            // text compared below.
            const auto seen = Fixtures::runTool(QStringLiteral("file"), {QStringLiteral("-b"), path});
            // Only the start is compared, as `file` adds more details after the size. The numbers
            // hold at a device pixel ratio of 1, since grab() returns device pixels.
            EXPECT_TRUE(seen.out.startsWith(QStringLiteral("PNG image data, %1 x %2")
                                                .arg(entry.size.width() + 8).arg(entry.size.height() + 8).toUtf8()))
                << seen.out.constData();
        }
        // The window owns the button and would keep it until the end, in the very place where the
        // next one is drawn.
        delete button;
    }
}
