/*
 * Checks what a mouse click on the info list does, first as a bare decision and then through a
 * real widget. The plan tests hand a Click to plan() and compare the resulting Plan as text, with
 * no window involved. The fixture puts an InfoListbox and its edit field in one window, with fakes
 * behind menus, keys, launcher, beep and clock. Much of the list's state sits in globals and
 * shared hooks, so SetUp prepares them before the list opens and TearDown puts many back. Within a
 * test, reset() takes the baselines that effect() compares with, so it must run before the click.
 */
#include "infolist/InfoListClicks.h"

#include "controls/EinfoeRectangle.h"
#include "infolist/IPTCFieldProps.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListLinks.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/MetaInfoStatic.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaData.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/FakeLauncher.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace InfoListClicks;
using namespace InfoListboxModul;

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new Action. A value outside the enum falls through to "?", which matches no expected text.
const char* actionName(Action action)
{
    switch (action) {
    case Action::Select: return "select";
    case Action::Nothing: return "nothing";
    case Action::InfoMenu: return "info menu";
    case Action::DoubleClick: return "double-click";
    case Action::EditType: return "edit type";
    case Action::EditCreator: return "edit creator";
    case Action::EditValue: return "edit value";
    case Action::LabelColumn: return "label column";
    }
    return "?";
}

// Flattens a plan into one string so that a table row can state it and a failure prints readably.
// The suffixes come in a fixed order, region menu, toggle, rule menu, and expected texts must keep
// it: a header triangle reads "label column, toggle".
QString planText(const Plan& plan)
{
    QString text = QString::fromLatin1(actionName(plan.action));
    if (plan.regionMenuFirst)
        text += QStringLiteral(" after region menu");
    if (plan.toggleArea)
        text += QStringLiteral(", toggle");
    if (plan.ruleMenu)
        text += QStringLiteral(", rule menu");
    return text;
}

TEST(InfoListClickPlan, EveryCellAndKeyHasItsAction)
{
    // column, x, sort key, field id, label, command, option, contextual, double-click, template
    const struct {
        // Each Click is aggregate-initialised, so members left out at the end take their defaults.
        // That is why most rows stop after the label, and why the rows with a template have to
        // spell out the four flags before it.
        const char* name;
        Click click;
        const char* expected;
    } cases[] = {
        {"value of an attribute", {1, 20, 106, 4, "Created"}, "edit value"},
        {"Command wins over everything", {1, 20, 106, 4, "Created", true, true, true, true}, "select"},
        {"Option does nothing", {1, 20, 106, 4, "Created", false, true, true}, "nothing"},
        {"contextual anywhere", {0, 5, 100, 1, "Standard", false, false, true}, "info menu"},
        {"double-click before any column", {1, 20, 672, 72, "", false, false, false, true}, "double-click"},
        {"type half", {1, 35, 107, 2, "Type"}, "edit type"},
        {"between the halves", {1, 36, 107, 2, "Type"}, "nothing"},
        {"creator half", {1, 37, 107, 2, "Type"}, "edit creator"},
        {"creator's last pixel", {1, 87, 107, 2, "Type"}, "edit creator"},
        {"past the creator", {1, 88, 107, 2, "Type"}, "nothing"},
        {"label row's value", {1, 20, 108, 3, "Label"}, "nothing"},
        {"header's value", {1, 20, 100, 1, "Standard"}, "nothing"},
        {"path row's value", {1, 20, 672, 72, ""}, "nothing"},
        {"region header's value", {1, 20, 300, 193, "QT userdata"}, "nothing after region menu"},
        {"header triangle", {0, 19, 100, 1, "Standard"}, "label column, toggle"},
        {"header past the triangle", {0, 20, 100, 1, "Standard"}, "label column"},
        {"rule spot of a template's IPTC row", {0, 14, 302, 80, "Headline", false, false, false, false, true, 99, 162},
         "label column, rule menu"},
        {"rule spot of a template's QuickTime row", {0, 3, 302, 140, "Copyright", false, false, false, false, true, 99, 162},
         "label column, rule menu"},
        {"past the rule spot", {0, 15, 302, 80, "Headline", false, false, false, false, true, 99, 162}, "label column"},
        {"rule spot without a template", {0, 3, 302, 80, "Headline", false, false, false, false, false, 99, 162},
         "label column"},
        {"rule spot of another row", {0, 3, 106, 4, "Created", false, false, false, false, true, 99, 162}, "label column"},
        {"a header's triangle in a template", {0, 3, 300, 193, "IPTC Data", false, false, false, false, true, 99, 162},
         "label column, toggle"},
    };
    // Neighbouring rows pin the pixel borders, counted from the cell's left edge. In the value
    // column of field 2, x 35 is still type, 36 is neither, 37 to 87 is creator and 88 is past it.
    // In the label column the triangle ends after 19 and the rule spot after 14.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planText(plan(c.click)), QString::fromLatin1(c.expected));
    }
}

TEST(InfoListClickPlan, ADoubleClickIsTheSamePointOfTheSameRowInTime)
{
    // x, y, row, now against the last click at (10, 4) of row 5 at tick 100; interval 30 ticks.
    const struct {
        // The interval is exclusive: tick 129 is 29 after the last click and counts, tick 130 is
        // exactly 30 after it and does not. The other rows change one thing each, so a failure
        // names the condition that broke.
        const char* name;
        int x, y, row;
        qint64 now;
        bool expected;
    } cases[] = {
        {"same point, same row, in time", 10, 4, 5, 129, true},
        {"the same point of another row", 10, 4, 6, 101, false},
        {"another point", 11, 4, 5, 101, false},
        {"too late", 10, 4, 5, 130, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isDoubleClick(c.x, c.y, c.row, c.now, 10, 4, 5, 100, 30), c.expected);
    }
}

// The info list in a window with its edit field, every outside menu recorded.
class InfoListClickTest : public TempHomeTest {
protected:
    // The arrays and flags cleared here are globals that outlive a test, so an area left open or a
    // row switched off by an earlier test would change which rows exist. They are set before the
    // list is built and opened.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        EEInfovisible.fill(0);
        for (bool* flag : {&ginfoisopen, &Gspecialisopen, &Gspecial2isopen, &GiptcIsOpen, &GExifisopen, &Gpathisopen,
                           &gpermisopen, &GVolisopen})
            *flag = false;
        EEIptcpropertyString.clear();
        EEIptcPropertyisLocal = false;
        // The three settings are saved before they are overwritten, because TearDown writes these
        // copies back for whatever test runs next.
        m_rowCount = EEinforowcount;
        m_fontSize = Masse::EinfoFontsize;
        m_listType = Masse::EinfolistboxType;
        EEinforowcount = 1;
        Masse::EinfoFontsize = 2;
        Masse::EinfolistboxType = 0;
        // The fakes go in before the window exists, so nothing the list does while it is being
        // opened can reach a real menu, launcher or file manager.
        MenuChooser::install(&menus);
        Launcher::install(&launcher);
        FileManager::install(&fileManager);

        window.resize(300, 600);
        list = new InfoListbox(&window);
        list->setGeometry(0, 0, 300, 600);
        field = new InfoEF(&window);
        frame = new EinfoeRectangle(&window);
        window.show();
        field->show();
        // The field has just been shown, so it is put away again through the list, which also
        // keeps the record of the open editor that effect() reads.
        list->hideEditfield();
        // The list takes its time from this counter, so the gap between two clicks is exactly what
        // the test adds to ticks and does not depend on how fast the machine runs.
        list->tickCount = [this] { return ticks; };
        // Records the field id the pop-up was asked for and returns an empty string, so no value
        // is picked and the click leaves no further trace.
        list->Mpopup7 = [this](const FolderItem&, const QPoint&, const QString&, int fieldId, const QString&) {
            events << QStringLiteral("pop-up %1").arg(fieldId);
            return QString();
        };
        // Records the rule the list regards as current and returns ruleAnswer, which a test sets
        // beforehand to choose another one.
        InfoListLinks::ruleMenu = [this](const QPoint&, int current, bool qt) {
            events << QStringLiteral("rule %1%2").arg(current).arg(qt ? QStringLiteral(" qt") : QString());
            return ruleAnswer;
        };
        list->Mopen();
        list->Mopeninfo();
        list->MopeninfoPath();
    }
    // The hooks hold lambdas that capture this fixture or a test's locals, so they are emptied
    // before those objects go away. The fakes are members too and are uninstalled for the same
    // reason. Mchangefield is not among the hooks reset here, so a test that sets it has to clear
    // it itself.
    void TearDown() override
    {
        InfoListLinks::ruleMenu = nullptr;
        InfoListLinks::infolistboxshowstandardinfo = nullptr;
        InfoListLinks::InfoListActivatorMshow = nullptr;
        MenuChooser::install(nullptr);
        Launcher::install(nullptr);
        FileManager::install(nullptr);
        EEinforowcount = m_rowCount;
        Masse::EinfoFontsize = m_fontSize;
        Masse::EinfolistboxType = m_listType;
        EEIptcpropertyString.clear();
        EEIptcPropertyisLocal = false;
        TempHomeTest::TearDown();
    }

    // Finds a row by the field id in column 3, because row numbers shift whenever an area opens or
    // closes. The result is -1 when no row carries the id, and tests also use that to show that a
    // row is gone.
    int rowOf(int fieldId) const
    {
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->Cell(row, 3).toInt() == fieldId)
                return row;
        }
        return -1;
    }
    // Gives a viewport point five pixels below the row's top edge, less the rows scrolled away.
    // With a row height of 42 and no scrolling, row 2 gives y = 2 * 42 + 5 = 89. A missing field
    // counts as row -1 and lands above the viewport.
    QPoint at(int fieldId, int x) const
    {
        return {x, (rowOf(fieldId) - list->ScrollPosition()) * list->DefaultRowHeight() + 5};
    }
    void click(int fieldId, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        // The mouse event itself carries no modifier. Held keys reach the list through the
        // FakeKeyTracker, so a test sets them there before calling this.
        QTest::mouseClick(list->viewport(), button, Qt::NoModifier, at(fieldId, x));
        ticks += 1000;   // the next click never makes a double-click
    }
    // What the click did, in one line.
    QString effect()
    {
        // Starts with what the hooks recorded and appends the visible changes in the order menu,
        // editor, toggle, row. Expected texts depend on that order, as in "menu, row 4".
        QStringList seen = events;
        // The chooser keeps all its showings, so a menu counts as new only when there are more
        // than reset() found.
        if (menus.showings().size() > m_shown)
            seen << QStringLiteral("menu");
        // Despite its name, helperfieldrow() gives a field id and not a row number: the two halves
        // of row 2 report 2001 and 2002. A negative value means that no editor is open.
        if (list->helperfieldrow() >= 0)
            seen << QStringLiteral("editor %1").arg(list->helperfieldrow());
        if (list->isOpen(kAreaInfo) != m_infoOpen)
            seen << QStringLiteral("toggle");
        if (list->ListIndex() >= 0)
            seen << QStringLiteral("row %1").arg(list->Cell(list->ListIndex(), 3));
        return seen.isEmpty() ? QStringLiteral("none") : seen.join(QStringLiteral(", "));
    }
    // Brings the list back to a known state between table rows. The info area is reopened first,
    // since a triangle case may have closed it and the next case needs its rows; only then is its
    // state stored as the baseline for "toggle".
    void reset()
    {
        events.clear();
        list->hideEditfield();
        list->setListIndex(-1);
        if (!list->isOpen(kAreaInfo))
            list->Mopeninfo();
        m_infoOpen = list->isOpen(kAreaInfo);
        m_shown = menus.showings().size();
        keys.setModifiers(Qt::NoModifier);
    }
    // A user-data row as its filler makes it, sorted into place.
    void addUserDataRow(const QString& label, int fieldId)
    {
        // The sort key places the row by its field id behind the area's header: Headline (80) gets
        // the header key plus 2, Keywords (91) the header key plus 13. The value cell stays empty.
        list->AddRow(QStringList{label, QString(), QString::number(list->headerKey(kAreaUserData) + 2 + fieldId - 80), QString::number(fieldId)});
        // Cells hold text, so the keys are compared as numbers; as text, "1000" would sort before
        // "200". The sign of the difference gives the order.
        list->model().Sort(2, [](const QStringList& a, const QStringList& b, int column) {
            return a.value(column).toInt() - b.value(column).toInt();
        });
    }

    // The window owns the list, the field and the frame as its children and deletes them, so the
    // raw pointers below are never deleted here. Being declared first, it is destroyed after the
    // other members.
    QWidget window;
    InfoListbox* list = nullptr;
    InfoEF* field = nullptr;
    EinfoeRectangle* frame = nullptr;
    ScriptedMenuChooser menus;
    FakeKeyTracker keys;
    CountingBeep beep;
    FakeLauncher launcher;
    FakeFileManager fileManager;
    QStringList events;
    qint64 ticks = 1000;
    int ruleAnswer = -1;
    bool m_infoOpen = false;
    // Number of menus shown when reset() last ran; together with m_infoOpen it is the baseline for
    // effect().
    std::size_t m_shown = 0;
    int m_rowCount = 0, m_fontSize = 0, m_listType = 0;
};

TEST_F(InfoListClickTest, ClicksDispatchByPixel)
{
    addUserDataRow(QStringLiteral("Headline"), 80);
    const int c = list->Columnwidth0();   // the value column's left edge
    // The list is 300 wide and the buttons take its right-hand 30 pixels, so this is x = 275, five
    // pixels into the strip.
    const int strip = 300 - 30 + 5;   // a row's pop-up button
    const struct {
        const char* name;
        // The x values are viewport pixels, so cases in the value column add c, while label cases
        // use the bare offset.
        int field, x;
        Qt::KeyboardModifiers keys;
        Qt::MouseButton button;
        // A rule string that is not empty makes the list treat the click as one in a template; the
        // empty string turns the rule spot into an ordinary label.
        QString rules;
        const char* expected;
    } cases[] = {
        {"type half", 2, c + 10, {}, Qt::LeftButton, {}, "editor 2001"},
        {"between the halves", 2, c + 36, {}, Qt::LeftButton, {}, "none"},
        {"type's pop-up arrow", 2, c + 40, {}, Qt::LeftButton, {}, "pop-up 2001"},
        {"creator half", 2, c + 70, {}, Qt::LeftButton, {}, "editor 2002"},
        {"creator's pop-up arrow", 2, c + 90, {}, Qt::LeftButton, {}, "pop-up 2002"},
        {"past the creator", 2, c + 120, {}, Qt::LeftButton, {}, "none"},
        {"button strip of an attribute", 4, strip, {}, Qt::LeftButton, {}, "pop-up 4"},
        {"value of an attribute", 4, c + 20, {}, Qt::LeftButton, {}, "editor 4"},
        {"value of a plain row", 10, c + 20, {}, Qt::LeftButton, {}, "editor 10"},
        {"label row's value", 3, c + 20, {}, Qt::LeftButton, {}, "none"},
        {"header's value", 1, c + 20, {}, Qt::LeftButton, {}, "none"},
        {"path row's value", 72, c + 20, {}, Qt::LeftButton, {}, "none"},
        {"header triangle", 1, 5, {}, Qt::LeftButton, {}, "toggle"},
        {"header label", 1, 50, {}, Qt::LeftButton, {}, "row 1"},
        {"a field's label", 5, 50, {}, Qt::LeftButton, {}, "row 5"},
        {"rule spot in a template", 80, 5, {}, Qt::LeftButton, QStringLiteral("0300"), "rule 0"},
        {"past the rule spot", 80, 16, {}, Qt::LeftButton, QStringLiteral("0300"), "row 80"},
        {"rule spot without a template", 80, 5, {}, Qt::LeftButton, {}, "row 80"},
        {"rule spot of a standard row", 5, 5, {}, Qt::LeftButton, QStringLiteral("0300"), "row 5"},
        {"secondary button", 4, c + 20, {}, Qt::RightButton, {}, "menu, row 4"},
        {"secondary button on a pop-up button", 4, strip, {}, Qt::RightButton, {}, "menu, row 4"},
        {"Control-click", 5, 50, Qt::MetaModifier, Qt::LeftButton, {}, "menu, row 5"},
        {"Command-click selects", 4, c + 20, Qt::ControlModifier, Qt::LeftButton, {}, "row 4"},
        {"Command with the secondary button selects", 4, c + 20, Qt::ControlModifier, Qt::RightButton, {}, "row 4"},
        {"Option-click does nothing", 5, 50, Qt::AltModifier, Qt::LeftButton, {}, "none"},
    };
    // A pop-up arrow wins over the half beneath it: c + 40 lies in the creator's range of 37 to
    // 87, yet it opens the pop-up of 2001. With the secondary button the same strip gives the
    // context menu instead.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        // Qt on the Mac reports the Command key as ControlModifier and the Control key as
        // MetaModifier, which is why the "Control-click" case uses MetaModifier.
        keys.setModifiers(k.keys);
        // Each field has one digit in this string, counted from field 80. Headline is field 80, so
        // with "0300" its digit is the first one, and the rule menu is told 0.
        EEIptcpropertyString = k.rules;
        menus.answerNothing();
        // Without this check a missing row would put the click outside the list, and the cases
        // that expect "none" would pass for the wrong reason.
        ASSERT_GE(rowOf(k.field), 0);
        click(k.field, k.x, k.button);
        EXPECT_EQ(effect(), QString::fromLatin1(k.expected));
    }
}

TEST_F(InfoListClickTest, ARuleChosenInATemplateIsWrittenAtTheFieldsPosition)
{
    addUserDataRow(QStringLiteral("Keywords"), 91);
    EEIptcPropertyisLocal = true;   // group editing: the batch rules, no file
    // Keywords is field 91, so its rule is the digit at index 91 - 80 = 11. It is 0 before the
    // click, which the menu receives as the current rule, and 3 afterwards.
    EEIptcpropertyString = QStringLiteral("00000000000000000000000000000000000000000000000000");
    QStringList shown;
    InfoListLinks::Mchangefield = [&](int fieldId, const QString& name) { shown << QStringLiteral("%1 %2").arg(fieldId).arg(name); };
    // The answer has to be in place before the click, because the rule menu is asked while the
    // click is being handled.
    ruleAnswer = 3;
    reset();
    click(91, 3);
    // The lambda refers to the local list above, and TearDown leaves this hook alone, so it must
    // not outlast the test.
    InfoListLinks::Mchangefield = nullptr;
    EXPECT_EQ(events, QStringList{"rule 0"});
    EXPECT_EQ(EEIptcpropertyString.mid(11, 1), "3");
    // In group editing the rule goes into the batch string as well, at the same index.
    EXPECT_EQ(EEIptcpropertyStringBatch.mid(11, 1), "3");
    // The field properties window follows the click, and again after the rule was written.
    EXPECT_EQ(shown, (QStringList{"91 Keywords", "91 Keywords"}));
}

// The "Field properties" window explains the field whose label was clicked, but only while
// it is open: a click with the window closed does not make it.
TEST_F(InfoListClickTest, AClickOnAFieldsLabelIsExplainedInTheOpenFieldPropertiesWindow)
{
    addUserDataRow(QStringLiteral("Keywords"), 91);
    reset();
    click(91, 50);
    // The click has been handled by now, so a null pointer here shows that it did not create the
    // window.
    EXPECT_EQ(IPTCFieldProps::existing(), nullptr);

    IPTCFieldProps::bringUp();
    IPTCFieldProps* window = IPTCFieldProps::existing();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* name;
        int fieldId;
        QString label;
    } cases[] = {
        {"an IPTC field", 91, QStringLiteral("Keywords")},
        {"a standard row", 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The standard row leaves its label empty in the table and takes it from the list, so the
        // test does not depend on the wording of that row.
        const QString label = c.label.isEmpty() ? list->Cell(rowOf(c.fieldId), 0) : c.label;
        reset();
        click(c.fieldId, 50);
        EXPECT_EQ(window->infoC()->currfieldnum(), c.fieldId);
        // The description separates lines with carriage returns (13), while the text read back
        // from the window has line feeds (10), so one side is converted before comparing.
        EXPECT_EQ(window->infoC()->text(), MetaInfoStatic::description(label, c.fieldId).replace(QChar(13), QChar(10)));
    }
    window->close();
    // Deferred deletes wait for an event loop, which this test does not run, so they are delivered
    // by hand. After that the hook must be empty again, or a later click would call into a window
    // that is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(InfoListLinks::Mchangefield);
}

TEST_F(InfoListClickTest, ADoubleClickOnAPathRowOpensItsFolderOnlyThere)
{
    ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("Docs/Inner"))));
    list->setEinfof(FolderItem::fromPath(workPath(QStringLiteral("Docs/Inner"))));
    list->MinfoPath(list->Einfof());
    list->mfillcells();
    // Path rows take the field ids from 70 upwards, one for each entry of Epatharray, so four
    // entries end at 73.
    const int last = 70 + static_cast<int>(list->Epatharray().size()) - 1;
    // Ids beyond 79 would run into the user-data fields, which begin with 80, and rowOf() could
    // then find the wrong row.
    ASSERT_LE(last, 79);
    const int parent = last - 1;   // "Docs"

    reset();
    const QPoint point = at(parent, 150);
    // Clicks are sent directly here, because click() adds 1000 ticks after each one and no
    // double-click could follow.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    ticks += 5;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(launcher.opened, QStringList{workPath(QStringLiteral("Docs"))});

    // A third quick click at the same point is a double-click again.
    ticks += 5;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // The third click is measured against the second, so it opens the folder once more; a
    // double-click does not use up the click before it.
    EXPECT_EQ(launcher.opened.size(), 2);

    // The same point of the next row is a click of its own, as is one after the interval.
    launcher.opened.clear();
    ticks += 1000;
    // This starts a new pair: 1000 ticks have passed, so it does not join the clicks above. The
    // next click comes in time but hits another row, and the one after that hits the same row too
    // late.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at(parent, 150));
    ticks += 5;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at(last, 150));
    ticks += 1000;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at(last, 150));
    EXPECT_TRUE(launcher.opened.isEmpty());

    // A folder gone from disk beeps.
    ASSERT_TRUE(QDir(workPath(QStringLiteral("Docs/Inner"))).removeRecursively());
    // Only five ticks after the last click on this row, so the next one does count as a
    // double-click. The folder is gone, so it ends in a beep and the launcher is not called.
    ticks += 5;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at(last, 150));
    EXPECT_EQ(beep.count, 1);
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(InfoListClickTest, AClickInTheWindowsLastSixteenPixelsHidesTheEditor)
{
    reset();
    click(4, list->Columnwidth0() + 20);
    ASSERT_EQ(list->helperfieldrow(), 4);
    // At a width of 300 the last sixteen pixels start at x = 284, so 290 lies within them. A label
    // row is used because a row with a button or an editor would mix its own effect into the
    // result.
    click(3, 300 - 10);   // the label row's value opens nothing of its own
    EXPECT_EQ(list->helperfieldrow(), -1);
}

TEST_F(InfoListClickTest, TheMenuShowsWhatTheInfoAreaShows)
{
    struct Look {
        QString text;
        bool enabled, checked, bullet;
        int indent;
    };
    // Reads the entries of the most recent menu, so it has to be called after the menu was shown
    // and before the next one.
    const auto looks = [this] {
        QList<Look> result;
        for (const ScriptedMenuChooser::Entry& e : menus.showings().back().entries)
            result.append({e.separator ? QStringLiteral("-") : e.text, e.enabled, e.checked, e.mark == QString(QChar(0x2022)),
                           e.indent});
        return result;
    };
    // Writes an entry as a line: one space per indent level, the text, "(off)" when disabled, then
    // "*" for a bullet or "v" for a check mark. An entry with both shows the bullet.
    const auto describe = [](const QList<Look>& all) {
        QStringList lines;
        for (const Look& l : all)
            lines << QString(l.indent, QLatin1Char(' ')) + l.text + (l.enabled ? QString() : QStringLiteral(" (off)"))
                         + (l.bullet ? QStringLiteral(" *") : l.checked ? QStringLiteral(" v") : QString());
        return lines;
    };

    // The two check marks follow settings this fixture does not preset, so the expected lines are
    // worked out from their current values.
    const QString anchors = Masse::Ehideanker == 1 ? QStringLiteral(" Show Anchors v") : QStringLiteral(" Show Anchors");
    const QString lines = Masse::EInfoShowLInes == 2 ? QStringLiteral(" Show Lines v") : QStringLiteral(" Show Lines");
    menus.answerNothing();
    EEinforowcount = 2;
    Masse::EinfolistboxType = 0;
    // Key 0 stands for no area, so "Customize Field View..." is disabled. Nothing is chosen, and
    // the result is an empty string.
    EXPECT_EQ(list->MroworderMenu(10, 10, 0), "");
    EXPECT_EQ(describe(looks()), (QStringList{"Standard Info *", " Customize Area Order...",
                                              " Customize Field View... (off)", "-", anchors, lines, " Rowcount", "-",
                                              "Catalog Info", " Show Hex Values (off)", " Show Data Type (off)"}));
    // Entry 6 is "Rowcount", counting the separator at index 3. Its second entry is the row count
    // 2 set above, so that one has the bullet and the third has none.
    const auto rowMenu = menus.showings().back().entries[6].submenu;
    ASSERT_EQ(rowMenu.size(), 7u);
    // The bullet marks the row count chosen, as it marks the info area's view.
    EXPECT_EQ(rowMenu[1].mark, QString(QChar(0x2022)));
    EXPECT_TRUE(rowMenu[2].mark.isEmpty());

    menus.answerNothing();
    Masse::EinfolistboxType = 1;
    // With list type 1 the menu turns round: the two catalog options become available, while the
    // area, field, anchor, line and row count entries are disabled, even though key 100 is passed.
    list->MroworderMenu(10, 10, 100);
    QStringList enabled;
    for (const Look& l : looks()) {
        if (l.enabled && l.text != QLatin1String("-"))
            enabled << l.text;
    }
    EXPECT_EQ(enabled, (QStringList{"Standard Info", "Catalog Info", "Show Hex Values", "Show Data Type"}));
}

TEST_F(InfoListClickTest, MenuChoicesChangeTheListAndItsSettings)
{
    const int anchors = Masse::Ehideanker;
    menus.answerWithPath({QStringLiteral("Show Anchors")});
    EXPECT_EQ(list->MroworderMenu(10, 10, 100), "setanker");
    EXPECT_NE(Masse::Ehideanker, anchors);
    menus.answerWithPath({QStringLiteral("Show Anchors")});
    list->MroworderMenu(10, 10, 100);
    // Two choices lead back to the start: 1 goes to 0 and returns to 1, and 0 goes to 1 and back.
    // Any other starting value ends at 0.
    EXPECT_EQ(Masse::Ehideanker, anchors == 1 ? 1 : 0);

    const int lines = Masse::EInfoShowLInes;
    menus.answerWithPath({QStringLiteral("Show Lines")});
    EXPECT_EQ(list->MroworderMenu(10, 10, 100), "");
    // This setting switches between 1 and 2, not 0 and 1: 2 becomes 1, and anything else becomes
    // 2.
    EXPECT_EQ(Masse::EInfoShowLInes, lines == 2 ? 1 : 2);
    Masse::EInfoShowLInes = lines;

    // Three lines a row, and the open editor closes.
    reset();
    click(4, list->Columnwidth0() + 20);
    ASSERT_EQ(list->helperfieldrow(), 4);
    // The path names the submenu first and then the entry inside it. Three lines then give a row
    // height of 42, or 14 pixels a line.
    menus.answerWithPath({QStringLiteral("Rowcount"), QStringLiteral("3")});
    list->MroworderMenu(10, 10, 100);
    EXPECT_EQ(EEinforowcount, 3);
    EXPECT_EQ(list->DefaultRowHeight(), 42);
    EXPECT_EQ(list->helperfieldrow(), -1);

    int standard = 0;
    InfoListLinks::infolistboxshowstandardinfo = [&] { ++standard; };
    menus.answerWithPath({QStringLiteral("Standard Info")});
    list->MroworderMenu(10, 10, 100);
    EXPECT_EQ(standard, 1);

    // The field view of each area, or a beep for a key that names none.
    QStringList views;
    // Records the call in place of opening the field view: the position, the range of field ids,
    // the title and the note. The path area has no range and passes only a note.
    InfoListLinks::InfoListActivatorMshow = [&](int left, int top, int first, int last, const QString& note, bool noteOnly,
                                                const QString& title, bool editable, InfoListbox& target) {
        EXPECT_EQ(&target, list);
        views << QStringLiteral("%1,%2 %3-%4 '%5' '%6'%7%8")
                     .arg(left).arg(top).arg(first).arg(last).arg(title, note)
                     .arg(noteOnly ? QStringLiteral(" note only") : QString())
                     .arg(editable ? QStringLiteral(" editable") : QString());
        return 0;
    };
    const struct {
        // Keys are read from EEsorting at run time, since an area's key depends on the current
        // order of the areas.
        int key;
        const char* expected;
    } fieldViews[] = {
        {EEsorting[kAreaInfo], "10,20 3-19 'Standard info' '' editable"},
        {EEsorting[kAreaPath], "10,20 0-0 '' 'Path fields can't deactivated' note only"},
        {EEsorting[kAreaPermissions], "10,20 44-48 'Permissions' '' editable"},
    };
    for (const auto& f : fieldViews) {
        SCOPED_TRACE(f.expected);
        views.clear();
        menus.answerWithPath({QStringLiteral("Customize Field View...")});
        list->MroworderMenu(10, 20, f.key);
        EXPECT_EQ(views, QStringList{QString::fromLatin1(f.expected)});
    }
    views.clear();
    currUserDataDisplay.clear();
    list->Mshowroworderwindow(10, 20, EEsorting[kAreaUserData]);   // shows neither IPTC nor QuickTime
    EXPECT_TRUE(views.isEmpty());
    list->Mshowroworderwindow(10, 20, 150);
    // The count covers the whole test, so one beep also shows that the field views and the empty
    // user-data area stayed silent.
    EXPECT_EQ(beep.count, 1);
}

TEST_F(InfoListClickTest, AnchorsOpenScrollAndToggleTheirAreas)
{
    // The list is made shorter than its content, because otherwise it could not scroll far enough
    // to bring the header to the top.
    list->resize(300, 100);
    const int exif = list->headerKey(kAreaExif);
    ASSERT_FALSE(list->isOpen(kAreaExif));
    list->gotoanker(exif);
    EXPECT_TRUE(list->isOpen(kAreaExif));
    // Field id 192 marks the header row of this area. The jump opens the area, scrolls that row to
    // the top and selects it.
    EXPECT_EQ(list->ScrollPosition(), rowOf(192));
    EXPECT_EQ(list->ListIndex(), rowOf(192));

    // A plain click again leaves it open; with Command it closes.
    list->gotoanker(exif);
    EXPECT_TRUE(list->isOpen(kAreaExif));
    keys.setModifiers(Qt::ControlModifier);
    list->gotoanker(exif);
    EXPECT_FALSE(list->isOpen(kAreaExif));
    keys.setModifiers(Qt::NoModifier);

    // Areas are named by their header key as text; 150 belongs to none, so nothing opens and the
    // result is false.
    EXPECT_FALSE(list->mopenAreas(QStringLiteral("150")));
    EXPECT_TRUE(list->mopenAreas(QString::number(list->headerKey(kAreaPermissions))));
    EXPECT_TRUE(list->isOpen(kAreaPermissions));

    // The field view saved: open areas show their new labels and lose switched-off rows.
    EEinfoBezeichner[44] = QStringLiteral("Holder");
    // In this array 0 means shown and 1 means switched off, which is why SetUp fills it with
    // zeros.
    EEInfovisible[45] = 1;
    list->aufzu();
    EXPECT_TRUE(list->isOpen(kAreaPermissions));
    EXPECT_EQ(list->Cell(rowOf(44), 0), "Holder");
    // Row 45 disappears although its area is open, so aufzu() fills open areas again and does not
    // merely relabel them.
    EXPECT_EQ(rowOf(45), -1);
    EXPECT_FALSE(list->isOpen(kAreaExif));
}


TEST_F(InfoListClickTest, AValuePickedForAUserDataRowGoesToTheOpenFieldOrOpensIt)
{
    addUserDataRow(QStringLiteral("Headline"), 80);
    addUserDataRow(QStringLiteral("Category"), 82);
    addUserDataRow(QStringLiteral("Keywords"), 91);
    addUserDataRow(QStringLiteral("Urgency"), 93);
    for (const int id : {80, 82, 91, 93})
        EEInfoCellType[std::size_t(id)] = kCellUserData;   // as the user-data filler marks its rows
    const int strip = 300 - 30 + 5;
    // The separator and the automatic flag are globals that TearDown does not restore, so the old
    // separator is kept here and both are put back at the end.
    const QString separator = Lan_IPTCproModul::EiptcSeparator;
    const struct {
        const char* name;
        int field;
        QString editable;
        int separatorAuto;
        QString picked;
        bool taken;              // the window's open field takes the value
        QString seen;            // the pick-list menu's arguments, then what reached the window
        QString editor;          // then the value the edit field opens with
    } cases[] = {
        {"a repeatable field behind a blank", 91, "iptc", 0, "Berlin", true, "91 Keywords editable | ' Berlin' 0", ""},
        {"a repeatable field behind the separator", 91, "iptc", 1, "Berlin", true, "91 Keywords editable | '; Berlin' 0",
         ""},
        {"only the number of an urgency", 93, "iptc", 0, "5-Normal", true, "93 Urgency editable | '5' 1", ""},
        {"a category replaces", 82, "iptc", 0, "Sports", true, "82 Category editable | 'Sports' 1", ""},
        {"nothing picked", 80, "iptc", 0, "", true, "80 Headline editable", ""},
        {"an item that cannot take it", 80, "", 0, "News", true, "80 Headline", ""},
        {"no open field: the editor opens without the separator", 91, "iptc", 1, "Berlin", false,
         "91 Keywords editable | '; Berlin' 0", "Berlin"},
    };
    // A repeatable field is appended to (replace 0) behind a blank or, with the automatic flag,
    // behind "; ", so "Berlin" arrives as "; Berlin". Urgency and category replace the value (1),
    // and "5-Normal" is cut to "5".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        QStringList seen;
        list->setGeditable(c.editable);
        Lan_IPTCproModul::iptcaddseparatorauto = c.separatorAuto;
        Lan_IPTCproModul::EiptcSeparator = QStringLiteral("; ");
        // User-data rows ask Mpopup1 for their pick list, while the attribute rows of the earlier
        // tests went to Mpopup7. Both hooks are set anew in each pass because they refer to that
        // pass's locals.
        list->Mpopup1 = [&](const FolderItem&, const QPoint&, const QString& name, int fieldId, const QString&,
                            bool editable, bool) {
            seen << QStringLiteral("%1 %2%3").arg(fieldId).arg(name, editable ? QStringLiteral(" editable") : QString());
            return c.picked;
        };
        list->EsetTexttoexternal = [&](const QString& text, int, bool replace) {
            seen << QStringLiteral("'%1' %2").arg(text).arg(replace ? 1 : 0);
            // False tells the list that no open field took the value. It then opens its own editor
            // with the bare "Berlin", without the separator that was offered to the window.
            return c.taken;
        };
        click(c.field, strip);
        EXPECT_EQ(seen.join(QStringLiteral(" | ")), c.seen);
        // The field's text is read only while an editor is open; otherwise an empty string is
        // compared, which is what the cases without an editor expect.
        EXPECT_EQ(list->helperfieldrow() >= 0 ? field->Text() : QString(), c.editor);
    }
    Lan_IPTCproModul::iptcaddseparatorauto = 0;
    Lan_IPTCproModul::EiptcSeparator = separator;
}

}
