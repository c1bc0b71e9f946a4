/*
 * Brings the process-wide presentation state to a known condition around display tests.
 * SlideshowTest resets the settings and ends a leftover presentation both before and after a case,
 * while the base fixture is up. SlideshowItemsTest does neither: it fills the item set, shows an
 * item and clears the play and layout flags.
 */
#include "slideshow/support/SlideshowFixture.h"

#include "inspector/AreaLayoutModel.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/ItemDisplay.h"
#include "inspector/XZelmoArray.h"
#include "settings/Masse.h"
#include "slideshow/Slideshowwin.h"

#include <QApplication>

namespace {

void resetSettings()
{
    Masse::ESlideshowCanvasSize = 0;
    Masse::EslideshowScreen = 0;
    Masse::ESlideshowHideWins = false;
    Masse::Eslideshowtransparency = 0;
    Masse::ETranslist = 0;
    Masse::EslideshowShowName = true;
    Masse::EslideshowBackcolor = QColor(0, 0, 0);
    Masse::ESlideshowFcolor = QColor(0, 0, 0);
    Masse::EslideshowScolor = QColor(0, 0, 0);
}

void endLeftover()
{
    if (Slideshowwin* window = Slideshowwin::current())
        window->mcloseme(true);
    // Outside the if, so the flag drops to 0 even when no window is current.
    AreaLayoutModel::current().setEzuS(0);
    // The closed windows are deleted later: now, so none counts among the next case's.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

int PresentationShell::EzuS()
{
    return AreaLayoutModel::current().EzuS();
}

void PresentationShell::XXcheckFrontApp()
{
    FrontAppTracking::XXcheckFrontApp();
}

void SlideshowTest::SetUp()
{
    DisplayTest::SetUp();
    resetSettings();
    endLeftover();
}

void SlideshowTest::TearDown()
{
    // Ended before the reset, so the presentation closes under the settings the case chose.
    endLeftover();
    resetSettings();
    DisplayTest::TearDown();
}

void SlideshowItemsTest::SetUp()
{
    DisplayTest::SetUp();
    items = {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))};
    m_set->fill(items);
    m_set->setCurri(0);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, false, false, false);
    Masse::ESlideshowPlaystat = false;
}

void SlideshowItemsTest::TearDown()
{
    Masse::ESlideshowPlaystat = false;
    AreaLayoutModel::current().setEzuS(0);
    DisplayTest::TearDown();
}
