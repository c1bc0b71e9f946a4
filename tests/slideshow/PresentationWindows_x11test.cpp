#include "inspector/AreaLayoutModel.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/hist.h"
#include "inspector/path.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/support/NavigationSettings.h"
#include "platform/FakeFrontApplication.h"
#include "platform/WindowProcessTable.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/SlideshowMaster.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "support/Fixtures.h"
#include "windows/support/RecordingAppCommands.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// A presentation on a real X server under a window manager, with xwininfo as the witness of
// what is mapped and how the windows stack.
namespace {

// The root's children from the top down, as xwininfo lists them.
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

class PresentationWindowsX11 : public SlideshowTest {
protected:
    void SetUp() override
    {
        SlideshowTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Fixtures::hasTool(QStringLiteral("xwininfo")))
            GTEST_SKIP() << "xwininfo is needed as the witness";
        m_set->fill({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))});
        Masse::ESlideshowautostart = false;
        ProcessTable::install(&m_processes);
    }

    // The shell answers whether a presentation runs as the application does.
    // and checks the front application as it does.
    class PresentationShell : public RecordingAppCommands {
    public:
        int EzuS() override { return AreaLayoutModel::current().EzuS(); }
        void XXcheckFrontApp() override { FrontAppTracking::XXcheckFrontApp(); }
    } m_shell;
    // Brings the program forward by raising its windows, as the program's own table does.
    WindowProcessTable m_processes;
    NavigationSettings m_saved;
    FakeFrontApplication m_front;
    SlideshowHosts hosts;
};

}

// With "Hide other windows" off the floating History and Path windows stay on the screen above
// the presentation. Bringing the program forward at the start raised every window in the order
// they were made, the presentation over them.
TEST_F(PresentationWindowsX11, FloatingWindowsStandOverThePresentationWhenOthersAreNotHidden)
{
    Masse::ESlideshowHideWins = false;
    QList<NavigationListWindow*> floating{hist::instance(), path::instance()};
    for (NavigationListWindow* w : floating) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 10000));
        if (!w->floating)
            w->Mfloat();
        ASSERT_TRUE(w->floating);
    }
    // Started by the presentation command, the program in front.
    m_front.bringToFront(Masse::EmyCreatorCode, QCoreApplication::applicationPid(), QStringLiteral("Pendrimory"));
    PreviewDisplay::showpresenter();
    Slideshowwin* window = Slideshowwin::current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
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

