#include "slideshow/SlideshowMaster.h"

#include "desktop/WindowLevels.h"
#include "foundation/MacErrors.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/hist.h"
#include "inspector/path.h"
#include "inspector/support/NavigationSettings.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/WindowProcessTable.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "support/Fixtures.h"
#include "controls/Pushbutton12p.h"
#include "windows/AlertWindow.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/DialogStanding.h"
#include "windows/support/ScreenStacking.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

// Under a window manager the panel and the floating windows must stand over the full-screen
// presentation, also after the presentation is activated again; the window manager's own
// lists, the X server's and xwininfo are the witnesses.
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

// The root's children from the top down, the windows bypassing the window manager included.
QList<quint64> rootChildrenTopDown()
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    QList<quint64> ids;
    const QRegularExpression line(QStringLiteral("^\\s+(0x[0-9a-fA-F]+) "), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromLatin1(r.out)); it.hasNext();)
        ids << it.next().captured(1).toULongLong(nullptr, 16);
    return ids;
}

QString mapState(quint64 id)
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    const QString out = QString::fromLatin1(r.out);
    const qsizetype at = out.indexOf(QStringLiteral("Map State: "));
    return at < 0 ? QString() : out.mid(at + 11).section(QLatin1Char('\n'), 0, 0).trimmed();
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
        for (const char* tool : {"xprop", "xwininfo"})
            if (!Fixtures::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is needed as the witness";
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

    // The presentation and its panel, once both are shown.
    void shown()
    {
        window = Slideshowwin::current();
        panel = SlideshowMaster::current();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 10000));
    }

    SlideshowHosts hosts;
    Slideshowwin* window = nullptr;
    SlideshowMaster* panel = nullptr;
};

// The program in front, its shell asked as the application is.
class InFrontX11 : public PanelStackingX11 {
protected:
    void SetUp() override
    {
        PanelStackingX11::SetUp();
        m_front.bringToFront(Masse::EmyCreatorCode, QCoreApplication::applicationPid(), QStringLiteral("Pendrimory"));
    }

    PresentationShell m_shell;
    FakeFrontApplication m_front;
};

}

TEST_F(PanelStackingX11, ThePanelStandsOverThePresentation)
{
    ASSERT_TRUE(hosts.ShowTheShow());
    ASSERT_NO_FATAL_FAILURE(shown());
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
TEST_F(InFrontX11, ThePanelIsTransientForTheLivingPresentationWindow)
{
    ASSERT_TRUE(hosts.ShowTheShow());
    ASSERT_NO_FATAL_FAILURE(shown());
    // The window manager lists the panel above the presentation: the front check meets the
    // panel first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelAbove(window->windowHandle()->winId(), panel->windowHandle()->winId()); },
                                10000));

    FrontAppTracking::XXcheckFrontApp();
    const QString living = QStringLiteral("0x%1").arg(window->windowHandle()->winId(), 0, 16);
    const QString transient = transientFor(panel->windowHandle()->winId());
    EXPECT_TRUE(transient.contains(living)) << transient.toStdString() << ", presentation " << living.toStdString();
    window->mcloseme(true);
}

// With "Hide other windows" off the floating History and Path windows stay on the screen above
// the presentation. Bringing the program forward at the start raised every window in the order
// they were made, the presentation over them.
TEST_F(InFrontX11, FloatingWindowsStandOverThePresentationWhenOthersAreNotHidden)
{
    // Brings the program forward by raising its windows, as the program's own table does.
    WindowProcessTable processes;
    ProcessTable::install(&processes);
    NavigationSettings saved;
    Masse::ESlideshowHideWins = false;
    QList<NavigationListWindow*> floating{hist::instance(), path::instance()};
    for (NavigationListWindow* w : floating) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 10000));
        if (!w->floating)
            w->Mfloat();
        ASSERT_TRUE(w->floating);
    }
    // Started by the presentation command.
    PreviewDisplay::showpresenter();
    ASSERT_NO_FATAL_FAILURE(shown());
    for (NavigationListWindow* w : floating) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        const quint64 id = w->windowHandle()->winId();
        EXPECT_EQ(mapState(id), QStringLiteral("IsViewable"));
        const auto above = [&] {
            const QList<quint64> stack = rootChildrenTopDown();
            const qsizetype own = stack.indexOf(id);
            return own >= 0 && own < stack.indexOf(window->windowHandle()->winId());
        };
        EXPECT_TRUE(QTest::qWaitFor(above, 10000)) << "above the presentation";
    }
    window->mcloseme(true);
    for (NavigationListWindow* w : floating)
        w->close();
}


// A question asked during the presentation (the panel's preview button on a file that already
// holds one) comes up over its full-screen windows, which bypass the window manager, and takes
// the keys: the program waits on it, so nobody could go on if it stood behind them.
TEST_F(InFrontX11, AnAlertDuringThePresentationStandsOverItAndTakesTheKeys)
{
    if (!Fixtures::hasTool(QStringLiteral("xdotool")))
        GTEST_SKIP() << "xdotool types as the user does";
    AlertWindowPresenter::install();
    DialogStanding::install();
    ASSERT_TRUE(hosts.ShowTheShow());
    ASSERT_NO_FATAL_FAILURE(shown());
    FrontAppTracking::XXcheckFrontApp();
    ASSERT_EQ(WindowLevels::current().layer(window), WindowLevels::Layer::Leveled);
    ASSERT_EQ(WindowLevels::current().layer(panel), WindowLevels::Layer::Leveled);

    // No place kept from an alert before, as at a first start.
    Masse::dialog1x = Masse::dialog1y = 0;
    bool inFront = false;
    bool centred = false;
    bool answeredByKey = false;
    QTimer::singleShot(0, [&] {
        QPointer<AlertWindow> alert = qobject_cast<AlertWindow*>(QApplication::activeModalWidget());
        if (!alert || !QTest::qWaitForWindowExposed(alert, 10000))
            return;
        inFront = ScreenStacking::waitInFront(alert, {window, panel});
        // No window manager places it: it stands in the middle of the presentation's screen.
        centred = (alert->frameGeometry().center() - window->screen()->geometry().center()).manhattanLength() <= 2;
        // Return typed at the keyboard reaches the window that has the X server's focus.
        (void)QTest::qWaitForWindowActive(alert, 10000);
        Fixtures::runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        answeredByKey = QTest::qWaitFor([&] { return !alert || !alert->isVisible(); }, 10000);
        if (alert && alert->isVisible())
            alert->OK->click();
    });
    MacErrors::Mdialog2(QStringLiteral("This file already contains a preview.\r(To overwrite hold option key)"),
                        QStringLiteral("OK"), QString(), QString());
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(centred);
    EXPECT_TRUE(answeredByKey);
    window->mcloseme(true);
    DialogStanding::uninstall();
    AlertPresenter::install(nullptr);
}
