/*
 * Builds the main header menu under different settings and checks its entries, its submenus and
 * what a choice returns. Some tests let a scripted chooser show the menu and read the recorded
 * entries, others inspect the built menu objects directly for tags, fonts and values that a
 * showing does not reveal. A choice comes back as the menu or submenu that holds the selected
 * entry, and null means that nothing was chosen. Settings and the enabler registry are static
 * state, so the fixture saves the settings and clears the registry around each test.
 */
#include "commands/headermenus.h"

#include "inspector/XXEnabler.h"
#include "inspector/support/EnablerRegistry.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// What one shown entry looked like: text, indent, check, enabled.
struct Shown {
    QString text;
    int indent;
    // True for a plain check as well as for any mark character; this table does not tell the two
    // apart.
    bool checked;
    bool enabled;
};

// Flattens one menu level to the compared fields. Submenus are not followed, so tests look those
// up with submenuOf.
std::vector<Shown> shownEntries(const std::vector<ScriptedMenuChooser::Entry>& entries)
{
    std::vector<Shown> shown;
    for (const auto& entry : entries)
        shown.push_back({entry.separator ? QStringLiteral("-") : entry.text, entry.indent,
                         entry.checked || !entry.mark.isEmpty(), entry.enabled});
    return shown;
}

void expectEntries(const std::vector<ScriptedMenuChooser::Entry>& entries, const std::vector<Shown>& expected)
{
    const std::vector<Shown> shown = shownEntries(entries);
    // Stops before the loop when the lengths differ, since expected is read with the same index as
    // shown.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(shown[i].text, expected[i].text);
        // Only the text of a separator counts; its other fields in the tables are placeholders.
        if (shown[i].text == QLatin1String("-"))
            continue;
        EXPECT_EQ(shown[i].indent, expected[i].indent);
        EXPECT_EQ(shown[i].checked, expected[i].checked);
        EXPECT_EQ(shown[i].enabled, expected[i].enabled);
    }
}

// Returns a pointer into the given vector, valid as long as that vector is unchanged. Null covers
// two cases, an unknown text and an entry without a submenu, so callers check it before use.
const ScriptedMenuChooser::Entry* submenuOf(const std::vector<ScriptedMenuChooser::Entry>& entries, const QString& text)
{
    for (const auto& entry : entries) {
        if (entry.text == text && entry.hasSubmenu)
            return &entry;
    }
    return nullptr;
}

class HeaderMenuTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Filled by position, so the order must match the fields of m_saved below and the lines in
        // TearDown.
        m_saved = {Masse::Ezoomcorner, Masse::XXUseBigMainHead, Masse::XXzoomonFinderhide, XXEnabler::XXEDebugmode,
                   ZelmoGlobals::XXEAutoscanPeriod, ZelmoGlobals::XXNonAutoscanCreators};
        // Enablers registered by an earlier test would show up as extra entries in the
        // applications submenu.
        EnablerRegistry::clear();
    }

    void TearDown() override
    {
        Masse::Ezoomcorner = m_saved.zoomcorner;
        Masse::XXUseBigMainHead = m_saved.bigHead;
        Masse::XXzoomonFinderhide = m_saved.zoomOnHide;
        XXEnabler::XXEDebugmode = m_saved.debug;
        ZelmoGlobals::XXEAutoscanPeriod = m_saved.period;
        ZelmoGlobals::XXNonAutoscanCreators = m_saved.nonAutoscan;
        EnablerRegistry::clear();
        TempHomeTest::TearDown();
    }

    ScriptedMenuChooser m_chooser;
    // Depends on m_chooser and therefore comes after it; it is also destroyed first.
    MenuChooser::Installed m_installed{m_chooser};

    struct {
        int zoomcorner;
        bool bigHead;
        bool zoomOnHide;
        bool debug;
        int period;
        QString nonAutoscan;
    } m_saved{};
};

}

TEST_F(HeaderMenuTest, MainMenuEntriesFollowTheSettings)
{
    // The zoom corner is a number, not a switch: only 1 checks the entry. The third case has 2
    // there with everything else on, so a test for non-zero would be caught.
    const struct {
        const char* name;
        int zoomcorner;
        bool on;
    } cases[] = {
        {"everything off", 0, false},
        {"everything on", 1, true},
        {"zoom corner at another value", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::Ezoomcorner = c.zoomcorner;
        Masse::XXUseBigMainHead = c.on;
        Masse::XXzoomonFinderhide = c.on;
        XXEnabler::XXEDebugmode = c.on;
        headermenus builder;
        m_chooser.answerNothing();
        // Null is the answer for a menu closed without a choice.
        EXPECT_EQ(builder.showmainmenu(100, 40), nullptr);
        ASSERT_FALSE(m_chooser.showings().empty());
        EXPECT_EQ(m_chooser.showings().back().point, QPoint(100, 40));
        const auto& entries = m_chooser.showings().back().entries;
        // The entry "Enabler" at indent 0 is a disabled caption for the group below it. The three
        // switches set from c.on are expected to change together.
        expectEntries(entries, {
                                   {"Refresh", 1, false, true},
                                   {"-", 0, false, false},
                                   {"Zoom Out", 1, false, true},
                                   {"Use Zoom Corner", 1, c.zoomcorner == 1, true},
                                   {"-", 0, false, false},
                                   {"Use Huge Header", 1, c.on, true},
                                   {"-", 0, false, false},
                                   {"Enabler", 0, false, false},
                                   {"Pendrimory Enabled In", 1, false, true},
                                   {"-", 0, false, false},
                                   {"Reload Enabler", 1, false, true},
                                   {"Show Enabler Messages In Console", 1, c.on, true},
                                   {"Show In Selected Apps Only", 1, c.on, true},
                                   {"-", 0, false, false},
                                   {"Intervall For Automatic Selection", 1, false, true},
                                   {"-", 0, false, false},
                                   {"Enabler Help", 1, false, true},
                               });
        // expectEntries does not look at submenus, so their presence is checked separately.
        EXPECT_NE(submenuOf(entries, QStringLiteral("Pendrimory Enabled In")), nullptr);
        EXPECT_NE(submenuOf(entries, QStringLiteral("Intervall For Automatic Selection")), nullptr);
    }
}

TEST_F(HeaderMenuTest, TagsFontsAndSizesOfTheBuiltMenu)
{
    // One registered enabler gives the applications submenu a second entry after "Finder", whose
    // tag can then be checked.
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")}});
    headermenus builder;
    // Builds without showing, so the chooser is not involved and the menu can be read directly.
    builder.buildmainmenu();
    const HCMenu& menu = *builder.menu;
    EXPECT_EQ(menu.FontSize(), Masse::Emenufontsize);
    ASSERT_EQ(menu.Items().size(), 17u);
    for (std::size_t i = 0; i < menu.Items().size(); ++i) {
        const ConItem& item = *menu.Items()[i];
        SCOPED_TRACE(item.Text().toStdString());
        EXPECT_EQ(item.Font(), Masse::EsystemFont);
        // Indexes count separators: 10 is "Reload Enabler" and 11 "Show Enabler Messages In
        // Console". The tag lets a caller tell these from the remaining entries, which carry 0.
        const bool enablerEntry = i == 10 || i == 11;
        EXPECT_EQ(item.UserInt(), enablerEntry ? headermenus::kEnablerTag : 0);
        EXPECT_TRUE(item.UserString().isEmpty());
        EXPECT_FALSE(item.UserData().isValid());
    }
    ASSERT_NE(builder.smenu1, nullptr);
    // smenu1 is the very submenu hanging on entry 14, not a copy, so a returned menu can be
    // recognised by comparing pointers.
    EXPECT_EQ(builder.smenu1, menu.Items()[14]->HierMenu());
    EXPECT_EQ(builder.smenu1->FontSize(), Masse::Emenufontsize);
    for (const auto& item : builder.smenu1->Items())
        EXPECT_EQ(item->Font(), Masse::EsystemFont);
    const HCMenu& apps = *menu.Items()[8]->HierMenu();
    EXPECT_EQ(apps.FontSize(), Masse::Emenufontsize);
    for (const auto& item : apps.Items())
        EXPECT_EQ(item->Font(), QStringLiteral("System")) << "the engine's default font";
    ASSERT_EQ(apps.Items().size(), 2u);
    // The creator carries a trailing carriage return, the same form in which XXNonAutoscanCreators
    // lists its creators.
    EXPECT_EQ(apps.Items()[1]->UserString(), QStringLiteral("VIEW\r"));
    EXPECT_EQ(apps.Items()[1]->UserInt(), headermenus::kEnablerTag);
}

TEST_F(HeaderMenuTest, IntervalSubmenuMarksTheCurrentPeriod)
{
    const QStringList texts = {"0.2 sec", "0.5 sec", "1.0 sec", "1.5 sec", "2.0 sec", "2.5 sec",
                               "3.0 sec", "3.5 sec", "4.0 sec", "4.5 sec", "5.0 sec"};
    // The stored values are milliseconds and match the labels except for the first, where "0.2
    // sec" stands for 250. That is why a period of 200 marks no entry.
    const QList<int> periods = {250, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
    const struct {
        const char* name;
        int period;
        int checked;    // index, -1 for none
    } cases[] = {
        {"half a second", 500, 1},
        {"the shortest", 250, 0},
        {"200 is none of them", 200, -1},
        {"the longest", 5000, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelmoGlobals::XXEAutoscanPeriod = c.period;
        headermenus builder;
        builder.buildmainmenu();
        ASSERT_NE(builder.smenu1, nullptr);
        // Must hold before the loop, which reads indexes 0 to 10 without further checks.
        ASSERT_EQ(builder.smenu1->Items().size(), 11u);
        for (int i = 0; i < 11; ++i) {
            const ConItem& item = *builder.smenu1->Items()[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.Text(), texts[i]);
            EXPECT_EQ(item.UserData().toInt(), periods[i]);
            EXPECT_EQ(item.Checked(), i == c.checked) << i;
        }
    }

    // Choosing one hands back the submenu with the entry selected.
    ZelmoGlobals::XXEAutoscanPeriod = 500;
    // The returned menu belongs to this builder, so the builder has to live as long as chosen is
    // used.
    headermenus builder;
    m_chooser.answerWithPath({QStringLiteral("Intervall For Automatic Selection"), QStringLiteral("0.2 sec")});
    HCMenu* chosen = builder.showmainmenu(0, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, builder.smenu1);
    // The caller learns the new period from the selected entry's user data, not by parsing its
    // text.
    EXPECT_EQ(chosen->Items()[static_cast<std::size_t>(chosen->SelectedItem())]->UserData().toInt(), 250);
}

TEST_F(HeaderMenuTest, ApplicationsSubmenuListsTheEnablers)
{
    // Registration order fixes the order of the submenu, and the index 3 used below means "Stale".
    // The ending " Enabler" does not appear in the shown names.
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")},
                      {QStringLiteral("Mail Enabler"), QStringLiteral("MAIL")},
                      {QStringLiteral("Broken Enabler"), QStringLiteral("BRKN")},
                      {QStringLiteral("Stale"), QStringLiteral("GONE")},
                      {QStringLiteral("Ail Enabler"), QStringLiteral("AIL")}});
    // A creator whose index no longer answers gets no entry.
    (*XXEnabler::XXECreators)[3].second = -1;
    // Lists the creators that are switched off, each closed by a carriage return. An entry is
    // checked when its creator is missing from this list, so "Viewer" is checked and "Mail" is
    // not.
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("MAIL\rBRKN\r");
    XXEnabler::XXEDeleteEntry(QStringLiteral("BRKN"), 2);

    headermenus builder;
    m_chooser.answerNothing();
    builder.showmainmenu(0, 0);
    const auto* apps = submenuOf(m_chooser.showings().back().entries, QStringLiteral("Pendrimory Enabled In"));
    ASSERT_NE(apps, nullptr);
    // "Finder" comes first and is fixed: checked, but disabled so it can't be switched off.
    // "Stale" is absent because of its index -1, which leaves five lines from five enablers plus
    // the Finder.
    expectEntries(apps->submenu, {
                                     {"Finder", 0, true, false},
                                     {"Viewer", 0, true, true},
                                     {"Mail", 0, false, true},
                                     {"Broken (Disabled because of Compile Error)", 0, false, false},
                                     {"Ail", 0, true, true},   // "AIL\r" lies inside "MAIL\r" but is no entry
                                 });

    // Choosing one hands back the submenu with its creator tag.
    m_chooser.answerWithPath({QStringLiteral("Pendrimory Enabled In"), QStringLiteral("Mail")});
    // The same builder is shown a second time, this time with an answer, and gives the same
    // submenu structure to choose from.
    HCMenu* chosen = builder.showmainmenu(0, 0);
    ASSERT_NE(chosen, nullptr);
    const ConItem& item = *chosen->Items()[static_cast<std::size_t>(chosen->SelectedItem())];
    EXPECT_EQ(item.UserString(), QStringLiteral("MAIL\r"));
    EXPECT_EQ(item.UserInt(), headermenus::kEnablerTag);
}

TEST_F(HeaderMenuTest, WithoutEnablersOnlyTheFinderIsListed)
{
    // The order matters: the first pass relies on the registry as SetUp cleared it, and the second
    // sets an empty list that stays until TearDown. Both must give the same single entry.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded, none found" : "before the first load");
        if (loaded)
            XXEnabler::XXECreators = QList<QPair<QString, int>>();
        headermenus builder;
        // The caller owns the returned menu, which here is built on its own without the main menu
        // around it.
        const std::unique_ptr<HCMenu> apps = builder.Appmenu();
        ASSERT_EQ(apps->Items().size(), 1u);
        EXPECT_EQ(apps->Items()[0]->Text(), QStringLiteral("Finder"));
        EXPECT_TRUE(apps->Items()[0]->Checked());
        EXPECT_FALSE(apps->Items()[0]->Enabled());
    }
}

// Covers a disabled caption at the top level and a disabled entry inside a submenu. The chooser is
// told to pick them anyway, and the caller must see null, just as if the menu had been closed.
TEST_F(HeaderMenuTest, DisabledEntriesAreNeverAChoice)
{
    const QStringList paths[] = {
        {QStringLiteral("Enabler")},
        {QStringLiteral("Pendrimory Enabled In"), QStringLiteral("Finder")},
    };
    for (const QStringList& path : paths) {
        SCOPED_TRACE(path.join(QLatin1Char('/')).toStdString());
        headermenus builder;
        m_chooser.answerWithPath(path);
        EXPECT_EQ(builder.showmainmenu(0, 0), nullptr);
    }
}
