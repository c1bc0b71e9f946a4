// The preferences window: its page list, the page shown last, its position, what opening and
// closing leave behind, and its own controls.
#include "prefs/XXprefs.h"

#include "controls/Buttonclass.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/Listbox.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "prefs/PrefsDeclaredSettings.h"
#include "prefs/PrefsServices.h"
#include "prefs/support/PrefsSnapshot.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/Win.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One screen of 1440 x 900 whose second rectangle starts 22 pixels down. The placing test counts
// on these numbers: (300, 200) lies inside, (-3000, 200) and (200, 5000) lie outside, and the
// fallback (10, 52) is below the 22-pixel strip.
const QList<ScreenArea> kScreens = {{QRect(0, 0, 1440, 900), QRect(0, 22, 1440, 878)}};

// The side effects, in the order they happen.
class FakeServices : public PrefsServices {
public:
    // Both overrides only write a word down and do not call the base, so a test can exercise the
    // window without touching the process or a main window.
    void makeProcessVisible() override { calls << QStringLiteral("visible"); }
    void layoutMainWindow() override { calls << QStringLiteral("layout"); }

    // Kept as a list, not a set, so a comparison checks the order and the number of calls as well
    // as their names. A test that goes through several cases clears it between them.
    QStringList calls;
};

// The settings and the window's open flag are statics that outlive a test, so each test starts by
// putting the ones it depends on back to known values. Tests reach the window in two ways:
// openPrefs runs the real command and works with the one shared window, while the others construct
// an XXprefs on the stack or heap with a FakeServices.
class XXprefsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_levels = std::make_unique<FakeWindowLevels>();
        // Only the raw pointer is handed over; the fixture keeps ownership. TearDown therefore
        // installs null before m_levels is destroyed.
        WindowLevels::install(m_levels.get());
        // Replaces the real display as the source of screen areas, so the placing results do not
        // depend on the machine running the tests.
        WindowModul::EscreenSource = [] { return kScreens; };
        Win::WinFloatingWindowsNames.clear();
        globalrunning::EdialogLock = 0;
        // Page 0 is the start state the first-opening test relies on: it expects row 3, "Zooming",
        // without choosing anything.
        Masse::Eprefstab = 0;
        Masse::ew6x = 150;
        Masse::ew6y = 150;
        XXprefs::WPrefsopen = 0;
        globalrunning::gOpenDialog = false;
        Types::ErawTypes.clear();
        Masse::Eaqua = false;
        // These readers add values to every snapshot that the encoded data fork and resources may
        // not show. A name already registered gets its reader replaced, so running this before
        // each test adds no duplicates. The lambdas read the statics at the moment a snapshot is
        // taken, not now.
        PrefsSnapshot::addRunOnly(QStringLiteral("Masse.Eprefstab"), [] { return QString::number(Masse::Eprefstab); });
        PrefsSnapshot::addRunOnly(QStringLiteral("XXprefs.WPrefsopen"),
                                  [] { return QString::number(XXprefs::WPrefsopen); });
        PrefsSnapshot::addRunOnly(QStringLiteral("globalrunning.gOpenDialog"),
                                  [] { return QString::number(globalrunning::gOpenDialog); });
        PrefsSnapshot::addRunOnly(QStringLiteral("Types.ErawTypes"), [] { return Types::ErawTypes; });
    }

    void TearDown() override
    {
        // Removes a window that a failed assertion left open; deleting null does nothing. It goes
        // first, while the fake screens and window levels are still installed, because destroying
        // the window may still use them.
        delete XXprefs::existing();
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        SettingsTest::TearDown();
    }

    // Opens through the Preferences command and waits until the window shows.
    static XXprefs* openPrefs()
    {
        // The expectation is not fatal, so this can return null after recording a failure. Callers
        // hold the result in a QPointer and assert it before using it.
        XXprefs::showPrefs();
        XXprefs* window = XXprefs::existing();
        EXPECT_TRUE(window && QTest::qWaitForWindowExposed(window, 10000));
        return window;
    }

    // Closes the window and waits until it is gone, as the next command would find it.
    static void waitGone(const QPointer<XXprefs>& window)
    {
        // The macro keeps events running while it waits, which a deferred deletion needs, and the
        // QPointer turns null once the window is destroyed. On a timeout it returns from this
        // helper only, so the calling test goes on.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000);
    }

    static void clickRow(XXprefs* window, int row)
    {
        // Sends a real mouse click to the list's viewport, so the row is chosen through the same
        // events as a user's click rather than by setting the index.
        Listbox* list = window->ListBox1;
        const int height = list->DefaultRowHeight();
        list->setScrollPosition(0);
        // From scroll position 0 a row's bottom edge is at (row + 1) * height. With 20-pixel rows
        // and a 300-pixel viewport, row 14 ends at 300 and still fits, while row 15 ends at 320
        // and needs scrolling.
        if ((row + 1) * height > list->viewport()->height())
            list->setScrollPosition(row);
        // Reads the scroll position back because the list may stop short of the requested row near
        // its end. If row 15 was asked for and the list stopped at 8, y is (15 - 8) * 20 + 10 =
        // 150, the middle of that row.
        const int y = (row - list->ScrollPosition()) * height + height / 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    }

    std::unique_ptr<FakeWindowLevels> m_levels;
};

struct PageRow {
    const char* caption;
    int page;   // -1: a group row
};

// The index in this array is the list row the other tests use as a bare number: 3 is "Zooming", 15
// "Ascii", 17 the group "Functions" and 21 "Startup". Pages 2 and 5 appear nowhere, which makes
// them the cases for a page without a row. Inserting a line here shifts those numbers in the tests
// below.
const PageRow kRows[] = {
    {"Behavior", -1},      {"Get Selection", 15}, {"Enabler", 10},   {"Zooming", 0},     {"Quick Preview", 17},
    {"Appearance", -1},    {"Main Window", 1},    {"Information", 3}, {"Image processing", -1}, {"JPEG", 4},
    {"Previews", -1},      {"Storage 1", 7},      {"Storage 2", 11}, {"Text", 8},        {"Raw Text", 12},
    {"Ascii", 13},         {"Hex", 14},           {"Functions", -1}, {"IPTC", 16},       {"Dialogs", 6},
    {"Miscellaneous", -1}, {"Startup", 9},
};

TEST_F(XXprefsTest, PageListHoldsGroupsAndPagesAndShowsTheChosenRowsPage)
{
    FakeServices services;
    XXprefs window(&services);
    ListboxModel& list = window.ListBox1->model();
    ASSERT_EQ(list.ListCount(), int(std::size(kRows)));
    EXPECT_EQ(list.ListIndex(), -1) << "no row is chosen before the window opens";
    EXPECT_EQ(window.TabPanel1->count(), XXprefs::kPageCount);
    for (int row = 0; row < list.ListCount(); ++row) {
        SCOPED_TRACE(row);
        const PageRow& expected = kRows[row];
        const bool group = expected.page < 0;
        // Column 0 sets pages apart from groups by three leading spaces, and column 1 carries the
        // page number as text, empty for a group. Row 3 must read "   Zooming" and "0".
        EXPECT_EQ(list.Cell(row, 0), (group ? QString() : QStringLiteral("   ")) + QString::fromLatin1(expected.caption));
        EXPECT_EQ(list.CellBold(row, 0), group);
        EXPECT_EQ(list.Cell(row, 1), group ? QString() : QString::number(expected.page));
    }
    EXPECT_EQ(window.ListBox1->ColumnWidth(1), 0) << "the page number is not shown";

    // A page with no row falls back to row 1, "Get Selection", which is page 15. The fallback is
    // also what gets stored: setpanel(40) leaves 15 in Masse::Eprefstab, not 40.
    const struct {
        const char* name;
        int page;
        int row;
        int shown;
    } cases[] = {
        {"Zooming", 0, 3, 0},
        {"Ascii", 13, 15, 13},
        {"Startup, the last row", 9, 21, 9},
        {"the activator page has no row", 2, 1, 15},
        {"the text-only page has no row", 5, 1, 15},
        {"beyond the pages", 40, 1, 15},
        {"below the pages", -1, 1, 15},
    };
    // One window serves all cases, so each call starts from the page the case before it left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.setpanel(c.page);
        EXPECT_EQ(list.ListIndex(), c.row);
        EXPECT_EQ(window.shownPage(), c.shown);
        EXPECT_EQ(Masse::Eprefstab, c.shown);
    }
    EXPECT_TRUE(services.calls.isEmpty()) << services.calls.join(QLatin1Char(' ')).toStdString();
}

TEST_F(XXprefsTest, FirstOpeningShowsZoomingAndTheNextOpensOnThePageShownAtClose)
{
    QPointer<XXprefs> window = openPrefs();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ListBox1->ListIndex(), 3);
    EXPECT_EQ(window->shownPage(), 0);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Pendrimory Preferences")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->size(), QSize(XXprefs::kWidth, XXprefs::kHeight));
    EXPECT_EQ(XXprefs::WPrefsopen, 1);

    // The page list and the panel lie side by side; "OK" shows, the interface options do not.
    const QRect shown(0, 0, XXprefs::kWidth, XXprefs::kHeight);
    // These checks compare geometry, not visibility: CheckBox1 and GroupBox20 are kept from view
    // by lying wholly outside the window's rectangle.
    EXPECT_FALSE(window->ListBox1->geometry().intersects(window->TabPanel1->geometry()));
    EXPECT_TRUE(shown.contains(window->PushButton1->geometry()));
    EXPECT_FALSE(shown.intersects(window->CheckBox1->geometry()));
    EXPECT_FALSE(shown.intersects(window->GroupBox20->geometry()));

    // Row 15 is "Ascii", page 13. The click must store the page at once, before the window closes.
    clickRow(window, 15);
    EXPECT_EQ(window->shownPage(), 13);
    EXPECT_EQ(Masse::Eprefstab, 13);
    window->PushButton1->click();
    waitGone(window);
    EXPECT_EQ(XXprefs::WPrefsopen, 0);
    EXPECT_EQ(Masse::Eprefstab, 13);

    // Nothing resets Masse::Eprefstab in between, so the second opening has to pick row 15 from
    // the 13 that the first one left.
    window = openPrefs();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ListBox1->ListIndex(), 15);
    EXPECT_EQ(window->shownPage(), 13);

    // The last row lies below the list's box until it is chosen.
    window->setpanel(9);
    Listbox* list = window->ListBox1;
    // Together the two lines say that row 21 is in view: the first visible row is at most 21 and
    // the first row past the view is beyond it. With 15 visible rows, scroll positions 7 to 21
    // pass and 6 does not.
    EXPECT_GE(21, list->ScrollPosition());
    EXPECT_LT(21, list->ScrollPosition() + list->visibleRowCount());
}

TEST_F(XXprefsTest, GroupRowKeepsThePageAndASecondCommandSelectsThePagesRowAgain)
{
    QPointer<XXprefs> window = openPrefs();
    ASSERT_TRUE(window);
    clickRow(window, 15);   // "Ascii"
    clickRow(window, 17);   // "Functions"
    // A group row takes the selection but has no page to show, so the list and the panel disagree
    // here on purpose: row 17 is chosen while page 13 stays shown and stored.
    EXPECT_EQ(window->ListBox1->ListIndex(), 17);
    EXPECT_EQ(window->shownPage(), 13);
    EXPECT_EQ(Masse::Eprefstab, 13);

    // The second command must find the existing window and bring the selection back to row 15, the
    // row of the page still shown.
    XXprefs::showPrefs();
    EXPECT_EQ(XXprefs::existing(), window.data()) << "the open window is brought forward, not built again";
    EXPECT_EQ(window->ListBox1->ListIndex(), 15);
    EXPECT_EQ(window->shownPage(), 13);
}

TEST_F(XXprefsTest, OkAndTheCloseButtonLeaveTheSameValuesBehind)
{
    // Everything a close may leave behind, read once the window is gone. The defaulted comparison
    // covers every member, so a field added here is compared between the two ways of closing
    // without further code.
    struct Left {
        int x, y, open, tab;
        QString rawTypes;
        bool dialog;
        bool operator==(const Left&) const = default;
    };
    const struct {
        const char* name;
        std::function<void(XXprefs*)> close;
    } closers[] = {
        {"OK", [](XXprefs* w) { w->PushButton1->click(); }},
        {"close button", [](XXprefs* w) { w->close(); }},
    };
    QList<Left> results;
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        // Both rounds start from the same values; otherwise the second would begin with the
        // position the first one stored.
        Masse::ew6x = 150;
        Masse::ew6y = 150;
        Types::ErawTypes = QStringLiteral("$TEXT-com.example.edit$\r");
        // Set to true so that the false expected at the end shows the flag was cleared during the
        // round.
        globalrunning::gOpenDialog = true;
        QPointer<XXprefs> window = openPrefs();
        ASSERT_TRUE(window);
        // 260, 210 differs from the 150, 150 written above, so finding it afterwards shows that
        // the moved window's place was stored.
        WindowParking::moveWindow(window, 260, 210);
        window->setpanel(8);
        c.close(window);
        waitGone(window);
        results.append({Masse::ew6x, Masse::ew6y, XXprefs::WPrefsopen, Masse::Eprefstab, Types::ErawTypes,
                        globalrunning::gOpenDialog});
    }
    // Stops the test before the indexing below would read past the end of a shorter list.
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results[0] == results[1]);
    EXPECT_EQ(results[0].x, 260);
    EXPECT_EQ(results[0].y, 210);
    EXPECT_EQ(results[0].open, 0);
    EXPECT_EQ(results[0].tab, 8);
    EXPECT_FALSE(results[0].dialog);
}

TEST_F(XXprefsTest, StoredPositionOffEveryScreenFallsBackAndIsStoredAtOnce)
{
    // When one coordinate is off the screen, both are replaced: (-3000, 200) becomes (10, 52)
    // although 200 alone would fit.
    const struct {
        const char* name;
        QPoint stored;
        QPoint placed;
    } cases[] = {
        {"on the screen", QPoint(300, 200), QPoint(300, 200)},
        {"left of every screen", QPoint(-3000, 200), QPoint(10, 52)},
        {"below every screen", QPoint(200, 5000), QPoint(10, 52)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ew6x = c.stored.x();
        Masse::ew6y = c.stored.y();
        QPointer<XXprefs> window = openPrefs();
        ASSERT_TRUE(window);
        // Read while the window is still open, so a store made on closing cannot account for the
        // value.
        EXPECT_EQ(QPoint(Masse::ew6x, Masse::ew6y), c.placed) << "stored while the window opens";
        EXPECT_EQ(QPoint(WindowParking::windowLeft(window), WindowParking::windowTop(window)), c.placed);
        window->close();
        waitGone(window);
    }
}

TEST_F(XXprefsTest, WindowResetMovesTheOpenWindowAndAClickOnTheBackgroundTakesTheFocus)
{
    QPointer<XXprefs> window = openPrefs();
    ASSERT_TRUE(window);
    WindowParking::moveWindow(window, 400, 300);
    // Changes the stored position without touching the window, which still stands at 400, 300.
    // followWindowReset then has to carry the stored values over to it.
    Masse::ew6x = 150;
    Masse::ew6y = 150;
    XXprefs::followWindowReset();
    EXPECT_EQ(QPoint(WindowParking::windowLeft(window), WindowParking::windowTop(window)), QPoint(150, 150));

    // A widget reports focus only while its window is active, so activation has to succeed before
    // the button's focus can be checked.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 10000));
    window->PushButton1->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(window->PushButton1->hasFocus(), 10000);
    // Below the page list, left of "OK": the window's own background.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 330));
    EXPECT_FALSE(window->PushButton1->hasFocus());
    // Null shows that the focus was dropped altogether and not handed to another control in the
    // window.
    EXPECT_EQ(window->focusWidget(), nullptr);

    window->close();
    waitGone(window);
    Masse::ew6x = 150;
    Masse::ew6y = 150;
    XXprefs::followWindowReset();   // no window: nothing to move, nothing made
    EXPECT_EQ(XXprefs::existing(), nullptr);
}

TEST_F(XXprefsTest, OpeningAndVisitingEveryPageChangesNoSetting)
{
    // Taken before the window exists, so a write made while building or opening it would show as a
    // difference too.
    const PrefsSnapshot before = PrefsSnapshot::take();
    QPointer<XXprefs> window = openPrefs();
    ASSERT_TRUE(window);
    for (int row = 0; row < window->ListBox1->ListCount(); ++row)
        clickRow(window, row);
    EXPECT_EQ(window->shownPage(), 9);
    // The run-only values are part of the comparison. The last row leaves page 9 stored, so page 0
    // is chosen again to match the start, and closing has to bring XXprefs::WPrefsopen back to 0.
    window->setpanel(0);
    window->PushButton1->click();
    waitGone(window);
    const PrefsSnapshot after = PrefsSnapshot::take();
    EXPECT_TRUE(before == after) << before.differences(after).join(QLatin1Char('\n')).toStdString();
}

TEST_F(XXprefsTest, WindowsOwnControlsWriteTheirSettingAndItsSideEffect)
{
    // Each row names a check box, a direct write of the setting it stands for, and the service
    // calls its click should cause; both lists are empty, so these boxes must cause none.
    const struct {
        const char* control;
        std::function<void()> setDirectly;
        QStringList effects;
    } rows[] = {
        {"CheckBox1", [] { ZelmoGlobals::XXusedarkHeaders = true; }, {}},
        {"smoothresize", [] { Masse::EuseSmoothResize = true; }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        // Puts the settings back for each row, because the click in the round before stored a true
        // value and the box must start unchecked.
        resetStoredSettings();
        FakeServices services;
        XXprefs window(&services);
        auto* box = window.findChild<QCheckBox*>(QString::fromLatin1(row.control));
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        const PrefsSnapshot before = PrefsSnapshot::take();
        EXPECT_TRUE(services.calls.isEmpty()) << "building the window runs no side effect";

        box->click();
        const PrefsSnapshot after = PrefsSnapshot::take();
        // Writes the setting on top of the state the click left. If the click had already stored
        // true there, this changes nothing and the two snapshots are equal.
        row.setDirectly();
        const PrefsSnapshot expected = PrefsSnapshot::take();
        EXPECT_FALSE(before == after);
        EXPECT_TRUE(after == expected) << after.differences(expected).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(services.calls, row.effects);

        // Built again, the box shows what was stored.
        XXprefs again(&services);
        EXPECT_TRUE(again.findChild<QCheckBox*>(QString::fromLatin1(row.control))->isChecked());
    }
}

TEST_F(XXprefsTest, EveryRowOfTheTableFindsItsOneControl)
{
    FakeServices services;
    XXprefs window(&services);
    const std::vector<PrefsBinding>& table = window.bindings();
    // Compares the number of rows the window tied to a control with the length of its table, so a
    // row whose control is missing shows up as a shortfall.
    EXPECT_EQ(window.boundRows(), int(table.size()));
    for (const PrefsBinding& row : table) {
        SCOPED_TRACE(row.control.toStdString());
        const qsizetype named = window.findChildren<QWidget*>(row.control).size();
        // Members of a radio array are named with an index in parentheses. For "RB" the pattern
        // matches "RB(0)" and "RB(12)" but not "RB" itself or "XRB(1)"; escaping keeps special
        // characters in a name literal.
        const qsizetype arrayed = window.findChildren<QWidget*>(
            QRegularExpression(QStringLiteral("^%1\\(\\d+\\)$").arg(QRegularExpression::escape(row.control)))).size();
        EXPECT_TRUE((named == 1 && arrayed == 0) || (named == 0 && arrayed > 0))
            << "one control of the name, or one radio array: " << named << " named, " << arrayed << " in an array";
    }
    EXPECT_TRUE(services.calls.isEmpty());
}

// The window's table is made from the settings' declarations: each setting declared with a
// control has exactly one row, with its name, storage and encoding, and no row is undeclared.
TEST_F(XXprefsTest, EverySettingDeclaredWithAControlHasItsOneRow)
{
    std::vector<const SettingDecl*> declared;
    // The parameter is generic so that groups held in different container types can all be passed
    // in. A setting without a control is skipped, since it needs no row.
    const auto add = [&declared](const auto& settings) {
        for (const SettingDecl* s : settings) {
            if (s->control)
                declared.push_back(s);
        }
    };
    PrefsDeclaredSettings::forEachGroup(add);

    FakeServices services;
    XXprefs window(&services);
    const std::vector<PrefsBinding>& table = window.bindings();
    for (const SettingDecl* s : declared) {
        const QString name = QString::fromLatin1(s->group) + QLatin1Char('.') + QString::fromLatin1(s->name);
        SCOPED_TRACE(name.toStdString());
        const auto rows = std::count_if(table.begin(), table.end(), [s, &name](const PrefsBinding& row) {
            // The first non-null pointer, integer before flag, tells which kind of storage the
            // setting has; when both are null the text pointer is compared.
            const bool stores = s->integer ? row.target == PrefsTarget(s->integer)
                                : s->flag  ? row.target == PrefsTarget(s->flag)
                                           : row.target == PrefsTarget(s->text);
            return row.control == QLatin1String(s->control) && row.setting == name && stores &&
                   row.encoding == s->encoding;
        });
        EXPECT_EQ(rows, 1);
    }
    // Every declaration has matched exactly one row by now, so an equal count leaves no room for a
    // further row that nothing declares.
    EXPECT_EQ(table.size(), declared.size());
}

TEST_F(XXprefsTest, ActivatorModeLeavesOnlyItsButtonOnAndLaysTheMainWindowOut)
{
    FakeServices services;
    XXprefs window(&services);
    QWidget* activator = window.page(2);
    // The activator page's buttons, where that page is not in this build.
    if (!activator->findChild<QRadioButton*>(QStringLiteral("RB(0)"))) {
        for (int i = 0; i < 4; ++i)
            (new QRadioButton(activator))->setObjectName(QStringLiteral("RB(%1)").arg(i));
    }
    // Starts with a button that no case expects, so every case has to switch it off.
    activator->findChild<QRadioButton*>(QStringLiteral("RB(1)"))->setChecked(true);

    // Mode 7 matches none of the four buttons, so all must end up off, yet the mode is still
    // stored as given. Radio buttons with a common parent are exclusive by default and resist
    // having the last one unchecked, which makes this the hard case.
    const struct {
        const char* name;
        int mode;
        int on;   // -1: none
    } cases[] = {{"window mode", 3, 3}, {"first mode", 0, 0}, {"no such button", 7, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        window.Mdocktype(c.mode);
        EXPECT_EQ(Masse::Edocktype, c.mode);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(activator->findChild<QRadioButton*>(QStringLiteral("RB(%1)").arg(i))->isChecked(), i == c.on) << i;
        // The process must be made visible before the main window is laid out, and each happens
        // once per change of mode.
        EXPECT_EQ(services.calls, (QStringList{QStringLiteral("visible"), QStringLiteral("layout")}));
    }
}

TEST_F(XXprefsTest, ActivatorTransparencyShowsOnlyWithTheTranslucentAppearance)
{
    for (const bool aqua : {true, false}) {
        SCOPED_TRACE(aqua);
        Masse::Eaqua = aqua;
        // Makes the window without showing it, so a missing Slider3 can be added to the page
        // first. openPrefs then shows this same window and has to set the slider's visibility
        // while opening.
        XXprefs::instance();
        QPointer<XXprefs> window = XXprefs::existing();
        QWidget* activator = window->page(2);
        if (!activator->findChild<QWidget*>(QStringLiteral("Slider3")))
            (new QSlider(activator))->setObjectName(QStringLiteral("Slider3"));
        window = openPrefs();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Slider3"))->isHidden(), !aqua);
        window->close();
        waitGone(window);
    }
    Masse::Eaqua = false;
}

TEST_F(XXprefsTest, ClosingStoresTheRawTextTableInRowOrder)
{
    FakeServices services;
    const struct {
        const char* name;
        QList<QStringList> rows;
        QString stored;
    } cases[] = {
        {"empty table", {}, QString()},
        {"two rows", {{QStringLiteral("TEXT"), QStringLiteral("com.example.edit")}, {QStringLiteral(".md"), QStringLiteral("org.example.view")}},
         QStringLiteral("$TEXT-com.example.edit$\r$.md-org.example.view$\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An old value that no case expects: the empty table must clear it, not merely leave the
        // string alone.
        Types::ErawTypes = QStringLiteral("$OLD-old.app$\r");
        auto window = std::make_unique<XXprefs>(&services);
        auto* table = window->page(12)->findChild<QTableWidget*>(QStringLiteral("bb"));
        if (!table)
            GTEST_SKIP() << "the raw-text page is not in this build";
        table->setRowCount(0);
        // Each table row is stored as a dollar sign, the first cell, a hyphen, the second cell, a
        // dollar sign and a carriage return, with nothing between rows. The table takes ownership
        // of the items.
        for (const QStringList& row : c.rows) {
            const int r = table->rowCount();
            table->insertRow(r);
            table->setItem(r, 0, new QTableWidgetItem(row[0]));
            table->setItem(r, 1, new QTableWidgetItem(row[1]));
        }
        window->close();
        // Checked right after close() with no wait, so the text has to be stored during the close
        // itself.
        EXPECT_EQ(Types::ErawTypes, c.stored);
    }
}

} // namespace
