#include "inspector/History.h"

#include "inspector/support/DisplayFixture.h"
#include "settings/Masse.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

namespace {

class HistoryTest : public DisplayTest {
protected:
    // One step of a sequence: "A" shows the item A (a display the user asked for), "<" and
    // ">" step back and forward and let the display they ask for run, "x:A" deletes A on disk,
    // "clear" deletes the history.
    void run(const QString& step)
    {
        if (step == QLatin1String("<") || step == QLatin1String(">")) {
            step == QLatin1String("<") ? History::MHistoryBack() : History::MHistoryForw();
            m_clock.advance(ItemDisplay::kRequestPeriod);
        } else if (step == QLatin1String("clear")) {
            History::MHistoryDeleteHistory();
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
        int index;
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
        TearDown();
        SetUp();
        for (const QString& step : c.steps)
            run(step);
        EXPECT_EQ(historyNames(), c.entries);
        EXPECT_EQ(History::EHistoryIndex0, c.index);
        EXPECT_EQ(m_beep.count, c.beeps);
        EXPECT_EQ(m_model.shownItem().Name(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(History::HIstoryCall);
    }
}

TEST_F(HistoryTest, KeepsTwoHundredAndOneEntries)
{
    Masse::ezuHist = 1;
    for (int i = 0; i < 202; ++i)
        run(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_EQ(History::EHistory0.size(), 201);
    EXPECT_EQ(History::EHistory0.first().Name(), QStringLiteral("001"));
    EXPECT_EQ(History::EHistory0.last().Name(), QStringLiteral("201"));
    EXPECT_EQ(History::EHistoryIndex0, 200);
    // The window's rows: newest first and selected, numbered by their entries' indexes.
    ASSERT_EQ(History::historyRows.size(), 201);
    EXPECT_EQ(History::historyRows.first().name, QStringLiteral("201"));
    EXPECT_EQ(History::historyRows.first().index, 200);
    EXPECT_EQ(History::historyRows.last().name, QStringLiteral("001"));
    EXPECT_EQ(History::historyRows.last().index, 0);
    EXPECT_EQ(History::historySelectedRow, 0);
}

TEST_F(HistoryTest, PathRowsRunFromTheComputerDownToTheItem)
{
    Masse::EMachineName = QStringLiteral("studio");
    const FolderItem item = file(QStringLiteral("deep/er/photo.jpg"));
    const FolderItem root = FolderItem::fromPath(QStringLiteral("/"));
    const FolderItem before = History::EPathcurrf;

    History::Mpath(item);
    EXPECT_TRUE(History::pathRows.isEmpty());
    EXPECT_EQ(History::EPathcurrf, before);

    Masse::ezupath = 1;
    History::Mpath(root);
    ASSERT_EQ(History::pathRows.size(), 2);
    EXPECT_EQ(History::pathRows.at(0).name, QStringLiteral("studio"));
    EXPECT_TRUE(History::pathRows.at(0).item.isNil());
    EXPECT_EQ(History::pathRows.at(1).item, root);

    History::Mpath(item);
    ASSERT_GE(History::pathRows.size(), 4);
    EXPECT_EQ(History::pathRows.last().item, item);
    EXPECT_EQ(History::pathRows.at(History::pathRows.size() - 2).name, QStringLiteral("er"));
    EXPECT_EQ(History::EPathcurrf, item);

    History::Mpath(FolderItem::fromPath(workPath(QStringLiteral("gone"))));
    EXPECT_TRUE(History::pathRows.isEmpty());
    EXPECT_EQ(History::EPathcurrf, item);
}

TEST_F(HistoryTest, RenewingTheHistoryRowsLetsNoOtherEventRunMeanwhile)
{
    Masse::ezuHist = 1;
    History::EHistory0 = {file(QStringLiteral("A")), file(QStringLiteral("B")), file(QStringLiteral("C"))};
    // A display or a clear waiting in the event loop must not change the list being read.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { History::EHistory0.clear(); }, Qt::QueuedConnection);
    History::MHistoryIni();
    EXPECT_EQ(History::historyRows.size(), 3);
    EXPECT_EQ(History::EHistory0.size(), 3);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(History::EHistory0.isEmpty());
    Masse::ezuHist = 0;
}
