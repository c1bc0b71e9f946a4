/*
 * Runs the application search window against a fake search service that walks real files in a
 * temporary home. The search works on its own thread and sends what it finds as queued signals, so
 * the list changes only when the event loop turns. The fake can hold that thread at a gate before
 * a chosen application, which lets a test look at the window, close it or start another search in
 * the middle of a run. Closing the window puts its items into AppListStore::AppsFarr, from which
 * the next opening fills the list.
 */
#include "commands/AppListStore.h"
#include "commands/Appsearch.h"
#include "commands/AppsearchLink.h"
#include "commands/applist.h"
#include "controls/Buttonclass.h"
#include "controls/StaticTextClass.h"
#include "controls/tembryProgressbar.h"
#include "desktop/FakeApplicationSearch.h"
#include "desktop/FakeWindowLevels.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "windows/DialogStanding.h"

#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Sets up three programs on two volumes, Alpha and Beta on volA and Gamma on volB, which the
// expected rows below rely on.
class AppsearchTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The store is static, and showModal fills the list from it, so leftovers would appear as
        // extra rows.
        AppListStore::AppsFarr.clear();
        m_fake = std::make_unique<FakeApplicationSearch>();
        m_volA = native(QStringLiteral("volA"));
        m_volB = native(QStringLiteral("volB"));
        for (const char* name : {"volA/Alpha", "volA/Beta", "volB/Gamma"})
            program(QString::fromLatin1(name));
        // Volumes are searched in this order, and so the rows come out as Alpha, Beta, Gamma.
        m_fake->mountPoints = {m_volA, m_volB};
        m_fake->applications.insert(m_volA, {m_volA + "/Alpha", m_volA + "/Beta"});
        m_fake->applications.insert(m_volB, {m_volB + "/Gamma"});
    }

    // existing() gives null when the test has already closed its window, and deleting null does
    // nothing.
    void TearDown() override
    {
        // The window and its search go before the service the search walks.
        delete Appsearch::existing();
        m_fake.reset();
        // Closing a window fills the store, so it is emptied after the window has gone.
        AppListStore::AppsFarr.clear();
        TempHomeTest::TearDown();
    }

    QByteArray native(const QString& relative) const { return QFile::encodeName(workPath(relative)); }

    // A failed write ends just this helper and marks the test as failed; the caller carries on.
    void program(const QString& relative)
    {
        ASSERT_TRUE(Fixtures::writeFile(workPath(relative), "#!/bin/sh\n"));
        ::chmod(native(relative).constData(), 0755);
    }

    // Waits for the search thread to stand at the fake's gate without turning the event loop,
    // so what it found so far is still queued.
    bool atGate() const
    {
        // QTest::qWaitFor would process events and so deliver the queued results too early, hence
        // the plain loop. After 30 seconds it gives up, so that a thread which does not arrive
        // fails the test and does not hang it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_fake->waitingAtGate()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    static QStringList column(const applist& list, int column)
    {
        QStringList cells;
        for (int row = 0; row < list.ListCount(); ++row)
            cells << list.Cell(row, column);
        return cells;
    }

    // Unlike atGate this turns the event loop, which the queued results need to reach the list.
    // The window must stay alive for the whole wait, as its flag is read again and again.
    static bool searchEnded(Appsearch* window)
    {
        return QTest::qWaitFor([&] { return !window->searchisrunning; }, 30000);
    }

    std::unique_ptr<FakeApplicationSearch> m_fake;
    QByteArray m_volA;
    QByteArray m_volB;
};

TEST_F(AppsearchTest, ResultsReachTheListOnlyThroughQueuedSignals)
{
    Appsearch* window = Appsearch::instance();
    // showModal returns at once and hands the answer to the callback later; this test has no use
    // for the answer.
    window->showModal([](const FolderItem&) {});
    // Applications are counted from 0, so 1 stops the thread after Alpha and before Beta. It is
    // set before the thread starts.
    m_fake->gateBefore = 1;
    window->startThread();
    EXPECT_EQ(window->butt1->text(), QStringLiteral("Stop"));
    ASSERT_TRUE(atGate());
    // Alpha is found and waits in the queue; the thread never touched the list.
    EXPECT_EQ(window->List->ListCount(), 0);
    // One turn of the event loop delivers Alpha while the thread is still held, so the progress
    // bar has to be showing.
    QCoreApplication::processEvents();
    EXPECT_EQ(column(*window->List, 0), QStringList{QStringLiteral("Alpha")});
    EXPECT_TRUE(window->bar->isVisible());

    m_fake->openGate();
    ASSERT_TRUE(searchEnded(window));
    EXPECT_EQ(column(*window->List, 0),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    EXPECT_EQ(column(*window->List, 3),
              (QStringList{QStringLiteral("volA"), QStringLiteral("volA"), QStringLiteral("volB")}));
    EXPECT_EQ(column(*window->List, applist::kIndexColumn),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(window->co->text(), QStringLiteral("3 items found"));
    EXPECT_EQ(window->butt1->text(), QStringLiteral("Search"));
    EXPECT_FALSE(window->bar->isVisible());
}

TEST_F(AppsearchTest, CountsWhatItFindsByPartOfTheName)
{
    Appsearch* window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    // Part of a name is enough and case does not matter: "GAM" finds Gamma. A search without a
    // result leaves the count empty and does not write "0 items found".
    const struct {
        const char* name;
        QString text;
        QStringList rows;
        QString count;
    } cases[] = {
        {"every application", QString(), {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")},
         QStringLiteral("3 items found")},
        {"one, other case", QStringLiteral("GAM"), {QStringLiteral("Gamma")}, QStringLiteral("1 items found")},
        {"none", QStringLiteral("delta"), {}, QString()},
    };
    // The cases share one window, so each search must also clear the rows and the count of the one
    // before; otherwise Gamma would still stand in the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->sf->setText(c.text);
        QTest::keyClick(window->sf, Qt::Key_Return);
        ASSERT_TRUE(searchEnded(window));
        EXPECT_EQ(column(*window->List, 0), c.rows);
        EXPECT_EQ(window->co->text(), c.count);
    }
}

TEST_F(AppsearchTest, ASecondSearchStopsAndJoinsTheFirst)
{
    Appsearch* window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    m_fake->gateBefore = 1;
    window->startThread();
    ASSERT_TRUE(atGate());        // Alpha queued, the first search held at Beta

    // With -1 the second search meets no gate. The first is still held and has to leave because it
    // is told to stop.
    m_fake->gateBefore = -1;
    window->sf->setText(QStringLiteral("gamma"));
    window->startThread();
    // The first search was told to stop and waited for before the second began.
    EXPECT_FALSE(m_fake->waitingAtGate());
    ASSERT_TRUE(searchEnded(window));
    EXPECT_EQ(m_fake->searchesRun(), 2);
    // Alpha was still queued from the first search when the second began, and it must not turn up
    // among the new results.
    EXPECT_EQ(column(*window->List, 0), QStringList{QStringLiteral("Gamma")});
    EXPECT_EQ(window->co->text(), QStringLiteral("1 items found"));
}

TEST_F(AppsearchTest, ClosingTheWindowDuringASearchEndsTheSearchFirst)
{
    const struct {
        const char* name;
        void (*close)(Appsearch*);
        bool waits;           // the window stays until the search has stopped
    } cases[] = {
        {"Cancel", [](Appsearch* w) { w->cancel->click(); }, true},
        {"the close box", [](Appsearch* w) { w->close(); }, true},
        {"the window destroyed", [](Appsearch* w) { delete w; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QPointer becomes null when the window is deleted, so it can be tested after the window
        // has gone.
        QPointer<Appsearch> window = Appsearch::instance();
        // The optional tells "no answer yet" from an answer that is a nil item.
        std::optional<FolderItem> answer;
        window->showModal([&](const FolderItem& item) { answer = item; });
        m_fake->gateBefore = 1;
        // Held past the stop, so that the window is seen waiting for a search still running.
        m_fake->holdPastStop = c.waits;
        window->startThread();
        ASSERT_TRUE(atGate());
        // Deleting runs to its end on this thread, and nobody could open the gate meanwhile. That
        // is why this case does not hold the search past its stop.
        c.close(window);
        if (c.waits) {
            // Gives the window a chance to close. It has to stay visible and unanswered until the
            // gate opens.
            QCoreApplication::processEvents();
            EXPECT_TRUE(window && window->isVisible());
            EXPECT_FALSE(answer.has_value());
            m_fake->openGate();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
        // Each of the three ways of closing answers with a nil item, even destroying the window.
        EXPECT_TRUE(answer->isNil());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 30000));
        EXPECT_FALSE(m_fake->waitingAtGate());
    }
}

TEST_F(AppsearchTest, PickingAnswersTheChosenApplication)
{
    AppsearchLink::pick = [] { return Appsearch::pickApplication(); };
    const QByteArray beta = m_volA + "/Beta";
    // In every case the row for Beta has been clicked before choose runs. Cancel and the
    // double-click on empty space therefore show that a selected row is not enough to be answered;
    // their expected path is empty.
    const struct {
        const char* name;
        void (*choose)(Appsearch*);
        QByteArray expected;
    } cases[] = {
        {"OK", [](Appsearch* w) { QTest::mouseClick(w->OK, Qt::LeftButton); }, beta},
        {"double-click on the row", [](Appsearch* w) {
             QTest::mouseDClick(w->List->viewport(), Qt::LeftButton, {}, w->List->cellRect(0, 0).center());
         }, beta},
        {"Cancel", [](Appsearch* w) { QTest::mouseClick(w->cancel, Qt::LeftButton); }, {}},
        {"double-click on empty space", [](Appsearch* w) {
             // Four pixels above the lower edge of the list, well below its single row.
             QTest::mouseDClick(w->List->viewport(), Qt::LeftButton, {}, QPoint(10, w->List->viewport()->height() - 4));
         }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage makes each part of the script run once: 0 types and starts the search, 1 waits
        // for the single result and chooses it, 2 does nothing more.
        int stage = 0;
        bool okDisabledBeforeChoice = false;
        // Plays the user inside the modal wait: type, search, choose a row, answer.
        QTimer user;
        user.setInterval(1);
        QObject::connect(&user, &QTimer::timeout, [&] {
            Appsearch* w = Appsearch::existing();
            // The timer may tick before pick() has put the window up.
            if (!w || !w->isVisible())
                return;
            if (stage == 0) {
                QTest::keyClicks(w->sf, QStringLiteral("bET"));
                QTest::keyClick(w->sf, Qt::Key_Enter);
                stage = 1;
            } else if (stage == 1 && !w->searchisrunning && w->List->ListCount() == 1) {
                // Read before the row is clicked, because the choice is what enables OK.
                okDisabledBeforeChoice = !w->OK->isEnabled();
                QTest::mouseClick(w->List->viewport(), Qt::LeftButton, {}, w->List->cellRect(0, 0).center());
                c.choose(w);
                stage = 2;
            }
        });
        user.start();
        // Blocks until the window is answered, so all input has to come from the timer inside this
        // call.
        const FolderItem answer = AppsearchLink::pick();
        user.stop();
        EXPECT_EQ(stage, 2);
        EXPECT_TRUE(okDisabledBeforeChoice);
        EXPECT_EQ(answer.nativePath(), c.expected);
        // The window goes some time after its answer, and the next case must start with a new one.
        EXPECT_TRUE(QTest::qWaitFor([] { return Appsearch::existing() == nullptr; }, 30000));
    }
    AppsearchLink::pick = nullptr;
}

TEST_F(AppsearchTest, TheListComesBackAtTheNextOpeningCappedAndWithoutVolumes)
{
    // Restored items first, then the new search's: the stored list is every item the list took.
    AppListStore::AppsFarr = {FolderItem::fromNativePath(m_volA + "/Alpha")};
    Appsearch* window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    EXPECT_EQ(column(*window->List, 0), QStringList{QStringLiteral("Alpha")});
    // The volume is not kept in the store, so a restored row leaves that column empty.
    EXPECT_EQ(column(*window->List, 3), QStringList{QString()});
    window->sf->setText(QStringLiteral("gamma"));
    window->startThread();
    // Starting a search empties the store at once; it is filled again when the window closes.
    EXPECT_TRUE(AppListStore::AppsFarr.isEmpty());
    ASSERT_TRUE(searchEnded(window));
    EXPECT_EQ(column(*window->List, 0), QStringList{QStringLiteral("Gamma")});
    window->cancel->click();
    // Alpha was restored at the opening and Gamma came from the search. Both are stored, although
    // the list showed just Gamma at the end.
    ASSERT_EQ(AppListStore::AppsFarr.size(), 2);
    EXPECT_EQ(AppListStore::AppsFarr[1].nativePath(), m_volB + "/Gamma");
    EXPECT_TRUE(QTest::qWaitFor([] { return Appsearch::existing() == nullptr; }, 30000));

    // More than the store keeps, and one removed since: the first 101 in order, the gone one skipped.
    QList<FolderItem> many;
    for (int i = 0; i < 105; ++i) {
        // The number is padded to three digits, so 7 becomes app007.
        const QString name = QStringLiteral("many/app%1").arg(i, 3, 10, QLatin1Char('0'));
        program(name);
        many << FolderItem::fromNativePath(native(name));
    }
    AppListStore::AppsFarr = many;
    window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    // The limit applies at closing and not at opening: all 105 rows show now, and 101 of them,
    // app000 to app100, are left in the store afterwards.
    EXPECT_EQ(window->List->ListCount(), 105);
    window->cancel->click();
    EXPECT_EQ(AppListStore::AppsFarr, many.mid(0, AppListStore::kKept));
    EXPECT_TRUE(QTest::qWaitFor([] { return Appsearch::existing() == nullptr; }, 30000));
    ASSERT_TRUE(QFile::remove(workPath(QStringLiteral("many/app000"))));
    window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    // Of the 101 stored items app000 no longer exists, which leaves 100 rows beginning with
    // app001.
    EXPECT_EQ(window->List->ListCount(), AppListStore::kKept - 1);
    EXPECT_EQ(window->List->Cell(0, 0), QStringLiteral("app001"));
}

TEST_F(AppsearchTest, ARowDraggedOutCarriesItsApplication)
{
    Appsearch* window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    window->sf->setText(QStringLiteral("beta"));
    window->startThread();
    ASSERT_TRUE(searchEnded(window));
    QByteArray links;
    // Replaces the real drag, which would wait for the user. The links are copied out because data
    // is freed when the lambda returns.
    window->List->runDrag = [&](std::unique_ptr<QMimeData> data) { links = data->data(QStringLiteral("text/uri-list")); };
    QWidget* rows = window->List->viewport();
    const QPoint at = window->List->cellRect(0, 0).center();
    QTest::mousePress(rows, Qt::LeftButton, {}, at);
    // Built by hand so that the move carries the left button as held. It goes 30 pixels to the
    // right, beyond Qt's default drag distance of 10.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 0)), rows->mapToGlobal(QPointF(at + QPoint(30, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &move);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
    // The path is percent-encoded except for its slashes, so a space would become %20, and the
    // line ends in a carriage return and line feed as a URI list requires.
    EXPECT_EQ(links, "file://" + (m_volA + "/Beta").toPercentEncoding("/") + "\r\n");
}

}

TEST_F(AppsearchTest, TheSearchStandsAboveTheFloatingWindowItWasAskedFrom)
{
    FakeWindowLevels levels;
    WindowLevels::install(&levels);
    // The program's watcher of dialogs, installed at start, gives the search its standing.
    DialogStanding::install();
    QWidget main;
    main.setWindowTitle(QStringLiteral("Pendrimory"));
    // The search window is expected to take over this layer and to get this window as its
    // transient parent.
    levels.setLayer(&main, WindowLevels::Layer::AboveAllWindows, 0);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    Appsearch* window = Appsearch::instance();
    window->showModal([](const FolderItem&) {});
    EXPECT_EQ(levels.layer(window), WindowLevels::Layer::AboveAllWindows);
    // A widget has no window handle until its native window is created, and the next line uses it.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
    window->cancel->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return Appsearch::existing() == nullptr; }, 30000));
    // The watcher and the levels are removed after the search window has gone, and before levels,
    // a local object, is destroyed.
    DialogStanding::uninstall();
    WindowLevels::install(nullptr);
}
