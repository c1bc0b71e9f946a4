/*
 * Checks the pass that decides, from the program's state, which menu items are enabled, hidden,
 * captioned and given a key. Tests set the state through the fixture's app object and through
 * global variables, run MenuEnabling::EnableMenuItems or provoke it with a key press or an opening
 * menu, and then read the bar. Globals and the bar keep their state between rounds, so each table
 * loop puts back what its cases changed. Dialog lock, start-up flag and hot key recording can hold
 * a pass back, and an alert has to restore the lock it found.
 */
#include "app/MenuIcons.h"
#include "app/support/MenuBarTest.h"
#include "controls/Pushbutton12p.h"
#include "controls/TexteditClass.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/InspectorShell.h"
#include "desktop/AlertPresenter.h"
#include "text/Textmodul.h"
#include "text/previewfieldclass.h"
#include "text/support/FakeTextView.h"
#include "windows/AlertWindow.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/WindowShell.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Command = InspectorShell::MenuCommand;

const QStringList kNewSubmenu = {
    "EFnewTextfile", "EFNewRTFFile",     // in the hidden New submenu: never enabled, listed to be exact
};

// Enabled after every pass that passed the guard, in menu order.
const QStringList kEnabledAlways = {
    "Prefs", "FileQuit", "Fileshowmain", "XXquickpreview", "XXgetSelection", "showInfo", "showPreview",
    "showcomment", "showhistory", "showpath", "ShowInfoFieldProp", "Fileprefs", "showall", "MZeroPos",
    "vyhelp", "ShowiTips", "support", "About", "Mqweb", "MQcheckversion", "NaviPrev", "naviNext",
};

// Hidden after a pass whatever the state. Being hidden does not stop the pass from working on an
// item: the caption of winswitchEmbedding still changes.
const QStringList kHiddenAlways = {"Mnew", "EFaddtofavorites", "EFmovetotrash", "ShowResourceEdit", "ShowMag",
                                   "winswitchEmbedding"};
// What goes when no editor has the focus. Focused styled text brings back editclear and Mfind; a
// focused hex view brings back Mfind and the four hex searches but not editclear.
const QStringList kHiddenWithoutEditor = {"editclear", "Mfind", "Hfindhex", "HfindAsciiZ", "HfindHexG", "HfindAsciiG"};
// These depend on the current set holding items; some of them also need their command to be built,
// as the case without stored previews shows.
const QStringList kItemCommands = {"EFfileopen", "makepreview", "makeThumb", "efdeleteresource", "EFQuickdelete",
                                   "EFputawayvolume"};
const QStringList kTextEditorItems = {"filesavetext", "fileprintersetup", "fileprinttext", "editselectall", "Mfind",
                                      "TfindG"};
// Shares editselectall and Mfind with the text editor list, so when both views report focus the
// other names tell which one won.
const QStringList kHexItems = {"editcopy", "editselectall", "Mfind", "Hfindhex", "HfindAsciiZ", "HfindHexG",
                               "HfindAsciiG"};

// Takes the list by value, so the constants stay as they are. A name that is not in the list is
// ignored without notice, so a misspelt one in b would leave the expectation too long.
QStringList without(QStringList a, const QStringList& b)
{
    for (const QString& s : b)
        a.removeAll(s);
    return a;
}

// Sorted and joined, so a difference reads as names.
std::string sorted(QStringList a)
{
    // Sorting makes the comparison independent of menu order, while a name listed twice still
    // counts as a difference.
    a.sort();
    return a.join(QLatin1Char(' ')).toStdString();
}

}

// Each case sets a state, runs one pass and compares the complete sets of enabled and hidden
// items, so an item that changes unexpectedly fails as surely as one that fails to change. The
// expected sets are built from the lists above plus what the case adds.
TEST_F(MenuBarTest, EnablingOutcomeByCondition)
{
    // These three outlive all rounds because the cases store their addresses in globals; the end
    // of each round sets those pointers back to null before the objects go.
    TexteditClass field;
    previewfieldclass plain;
    FakeTextView current;
    const struct {
        const char* name;
        std::function<void()> state;
        QStringList enabled;
        QStringList hidden;
    } cases[] = {
        {"nothing shown, nothing focused", [] {}, kEnabledAlways + QStringList{"winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"presentation running", [] { AreaLayoutModel::current().setEzuS(1); },
         kEnabledAlways + QStringList{"winpresenterhide"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenter"}},
        {"current set holds items", [this] { app.items = 3; },
         kEnabledAlways + kItemCommands + QStringList{"winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"current item is an alias", [this] { app.items = 1; app.alias = true; },
         kEnabledAlways + kItemCommands + QStringList{"EFshoworiginal", "winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"alias flag without items", [this] { app.alias = true; }, kEnabledAlways + QStringList{"winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"styled text focused, all possible", [this] { app.text = {true, true, true, true, true}; },
         kEnabledAlways + kTextEditorItems + QStringList{"editcopy", "editcut", "editclear", "editpaste", "editundo",
                                                         "Editredo", "winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"editclear", "Mfind"}) + QStringList{"winpresenterhide"}},
        {"styled text focused, nothing selected", [this] { app.text = {true, false, false, false, false}; },
         kEnabledAlways + kTextEditorItems + QStringList{"winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"editclear", "Mfind"}) + QStringList{"winpresenterhide"}},
        {"hex view focused", [this] { app.hex = true; }, kEnabledAlways + kHexItems + QStringList{"winpresenter"},
         kHiddenAlways + QStringList{"editclear", "winpresenterhide"}},
        {"styled text and hex view: the text wins", [this] { app.text = {true, true, false, false, false}; app.hex = true; },
         kEnabledAlways + kTextEditorItems + QStringList{"editcopy", "editcut", "editclear", "winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"editclear", "Mfind"}) + QStringList{"winpresenterhide"}},
        {"edit field focused: its own pass decides",
         [this, &field] { app.text = {true, true, true, true, true}; app.hex = true; globalrunning::EcurrEditField = &field; },
         kEnabledAlways + QStringList{"editselectall", "winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"editclear"}) + QStringList{"winpresenterhide"}},
        {"plain-text field focused: it saves, prints and finds as the styled field does",
         [&plain] { globalrunning::EcurrEditField = &plain; }, kEnabledAlways + kTextEditorItems + QStringList{"winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"editclear", "Mfind"}) + QStringList{"winpresenterhide"}},
        {"nothing built behind the menus but the framework",
         [this] {
             // Marks every command from 0 through TextEditor as not built. The loop relies on
             // TextEditor being the highest value: a command placed after it would still count as
             // built.
             for (int c = 0; c <= static_cast<int>(Command::TextEditor); ++c)
                 app.missing.insert(c);
             // Items are present, yet no item command is expected: holding items is not enough
             // when the command behind the menu item is not built.
             app.items = 2;
         },
         {"FileQuit", "Fileshowmain", "XXgetSelection", "showall", "vyhelp", "ShowiTips"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"the program's own table of what is built", [this] { app.shipped = true; app.items = 2; },
         without(kEnabledAlways, {"support", "Mqweb", "MQcheckversion"}) + kItemCommands
             + QStringList{"winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"items without stored previews or a quick preview",
         [this] {
             // Just these two are missing, so the items that depend on them drop out and the other
             // item commands stay.
             app.missing = {static_cast<int>(Command::StoredPreviews), static_cast<int>(Command::QuickPreview)};
             app.items = 2;
         },
         without(kEnabledAlways, {"XXquickpreview"}) + without(kItemCommands, {"makepreview", "makeThumb"})
             + QStringList{"winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"no application object", [this] { app.installAll(false); }, {"FileQuit", "showall", "vyhelp", "ShowiTips"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
        {"a text view current, nothing focused: the find panel opens on it",
         [&current] { Textmodul::ECurrEditOrWastefield = &current; Textmodul::openFindPanel = [](Textworks_i*) {}; },
         kEnabledAlways + QStringList{"Mfind", "Tfind", "winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"Mfind"}) + QStringList{"winpresenterhide"}},
        {"a text view current and focused",
         [this, &current] {
             // Only the first flag is set: the text has the focus, but copy, cut, paste and undo
             // stay disabled.
             app.text = {true, false, false, false, false};
             Textmodul::ECurrEditOrWastefield = &current;
             Textmodul::openFindPanel = [](Textworks_i*) {};
         },
         kEnabledAlways + kTextEditorItems + QStringList{"Tfind", "winpresenter"},
         kHiddenAlways + without(kHiddenWithoutEditor, {"editclear", "Mfind"}) + QStringList{"winpresenterhide"}},
        {"a text view current without a find panel",
         [&current] { Textmodul::ECurrEditOrWastefield = &current; }, kEnabledAlways + QStringList{"winpresenter"},
         kHiddenAlways + kHiddenWithoutEditor + QStringList{"winpresenterhide"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.state();
        MenuEnabling::EnableMenuItems();
        EXPECT_EQ(sorted(enabledNames()), sorted(c.enabled));
        EXPECT_EQ(sorted(hiddenNames()), sorted(c.hidden));
        // Checked apart from the sets so that these items stay disabled even if a case's expected
        // list were to name one by mistake.
        for (const QString& never : kNewSubmenu + QStringList{"EFcopy", "EFpastecopy", "EFpastemove"})
            EXPECT_FALSE(item(never.toLatin1().constData())->isEnabled()) << never.toStdString();
        // Two items never show the same keys: a disabled one beside the enabled one that answers
        // to them would say that either acts.
        QHash<QKeySequence, QString> keys;
        // Goes through all items, disabled ones included. An item that lost its key to another has
        // an empty shortcut and is skipped, since empty ones may repeat.
        for (QAction* a : bar->itemsInOrder()) {
            if (a->shortcut().isEmpty())
                continue;
            EXPECT_FALSE(keys.contains(a->shortcut())) << a->objectName().toStdString() << " and "
                                                       << keys.value(a->shortcut()).toStdString();
            keys.insert(a->shortcut(), a->objectName());
        }
        // Undoes everything a case can set, not just what this one did. A new case that touches
        // another global needs its line here, or its state leaks into the rounds after it.
        app.installAll(true);
        app.missing.clear();
        app.shipped = false;
        app.items = 0;
        app.alias = false;
        app.text = {};
        app.hex = false;
        AreaLayoutModel::current().setEzuS(0);
        globalrunning::EcurrEditField = nullptr;
        Textmodul::ECurrEditOrWastefield = nullptr;
        Textmodul::openFindPanel = nullptr;
    }
}

// A held-back pass still does half its work: it disables every item but leaves visibility alone.
// The first pass provides enabled items and a known set of hidden ones, so both effects can be
// seen.
TEST_F(MenuBarTest, HeldBackPassesLeaveEveryItemDisabledAndTheLastVisibility)
{
    app.items = 1;
    MenuEnabling::EnableMenuItems();
    const QStringList hidden = hiddenNames();
    ASSERT_FALSE(enabledNames().isEmpty());
    QWidget alert;
    // Each case pairs a way to hold the pass back with the way to release it. The dialog case sets
    // both the lock and the current dialog window, and clears both again.
    const struct {
        const char* name;
        std::function<void()> hold;
        std::function<void()> free;
    } cases[] = {
        {"an alert holds the dialog lock", [&] { globalrunning::EdialogLock = 1; Masse::EcurrdialogWin = &alert; },
         [] { globalrunning::EdialogLock = 0; Masse::EcurrdialogWin = nullptr; }},
        {"start-up not finished", [] { StringKonstanten::Estartupfertig = false; },
         [] { StringKonstanten::Estartupfertig = true; }},
        {"a dialog records a hot key", [] { WindowShell::Menublocker = true; }, [] { WindowShell::Menublocker = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold();
        AreaLayoutModel::current().setEzuS(1);     // would swap the presentation items if the pass ran
        MenuEnabling::EnableMenuItems();
        EXPECT_TRUE(enabledNames().isEmpty());
        EXPECT_EQ(hiddenNames(), hidden);
        AreaLayoutModel::current().setEzuS(0);
        c.free();
        // The pass after the release proves that the hold was the only obstacle, and it leaves
        // items enabled, so the next round again has something to disable.
        MenuEnabling::EnableMenuItems();
        EXPECT_TRUE(item("EFfileopen")->isEnabled());
    }
}

TEST_F(MenuBarTest, HotKeyTextsExtendTheirCaptions)
{
    // An empty setting gives a fixed text. Any other goes between brackets after five spaces
    // exactly as stored, so the leading space of " Command F5" stays inside the bracket.
    EXPECT_EQ(MenuEnabling::hotKeySuffix(QString()), " (No Hotkey)");
    EXPECT_EQ(MenuEnabling::hotKeySuffix(QStringLiteral(" Command F5")), "     ( Command F5)");
    const struct {
        const char* name;
        QString* setting;
        const char* item;
        const char* bare;
    } cases[] = {
        {"zoom", &Masse::ESH1s, "Fileshowmain", "Zoom"},
        {"selection", &Masse::ESH2s, "XXgetSelection", "Get Finder Selection"},
        {"quick preview", &Masse::ESH3s, "XXquickpreview", "Show Quick Preview"},
    };
    // Two passes run on the same item, with the setting first empty and then F13. The caption must
    // be built from the bare text each time: "Zoom (No Hotkey)" turns into "Zoom     (F13)" and
    // does not collect both endings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setting->clear();
        MenuEnabling::EnableMenuItems();
        EXPECT_EQ(item(c.item)->text(), QLatin1String(c.bare) + " (No Hotkey)");
        *c.setting = QStringLiteral("F13");
        MenuEnabling::EnableMenuItems();
        EXPECT_EQ(item(c.item)->text(), QLatin1String(c.bare) + "     (F13)");
    }
    // The caption does not follow the zoom state.
    AreaLayoutModel::current().setEzu1(0);
    MenuEnabling::EnableMenuItems();
    EXPECT_EQ(item("Fileshowmain")->text(), "Zoom     (F13)");
}

TEST_F(MenuBarTest, CaptionsAndShortcutsThePassChanges)
{
    MenuEnabling::EnableMenuItems();
    // The pass replaces keys the bar was built with: showall had Ctrl+H and NaviPrev Ctrl+<.
    EXPECT_EQ(item("showall")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(item("naviNext")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_EQ(item("NaviPrev")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Left));
    EXPECT_EQ(item("winswitchEmbedding")->text(), "Group Windows");
    Win::EEmbeddAllWins = true;
    // Changing the flag alone does nothing to the caption; it takes a pass to carry it over.
    MenuEnabling::EnableMenuItems();
    EXPECT_EQ(item("winswitchEmbedding")->text(), "Ungroup Windows");
}

TEST_F(MenuBarTest, SharedKeysGoToTheFirstEnabledItemInMenuOrder)
{
    // Items shown and a styled text focused: "Create Preview(s)" and "Find Next" both want Ctrl+G.
    app.items = 1;
    app.text = {true, true, true, false, false};
    MenuEnabling::EnableMenuItems();
    // Create Preview(s) comes earlier in the menus, so it gets the key. Find Next stays enabled
    // and can be chosen with the mouse, but has no key.
    EXPECT_EQ(item("makepreview")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_TRUE(item("TfindG")->isEnabled());
    EXPECT_TRUE(item("TfindG")->shortcut().isEmpty());
    // No find panel is set, which leaves Tfind disabled, yet it holds Ctrl+F: an item need not be
    // enabled to keep a key.
    EXPECT_EQ(item("Tfind")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(item("editcopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // Without items the find item gets its key back.
    app.items = 0;
    // With no items Create Preview(s) is disabled and gives up its claim, so keys have to be
    // worked out anew in each pass and not just taken away.
    MenuEnabling::EnableMenuItems();
    EXPECT_EQ(item("TfindG")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
}

TEST_F(MenuBarTest, ThePassRunsBeforeAShortcutIsMatched)
{
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    // No pass has run yet: every item is disabled until the key asks for one.
    ASSERT_FALSE(item("naviNext")->isEnabled());
    // The key press itself has to start the pass. Qt does not fire the shortcut of a disabled
    // action, and the arrow keys are assigned only by the pass, so a pass after the matching would
    // be too late.
    QTest::keyClick(host.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(host.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(app.take(), (QStringList{"XXNextItem(false,false,1)", "XXNextItem(false,false,-1)"}));

    AreaLayoutModel::current().setEzuS(1);
    QTest::keyClick(host.get(), Qt::Key_Right, Qt::ControlModifier);
    // The same key now reaches another command, because a presentation is running. The expected
    // list holds just the call made since the previous take().
    EXPECT_EQ(app.take(), QStringList{"mdostep(1)"});
    AreaLayoutModel::current().setEzuS(0);

    QWidget alert;
    globalrunning::EdialogLock = 1;
    Masse::EcurrdialogWin = &alert;
    // The last key press left naviNext enabled, so silence here means that this press ran a pass
    // of its own and found the lock.
    QTest::keyClick(host.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(app.take().isEmpty());
    globalrunning::EdialogLock = 0;
    Masse::EcurrdialogWin = nullptr;

    // A shared key fires the item that holds it.
    app.items = 1;
    // Both contenders for Ctrl+G appear in the test of shared keys; here the key has to reach the
    // command of the one that holds it.
    QTest::keyClick(host.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(app.take(), QStringList{"MFileCommand(Create Preview(s))"});
}

TEST_F(MenuBarTest, ThePassRunsBeforeAMenuOpens)
{
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    app.items = 1;
    QMenu* file = item("gFile")->menu();
    // QMenu::popup() announces the menu before showing it and returns without waiting for a
    // choice, so the result of the pass can be checked on the very next line.
    file->popup(host->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(item("EFfileopen")->isEnabled());
    EXPECT_FALSE(item("Mnew")->isVisible());
    file->hide();
    // The icon pass ran with it.
    EXPECT_FALSE(item("EFfileopen")->icon().isNull());
}

// The start-up's equal-volume warning and the hot-key messages ask the alert windows directly,
// without a wrapper that holds the lock: the windows must give it back themselves.
TEST_F(MenuBarTest, MenusWorkAgainAfterAnAlertAskedDirectly)
{
    AlertWindowPresenter::install();
    QWidget pseudoModal;
    // The last case starts with a lock of 2 and a dialog already current, so putting back 0 and
    // null would not be enough: the alert must restore the values it found.
    const struct {
        const char* name;
        AlertRequest::Kind kind;
        int lockBefore;
        QWidget* dialogBefore;
    } cases[] = {
        {"message", AlertRequest::Kind::Message, 0, nullptr},
        {"message with check box", AlertRequest::Kind::MessageWithCheckBox, 0, nullptr},
        {"long text", AlertRequest::Kind::LongText, 0, nullptr},
        {"inside a pseudo-modal dialog", AlertRequest::Kind::Message, 2, &pseudoModal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        globalrunning::EdialogLock = c.lockBefore;
        Masse::EcurrdialogWin = c.dialogBefore;
        // Stays at -1 if the timer's function never gets as far as reading the lock, which the
        // check for 1 below would report.
        int lockWhileUp = -1;
        // Queued before ask(), which does not return until the alert is closed. The timer fires
        // inside the alert's own event loop, reads the lock while the window is up and then clicks
        // OK.
        QTimer::singleShot(0, [&] {
            auto* alert = qobject_cast<AlertWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(alert, nullptr);
            lockWhileUp = globalrunning::EdialogLock;
            alert->OK->click();
        });
        AlertRequest request;
        request.kind = c.kind;
        request.message = QStringLiteral("You have mounted two volumes with equal names.");
        EXPECT_EQ(AlertPresenter::current().ask(request), 1);
        // The lock is 1 while the alert is up even where it was 2 before, so the alert sets the
        // value and does not add to it.
        EXPECT_EQ(lockWhileUp, 1);
        EXPECT_EQ(globalrunning::EdialogLock, c.lockBefore);
        EXPECT_EQ(Masse::EcurrdialogWin.data(), c.dialogBefore);
    }

    globalrunning::EdialogLock = 0;
    Masse::EcurrdialogWin = nullptr;
    // Again queued ahead of the call, to close the window that inform() opens.
    QTimer::singleShot(0, [] {
        if (auto* alert = qobject_cast<AlertWindow*>(QApplication::activeModalWidget()))
            alert->OK->click();
    });
    AlertPresenter::current().inform(QStringLiteral("The hot key could not be registered."));
    // With a lock left behind, this pass would disable everything, and the two checks below would
    // fail.
    ApplicationMenuBar::requestEnabling();
    EXPECT_TRUE(item("FileQuit")->isEnabled());
    EXPECT_TRUE(item("About")->isEnabled());
    // The presenter is shared by the process, so it is removed again for the tests that follow.
    AlertPresenter::install(nullptr);
}
