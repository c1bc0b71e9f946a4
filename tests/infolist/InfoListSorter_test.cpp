#include "infolist/InfoListSorter.h"

#include "controls/Buttonclass.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListShell.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/lbp.h"
#include "multimedia/SystemBeep.h"
#include "windows/support/RecordingWindowShell.h"

#include "support/TempHome.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// The info area's state as the application answers it.
class InfoAreaShell : public InfoListShell {
public:
    InfoAreaShell() { install(this); }
    int ezu3() override { return state; }
    int state = 0;
};

QStringList texts(const lbp& list)
{
    QStringList result;
    for (int row = 0; row < list.ListCount(); ++row)
        result << list.Cell(row, 0) + QLatin1Char(' ') + list.Cell(row, 1);
    return result;
}

// The header rows of an info list, top to bottom.
QStringList headers(const InfoListbox& list)
{
    QStringList result;
    for (int row = 0; row < list.ListCount(); ++row)
        result << list.Cell(row, 0);
    return result;
}

const QStringList kStandardOrder{"Standard Info 100", "EXIF Data 200", "IPTC Data 300", "Special 400",
                                 "Includes 500", "Path 600", "Volume Info 700", "Permissions 1300"};

class AreaOrderTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
    }
    void TearDown() override
    {
        if (InfoListSorter* window = InfoListSorter::existing())
            delete window;
        InfoListSorter::shownInfoList = nullptr;
        MInfoLIstboxOpen();
        TempHomeTest::TearDown();
    }

    // Clicks the middle of a row of the window's list.
    static void clickRow(lbp& list, int row)
    {
        const QRect cell = list.cellRect(row, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    }

    CountingBeep m_beeps;
    RecordingWindowShell m_app;
    InfoAreaShell m_infoArea;
};

TEST_F(AreaOrderTest, UpAndDownExchangeBasesAndWrapAtTheEnds)
{
    const struct {
        const char* name;
        int selected;
        bool up;
        QStringList order;
    } cases[] = {
        {"Up on the top row", 0, true,
         {"Permissions 100", "EXIF Data 200", "IPTC Data 300", "Special 400", "Includes 500", "Path 600",
          "Volume Info 700", "Standard Info 1300"}},
        {"Down on the last row", 7, false,
         {"Permissions 100", "EXIF Data 200", "IPTC Data 300", "Special 400", "Includes 500", "Path 600",
          "Volume Info 700", "Standard Info 1300"}},
        {"Up on EXIF Data", 1, true,
         {"EXIF Data 100", "Standard Info 200", "IPTC Data 300", "Special 400", "Includes 500", "Path 600",
          "Volume Info 700", "Permissions 1300"}},
        {"Down on Path", 5, false,
         {"Standard Info 100", "EXIF Data 200", "IPTC Data 300", "Special 400", "Includes 500", "Volume Info 600",
          "Path 700", "Permissions 1300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lbp list;
        list.Mopen();
        ASSERT_EQ(texts(list), kStandardOrder);
        list.setListIndex(c.selected);
        c.up ? list.up() : list.down();
        EXPECT_EQ(texts(list), c.order);
        EXPECT_TRUE(list.changed());
    }

    // No row selected: a beep, no change, not marked as changed.
    lbp list;
    list.Mopen();
    list.up();
    list.down();
    EXPECT_EQ(m_beeps.count, 2);
    EXPECT_EQ(texts(list), kStandardOrder);
    EXPECT_FALSE(list.changed());

    // One area only: Up and Down leave it, but count as a change.
    EEExif = EEiptc = EEspecial1 = EEspecial2 = EEpath = EEperm = false;
    lbp two;
    two.Mopen();
    ASSERT_EQ(texts(two), QStringList({"Standard Info 100", "Volume Info 700"}));
    two.DeleteAllRows();
    two.AddRow(QStringList{"Standard Info", "100", "1", "", ""});
    two.setListIndex(0);
    two.up();
    two.down();
    EXPECT_EQ(texts(two), QStringList{"Standard Info 100"});
    EXPECT_TRUE(two.changed());
}

TEST_F(AreaOrderTest, RenewWritesTheShownAreasOnlyAndRunsNoEventsMeanwhile)
{
    lbp list;
    list.Mopen();
    list.setListIndex(0);
    list.up();
    // A queued call must not run inside renew: it would see half an order.
    bool ranDuring = false;
    QMetaObject::invokeMethod(
        &list, [&] { ranDuring = true; }, Qt::QueuedConnection);
    EEsorting[7] = 777;
    list.renew();
    EXPECT_FALSE(ranDuring);
    EXPECT_EQ(EEsorting[kAreaPermissions], 100);
    EXPECT_EQ(EEsorting[kAreaInfo], 1300);
    EXPECT_EQ(EEsorting[7], 777);                 // no row: its base stays
    EXPECT_EQ(EEsorting[kAreaExif], 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranDuring);
}

TEST_F(AreaOrderTest, TheWindowMovesStoresAndRebuildsTheShownInfoList)
{
    InfoListbox shown;
    shown.resize(200, 400);
    shown.Mopen();
    ASSERT_EQ(headers(shown).first(), QStringLiteral("Standard"));
    int asked = 0;
    InfoListSorter::shownInfoList = [&](int state) {
        ++asked;
        return state == 1 ? &shown : nullptr;
    };
    m_infoArea.state = 1;

    InfoListSorter* window = InfoListSorter::instance();
    window->showself(120, 80);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Customize Area Order"));
    EXPECT_EQ(window->geometry(), QRect(120, 80, 239, 188));
    lbp& list = *window->lbpb();
    EXPECT_EQ(texts(list), kStandardOrder);
    // Up and Down only while a row is selected.
    EXPECT_FALSE(window->upbutt()->isEnabled());
    EXPECT_FALSE(window->downbutt()->isEnabled());
    clickRow(list, 1);
    EXPECT_TRUE(window->upbutt()->isEnabled());
    QTest::mouseClick(window->upbutt(), Qt::LeftButton);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("EXIF Data"));
    // The selection went along: a second Up wraps EXIF Data to the end.
    QTest::mouseClick(window->upbutt(), Qt::LeftButton);
    EXPECT_EQ(list.Cell(7, 0), QStringLiteral("EXIF Data"));
    EXPECT_EQ(EEsorting[kAreaExif], 200);        // nothing stored before Save

    QTest::mouseClick(window->PushButton3(), Qt::LeftButton);
    EXPECT_EQ(EEsorting[kAreaExif], 1300);
    EXPECT_EQ(EEsorting[kAreaPermissions], 100);
    EXPECT_EQ(headers(shown), QStringList({"Permissions", "Standard", "IPTC Data", "Special", "Includes", "Path",
                                           "Volume", "EXIF Data"}));
    EXPECT_TRUE(window->isVisible());             // Save leaves the window open

    // Closed, the window is gone; the next one shows the stored order.
    QPointer<InfoListSorter> closed = window;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(headers(shown).first(), QStringLiteral("Permissions"));
    InfoListSorter* again = InfoListSorter::instance();
    again->showself(0, 0);
    EXPECT_EQ(again->lbpb()->Cell(0, 0), QStringLiteral("Permissions"));
    EXPECT_EQ(again->lbpb()->Cell(7, 0), QStringLiteral("EXIF Data"));

    // "Standard" stores the standard order at once; "Back" then shows it, and the info list
    // follows only at the next Save.
    clickRow(*again->lbpb(), 3);
    QTest::mouseClick(again->downbutt(), Qt::LeftButton);
    QTest::mouseClick(again->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(EEsorting, kStandardSorting);
    EXPECT_EQ(texts(*again->lbpb()), kStandardOrder);
    QTest::mouseClick(again->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(texts(*again->lbpb()), kStandardOrder);
    EXPECT_EQ(headers(shown).first(), QStringLiteral("Permissions"));
    QTest::mouseClick(again->PushButton3(), Qt::LeftButton);
    EXPECT_EQ(headers(shown).first(), QStringLiteral("Standard"));
    EXPECT_EQ(headers(shown).last(), QStringLiteral("Permissions"));

    // With the info area closed only the stored order changes.
    m_infoArea.state = 0;
    asked = 0;
    clickRow(*again->lbpb(), 0);
    QTest::mouseClick(again->downbutt(), Qt::LeftButton);
    QTest::mouseClick(again->PushButton3(), Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(EEsorting[kAreaInfo], 200);
    EXPECT_EQ(headers(shown).first(), QStringLiteral("Standard"));
}

}
