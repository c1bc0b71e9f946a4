/*
 * Presses the menu button and checks which entries it shows, where and in which direction the menu
 * opens, and what a chosen entry sets off. A scripted chooser stands in for the user: a test sets
 * the answer, calls mousedown, then reads the recorded showing. The chosen command ends in a
 * recording shell, whose list of calls is compared with the expected one, and in the area model,
 * whose values are read back. The button's id decides between the window menu (1) and the web menu
 * (0).
 */
#include "inspector/XXWinmenu.h"

#include "infolist/InfoListShell.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"
#include "windows/WindowModul.h"

#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the place of four shells at once, so calls made through different interfaces land in one
// list and keep their order. Commands it does not record are silent, and alert answers 0 at once
// so that no dialog holds up a test.
class RecordingShell : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell> {
public:
    // A command counts as present unless a test has put its number into missing, so an untouched
    // shell offers everything.
    bool hasMenuCommand(MenuCommand command) override { return !missing.contains(static_cast<int>(command)); }
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
    void MopenList2() override { calls << "MopenList2"; }
    void MopenList4() override { calls << "MopenList4"; }
    void MposAll(bool relayout, bool redraw) override
    {
        // The two flags are written as 1 or 0, which gives "MposAll 1 1" when both are set.
        calls << QStringLiteral("MposAll %1 %2").arg(relayout).arg(redraw);
    }
    void MshowHistorywindow() override { calls << "MshowHistorywindow"; }
    void Mshowpathwindow() override { calls << "Mshowpathwindow"; }
    void showFieldProperties() override { calls << "showFieldProperties"; }
    void showpresenter() override { calls << "showpresenter"; }
    void endPresentation(bool closePanel) override { calls << QStringLiteral("endPresentation %1").arg(closePanel); }
    void Mwindowreset() override { calls << "Mwindowreset"; }
    void Qwebsite() override { calls << "Qwebsite"; }
    void Qversioncheck() override { calls << "Qversioncheck"; }
    QStringList calls;
    QSet<int> missing;   // parts of the program the test leaves out
};

class XXWinmenuTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        AreaLayoutModel::install(&m_layout);
        m_window = std::make_unique<QWidget>();
        // Window and button sit at fixed places; the expected menu position is worked out from the
        // button's 20 and 300.
        m_window->setGeometry(100, 200, 300, 400);
        // Nothing here deletes the button separately, and m_button must not be used once TearDown
        // has reset the window.
        m_button = new XXWinmenu(m_window.get());
        m_button->setGeometry(20, 300, 31, 17);
        m_button->setId(1);
    }
    void TearDown() override
    {
        // The window goes while the layout, shell and chooser members still exist, since those are
        // destroyed after TearDown.
        m_window.reset();
        // The screen source is static, so a made-up screen would otherwise carry over into later
        // tests.
        WindowModul::EscreenSource = nullptr;
        DisplayTest::TearDown();
    }

    void screenOfHeight(int height)
    {
        // The height is captured by value because the function is called long after screenOfHeight
        // has returned.
        WindowModul::EscreenSource = [height] {
            return QList<ScreenArea>{{QRect(0, 0, 1280, height), QRect(0, 0, 1280, height)}};
        };
    }

    ScriptedMenuChooser m_chooser;
    // Declared after m_chooser, so it is constructed later and destroyed earlier, and the
    // reference it was given stays valid throughout.
    MenuChooser::Installed m_installed{m_chooser};
    RecordingShell m_shell;
    std::unique_ptr<QWidget> m_window;
    XXWinmenu* m_button = nullptr;
    AreaLayoutModel m_layout;
};

}

TEST_F(XXWinmenuTest, WindowMenuEntriesAndWhatEachDoes)
{
    // With 0 the menu offers "Start Presentation"; the table below uses 1 to get "Close
    // Presentation" in its place.
    AreaLayoutModel::current().setEzuS(0);
    m_chooser.answerNothing();
    m_button->mousedown(0, 0);
    EXPECT_EQ(m_chooser.lastTexts(),
              QStringList({"Preview", "Comment", "History", "Path", "IPTC/QT Field Info", "-", "Start Presentation", "-",
                           "All Windows to Front", "-", "Reset Window Positions"}));
    // The menu opens one pixel inside the button's corner: 20 + 1 across and 300 + 1 down, added
    // to the window's position.
    EXPECT_EQ(m_chooser.showings().back().point, QPoint(m_button->windowLeft() + 21, m_button->windowTop() + 301));

    // The presentation column is set before the press, while ezu2 and ezu4 are the values expected
    // after it. Preview and Comment set one of them to 2, and the other entries leave both at 0.
    const struct {
        const char* entry;
        int presentation;
        QStringList calls;
        int ezu2;
        int ezu4;
    } cases[] = {
        {"Preview", 0, {"MopenList2", "MposAll 1 1"}, 2, 0},
        {"Comment", 0, {"MopenList4", "MposAll 1 1"}, 0, 2},
        {"History", 0, {"MshowHistorywindow"}, 0, 0},
        {"Path", 0, {"Mshowpathwindow"}, 0, 0},
        {"IPTC/QT Field Info", 0, {"showFieldProperties"}, 0, 0},
        {"Start Presentation", 0, {"showpresenter"}, 0, 0},
        {"Close Presentation", 1, {"endPresentation 1"}, 0, 0},
        {"Reset Window Positions", 0, {"Mwindowreset"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Model, call list and change timer live on from row to row, so all are put back before
        // the press; a request still pending from Preview would spoil the later rows.
        AreaLayoutModel::current().setEzu2(0);
        AreaLayoutModel::current().setEzu4(0);
        AreaLayoutModel::current().setEzuS(c.presentation);
        m_shell.calls.clear();
        ItemDisplay::changeTimer.reset();
        m_chooser.answerWithPath({QString::fromLatin1(c.entry)});
        m_button->mousedown(0, 0);
        EXPECT_EQ(m_shell.calls, c.calls);
        EXPECT_EQ(AreaLayoutModel::current().ezu2(), c.ezu2);
        EXPECT_EQ(AreaLayoutModel::current().ezu4(), c.ezu4);
        // The areas moved to windows of their own show the item again, deferred.
        EXPECT_EQ(ItemDisplay::requestPending(), c.ezu2 + c.ezu4 > 0);
    }
}

// The menu's loop lets events through: a press on the button meanwhile opens a menu of its own,
// and the menu shown first is still whole when its answer comes.
TEST_F(XXWinmenuTest, APressWhileTheMenuIsUpLeavesTheShownMenuWhole)
{
    AreaLayoutModel::current().setEzuS(0);
    // This answer is a function that runs while the first menu is up. It presses the button again
    // and only then looks for "History" in the first menu, whose entries must still exist.
    m_chooser.answer([this](QMenu& shown) {
        m_button->mousedown(0, 0);   // its menu gets no answer
        return ScriptedMenuChooser::findPath(shown, {"History"});
    });
    m_button->mousedown(0, 0);
    // Two menus were shown but one command ran, the one picked from the outer menu.
    EXPECT_EQ(m_chooser.showings().size(), 2u);
    EXPECT_EQ(m_shell.calls, QStringList({"MshowHistorywindow"}));
}

TEST_F(XXWinmenuTest, WebMenuAndNoMenuWithoutAnItemSet)
{
    m_button->setId(0);
    m_chooser.answerWithPath({"Version check"});
    m_button->mousedown(0, 0);
    EXPECT_EQ(m_chooser.lastTexts(), QStringList({"Ostrel website", "Version check"}));
    EXPECT_EQ(m_shell.calls, QStringList({"Qversioncheck"}));

    // Without rules there is no item set, and a press must then open neither of the two menus.
    ItemSet::shared().setRules(nullptr);
    for (const int id : {0, 1}) {
        m_button->setId(id);
        // Showings pile up over the whole test, so the count before the press is compared with the
        // one after it.
        const std::size_t before = m_chooser.showings().size();
        m_button->mousedown(0, 0);
        EXPECT_EQ(m_chooser.showings().size(), before);
    }
}

TEST_F(XXWinmenuTest, OpensUpwardWhenTheScreensFreeHeightIsBelowItsLimit)
{
    // The button's top edge in screen coordinates. A screen that ends at top + 205 thus leaves 205
    // pixels from that edge down.
    const int top = m_button->windowTop() + m_button->top();
    // The rows sit on both sides of each limit: 205 pixels are enough for the window menu and 204
    // are not, while for the web menu the pair is 51 and 50.
    const struct {
        const char* name;
        int id;
        int screenHeight;
        bool upward;
    } cases[] = {
        {"window menu, room enough", 1, top + 205, false},
        {"window menu, a pixel short", 1, top + 204, true},
        {"web menu, room enough", 0, top + 51, false},
        {"web menu, a pixel short", 0, top + 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenOfHeight(c.screenHeight);
        m_button->setId(c.id);
        m_chooser.answerNothing();
        m_button->mousedown(0, 0);
        // Fatal on failure, since the menu is dereferenced on the next line.
        ASSERT_TRUE(m_button->menu());
        EXPECT_EQ(m_button->menu()->MousePlacement(), c.upward ? 2 : 0);
    }
}

// Entries of parts of the program that are not built are disabled.
TEST_F(XXWinmenuTest, EntriesOfPartsNotBuiltAreDisabled)
{
    using Command = InspectorShell::MenuCommand;
    // Leaving out three parts disables four entries, because both web entries go when MakerPages
    // is missing.
    for (const Command part : {Command::FieldProperties, Command::Presentation, Command::MakerPages})
        m_shell.missing.insert(static_cast<int>(part));
    m_chooser.answerNothing();
    for (const int id : {1, 0}) {
        SCOPED_TRACE(id);
        m_button->setId(id);
        m_button->mousedown(0, 0);
        QStringList disabled;
        for (const auto& entry : m_chooser.showings().back().entries) {
            // Separators are passed over, as they carry no command whose state would matter here.
            if (!entry.separator && !entry.enabled)
                disabled << entry.text;
        }
        const QStringList expected = id == 1 ? QStringList{"IPTC/QT Field Info", "Start Presentation"}
                                             : QStringList{"Ostrel website", "Version check"};
        EXPECT_EQ(disabled, expected);
    }
}
