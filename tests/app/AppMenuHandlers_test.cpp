/*
 * Drives the menu bar item by item and checks which operation each choice reaches. The fixture's
 * app object records the calls it receives; a test sets focus, layout or files, picks an item with
 * choose() and compares what app.take() hands back, which also empties the record. Other tests
 * look at flags, alerts and windows instead: quitting over an unsaved text, the help pages, the
 * tips window and the find panel. Shared globals carry state from one choice to the next, so
 * several tests reset or restore them.
 */
#include "app/Tip.h"
#include "app/support/MenuBarTest.h"
#include "commands/CommandsShell.h"
#include "controls/TexteditClass.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Help.h"
#include "inspector/AreaLayoutModel.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeLauncher.h"
#include "desktop/WebBrowser.h"
#include "support/Fixtures.h"
#include "text/RtfEditField.h"
#include "text/Textmodul.h"
#include "text/support/FakeTextView.h"
#include "windows/WindowShell.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Editor = CommandsShell::EditorCommand;

// Spells a call as the recorder does for the focused text view; a command of value 3 gives
// "text(3)".
QString text(Editor command)
{
    return QStringLiteral("text(%1)").arg(static_cast<int>(command));
}

QString hex(Editor command)
{
    return QStringLiteral("hex(%1)").arg(static_cast<int>(command));
}

}

TEST_F(MenuBarTest, ChoosingAnItemRunsItsCommand)
{
    // An item listed twice depends on the layout: Fileshowmain zooms out with ezu1 at 1 and in at
    // 0, and NaviPrev calls XXNextItem until ezuS is 1, then mdostep(-1). An empty list means the
    // choice must reach nothing.
    const struct {
        const char* item;
        std::function<void()> state;
        QStringList calls;
    } cases[] = {
        {"EFfileopen", {}, {"MFileCommand(Open )"}},
        {"makepreview", {}, {"MFileCommand(Create Preview(s))"}},
        {"makeThumb", {}, {"MFileCommand(Create Icon)"}},
        {"efdeleteresource", {}, {"MFileCommand(Delete Resource)"}},
        {"EFQuickdelete", {}, {"MFileCommand(Delete)"}},
        {"EFshoworiginal", {}, {"MFileCommand(Resolve Alias)"}},
        {"EFputawayvolume", {}, {"MFileCommand(Eject Volume)"}},
        {"Fileshowmain", [] { AreaLayoutModel::current().setEzu1(1); }, {"Mzoomout"}},
        {"Fileshowmain", [] { AreaLayoutModel::current().setEzu1(0); }, {"Mzoomin"}},
        {"XXquickpreview", [] { AreaLayoutModel::current().setEzuQP(0); }, {"MopenQuickprev(true)"}},
        {"XXquickpreview", [] { AreaLayoutModel::current().setEzuQP(1); }, {"MopenQuickprev(false)"}},
        {"XXquickpreview", [] { AreaLayoutModel::current().setEzuS(1); }, {}},
        {"XXgetSelection", {}, {"XXGetFinderSelection"}},
        {"showInfo", {}, {"MopenList3", "MShowItem(preview)", "MposAll(true,true)"}},
        {"showcomment", {}, {"MopenList4", "MShowItem(preview)", "MposAll(true,true)"}},
        {"showPreview", [] { AreaLayoutModel::current().setEzu2(1); },
         {"MopenList2", "MposAll(true,true)", "MShowItemCheckImage(preview,reload)"}},
        {"showPreview", [] { AreaLayoutModel::current().setEzu2(2); }, {"foldPreviewBack"}},
        {"showhistory", {}, {"MshowHistorywindow"}},
        {"showpath", {}, {"Mshowpathwindow"}},
        {"ShowInfoFieldProp", {}, {"showFieldProperties"}},
        {"winpresenter", {}, {"showpresenter"}},
        {"winpresenterhide", {}, {"endPresentation(true)"}},
        {"MZeroPos", {}, {"Mwindowreset"}},
        {"Prefs", {}, {"MShowPrefs"}},
        {"Fileprefs", {}, {"MShowPrefs"}},
        {"support", {}, {"qsupport"}},
        {"About", {}, {"mshowabout"}},
        {"Mqweb", {}, {"Qwebsite"}},
        {"MQcheckversion", {}, {"Qversioncheck"}},
        {"NaviPrev", {}, {"XXNextItem(false,false,-1)"}},
        {"naviNext", {}, {"XXNextItem(false,false,1)"}},
        {"NaviPrev", [] { AreaLayoutModel::current().setEzuS(1); }, {"mdostep(-1)"}},
        {"naviNext", [] { AreaLayoutModel::current().setEzuS(1); }, {"mdostep(1)"}},
        {"TfindG", [this] { app.text.focused = true; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        resetState();
        // Rows without a set-up hold an empty std::function, and calling one throws.
        if (c.state)
            c.state();
        // Drops whatever the set-up recorded, so only the choice is compared.
        app.take();
        choose(c.item);
        EXPECT_EQ(app.take(), c.calls);
        EXPECT_FALSE(globalrunning::Eresizeredraw);
        app.text = {};
    }
}

TEST_F(MenuBarTest, AreaItemsTearTheirAreaOffOrFoldThePreviewBack)
{
    // State 2 stands for an area in its own window, so the comment area goes from 0 to 2 and the
    // preview from 1 to 2. The last row stays at 2 because the fold is only recorded here.
    const struct {
        const char* item;
        int area;
        int before;
        int after;
    } cases[] = {
        {"showInfo", 3, 2, 2},       // already torn off: applied again
        {"showcomment", 4, 0, 2},
        {"showPreview", 2, 1, 2},
        {"showPreview", 2, 2, 2},    // folding back is the layout's own work
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        AreaLayoutModel::current().setAreaState(c.area, c.before);
        choose(c.item);
        EXPECT_EQ(AreaLayoutModel::current().areaState(c.area), c.after);
    }
}

TEST_F(MenuBarTest, EditingItemsGoToTheFocusedEditor)
{
    // With both views focused the item decides: editcopy goes to the text view, HfindAsciiG to the
    // hex view. Items a view does not serve, such as editcut in hex, record nothing.
    const struct {
        const char* item;
        bool text;
        bool hex;
        QStringList calls;
    } cases[] = {
        {"editcopy", true, false, {text(Editor::Copy)}},
        {"editcopy", false, true, {hex(Editor::Copy)}},
        {"editcopy", true, true, {text(Editor::Copy)}},
        {"editcopy", false, false, {}},
        {"editselectall", false, true, {hex(Editor::SelectAll)}},
        {"editcut", false, true, {}},            // the hex view does not cut
        {"editundo", true, false, {text(Editor::Undo)}},
        {"Editredo", true, false, {text(Editor::Redo)}},
        {"editpaste", true, false, {text(Editor::Paste)}},
        {"editclear", true, false, {text(Editor::Clear)}},
        {"filesavetext", true, false, {text(Editor::Save)}},
        {"fileprintersetup", true, false, {text(Editor::PageSetup)}},
        {"fileprinttext", true, false, {text(Editor::Print)}},
        {"Tfind", true, false, {text(Editor::Find)}},
        {"Hfindhex", false, true, {hex(Editor::FindHex)}},
        {"HfindAsciiZ", false, true, {hex(Editor::FindAscii)}},
        {"HfindHexG", false, true, {hex(Editor::FindNextHex)}},
        {"HfindAsciiG", true, true, {hex(Editor::FindNextAscii)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.text ? " text" : "") + (c.hex ? " hex" : ""));
        app.text.focused = c.text;
        app.hex = c.hex;
        choose(c.item);
        EXPECT_EQ(app.take(), c.calls);
    }
}

TEST_F(MenuBarTest, AFocusedEditFieldTakesItsEditingItems)
{
    TexteditClass field;
    field.SetText(QStringLiteral("caption text"));
    globalrunning::EcurrEditField = &field;
    // The text view is focused too, which shows that the edit field comes before it.
    app.text.focused = true;
    choose("editselectall");
    EXPECT_EQ(field.SelLength(), 12);
    choose("editcopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "caption text");
    choose("filesavetext");       // the field serves no such item
    // Not handed on to the focused text view either, and the two choices above left no record
    // there.
    EXPECT_TRUE(app.take().isEmpty());
}

TEST_F(MenuBarTest, ShowTipsOpensTheTipsWindow)
{
    choose("ShowiTips");
    Tip* tips = Tip::get();
    EXPECT_TRUE(tips->isVisible());
    choose("ShowiTips");
    EXPECT_EQ(Tip::get(), tips);          // the open one, not a second
    // Tip::get() hands out the open window, so it is closed before another test asks for it.
    tips->close();
}

TEST_F(MenuBarTest, QuitIsFinalAndEndsTheStartUpState)
{
    choose("FileQuit");
    EXPECT_TRUE(WindowShell::EFinalQuit);
    EXPECT_FALSE(StringKonstanten::Estartupfertig);
}

// A quit the user asks for, by the menu or by its key, asks about an edited text first, as
// showing another item does; the answer is carried out before the program quits, and an edit
// that was to be saved and is not in its file (kept against another program's change) keeps
// the program running.
TEST_F(MenuBarTest, QuitAsksAboutAnEditedTextFirst)
{
    RecordingAlertPresenter alerts;
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    const QString path = workPath(QStringLiteral("notes.txt"));
    // Answer 1 saves and 3 discards: from "one" the file becomes "edited one" or stays as it was.
    // In the last row 1 meets a file changed since the load, which brings a second alert; answer 2
    // there keeps the other program's "two" and the quit is dropped.
    const struct {
        const char* name;
        std::function<void()> quit;
        QList<int> answers;
        QByteArray theirs;        // another program's copy, written after the load
        QByteArray saved;
        bool quits;
    } cases[] = {
        {"File > Quit, saved", [this] { choose("FileQuit"); }, {1}, {}, "edited one\n", true},
        {"Ctrl+Q, not saved", [this] { QTest::keyClick(host.get(), Qt::Key_Q, Qt::ControlModifier); }, {3}, {}, "one\n", true},
        {"File > Quit, kept against another program's change", [this] { choose("FileQuit"); }, {1, 2}, "two\n",
         "two\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that quits leaves EFinalQuit set, and the next one must begin with it false.
        resetState();
        alerts.alerts.clear();
        alerts.answers = c.answers;
        ASSERT_TRUE(Fixtures::writeFile(path, "one\n"));
        RtfEditField field(host.get());
        field.setGeometry(0, 40, 200, 100);
        QSignalSpy loaded(&field, &RtfEditField::loadFinished);
        ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
        // Loading ends in a signal, and typing must wait for it: the keys go in ahead of the
        // loaded "one".
        ASSERT_TRUE(loaded.wait(20000));
        field.setFocus();
        QTest::keyClicks(&field, "edited ");
        const QString edited = field.fieldText();
        // Written after the load, so the file no longer matches what the field read.
        if (!c.theirs.isEmpty())
            ASSERT_TRUE(Fixtures::writeFile(path, c.theirs));
        // Starts true, so the check below fails if no alert ran the callback. With two alerts the
        // value seen at the second one counts.
        bool finalWhenAsked = true;
        alerts.whileShown = [&](AlertRequest&) { finalWhenAsked = WindowShell::EFinalQuit; };

        c.quit();
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(alerts.alerts.size(), c.answers.size());
        EXPECT_EQ(alerts.alerts.first().message, QString::fromUtf8("Do you want to save the changes to \u2019notes.txt\u2019?"));
        EXPECT_FALSE(finalWhenAsked);
        EXPECT_EQ(WindowShell::EFinalQuit, c.quits);
        EXPECT_EQ(Fixtures::readFile(path), c.saved);
        // A refused quit loses nothing: the typed text is still in the field and checkSave() still
        // answers true.
        if (!c.quits) {
            EXPECT_EQ(field.fieldText(), edited);
            EXPECT_TRUE(field.checkSave());
        }
        // The callback refers to this round's finalWhenAsked, while alerts lives on past it.
        alerts.whileShown = {};
    }
}

TEST_F(MenuBarTest, HiddenItemsKeepTheirSmallDuties)
{
    Masse::ezu30 = 0;
    choose("ShowResourceEdit");
    EXPECT_EQ(Masse::ezu30, 1);
    choose("winswitchEmbedding");
    EXPECT_TRUE(Win::EEmbeddAllWins);
    choose("winswitchEmbedding");
    EXPECT_FALSE(Win::EEmbeddAllWins);
    choose("ShowMag");
    // Covers the earlier choices in this test as well: none of them reached the recorder.
    EXPECT_TRUE(app.take().isEmpty());
}

TEST_F(MenuBarTest, HelpOpensTheIndexOrSaysTheFolderIsMissing)
{
    FakeLauncher launcher;
    Launcher::install(&launcher);
    RecordingAlertPresenter alerts;
    FakeWebBrowser browser;
    ApplicationFolder::setPathForTesting(workPath("app"));
    // The folder exists but holds no index.htm, and the choice still reports the folder as
    // missing.
    ASSERT_TRUE(QDir().mkpath(workPath("app/Help")));

    choose("vyhelp");
    EXPECT_EQ(alerts.messages, QStringList{"The helpfolder could not be found."});

    ASSERT_TRUE(Fixtures::writeFile(workPath("app/Help/index.htm"), "<html></html>"));
    ASSERT_TRUE(Fixtures::writeFile(workPath("app/Help/fset.htm"), "<html></html>"));
    choose("vyhelp");
    EXPECT_EQ(launcher.opened, QStringList{workPath("app/Help/index.htm")});

    // A topic goes to the browser rather than the launcher: "06" opens fset.htm with the topic
    // page as the query.
    Help::MSHowHelp(QStringLiteral("06"));
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl topic = browser.opened.value(0);
    EXPECT_EQ(topic.toLocalFile(), workPath("app/Help/fset.htm"));
    EXPECT_EQ(topic.query(), "Hilfe_06.htm");

    // A failure to open is told in the words of the error table; an unimportant one is not.
    alerts.messages.clear();
    launcher.openResult = -10814;
    choose("vyhelp");
    EXPECT_EQ(alerts.messages.size(), 1);
    // The count stays at 1: the first code added a message, this one adds none.
    launcher.openResult = -10818;
    choose("vyhelp");
    EXPECT_EQ(alerts.messages.size(), 1);

    ApplicationFolder::setPathForTesting(QString());
    // The launcher is a local object, so the pointer to it must not outlive the test.
    Launcher::install(nullptr);
}

TEST_F(MenuBarTest, HandlersAreFoundWithoutLetterCase)
{
    EXPECT_TRUE(AppMenuHandlers::runHandler(QStringLiteral("mqweb")));
    EXPECT_TRUE(AppMenuHandlers::runHandler(QStringLiteral("EFFILEOPEN")));
    EXPECT_EQ(app.take(), (QStringList{"Qwebsite", "MFileCommand(Open )"}));
    // Items with nothing to do have no handler.
    for (const char* name : {"EFcopy", "EFpastecopy", "EFpastemove", "EFnewTextfile", "Mnew", "Mfind"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AppMenuHandlers::runHandler(QLatin1String(name)));
    }
}

TEST_F(MenuBarTest, FindOpensThePanelOnTheFocusedTextViewElseTheCurrentOne)
{
    FakeTextView current;
    Textmodul::ECurrEditOrWastefield = &current;
    Textmodul::openFindPanel = [](Textworks_i*) {};
    app.text.focused = true;
    choose("Tfind");
    EXPECT_EQ(app.take(), QStringList{text(Editor::Find)});
    // The focused editor takes the search alone; the current view hears of it only once that focus
    // is gone.
    EXPECT_TRUE(current.calls.isEmpty());
    app.text.focused = false;
    choose("Tfind");
    EXPECT_TRUE(app.take().isEmpty());
    EXPECT_EQ(current.calls, QStringList{"find"});
    // current is local to this test, so the global must let go of it.
    Textmodul::ECurrEditOrWastefield = nullptr;
    Textmodul::openFindPanel = nullptr;
}
