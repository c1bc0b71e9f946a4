#include "commands/BatchRun.h"

#include "commands/TembryBatchClass.h"
#include "commands/support/ItemFiles.h"
#include "commands/support/ItemWitnesses.h"
#include "filesystem/SFolderitemManager.h"
#include "filesystem/SelectionMailbox.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/AlertPresenter.h"
#include "desktop/GuiKeyTracker.h"
#include "settings/ZelmoGlobals.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A group of files in the main window's set, labelled by a batch job as the program runs one.
class BatchRunTest : public ItemFiles<MainWindowTest> {
protected:
    QList<FolderItem> group(const QString& folder, int count)
    {
        QList<FolderItem> items;
        for (int i = 0; i < count; ++i)
            items << file(folder + QStringLiteral("/item%1.txt").arg(i), QByteArray::number(i));
        class list* window = list();
        window->myXZelmoArr()->fill(items);
        window->myXZelmoArr()->setGroupinfo(true);
        return items;
    }

    static int labelJob()
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Change label");
        job.label = 5;
        job.nopermcheck = true;
        return job.BatchExe();
    }

    // The items carrying the job's label, as python3 reads their sidecars.
    static int labelled(const QList<FolderItem>& items)
    {
        int done = 0;
        for (const QJsonObject& sidecar : ItemWitnesses::sidecarsByPython(items))
            done += ((sidecar.value(QLatin1String("flags")).toInt() >> 1) & 7) == 5;
        return done;
    }

    // Runs work at the job's first yield to the timers, as a timer of the program would.
    void atTheFirstYield(std::function<void()> work)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);   // a timer, not a queued call: the key checks run no timers
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, std::move(work));
        m_timer.start();
    }

    static QStringList names(const QList<FolderItem>& items)
    {
        QStringList result;
        for (const FolderItem& item : items)
            result << item.Name();
        return result;
    }

    RecordingAlertPresenter m_alerts;
    QTimer m_timer;
};

}

// Escape or Command-period tapped while a batch runs is over before the job looks at the keys:
// here a timer's work the job yields to takes the tap in. The job still stops before the next
// item; a tap made before it began, or another key, stops nothing.
TEST_F(BatchRunTest, ACancelTapAtAnyMomentOfTheJobStopsItBeforeTheNextItem)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    constexpr int kItems = 12;
    GuiKeyTracker keys;
    KeyTracker::install(&keys);
    QWidget window;
    window.resize(60, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool duringJob;
        bool stops;
    } cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true, true},
        {"Command-period", Qt::Key_Period, Qt::ControlModifier, true, true},
        {"period alone", Qt::Key_Period, Qt::NoModifier, true, false},
        {"Escape before the job", Qt::Key_Escape, Qt::NoModifier, false, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<FolderItem> items = group(QStringLiteral("r%1").arg(++round), kItems);
        int doneAtTap = -1;
        const auto tap = [&] {
            doneAtTap = 0;
            for (const FolderItem& item : items)
                doneAtTap += SFolderitemManager::MGetLabel(item) == 5;
            QTest::keyClick(&window, c.key, c.modifiers);
        };
        if (c.duringJob)
            atTheFirstYield(tap);
        else
            tap();
        EXPECT_EQ(labelJob(), c.stops ? TembryBatchClass::kUserCanceled : 0);
        if (c.duringJob) {
            EXPECT_GT(doneAtTap, 0);
            EXPECT_LT(doneAtTap, kItems);
        }
        EXPECT_EQ(labelled(items), c.stops ? doneAtTap : kItems);
    }
}

// The job yields to the timers while it walks the set: a tick of following, or a fetch asked
// for, brings no new set meanwhile. The job labels the items it began with, the set is theirs
// when it ends, and the new selection is followed after.
TEST_F(BatchRunTest, FollowingWaitsWhileAJobWalksTheSet)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    class list* window = list();
    ZelmoGlobals::XXEAutoscanPeriod = 500;
    const struct {
        const char* name;
        bool following;
        std::function<void()> meanwhile;
        int after;   // ms on the clock until the new selection comes
    } cases[] = {
        {"a tick of following", true, [&] { m_clock.advance(ZelmoGlobals::XXEAutoscanPeriod); },
         ZelmoGlobals::XXEAutoscanPeriod},
        {"a fetch asked for", false, [window] { window->XXGetFinderSelection(); }, 100},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("f%1").arg(++round);
        const QList<FolderItem> items = group(folder, 5);
        const FolderItem other = file(folder + QStringLiteral("/other.txt"));
        ZelmoGlobals::XXAutoScan = c.following;
        window->XXsetAutoscanTimer(c.following);
        atTheFirstYield([&] {
            SelectionMailbox::shared().receive({other.path()}, {}, {});
            c.meanwhile();
        });
        EXPECT_EQ(labelJob(), 0);
        EXPECT_EQ(labelled(items), 5);
        EXPECT_EQ(names(window->myXZelmoArr()->arr()), names(items));

        m_clock.advance(c.after);
        EXPECT_EQ(names(window->myXZelmoArr()->arr()), QStringList{QStringLiteral("other.txt")});
        window->XXsetAutoscanTimer(false);
    }
}
