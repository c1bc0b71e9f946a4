/*
 * Presses the buttons of the console window xw by calling their actions directly, then reads the
 * result from its fields, from the trace globals and from a count of beeps. Buttons that act on
 * other windows go through the functions in xw::targets, which a test leaves empty, fills with
 * lambdas or lets App::installConsoleTargets fill. A target that is missing or returns false shows
 * up here as one beep. Targets, trace state and beep are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include "app/xw.h"

#include "app/App.h"

#include "foundation/globalrunning.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/list.h"
#include "platform/FakeTimerClock.h"
#include "platform/RuntimeObjects.h"
#include "multimedia/SystemBeep.h"
#include "preview/list2.h"
#include "preview/quickprev.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ConsoleTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        SystemBeep::install(&beeps);
        // Both the targets and the trace state are static, so what an earlier test set would
        // otherwise still be there.
        xw::targets = {};
        globalrunning::mmrun = false;
        globalrunning::TTTT.clear();
    }
    void TearDown() override
    {
        // get() creates a console when there is none, so exists() is asked first; a test may have
        // deleted its console already.
        if (xw::exists())
            delete xw::get();
        xw::targets = {};
        // The hook outlives the window and opens a new console for the next trace line, so it is
        // emptied once the console is gone.
        globalrunning::showTraceInConsole = nullptr;
        globalrunning::mmrun = false;
        // beeps is a member of the fixture, so it must be uninstalled before the fixture is
        // destroyed.
        SystemBeep::install(nullptr);
        TempHomeTest::TearDown();
    }

    CountingBeep beeps;
};

TEST_F(ConsoleTest, OpeningStartsTheRefreshAndTheTrace)
{
    // The clock stands before the console is made, so that advance(1000) drives the refresh and no
    // real second has to pass.
    FakeTimerClock clock;
    xw* console = xw::get();
    EXPECT_EQ(xw::get(), console);
    console->show();
    EXPECT_TRUE(globalrunning::mmrun);
    EXPECT_EQ(console->x(), 15);
    EXPECT_EQ(console->windowTitle(), "E");

    clock.advance(1000);
    // The number of live objects varies from run to run, so the two fields are compared with each
    // other and only a lower bound is fixed.
    const QString count = console->EditField1->text();
    EXPECT_GT(count.toInt(), 10);   // the application, the console and its controls at least
    EXPECT_EQ(console->StaticText4->text(), count);
    EXPECT_FALSE(console->xt2->text().trimmed().isEmpty());
    EXPECT_GT(console->s->text().toDouble(), 0.0);
    delete console;   // its timer must not outlive the clock
}

TEST_F(ConsoleTest, TheInspectorStepsThroughTheLiveObjects)
{
    xw* console = xw::get();
    struct Step {
        const char* name;
        void (xw::*button)();
        QString field;
    };
    // The steps share one console and build on each other, so their order matters: the blank field
    // counts as 0, up gives 1 and then 2, calclast sets 0, and down goes on to -1 without stopping
    // at 0.
    const Step steps[] = {
        {"no number inspects object 0", &xw::calcobjects, " "},
        {"up", &xw::PushButton4_Action, "1"},
        {"up again", &xw::PushButton4_Action, "2"},
        {"calclast", &xw::PushButton3_Action, "0"},
        {"down below 0", &xw::PushButton5_Action, "-1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (console->*step.button)();
        EXPECT_EQ(console->EditField5->text(), step.field);
        // The blank field of the first step is looked up as 0. For -1 the console has to show
        // whatever RuntimeObjects answers for that index.
        const RuntimeObjects::ObjectInfo expected = RuntimeObjects::object(
            step.field.trimmed().isEmpty() ? 0 : step.field.toInt());
        EXPECT_EQ(console->qqq->toPlainText(),
                  "ID" + QString::number(expected.id) + "\nclass" + expected.className + "\nrefs"
                      + QString::number(expected.references));
    }
    EXPECT_EQ(RuntimeObjects::object(0).className, "QApplication");
}

TEST_F(ConsoleTest, FillListsThreeHundredAndOneRowsWithGroupedIds)
{
    xw* console = xw::get();
    // Objects of earlier tests waiting for deletion would change the count while the list fills.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The call is posted before the fill and would set ran if the fill turned the event loop.
    // context is declared after ran and so destroyed first, which drops the call still waiting
    // before its reference to ran goes bad.
    bool ran = false;
    QObject context;
    QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
    // Counted after context exists, because context is a live QObject too. The label is expected
    // to show one less than this count.
    const int before = RuntimeObjects::liveObjectCount();
    console->BevelButton10_Action();
    EXPECT_FALSE(ran) << "the fill runs no waiting work, so the console cannot close under it";
    ASSERT_EQ(console->lb->topLevelItemCount(), 301);
    QString firstId = console->lb->topLevelItem(0)->text(0);
    EXPECT_TRUE(firstId.contains(','));   // addresses are far above a thousand
    // remove() takes the commas out of firstId in place, so 94,210,333 would be compared as
    // 94210333.
    EXPECT_EQ(firstId.remove(',').toULongLong(), RuntimeObjects::object(0).id);
    EXPECT_EQ(console->lb->topLevelItem(0)->text(1), "QApplication");
    EXPECT_EQ(console->StaticText4->text().toInt(), before - 1);
    console->BevelButton11_Action();
    EXPECT_EQ(console->lb->topLevelItemCount(), 0);
}

TEST_F(ConsoleTest, TraceButtonsAndTheTraceHook)
{
    xw* console = xw::get();
    ASSERT_TRUE(globalrunning::showTraceInConsole);
    // Trace lines end in a carriage return, which the text view shows as a line feed; the order of
    // the lines stays as given.
    globalrunning::showTraceInConsole("second\rfirst\r");
    EXPECT_EQ(console->xt->toPlainText(), "second\nfirst\n");

    // xt still holds the two lines from above, so one press has to empty both the stored trace and
    // the view.
    globalrunning::TTTT = "second\rfirst\r";
    console->PushButton1_Action();
    EXPECT_TRUE(globalrunning::TTTT.isEmpty());
    EXPECT_TRUE(console->xt->toPlainText().isEmpty());

    globalrunning::mmrun = true;
    console->BevelButton3_Action();
    EXPECT_FALSE(globalrunning::mmrun);
    console->BevelButton3_Action();
    EXPECT_TRUE(globalrunning::mmrun);

    // A closed console comes back for the next trace line.
    delete console;
    globalrunning::showTraceInConsole("again\r");
    ASSERT_TRUE(xw::exists());
    EXPECT_EQ(xw::get()->xt->toPlainText(), "again\n");
}

TEST_F(ConsoleTest, TestButtonsOnWindowsThatAreNotOpenOnlyBeep)
{
    xw* console = xw::get();
    console->PushButton17_Action();
    console->PushButton10_Action();
    console->PushButton7_Action();
    EXPECT_EQ(beeps.count, 3);

    int height = 0;
    int rowHeight = 0;
    // A target returns whether it found its window. The two that return true leave the count at 3,
    // and the quick preview's false adds the fourth beep.
    xw::targets.setMainRTFHeight = [&](int h) { height = h; return true; };
    xw::targets.setInfoListDefaultRowHeight = [&](int h) { rowHeight = h; return true; };
    xw::targets.redrawQuickPreview = [] { return false; };   // no quick preview open
    console->PushButton10_Action();
    // The fraction is cut off and not rounded: 42.9 gives a row height of 42.
    console->qqq->setPlainText("42.9");
    console->PushButton8_Action();
    console->PushButton19_Action();
    EXPECT_EQ(height, 50);
    EXPECT_EQ(rowHeight, 42);
    EXPECT_EQ(beeps.count, 4);
}

// The application's own targets: the buttons act on the main window's text views once it
// exists, and only beep before.
TEST_F(ConsoleTest, TestButtonsReachTheMainWindowsTextViews)
{
    // Installed before the main window exists: the targets look for it at each press, so the same
    // ones beep now and work later.
    App::installConsoleTargets();
    xw* console = xw::get();
    console->PushButton10_Action();
    console->PushButton14_Action();
    EXPECT_EQ(beeps.count, 2);

    // list is the name of both a function and a class, so the type has to be written with the word
    // class.
    const std::unique_ptr<class list> made(list());
    class list& window = *made;
    const QRect rtf = window.wasteR()->geometry();
    const QRect text = window.editT()->geometry();
    console->PushButton10_Action();
    console->PushButton15_Action();
    // Left, top and width come from the rectangles saved before the presses, so nothing but the
    // height may have changed.
    EXPECT_EQ(window.wasteR()->geometry(), QRect(rtf.topLeft(), QSize(rtf.width(), 50)));
    EXPECT_EQ(window.editT()->geometry(), QRect(text.topLeft(), QSize(text.width(), 50)));
    console->PushButton13_Action();
    console->PushButton14_Action();
    console->PushButton18_Action();
    EXPECT_EQ(window.wasteR()->geometry(), QRect(rtf.left(), 500, rtf.width(), 50));
    EXPECT_EQ(window.editT()->geometry(), QRect(text.left(), -500, text.width(), 50));
    // The Preview window is not open at this point, and its absence alone causes no beep as long
    // as the main window's views are there.
    EXPECT_EQ(beeps.count, 2);

    // The Preview window's text views follow the main window's; the quick preview's redraws
    // beep until it has been opened.
    console->PushButton17_Action();
    console->PushButton19_Action();
    EXPECT_EQ(beeps.count, 4);
    const std::unique_ptr<list2> preview(list2::instance());
    const std::unique_ptr<quickprev> quick(quickprev::instance());
    console->PushButton13_Action();
    console->PushButton14_Action();
    EXPECT_EQ(preview->WASTEr()->y(), 500);
    EXPECT_EQ(preview->EditT()->y(), -500);
    console->PushButton17_Action();
    console->PushButton19_Action();
    EXPECT_EQ(beeps.count, 4);
}

// The row-height button sets the main window's info list, once there is one.
TEST_F(ConsoleTest, RowHeightButtonReachesTheMainInfoList)
{
    App::installConsoleTargets();
    xw* console = xw::get();
    console->qqq->setPlainText(QStringLiteral("33"));
    console->PushButton8_Action();
    EXPECT_EQ(beeps.count, 1);

    const std::unique_ptr<class list> made(list());
    // The field still holds 33, and the number is read again at this press.
    console->PushButton8_Action();
    EXPECT_EQ(made->t1()->DefaultRowHeight(), 33);
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(ConsoleTest, RowHeightButtonChangesNoStoredSetting)
{
    // A starting value other than 55 proves that the button made the change.
    InfoListboxModul::EEinfoRowHeight2 = 26;
    xw::get()->PushButton12_Action();
    EXPECT_EQ(InfoListboxModul::EEinfoRowHeight2, 55);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_FALSE(QFileInfo::exists(config + "/Ostrel Preferences/Zelmo/PendrimoryPrefs2"));
}

TEST_F(ConsoleTest, SavingThePreferencesBeepsOnlyWhenItFails)
{
    xw* console = xw::get();
    console->BevelButton1_Action();
    EXPECT_EQ(beeps.count, 0);

    // A file where the support folder should be: nothing can be written below it.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The save above may have created this folder, and a file cannot take the name of a folder
    // that is still there.
    QDir(config + "/Ostrel Preferences").removeRecursively();
    ASSERT_TRUE(Fixtures::writeFile(config + "/Ostrel Preferences", "in the way"));
    console->BevelButton1_Action();
    EXPECT_EQ(beeps.count, 1);
}

}
