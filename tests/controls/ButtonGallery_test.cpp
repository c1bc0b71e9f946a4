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
    if (!TembryThemesModul::SThemes)
        TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("PENDRIMORY_GALLERY")
        ? qEnvironmentVariable("PENDRIMORY_GALLERY") : temporary.path();
    ASSERT_TRUE(QDir().mkpath(folder));

    using SetUp = std::function<void(TembryButton&)>;
    const struct {
        const char* name;
        QSize size;
        SetUp setUp;
    } buttons[] = {
        {"push", {90, 24}, [](TembryButton& b) { b.ButtonType = 0; b.Caption = QStringLiteral("Rename"); }},
        {"push-pressed", {90, 24}, [](TembryButton& b) { b.ButtonType = 0; b.Caption = QStringLiteral("Rename"); b.state = 2; }},
        {"push-disabled", {90, 24}, [](TembryButton& b) { b.ButtonType = 0; b.Caption = QStringLiteral("Rename"); b.setEnabled(false); }},
        {"push-standard", {90, 24}, [](TembryButton& b) { b.ButtonType = 0; b.Standardbutt = true; b.Caption = QStringLiteral("OK"); }},
        {"push-standard-small", {90, 24}, [](TembryButton& b) { b.ButtonType = 0; b.Standardbutt = true; b.Small = true; b.Caption = QStringLiteral("Cancel"); }},
        {"checkbox-off", {120, 22}, [](TembryButton& b) { b.ButtonType = 1; b.Caption = QStringLiteral("Locked"); }},
        {"checkbox-on", {120, 22}, [](TembryButton& b) { b.ButtonType = 1; b.Caption = QStringLiteral("Locked"); b.value = true; }},
        {"bevel", {60, 30}, [](TembryButton& b) { b.ButtonType = 3; b.MaskIcon = XBplus(); }},
        {"bevel-on", {60, 30}, [](TembryButton& b) { b.ButtonType = 3; b.value = true; b.MaskIcon = XBplus(); }},
        {"arrow", {80, 20}, [](TembryButton& b) { b.ButtonType = 4; b.Caption = QStringLiteral("Sort"); }},
        {"popup", {140, 22}, [](TembryButton& b) { b.ButtonType = 5; b.Caption = QStringLiteral("A caption that is much too long to fit"); }},
        {"popup-icon", {140, 22}, [](TembryButton& b) { b.ButtonType = 5; b.drawpopupicon = true; b.icon = standardfolder(); b.Caption = QStringLiteral("Pictures"); }},
        {"listheader", {100, 18}, [](TembryButton& b) { b.ButtonType = 10; b.Caption = QStringLiteral("Name"); }},
        {"listheader-on", {100, 18}, [](TembryButton& b) { b.ButtonType = 10; b.value = true; b.Caption = QStringLiteral("Name"); }},
        {"round", {24, 24}, [](TembryButton& b) { b.ButtonType = 11; b.MaskIcon = XBminus(); }},
        {"rounded-bevel", {90, 24}, [](TembryButton& b) { b.ButtonType = 15; b.Caption = QStringLiteral("Apply"); }},
        {"darkening-hover", {60, 24}, [](TembryButton& b) { b.ButtonType = 50; b.HasMo = true; b.mo = true; b.icon = Icon101(); }},
        {"darkening-pressed", {60, 24}, [](TembryButton& b) { b.ButtonType = 50; b.state = 2; b.icon = Icon101(); }},
        {"sample", {60, 24}, [](TembryButton& b) { b.ButtonType = 51; b.Sample = Xfetteliniegrau(); b.SampleMDb = Xfettelinieblau(); b.SampleMDg = Xfettelinieblaublau(); b.drawRightLine = true; }},
        {"sample-on", {60, 24}, [](TembryButton& b) { b.ButtonType = 51; b.value = true; b.Sample = Xfetteliniegrau(); b.SampleMDb = Xfettelinieblau(); b.SampleMDg = Xfettelinieblaublau(); b.drawRightLine = true; }},
        {"maskicon", {32, 28}, [](TembryButton& b) { b.ButtonType = 57; b.MaskIcon = xxroundmask(); b.MaskColor = QColor(40, 90, 170); }},
        {"maskicon-disabled", {32, 28}, [](TembryButton& b) { b.ButtonType = 57; b.MaskIcon = xxroundmask(); b.MaskColor = QColor(40, 90, 170); b.setEnabled(false); }},
        {"plain-arrows", {60, 24}, [](TembryButton& b) { b.ButtonType = -1; b.Arrow = 11; b.drawmenuArrow = true; }},
        {"plain-menuarrow", {60, 24}, [](TembryButton& b) { b.ButtonType = -1; b.Arrow = 21; b.Caption = QStringLiteral("Tags"); }},
        {"groupbox", {160, 70}, [](TembryButton& b) { b.ButtonType = 100; b.Caption = QStringLiteral("Use presets"); b.value = true; }},
        {"groupframe", {160, 70}, [](TembryButton& b) { b.ButtonType = 101; b.Caption = QStringLiteral("Options"); }},
        {"tiled", {60, 24}, [](TembryButton& b) { b.ButtonType = 0; b.tiled = -1; b.Caption = QStringLiteral("Left"); }},
        {"colored", {60, 24}, [](TembryButton& b) { b.ButtonType = 3; b.Colored = true; b.coloringIcon = XPermVerlaufBlau(); }},
    };
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(236, 236, 236));
    window.setPalette(background);
    window.resize(220, 100);
    window.show();
    for (const auto& entry : buttons) {
        SCOPED_TRACE(entry.name);
        auto* button = new TembryButton(&window);
        button->setGeometry(10, 10, entry.size.width(), entry.size.height());
        button->show();
        button->ensureOpened();
        entry.setUp(*button);
        const QString path = QDir(folder).filePath(QStringLiteral("button-%1.png").arg(QLatin1String(entry.name)));
        ASSERT_TRUE(window.grab(button->geometry().adjusted(-4, -4, 4, 4)).save(path, "PNG"));
        if (Fixtures::hasTool(QStringLiteral("file"))) {
            const auto seen = Fixtures::runTool(QStringLiteral("file"), {QStringLiteral("-b"), path});
            EXPECT_TRUE(seen.out.startsWith(QStringLiteral("PNG image data, %1 x %2")
                                                .arg(entry.size.width() + 8).arg(entry.size.height() + 8).toUtf8()))
                << seen.out.constData();
        }
        delete button;
    }
}
