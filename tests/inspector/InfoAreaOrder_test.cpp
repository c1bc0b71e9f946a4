/*
 * Checks that an area order saved in the sorter window reaches the main window's info list, which
 * is already open and must be rebuilt. The test drives the sorter with mouse clicks and then reads
 * the first and last cells of the list.
 */
#include "inspector/list.h"

#include "controls/Buttonclass.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/lbp.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/support/MainWindowFixture.h"
#include "settings/Masse.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// The shell as the application object is: the info area's state it tells the floors below is
// the layout model's.
class LayoutShell : public RecordingInspectorShell {
public:
    int ezu3() override { return AreaLayoutModel::current().ezu3(); }
};

class InfoAreaOrderTest : public MainWindowTest {
protected:
    LayoutShell m_shell;
};

TEST_F(InfoAreaOrderTest, ASavedAreaOrderRebuildsTheMainWindowsInfoList)
{
    EEsorting.fill(0);
    MInfoLIstboxOpen();
    AreaLayoutModel::current().setEzu3(1);
    class list* window = list();
    ASSERT_NE(window->t1(), nullptr);
    window->t1()->Mopen();
    ASSERT_EQ(window->t1()->Cell(0, 0), QStringLiteral("Standard"));

    InfoListSorter* order = InfoListSorter::instance();
    order->showself(0, 0);
    order->lbpb()->setListIndex(7);                       // Permissions, the last row
    // Moving the last row down wraps around: Permissions and Standard, the first row, change
    // places, as the checks below expect.
    QTest::mouseClick(order->downbutt(), Qt::LeftButton);
    QTest::mouseClick(order->PushButton3(), Qt::LeftButton);
    order->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(window->t1()->Cell(0, 0), QStringLiteral("Permissions"));
    EXPECT_EQ(window->t1()->Cell(window->t1()->ListCount() - 1, 0), QStringLiteral("Standard"));
    // The order outlives this test, so the standard one is put back.
    MinfosortTostandard();
}

}
