#include "inspector/hist.h"

#include "controls/Listbox.h"
#include "filesystem/ItemIcons.h"
#include "filesystem/LongNames.h"
#include "formats/IconFamily.h"
#include "inspector/History.h"
#include "inspector/support/DisplayFixture.h"
#include "inspector/support/NavigationSettings.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/FakeLauncher.h"
#include "settings/SettingsModel.h"
#include "settings/ZelmoGlobals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HistWindowTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Launcher::install(&m_launcher);
        StringKonstanten::Estartupfertig = true;
    }
    void TearDown() override
    {
        delete hist::existing();
        Launcher::install(nullptr);
        DisplayTest::TearDown();
    }

    void show(const QString& name)
    {
        m_set->setF(file(name));
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    }

    // Column 0 of every row, top first, and column 2 beside it.
    static QStringList rows(const Listbox& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.ListCount(); ++row)
            texts << list.Cell(row, column);
        return texts;
    }

    // The list taking or losing the keyboard focus, as the window watches it.
    static void focus(hist& window, QEvent::Type type)
    {
        QFocusEvent event(type);
        QCoreApplication::sendEvent(window.bbb(), &event);
    }

    NavigationSettings m_settings;
    FakeLauncher m_launcher;
    FakeKeyTracker m_keys;
};

}

TEST_F(HistWindowTest, ListsTheHistoryNewestFirstAndOnlyWhatStillExists)
{
    for (const char* name : {"A", "B", "C"})
        show(QString::fromLatin1(name));
    hist* window = hist::instance();
    EXPECT_EQ(rows(*window->bbb(), 0), QStringList({"C", "B", "A"}));
    EXPECT_EQ(rows(*window->bbb(), 2), QStringList({"2", "1", "0"}));
    EXPECT_EQ(window->bbb()->ListIndex(), -1) << "opening selects no row";
    EXPECT_EQ(Masse::ezuHist, 1);

    // A new display lands on top, numbered after the others, and is selected.
    show(QStringLiteral("D"));
    EXPECT_EQ(rows(*window->bbb(), 0), QStringList({"D", "C", "B", "A"}));
    EXPECT_EQ(window->bbb()->Cell(0, 2), "3");
    EXPECT_EQ(window->bbb()->ListIndex(), 0);

    // Opened again after B went from disk: B has no row, and the numbers keep their gap.
    delete window;
    ASSERT_TRUE(QFile::remove(workPath("B")));
    window = hist::instance();
    EXPECT_EQ(rows(*window->bbb(), 0), QStringList({"D", "C", "A"}));
    EXPECT_EQ(rows(*window->bbb(), 2), QStringList({"3", "2", "0"}));
}

TEST_F(HistWindowTest, AnItemRenamedByTheProgramIsListedUnderItsNewName)
{
    for (const char* name : {"rename_me.jpg", "other.txt"})
        show(QString::fromLatin1(name));
    hist* window = hist::instance();
    ASSERT_EQ(rows(*window->bbb(), 0), QStringList({"other.txt", "rename_me.jpg"}));

    FolderItem renamed;
    ASSERT_EQ(FolderitemExt::MsetLongFileName(FolderItem::fromPath(workPath("rename_me.jpg")), QStringLiteral("Paris 1.jpg"),
                                              false, renamed),
              0);
    EXPECT_EQ(rows(*window->bbb(), 0), QStringList({"other.txt", "Paris 1.jpg"}));
    EXPECT_EQ(rows(*window->bbb(), 2), QStringList({"1", "0"}));
    EXPECT_EQ(History::current().EHistory0().first(), renamed);
}

TEST_F(HistWindowTest, RowsCompareByTheirIndexAsAStrictOrder)
{
    const struct {
        const char* name;
        QStringList a;
        QStringList b;
        int expected;
    } cases[] = {
        {"smaller number", {"x", "", "9"}, {"y", "", "10"}, -1},
        {"greater number", {"x", "", "10"}, {"y", "", "9"}, 1},
        {"equal numbers are equal, not less", {"x", "", "4"}, {"y", "", "4"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hist::CompareRows(c.a, c.b, 2), c.expected);
        EXPECT_EQ(hist::CompareRows(c.b, c.a, 2), -c.expected);
    }
    // A row is never less than itself, so the sort keeps rows of one number in their order.
    Listbox list;
    list.setColumnCount(3);
    for (const QStringList& row : {QStringList{"first", "", "1"}, QStringList{"second", "", "1"},
                                   QStringList{"zero", "", "0"}, QStringList{"third", "", "1"}})
        list.AddRow(row);
    list.model().Sort(2, &hist::CompareRows);
    EXPECT_EQ(rows(list, 0), QStringList({"zero", "first", "second", "third"}));
}

TEST_F(HistWindowTest, OpensWithTheStoredFrameOrTheFallbackAndStoresItOnClosing)
{
    Masse::ew7x = 40;
    Masse::ew7y = 60;
    Masse::ew7W = 0;
    Masse::eW7H = 0;
    hist* window = hist::instance();
    EXPECT_EQ(Masse::ew7W, 100);
    EXPECT_EQ(Masse::eW7H, 200);
    // The fallback is stored as it is; the window itself keeps to its minimum width.
    EXPECT_EQ(window->size(), QSize(NavigationListWindow::kMinSize, 200));
    EXPECT_EQ(window->bbb()->ColumnWidths(), "100,28,0%");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->resize(300, 250);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->bbb()->ColumnWidths(), "200,100,0%");

    // Closed by hand: not opened at the next start; closed while quitting: opened again.
    for (const bool startupDone : {true, false}) {
        SCOPED_TRACE(startupDone ? "by hand" : "at quit");
        StringKonstanten::Estartupfertig = startupDone;
        window = hist::instance();
        window->resize(220, 330);
        EXPECT_TRUE(window->close());
        EXPECT_EQ(Masse::ezuHist, startupDone ? 0 : 1);
        EXPECT_EQ(Masse::ew7W, 220);
        EXPECT_EQ(Masse::eW7H, 330);
        delete hist::existing();
    }
}

TEST_F(HistWindowTest, DoubleClickShowsTheEntryOrOpensItWithCommand)
{
    for (const char* name : {"A", "B", "C"})
        show(QString::fromLatin1(name));
    hist* window = hist::instance();
    focus(*window, QEvent::FocusIn);
    ZelmoGlobals::XXAutoScan = true;

    window->bbb()->setListIndex(2);             // A
    window->bbb()->DoubleClick(2, 0);
    EXPECT_EQ(m_history->EHistoryIndex0(), 0);
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
    EXPECT_EQ(m_set->currF().Name(), "A");
    m_clock.advance(ItemDisplay::kRequestPeriod);
    EXPECT_EQ(m_model.shownItem().Name(), "A");
    EXPECT_TRUE(m_launcher.opened.isEmpty());

    // With Command: opened by the desktop, the inspector keeps what it shows.
    m_keys.setModifiers(Qt::ControlModifier);
    window->bbb()->setListIndex(0);             // C
    window->bbb()->DoubleClick(0, 0);
    EXPECT_EQ(m_launcher.opened, QStringList({workPath("C")}));
    EXPECT_EQ(m_history->EHistoryIndex0(), 2);
    m_clock.advance(ItemDisplay::kRequestPeriod);
    EXPECT_EQ(m_model.shownItem().Name(), "A");

    // Without the focus nothing happens.
    m_keys.setModifiers(Qt::NoModifier);
    focus(*window, QEvent::FocusOut);
    window->bbb()->setListIndex(1);
    window->bbb()->DoubleClick(1, 0);
    EXPECT_EQ(m_history->EHistoryIndex0(), 2);
}

TEST_F(HistWindowTest, EachEntryDrawsItsCustomIconOnceWhileTheItemStaysAsItWas)
{
    // Custom icons, so every icon made is a fresh decode: the same icon object again means kept.
    const QStringList names{"one.txt", "two.txt", "three.txt", "four.txt"};
    const QList<QRgb> colours{0xFFF07010, 0xFF1E5AC8, 0xFF2E8B57, 0xFFE0B020};
    for (qsizetype i = 0; i < names.size(); ++i) {
        QImage square(128, 128, QImage::Format_ARGB32);
        square.fill(colours.at(i));
        const IconFamily family = IconFamily::fromImage(square);
        ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(file(names.at(i)), &family), 0);
    }
    show(names.at(0));
    hist* window = hist::instance();
    // Row name -> the icon it draws, and the colour at its middle.
    const auto icons = [window] {
        QHash<QString, QIcon> byName;
        for (int row = 0; row < window->bbb()->ListCount(); ++row)
            byName.insert(window->bbb()->Cell(row, 0), window->bbb()->RowTag(row).value<QIcon>());
        return byName;
    };
    const auto colourOf = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixel(8, 8); };

    for (qsizetype i = 1; i < names.size(); ++i) {
        const QHash<QString, QIcon> before = icons();
        show(names.at(i));
        const QHash<QString, QIcon> after = icons();
        ASSERT_EQ(after.size(), i + 1);
        EXPECT_EQ(colourOf(after.value(names.at(i))), colours.at(i));
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_EQ(after.value(it.key()).cacheKey(), it->cacheKey()) << "the icon was made again";
        }
    }

    // The program gives an entry another icon: the row shows it, not the icon kept.
    QImage square(128, 128, QImage::Format_ARGB32);
    square.fill(0xFF000080);
    const IconFamily family = IconFamily::fromImage(square);
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(file(names.at(1)), &family), 0);
    show(QStringLiteral("plain.txt"));
    const QHash<QString, QIcon> after = icons();
    EXPECT_EQ(colourOf(after.value(names.at(1))), 0xFF000080);
    EXPECT_EQ(colourOf(after.value(names.at(2))), colours.at(2));
}

// The open window follows the transparency however it is written; one closed takes it when it
// opens again.
TEST_F(HistWindowTest, TheOpenWindowFollowsTheTransparency)
{
    Masse::ETranslist = 0;
    hist* window = hist::instance();
    ASSERT_EQ(Masse::ezuHist, 1);
    SettingsModel& settings = SettingsModel::shared();
    settings.write(Masse::Stored::ETranslist, 30);
    EXPECT_NEAR(window->windowOpacity(), 0.7, 0.01);   // kept in 8 bits
    Masse::ezuHist = 0;
    settings.write(Masse::Stored::ETranslist, 60);
    EXPECT_NEAR(window->windowOpacity(), 0.7, 0.01);
    Masse::ETranslist = 0;
}
