#include "slideshow/SlideshowMaster.h"

#include "inspector/AreaLayoutModel.h"
#include "inspector/FrontAppTracking.h"
#include "platform/FakeFrontApplication.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "support/Fixtures.h"
#include "windows/support/RecordingAppCommands.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// Under a window manager the panel must stand over the full-screen presentation, also after
// the presentation is activated again; the window manager's own lists are the witness.
namespace {

QList<quint64> stackingBottomToTop()
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                     QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(QString::fromLatin1(r.out)); it.hasNext();)
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

QString transientFor(quint64 id)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("xprop"), {QStringLiteral("-id"),
                                                     QString::number(id), QStringLiteral("WM_TRANSIENT_FOR")});
    return QString::fromLatin1(r.out).trimmed();
}

class PanelStackingX11 : public SlideshowTest {
protected:
    void SetUp() override
    {
        SlideshowTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Fixtures::hasTool(QStringLiteral("xprop")))
            GTEST_SKIP() << "xprop is needed as the witness";
        m_set->fill({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))});
        Masse::ESlideshowautostart = false;
    }

    // True once the window manager lists the panel above the presentation.
    static bool panelAbove(quint64 show, quint64 panel)
    {
        const QList<quint64> order = stackingBottomToTop();
        const qsizetype s = order.indexOf(show);
        const qsizetype p = order.indexOf(panel);
        return s >= 0 && p > s;
    }

    SlideshowHosts hosts;
};

}

TEST_F(PanelStackingX11, ThePanelStandsOverThePresentation)
{
    ASSERT_TRUE(hosts.ShowTheShow());
    Slideshowwin* window = Slideshowwin::current();
    SlideshowMaster* panel = SlideshowMaster::current();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 10000));
    const quint64 show = window->winId();
    const quint64 own = panel->winId();

    EXPECT_TRUE(transientFor(own).contains(QStringLiteral("0x%1").arg(show, 0, 16))) << transientFor(own).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panelAbove(show, own); }, 10000));

    // The presentation taken to the front again does not bury its panel.
    window->raise();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panelAbove(show, own); }, 10000));
}

// WM_TRANSIENT_FOR of the panel names the presentation's window as it is now. The front
// check lifts both onto the presentation's layers, which makes their windows anew; the panel,
// above the presentation, is taken first, so it was mapped again while the presentation's old
// window still stood.
TEST_F(PanelStackingX11, ThePanelIsTransientForTheLivingPresentationWindow)
{
    // The shell answers whether a presentation runs as the application does.
    class PresentationShell : public RecordingAppCommands {
    public:
        int EzuS() override { return AreaLayoutModel::current().EzuS(); }
    } shell;
    FakeFrontApplication front;
    front.bringToFront(Masse::EmyCreatorCode, QCoreApplication::applicationPid(), QStringLiteral("Pendrimory"));
    ASSERT_TRUE(hosts.ShowTheShow());
    Slideshowwin* window = Slideshowwin::current();
    SlideshowMaster* panel = SlideshowMaster::current();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 10000));
    // The window manager lists the panel above the presentation: the front check meets the
    // panel first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelAbove(window->windowHandle()->winId(), panel->windowHandle()->winId()); },
                                10000));

    FrontAppTracking::XXcheckFrontApp();
    const QString shown = QStringLiteral("0x%1").arg(window->windowHandle()->winId(), 0, 16);
    const QString transient = transientFor(panel->windowHandle()->winId());
    EXPECT_TRUE(transient.contains(shown)) << transient.toStdString() << ", presentation " << shown.toStdString();
    window->mcloseme(true);
}
