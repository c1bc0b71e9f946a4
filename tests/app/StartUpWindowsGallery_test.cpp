#include "settings/Masse.h"
#include "app/Tip.h"
#include "app/disclaimer.h"
#include "app/splash.h"
#include "app/xw.h"
#include "controls/autoscrollcanvas.h"
#include "foundation/ApplicationFolder.h"
#include "platform/FakeTimerClock.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StartUpWindowsGallery : public TempHomeTest {
protected:
    void TearDown() override
    {
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }
};

// Renders the start-up windows, the console and the about box into PNGs for a person to look
// at: into $PENDRIMORY_GALLERY when set, else a temporary folder. `file` reads each one back.
TEST_F(StartUpWindowsGallery, EveryWindowRendersToAPng)
{
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("PENDRIMORY_GALLERY")
        ? qEnvironmentVariable("PENDRIMORY_GALLERY") : temporary.path();

    // The shipped disclaimer and tip pictures.
    ApplicationFolder::setPathForTesting(workPath("app"));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("app/Libs/Images/L00")));
    const QString assets = Fixtures::sourceDir() + "/assets/Libs";
    for (const QString& file : {QString("DiscT_0"), QString("Images/L00/Tips_00_01"), QString("Images/L00/Tips_00_02")})
        ASSERT_TRUE(Fixtures::writeFile(workPath("app/Libs/") + file, Fixtures::readFile(assets + "/" + file)));

    FakeTimerClock clock;
    const auto save = [&](QWidget& window, const QString& name) {
        window.show();
        const QString path = folder + "/" + name + ".png";
        ASSERT_TRUE(window.grab().save(path, "PNG"));
        const auto kind = Fixtures::runTool("file", {"-b", path});
        EXPECT_TRUE(kind.out.startsWith("PNG image data")) << name.toStdString();
    };

    disclaimer licence;
    save(licence, "startup-disclaimer");
    Tip tips;
    save(tips, "startup-tips");
    xw console;
    save(console, "startup-console");
    splash about;
    about.showasInfo();
    clock.advance(80 * 10);   // the credits partly risen into view
    save(about, "startup-about");
    EXPECT_LT(about.c->nn(), 0);
}

}
