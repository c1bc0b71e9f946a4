/*
 * Checks the list of shown items with its index, the rows made from it for the history window, the
 * rows of the path window, and the signals that tell both windows of a change. Sequences are
 * written as short strings that run() turns into displays, steps, deletions and clears. Two global
 * settings say whether each window is open, and the rows and signals depend on them.
 */
#include "inspector/History.h"

#include "inspector/support/DisplayFixture.h"
#include "settings/Masse.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <functional>

namespace {

class HistoryTest : public DisplayTest {
protected:
    // One step of a sequence: "A" shows the item A (a display the user asked for), "<" and
    // ">" step back and forward and let the display they ask for run, "x:A" deletes A on disk,
    // "clear" deletes the history.
    void run(const QString& step)
    {
        if (step == QLatin1String("<") || step == QLatin1String(">")) {
            step == QLatin1String("<") ? m_history->MHistoryBack() : m_history->MHistoryForw();
            // Stepping only asks for a display; it runs when the request period is over, so
            // without this the old item would still be shown.
            m_clock.advance(ItemDisplay::kRequestPeriod);
        } else if (step == QLatin1String("clear")) {
            m_history->MHistoryDeleteHistory();
        } else if (step.startsWith(QLatin1String("x:"))) {
            ASSERT_TRUE(QFile::remove(workPath(step.mid(2))));
        } else {
            m_set->setF(file(step));
            ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
        }
    }
};

}

TEST_F(HistoryTest, SequencesOfDisplaysAndSteps)
{
    const struct {
        const char* name;
        QStringList steps;
        QStringList entries;
        // In the first case the steps back take the index from 2 to 1 to 0, the third beeps and
        // stays there, and the step forward gives 1. An empty history also has index 0.
        int index;
        // Counts steps that could not be carried out. Stepping back onto the deleted A beeps once
        // but leaves its entry in the list, so C still becomes entry 2.
        int beeps;
        const char* shown;
    } cases[] = {
        {"back to the start, then forward", {"A", "B", "C", "<", "<", "<", ">"}, {"A", "B", "C"}, 1, 1, "B"},
        {"forward at the end", {"A", "B", ">"}, {"A", "B"}, 1, 1, "B"},
        {"a new display after stepping back goes to the end", {"A", "B", "C", "<", "D"}, {"A", "B", "C", "D"}, 3, 0, "D"},
        {"an item shown again after another", {"A", "B", "A"}, {"A", "B", "A"}, 2, 0, "A"},
        {"the same item twice in a row", {"A", "A"}, {"A"}, 0, 0, "A"},
        {"back onto a deleted entry, then a new display", {"A", "B", "x:A", "<", "C"}, {"A", "B", "C"}, 2, 1, "C"},
        {"cleared, then back and forward", {"A", "B", "clear", "<", ">"}, {}, 0, 2, "B"},
        {"cleared, then a display", {"A", "B", "clear", "C"}, {"C"}, 0, 0, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pairs with the SetUp that GoogleTest ran before the body and the TearDown it runs after
        // it, so each case begins right after a SetUp and the calls stay balanced.
        TearDown();
        SetUp();
        for (const QString& step : c.steps)
            run(step);
        EXPECT_EQ(historyNames(), c.entries);
        EXPECT_EQ(m_history->EHistoryIndex0(), c.index);
        EXPECT_EQ(m_beep.count, c.beeps);
        EXPECT_EQ(m_model.shownItem().Name(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(m_history->HIstoryCall());
    }
}

TEST_F(HistoryTest, KeepsTwoHundredAndOneEntries)
{
    Masse::ezuHist = 1;
    for (int i = 0; i < 202; ++i)
        run(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_EQ(m_history->EHistory0().size(), 201);
    // 202 displays named 000 to 201 are one more than fit, so the oldest, 000, is dropped.
    EXPECT_EQ(m_history->EHistory0().first().Name(), QStringLiteral("001"));
    EXPECT_EQ(m_history->EHistory0().last().Name(), QStringLiteral("201"));
    EXPECT_EQ(m_history->EHistoryIndex0(), 200);
    // The window's rows: newest first and selected, numbered by their entries' indexes.
    ASSERT_EQ(m_history->historyRows().size(), 201);
    EXPECT_EQ(m_history->historyRows().first().name, QStringLiteral("201"));
    // Row r holds entry 200 - r: row 0 is entry 200, row 200 is entry 0.
    EXPECT_EQ(m_history->historyRows().first().index, 200);
    EXPECT_EQ(m_history->historyRows().last().name, QStringLiteral("001"));
    EXPECT_EQ(m_history->historyRows().last().index, 0);
    EXPECT_EQ(m_history->historySelectedRow(), 0);
}

TEST_F(HistoryTest, PathRowsRunFromTheComputerDownToTheItem)
{
    Masse::EMachineName = QStringLiteral("studio");
    const FolderItem item = file(QStringLiteral("deep/er/photo.jpg"));
    const FolderItem root = FolderItem::fromPath(QStringLiteral("/"));
    const FolderItem before = m_history->EPathcurrf();

    // The path window is closed here, so the call must leave both the rows and the current path
    // item as they were.
    m_history->Mpath(item);
    EXPECT_TRUE(m_history->pathRows().isEmpty());
    EXPECT_EQ(m_history->EPathcurrf(), before);

    Masse::ezupath = 1;
    m_history->Mpath(root);
    ASSERT_EQ(m_history->pathRows().size(), 2);
    EXPECT_EQ(m_history->pathRows().at(0).name, QStringLiteral("studio"));
    EXPECT_TRUE(m_history->pathRows().at(0).item.isNil());
    EXPECT_EQ(m_history->pathRows().at(1).item, root);

    m_history->Mpath(item);
    // How many folders lie above the working folder depends on the machine, so only a minimum is
    // checked; it also keeps the size() - 2 lookup below in range.
    ASSERT_GE(m_history->pathRows().size(), 4);
    EXPECT_EQ(m_history->pathRows().last().item, item);
    EXPECT_EQ(m_history->pathRows().at(m_history->pathRows().size() - 2).name, QStringLiteral("er"));
    EXPECT_EQ(m_history->EPathcurrf(), item);

    // A path that does not exist empties the rows but keeps the last existing item as the current
    // one.
    m_history->Mpath(FolderItem::fromPath(workPath(QStringLiteral("gone"))));
    EXPECT_TRUE(m_history->pathRows().isEmpty());
    EXPECT_EQ(m_history->EPathcurrf(), item);
}

TEST_F(HistoryTest, RenewingTheHistoryRowsLetsNoOtherEventRunMeanwhile)
{
    Masse::ezuHist = 1;
    for (const char* name : {"A", "B", "C"})
        m_history->MHistoryAppend(file(QString::fromLatin1(name)));
    // A display or a clear waiting in the event loop must not change the list being read.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { m_history->MHistoryDeleteHistory(); }, Qt::QueuedConnection);
    // The queued clear is already waiting; if this call let events run, the list would be empty
    // afterwards instead of holding three entries.
    m_history->MHistoryIni();
    EXPECT_EQ(m_history->historyRows().size(), 3);
    EXPECT_EQ(m_history->EHistory0().size(), 3);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(m_history->EHistory0().isEmpty());
    Masse::ezuHist = 0;
}

TEST_F(HistoryTest, TellsOnlyTheOpenWindowsWhatChanged)
{
    const FolderItem a = file(QStringLiteral("A"));
    const struct {
        const char* name;
        int ezuHist;
        int ezupath;
        std::function<void(History&)> change;
        int rows;                   // rowsChanged
        // An entry gone sends a single -1 and no row change; the other cases leave this signal
        // silent.
        QList<int> selections;      // selectionChanged, in order
        int paths;                  // pathChanged
    } cases[] = {
        {"an item recorded", 1, 0, [&](History& h) { h.MHistoryAppend(a); }, 1, {}, 0},
        {"an item recorded, window closed", 0, 0, [&](History& h) { h.MHistoryAppend(a); }, 0, {}, 0},
        {"an entry gone", 1, 0, [](History& h) { h.Mitemgone(); }, 0, {-1}, 0},
        {"an entry gone, window closed", 0, 0, [](History& h) { h.Mitemgone(); }, 0, {}, 0},
        {"the history deleted", 1, 0, [](History& h) { h.MHistoryDeleteHistory(); }, 1, {}, 0},
        {"the window filled", 1, 0, [](History& h) { h.MHistoryIni(); }, 1, {}, 0},
        {"a path", 0, 1, [&](History& h) { h.Mpath(a); }, 0, {}, 1},
        {"a path, window closed", 0, 0, [&](History& h) { h.Mpath(a); }, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ezuHist = c.ezuHist;
        Masse::ezupath = c.ezupath;
        // Made after the two window flags are set and watched from before the change, so the
        // counts belong to this case alone.
        History history;
        QSignalSpy rows(&history, &History::rowsChanged);
        QSignalSpy selections(&history, &History::selectionChanged);
        QSignalSpy paths(&history, &History::pathChanged);
        c.change(history);
        EXPECT_EQ(rows.count(), c.rows);
        QList<int> selected;
        for (const QList<QVariant>& signal : selections)
            selected << signal.at(0).toInt();
        EXPECT_EQ(selected, c.selections);
        EXPECT_EQ(paths.count(), c.paths);
    }
    Masse::ezuHist = 0;
    Masse::ezupath = 0;
}
