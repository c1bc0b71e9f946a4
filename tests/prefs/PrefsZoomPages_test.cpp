// The zooming, activator, get-selection and quick-preview pages: every control shows its
// setting, a user's change writes exactly that setting and runs its effect, and opening a page
// writes nothing.
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"
#include "prefs/support/PrefsBuiltPage.h"
#include "prefs/support/PrefsSnapshot.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Watches the effects; the hot-key dialog answers what the test gives it.
class ZoomWatchedServices : public PrefsServices {
public:
    // Holds the effects in the order they ran, as plain text. The tests compare the whole list, so
    // a missing, extra or swapped call shows up. The wording built below has to match the effect
    // lists in the tables.
    QStringList log;
    // Left empty, this makes the dialog answer as if it were cancelled, and the page must then
    // keep the keys and names it had.
    QString answerKeys;
    QString answerNames;

    void makeProcessVisible() override { log << QStringLiteral("visible"); }
    void bringProgramToFront() override { log << QStringLiteral("front"); }
    void showZoomCorner() override { log << QStringLiteral("show corner"); }
    void hideZoomCorner() override { log << QStringLiteral("hide corner"); }
    void useHotKey(bool on, const QString& keys, int id) override
    {
        // The first arg fills %1. The second fills %2 and %3 in one pass, so a percent sign inside
        // keys is not taken for a place marker. Switching row 1 off with keys "122" gives "use 1
        // off [122]".
        log << QStringLiteral("use %1 %2 [%3]").arg(id).arg(on ? QStringLiteral("on") : QStringLiteral("off"), keys);
    }
    void registerHotKey(const QString& keys, int id) override
    {
        log << QStringLiteral("register %1 [%2]").arg(id).arg(keys);
    }
    void recordHotKey(QString& keys, QString& names) override
    {
        // The incoming text is logged before it is overwritten. The pages hand in the names shown
        // to the user here, not the key codes: with ESH1s at " F1" the entry reads "record [ F1]".
        log << QStringLiteral("record [%1]").arg(keys);
        keys = answerKeys;
        names = answerNames;
    }
};

// A page built and opened as the window does it.
struct ZoomBuiltPage {
    // The context and the docktype callback refer to services, so services must outlive this
    // object; the tests declare it first and it is destroyed last. The other pointers lead to
    // members, so the object has to stay where it was built.
    ZoomBuiltPage(void (*builder)(PrefsPageContext&), ZoomWatchedServices& services)
    {
        PrefsPageContext context;
        context.page = &page;
        context.startblocker = &startblocker;
        context.services = &services;
        context.table = &table;
        // Stores the mode as well as logging it, so an activator case can check both the changed
        // setting and the entry, such as "docktype 3".
        context.docktype = [&services](int mode) {
            Masse::Edocktype = mode;
            services.log << QStringLiteral("docktype %1").arg(mode);
        };
        builder(context);
        // Opening follows building, when the controls exist, and takes the same table and
        // startblocker that the builder was given.
        PrefsBinder::open(&page, table, &startblocker);
    }

    template <class Control = QWidget>
    Control* find(const char* name)
    {
        // The search goes through children at any depth and gives null unless both name and type
        // fit. A label looked up as a QSlider therefore counts as missing.
        return page.findChild<Control*>(QString::fromLatin1(name));
    }

    QWidget page;
    // Has to be false again once the page is open, which the opening test checks.
    bool startblocker = false;
    std::vector<PrefsBinding> table;
};

// The state every case starts from: no setting at the value a click gives.
void zoomPagesKnownState()
{
    // The corner starts in use because the mark and the corner buttons are enabled only then, and
    // click() on a disabled button does nothing.
    Masse::Ezoomcorner = 1;
    Masse::ZoomcornerMark = 0;
    // This is the corner zc(1) shows, so a click on zc(2) is a real change.
    Masse::EzoomcornerE = 1;
    ZelmoGlobals::XXgetSelAfterZoom = false;
    Masse::XXzoomonFinderhide = false;
    Masse::elockbottom = 0;
    // Mode 1 checks RB(1), which leaves RB(2) and RB(3) free to be clicked.
    Masse::Edocktype = 1;
    Masse::EshowHandinDock = 1;
    // A slider signals only a value that differs from its present one, so this 20 and the 48 below
    // must not equal the 55 and 100 that the cases slide to.
    Masse::ETransich = 20;
    Masse::ESizeIch = 48;
    // The stored value is one above the number in the control's name: 1 checks zoomback(0), and a
    // click on zoomback(1) stores 2.
    Masse::EiconizeMet = 1;
    Masse::ESH1u = true;
    // The three shortcut rows hold different keys and names, so a page that used another row's
    // setting would be caught.
    Masse::ESH1 = QStringLiteral("122");
    Masse::ESH1s = QStringLiteral(" F1");
    Masse::ESH2u = true;
    Masse::ESH2 = QStringLiteral("120");
    Masse::ESH2s = QStringLiteral(" F2");
    Masse::ESH3u = true;
    Masse::ESH3 = QStringLiteral("99");
    Masse::ESH3s = QStringLiteral(" F3");
    Masse::Eplaymoviesimmediately = true;
    // In milliseconds: 1500 is shown as "1.5 sec". The start value must differ from 0, 2000 and
    // 5000, the results of the interval cases.
    ZelmoGlobals::XXEAutoscanPeriod = 1000;
}

// ASSERT_TRUE leaves only this function, so after a missing control the caller carries on with a
// failure recorded. It also needs the return type to stay void. A disabled button ignores click(),
// which then shows as an expected change that did not come.
void clickControl(ZoomBuiltPage& built, const char* name)
{
    auto button = built.find<QAbstractButton>(name);
    ASSERT_TRUE(button) << name;
    button->click();
}

// The lambda keeps the pointer, not a copy of the text, so name must outlive the returned
// function. The string literals in the table do.
std::function<void(ZoomBuiltPage&)> clickingControl(const char* name)
{
    return [name](ZoomBuiltPage& built) { clickControl(built, name); };
}

std::function<void(ZoomBuiltPage&)> slidingControl(const char* name, int value)
{
    return [name, value](ZoomBuiltPage& built) {
        auto slider = built.find<QSlider>(name);
        ASSERT_TRUE(slider) << name;
        // setValue clips to the slider's range before it signals. The case that slides to 5000
        // therefore also proves that the range reaches that far, as a clipped value would be
        // stored instead.
        slider->setValue(value);
    };
}

struct ZoomControlCase {
    const char* what;
    void (*page)(PrefsPageContext&);
    std::function<void(ZoomBuiltPage&)> act;
    std::function<void()> expected;   // the setting as the change must leave it
    // The complete log, in order. An empty list means that the change must run no effect.
    QStringList effects;
    // Null means that the case checks no text. Where it is set, labelText must be set too.
    const char* label = nullptr;      // a text the change shows...
    const char* labelText = nullptr;  // ...and what it reads
};

using ZoomSelectionPagesTest = SettingsTest;

// The wanted state is made without a page: the setting is assigned directly on a fresh known state
// and a snapshot is kept. The state is then set up again, the control is used on a real page, and
// the result is held against that snapshot. Comparing whole snapshots is what catches a control
// that writes a second setting.
TEST_F(ZoomSelectionPagesTest, EachControlWritesExactlyItsSettingAndRunsItsEffect)
{
    // The interval cases show the snapping: sliding to 2300 stores 2000 and reads "2.0 sec", while
    // the ends 0 and 5000 are kept as they are. RB(2) can be tested although the page hides it,
    // because click() asks whether a button is enabled, not whether it is visible.
    const ZoomControlCase cases[] = {
        {"Use Zoom Corner off", PrefsPages::page0, clickingControl("CheckBox12"), [] { Masse::Ezoomcorner = 0; }, {}},
        {"Show mark on", PrefsPages::page0, clickingControl("CheckBox15"), [] { Masse::ZoomcornerMark = 1; },
         {"visible", "show corner"}},
        {"corner bottom-right", PrefsPages::page0, clickingControl("zc(2)"), [] { Masse::EzoomcornerE = 2; },
         {"visible", "hide corner", "show corner"}},
        {"zoom shortcut off", PrefsPages::page0, clickingControl("CheckBox10"), [] { Masse::ESH1u = false; },
         {"use 1 off [122]"}},
        {"zoom shortcut set", PrefsPages::page0, clickingControl("PushButton8"),
         [] {
             // One press of the button changes two settings, the keys and their names, so both
             // belong to the wanted state.
             Masse::ESH1 = QStringLiteral("55, 122");
             Masse::ESH1s = QStringLiteral(" F1 Command");
         },
         {"front", "visible", "record [ F1]", "register 1 [55, 122]"}, "zoomst", " F1 Command"},
        {"selection after zoom", PrefsPages::page0, clickingControl("CheckBox17"),
         [] { ZelmoGlobals::XXgetSelAfterZoom = true; }, {}},
        {"zoom with the Finder", PrefsPages::page0, clickingControl("CheckBox22"), [] { Masse::XXzoomonFinderhide = true; },
         {}},
        {"lock to bottom", PrefsPages::page0, clickingControl("CheckBox18"), [] { Masse::elockbottom = 1; }, {}},
        {"no activator", PrefsPages::page2, clickingControl("RB(3)"), [] { Masse::Edocktype = 3; }, {"docktype 3"}},
        {"hidden activator choice", PrefsPages::page2, clickingControl("RB(2)"), [] { Masse::Edocktype = 2; },
         {"docktype 2"}},
        {"show icon off", PrefsPages::page2, clickingControl("RBH"), [] { Masse::EshowHandinDock = 0; }, {}},
        {"activator transparency", PrefsPages::page2, slidingControl("Slider3", 55), [] { Masse::ETransich = 55; }, {}},
        {"activator size", PrefsPages::page2, slidingControl("Slider4", 100), [] { Masse::ESizeIch = 100; }, {}},
        {"zoom back on mouse-over", PrefsPages::page2, clickingControl("zoomback(1)"), [] { Masse::EiconizeMet = 2; }, {}},
        {"selection shortcut off", PrefsPages::page15, clickingControl("CheckBox7"), [] { Masse::ESH2u = false; },
         {"use 2 off [120]"}},
        {"selection shortcut set", PrefsPages::page15, clickingControl("PushButton2"),
         [] {
             // The same answer as in the zoom row must land in ESH2 here, be registered under id 2
             // and appear in zoomst2.
             Masse::ESH2 = QStringLiteral("55, 122");
             Masse::ESH2s = QStringLiteral(" F1 Command");
         },
         {"front", "visible", "record [ F2]", "register 2 [55, 122]"}, "zoomst2", " F1 Command"},
        {"interval between steps snaps down", PrefsPages::page15, slidingControl("xxscantime", 2300),
         [] { ZelmoGlobals::XXEAutoscanPeriod = 2000; }, {}, "xxscantimes", "2.0 sec"},
        {"interval at the left end", PrefsPages::page15, slidingControl("xxscantime", 0),
         [] { ZelmoGlobals::XXEAutoscanPeriod = 0; }, {}, "xxscantimes", "0.0 sec"},
        {"interval at the right end", PrefsPages::page15, slidingControl("xxscantime", 5000),
         [] { ZelmoGlobals::XXEAutoscanPeriod = 5000; }, {}, "xxscantimes", "5.0 sec"},
        {"quick preview shortcut off", PrefsPages::page17, clickingControl("CheckBox26"), [] { Masse::ESH3u = false; },
         {"use 3 off [99]"}},
        {"quick preview shortcut set", PrefsPages::page17, clickingControl("PushButton4"),
         [] {
             // This row's effects hold no "front": the quick preview page goes straight to
             // "visible" and the recording, unlike the zoom and selection pages.
             Masse::ESH3 = QStringLiteral("55, 122");
             Masse::ESH3s = QStringLiteral(" F1 Command");
         },
         {"visible", "record [ F3]", "register 3 [55, 122]"}, "StaticText20", " F1 Command"},
        {"play movies immediately", PrefsPages::page17, clickingControl("CheckBox29"),
         [] { Masse::Eplaymoviesimmediately = false; }, {}},
    };

    for (const ZoomControlCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetStoredSettings();
        zoomPagesKnownState();
        c.expected();
        const PrefsSnapshot wanted = PrefsSnapshot::take();

        // Takes back what c.expected() assigned. Otherwise the control would start out with the
        // wanted value and its use would prove nothing.
        resetStoredSettings();
        zoomPagesKnownState();
        ZoomWatchedServices services;
        // The answer is given in all cases, but it matters only to those that press a button to
        // set a shortcut.
        services.answerKeys = QStringLiteral("55, 122");
        services.answerNames = QStringLiteral(" F1 Command");
        ZoomBuiltPage built(c.page, services);
        // Taken after the page has opened, so the difference to the next snapshot is the user's
        // change alone. Writes during opening are the next test's concern.
        const PrefsSnapshot before = PrefsSnapshot::take();
        c.act(built);
        const PrefsSnapshot after = PrefsSnapshot::take();

        PrefsSnapshot::expectChangedTo(before, after, wanted);
        EXPECT_EQ(services.log, c.effects) << services.log.join(QStringLiteral(" | ")).toStdString();
        if (c.label) {
            auto label = built.find<QLabel>(c.label);
            // In the test body a failed ASSERT ends the whole test, so the cases after this one do
            // not run.
            ASSERT_TRUE(label) << c.label;
            EXPECT_EQ(label->text(), QString::fromLatin1(c.labelText));
        }
    }
}

// The first snapshot is taken before the page is built, so a write during building or opening
// makes the two differ. Odd stored values, such as corner 7, must leave the controls unchecked and
// still stay in the settings unchanged.
TEST_F(ZoomSelectionPagesTest, OpeningShowsTheStoredValuesAndWritesNothing)
{
    struct Shown {
        const char* control;
        // Gets the control as a plain QWidget. The casts in the helpers below are unchecked, so
        // each entry must pair its control with a helper for that kind of control.
        std::function<bool(QWidget*)> holds;
        const char* what;
    };
    auto checked = [](bool on) { return [on](QWidget* w) { return static_cast<QAbstractButton*>(w)->isChecked() == on; }; };
    // isEnabled() also reads false when a parent is disabled, so it does not matter whether the
    // page disables the control itself or a group around it.
    auto enabled = [](bool on) { return [on](QWidget* w) { return w->isEnabled() == on; }; };
    auto text = [](const char* t) {
        return [t](QWidget* w) { return static_cast<QLabel*>(w)->text() == QString::fromLatin1(t); };
    };
    auto value = [](int v) { return [v](QWidget* w) { return static_cast<QSlider*>(w)->value() == v; }; };
    // The check for RB(2) asks isVisibleTo its parent, because the page is not shown on screen
    // here. isVisible() would then be false for any control and prove nothing.
    const struct {
        const char* what;
        void (*page)(PrefsPageContext&);
        std::function<void()> state;
        std::vector<Shown> shown;
    } cases[] = {
        {"zoom corner off", PrefsPages::page0, [] { Masse::Ezoomcorner = 0; },
         {{"CheckBox12", checked(false), "off"},
          {"CheckBox15", enabled(false), "mark follows the corner from the start"},
          {"zc(0)", enabled(false), "corner disabled"},
          {"zc(3)", enabled(false), "corner disabled"}}},
        {"zoom corner on", PrefsPages::page0, [] { Masse::Ezoomcorner = 1; },
         {{"CheckBox15", enabled(true), "mark usable"}, {"zc(1)", checked(true), "stored corner"}}},
        {"first start", PrefsPages::page0,
         [] {
             Masse::ZoomcornerMark = 0;
             Masse::ESH1s.clear();
         },
         {{"CheckBox15", checked(false), "mark 0 reads off"}, {"zoomst", text("Not defined"), "no names"}}},
        {"odd stored values", PrefsPages::page0,
         [] {
             // The buttons stand for corners 0 to 3, so 7 must check none of them.
             Masse::EzoomcornerE = 7;
             Masse::elockbottom = 5;
         },
         {{"zc(0)", checked(false), "no corner"},
          {"zc(1)", checked(false), "no corner"},
          {"zc(2)", checked(false), "no corner"},
          {"zc(3)", checked(false), "no corner"},
          {"CheckBox18", checked(true), "any value above 0 locks"}}},
        {"activator out of range", PrefsPages::page2,
         [] {
             Masse::Edocktype = 9;
             // zoomback(0) stands for 1 and zoomback(1) for 2, so 0 lies below both and checks
             // neither.
             Masse::EiconizeMet = 0;
         },
         {{"RB(0)", checked(false), "none"},
          {"RB(1)", checked(false), "none"},
          {"RB(3)", checked(false), "none"},
          {"zoomback(0)", checked(false), "none"},
          {"zoomback(1)", checked(false), "none"}}},
        {"activator values", PrefsPages::page2, [] {},
         {{"RB(1)", checked(true), "stored mode"},
          {"zoomback(0)", checked(true), "mouse-click"},
          {"Slider3", value(20), "transparency"},
          {"Slider4", value(48), "size"},
          {"RB(2)", [](QWidget* w) { return !w->isVisibleTo(w->parentWidget()); }, "never shown"}}},
        {"interval between steps", PrefsPages::page15, [] { ZelmoGlobals::XXEAutoscanPeriod = 1500; },
         {{"xxscantime", value(1500), "slider"}, {"xxscantimes", text("1.5 sec"), "seconds"}}},
        {"interval off the steps", PrefsPages::page15, [] { ZelmoGlobals::XXEAutoscanPeriod = 250; },
         {{"xxscantime", value(250), "opening does not snap"}}},
        {"quick preview", PrefsPages::page17, [] { Masse::ESH3u = false; },
         {{"CheckBox26", checked(false), "not in use"},
          {"StaticText20", text(" F3"), "names"},
          {"CheckBox29", checked(true), "hidden box shows its setting"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetStoredSettings();
        zoomPagesKnownState();
        // Runs after the known state, so a case names only what differs from it, and before the
        // snapshot, so its own assignments do not count as writes by the page.
        c.state();
        const PrefsSnapshot before = PrefsSnapshot::take();
        ZoomWatchedServices services;
        ZoomBuiltPage built(c.page, services);
        EXPECT_EQ(PrefsSnapshot::take(), before);
        // Setting the controls to their stored values must not be taken for a user's change, which
        // would run effects.
        EXPECT_TRUE(services.log.isEmpty()) << services.log.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(built.startblocker);
        for (const Shown& shown : c.shown) {
            QWidget* control = built.find(shown.control);
            ASSERT_TRUE(control) << shown.control;
            EXPECT_TRUE(shown.holds(control)) << shown.control << ": " << shown.what;
        }
    }
}

// The mark box and the four corner buttons have to follow the box in both directions, and at once,
// without the page being opened again.
TEST_F(ZoomSelectionPagesTest, ZoomCornerBoxEnablesMarkAndCornersAlike)
{
    resetStoredSettings();
    zoomPagesKnownState();
    Masse::Ezoomcorner = 0;
    ZoomWatchedServices services;
    ZoomBuiltPage built(PrefsPages::page0, services);
    const char* following[] = {"CheckBox15", "zc(0)", "zc(1)", "zc(2)", "zc(3)"};
    // The order is fixed by the start value 0: the first click turns the corner on and stores 1,
    // the second turns it off and stores 0.
    for (const bool on : {true, false}) {
        clickControl(built, "CheckBox12");
        EXPECT_EQ(Masse::Ezoomcorner, on ? 1 : 0);
        for (const char* name : following)
            EXPECT_EQ(built.find(name)->isEnabled(), on) << name;
    }
    // The log covers both clicks, so the single entry belongs to the first one.
    EXPECT_EQ(services.log, QStringList{QStringLiteral("visible")}) << "only turning it on shows the program";
}

// "Set" always keeps what the dialog recorded, but only a row in use takes the key.
TEST_F(ZoomSelectionPagesTest, SetStoresTheRecordingAndRegistersOnlyARowInUse)
{
    const struct {
        const char* what;
        void (*page)(PrefsPageContext&);
        const char* check;
        const char* set;
        const char* display;
        // Pointers to the settings let one test body serve the three rows. They are read again
        // after the click to see what it stored.
        bool* on;
        QString* keys;
        QString* names;
        int id;
    } rows[] = {
        {"zoom", PrefsPages::page0, "CheckBox10", "PushButton8", "zoomst", &Masse::ESH1u, &Masse::ESH1, &Masse::ESH1s, 1},
        {"selection", PrefsPages::page15, "CheckBox7", "PushButton2", "zoomst2", &Masse::ESH2u, &Masse::ESH2,
         &Masse::ESH2s, 2},
        {"quick preview", PrefsPages::page17, "CheckBox26", "PushButton4", "StaticText20", &Masse::ESH3u,
         &Masse::ESH3, &Masse::ESH3s, 3},
    };
    const struct {
        const char* what;
        bool inUse;
        const char* answerKeys;
        bool stored;
        // True only where a recording is stored and the row is in use; storing alone must not take
        // the key.
        bool registered;
    } answers[] = {
        {"in use", true, "58, 97", true, true},
        {"not in use", false, "58, 97", true, false},
        {"cancelled", true, "", false, false},
        {"cancelled, not in use", false, "", false, false},
    };
    for (const auto& row : rows) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(row.what) + ", " + answer.what);
            resetStoredSettings();
            zoomPagesKnownState();
            *row.on = answer.inUse;
            // These are copies, because the click may overwrite the settings that row.keys and
            // row.names point to.
            const QString oldKeys = *row.keys;
            const QString oldNames = *row.names;
            ZoomWatchedServices services;
            services.answerKeys = QString::fromLatin1(answer.answerKeys);
            // A cancelled answer has empty names too, so a page that took over the names without
            // regard to the empty keys would be caught by the name check below.
            services.answerNames = answer.stored ? QStringLiteral(" A Option") : QString();
            ZoomBuiltPage built(row.page, services);
            const PrefsSnapshot before = PrefsSnapshot::take();
            clickControl(built, row.set);

            EXPECT_EQ(*row.keys, answer.stored ? QStringLiteral("58, 97") : oldKeys);
            EXPECT_EQ(*row.names, answer.stored ? QStringLiteral(" A Option") : oldNames);
            // The label must agree with the setting in all four answers: " A Option" after a
            // recording, the old names after cancelling.
            EXPECT_EQ(built.find<QLabel>(row.display)->text(), *row.names);
            EXPECT_EQ(*row.on, answer.inUse) << "the row's use is left alone";
            EXPECT_EQ(built.find<QAbstractButton>(row.check)->isChecked(), answer.inUse);
            EXPECT_EQ(services.log.contains(QStringLiteral("register %1 [58, 97]").arg(row.id)), answer.registered);
            // No other log text contains "register", so this counts the registrations. It rules
            // out a further one with other keys, such as the old ones.
            EXPECT_EQ(services.log.filter(QStringLiteral("register")).size(), answer.registered ? 1 : 0);
            // A cancelled dialog must leave all settings in the snapshot as they were, not just
            // this row's.
            if (!answer.stored)
                EXPECT_EQ(PrefsSnapshot::take(), before);

            // Taking the row into use later registers what was recorded.
            if (answer.stored && !answer.inUse) {
                // The box was off, so this click turns it on. For the zoom row the last entry is
                // then "use 1 on [58, 97]", with the new keys and not the old "122".
                clickControl(built, row.check);
                EXPECT_EQ(services.log.last(), QStringLiteral("use %1 on [58, 97]").arg(row.id));
            }
        }
    }
}

// The known state gives the labels their texts and the controls their visibility before the layout
// is examined, so the result does not depend on what an earlier test left behind.
TEST_F(ZoomSelectionPagesTest, VisibleControlsStayInsideThePageAndApartUnlessGrouped)
{
    const struct {
        const char* what;
        void (*page)(PrefsPageContext&);
    } pages[] = {{"zooming", PrefsPages::page0},
                 {"activator", PrefsPages::page2},
                 {"get selection", PrefsPages::page15},
                 {"quick preview", PrefsPages::page17}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.what);
        resetStoredSettings();
        zoomPagesKnownState();
        ZoomWatchedServices services;
        ZoomBuiltPage built(p.page, services);
        EXPECT_EQ(prefsPageLayoutFaults(built.page), QStringList());
    }
}

} // namespace
