/*
 * Exercises a button that shows what opening an item leads to and changes it through menus,
 * dropped items and a file chooser. The fixture builds a private set of desktop entries, puts two
 * buttons into one window and replaces the launcher, file manager, menus and chooser with doubles.
 * A test makes files, hands them over with useItems, calls show or showArr on a button, queues the
 * answers and then clicks or drops. Answers must be queued first, because the click runs the menu
 * and whatever follows from it to the end. Results are read back through chosenFor, m_reloads, the
 * link on disk or the calls the doubles recorded.
 */
#include "commands/TembryLSopener.h"

#include "commands/AppsearchLink.h"
#include "commands/CommandControls.h"
#include "commands/support/FileCommandFixture.h"
#include "filesystem/OpeningApplications.h"
#include "foundation/globalrunning.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeLauncher.h"
#include "desktop/FileChooser.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Encodes in memory through a QBuffer that writes into the returned array. One flat colour makes a
// single sampled pixel enough to tell the icons apart, even after scaling.
QByteArray pngOf(QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A main window with both buttons, launcher entries in a temporary XDG data folder (the
// system's folders replaced by an empty one), and every question scripted.
class OpenerTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since workPath and m_home, which the rest of this set-up
        // needs, are not declared here.
        FileCommandTest::SetUp();
        // The environment belongs to the whole process, so both values are kept for TearDown
        // before they are overwritten below.
        m_savedDataDirs = qgetenv("XDG_DATA_DIRS");
        m_savedConfigDirs = qgetenv("XDG_CONFIG_DIRS");
        // The system's applications stay out; its content types (shared-mime-info) stay in.
        const QString system = workPath(QStringLiteral("system"));
        ASSERT_TRUE(Fixtures::makeFolder(system));
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), system + QStringLiteral("/mime")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(system));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
        const QString apps = m_home->dataHome() + QStringLiteral("/applications");
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("icons/red.png")), pngOf(Qt::red)));
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("icons/blue.png")), pngOf(Qt::blue)));
        // This entry claims text/plain and mimeapps.list names it as the default, so a .txt file
        // leads to "Text Viewer" with a red icon. Most expectations below rest on that pair.
        ASSERT_TRUE(Fixtures::writeFile(apps + QStringLiteral("/textviewer.desktop"),
                                        entry("Text Viewer", "red.png", "text/plain;")));
        ASSERT_TRUE(Fixtures::writeFile(apps + QStringLiteral("/mimeapps.list"),
                                        "[Default Applications]\ntext/plain=textviewer.desktop;\n"));
        // An application outside the desktop's folders, as a user would pick one.
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("my apps/editor.desktop")),
                                        entry("Editor", "blue.png", "")));
        m_viewer = FolderItem::fromPath(apps + QStringLiteral("/textviewer.desktop"));
        m_editor = FolderItem::fromPath(workPath(QStringLiteral("my apps/editor.desktop")));

        // These statics outlive a test, so they are reset both here and in TearDown. The nil
        // EchooseAppF also matters for the first chooser request, which is expected to start in
        // the user's applications folder.
        Masse::EchooseAppF = FolderItem();
        Masse::Enoaskapp = false;
        Masse::Edragbug = false;
        AppsearchLink::pick = nullptr;
        Launcher::install(&m_launcher);
        FileChooser::install(&m_chooser);
        FileManager::install(&m_files);

        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(100, 50, 400, 200);
        // The window is the parent and owns both buttons, so they are plain pointers and are
        // deleted with it.
        m_wide = new TembryLSopener(m_window.get());
        m_wide->setGeometry(90, 40, 302, 18);
        m_small = new TembryLSopener(m_window.get());
        m_small->setGeometry(38, 93, 24, 16);
        // As the main window sets them up when they open.
        m_wide->opened = [this] { m_wide->setBalloonhelp(QStringLiteral("Open with...")); };
        // With SuppressCaption set, the text that the wide button shows as its caption appears in
        // this button's tooltip instead. Both hooks are assigned before the window is shown, so
        // they are in place when the buttons open.
        m_small->opened = [this] {
            m_small->SuppressCaption = true;
            m_small->setBalloonhelp(QStringLiteral("Open with..."));
        };
        // Both buttons add to the same counter, so a test that clicks both sees the sum.
        for (TembryLSopener* button : {m_wide, m_small})
            button->Ereloaditem = [this] { ++m_reloads; };
        m_window->show();
        // The tests send mouse clicks and compare global menu positions, so the window has to be
        // on the screen before they start.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        // The buttons go first, while the doubles and the fixture captured by their hooks still
        // exist.
        m_window.reset();
        AppsearchLink::pick = nullptr;
        Masse::EchooseAppF = FolderItem();
        Masse::Enoaskapp = false;
        Masse::Edragbug = false;
        qputenv("XDG_DATA_DIRS", m_savedDataDirs);
        qputenv("XDG_CONFIG_DIRS", m_savedConfigDirs);
        FileCommandTest::TearDown();
    }

    // The icon is given as an absolute path, so no icon theme takes part. With empty types the
    // application claims no content type, which is why "Editor" can only turn up after somebody
    // picks it.
    QByteArray entry(const char* name, const char* icon, const char* types) const
    {
        return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=true %f\nIcon="
            + QFile::encodeName(workPath(QStringLiteral("icons/"))) + icon + "\nMimeType=" + types + "\n";
    }
    // The colour in the middle of the button's icon; black for none.
    static QColor iconColour(const TembryLSopener& button)
    {
        // Black stands for a missing icon, so no test icon may be black. The icon must be at least
        // 8 pixels wide and high for the sampled pixel to exist.
        return button.icon() ? QColor(button.icon()->pixels().pixel(7, 7)) : QColor(Qt::black);
    }
    // Clicks the button; the menu that opens takes the scripted answer.
    void click(TembryLSopener* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The override the item carries now, as the desktop's side reads it.
    static QString chosenFor(const FolderItem& item) { return OpeningApplications::chosenFor(item).path(); }

    QByteArray m_savedDataDirs;
    QByteArray m_savedConfigDirs;
    FolderItem m_viewer;
    FolderItem m_editor;
    CountingBeep m_beep;
    FakeLauncher m_launcher;
    FakeFileManager m_files;
    ScriptedMenuChooser m_menus;
    // Declared after m_menus because it refers to it: members are built in this order and
    // destroyed in reverse, so the installation ends before the chooser it points to.
    MenuChooser::Installed m_menusInstalled{m_menus};
    ScriptedFileChooser m_chooser;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window; both button pointers dangle once TearDown has reset it.
    TembryLSopener* m_wide = nullptr;
    TembryLSopener* m_small = nullptr;
    int m_reloads = 0;
};

// Every case goes to both buttons, so one table checks the wide button's caption together with the
// small button's tooltip. The texts are compared by their ends because the front of an alias's
// path depends on where the test runs.
TEST_F(OpenerTest, ShowsWhatOpeningTheItemLeadsTo)
{
    const FolderItem notes = file(QStringLiteral("notes.txt"), "some text\n");
    // The length is passed because the data contains a zero byte: without it the array would stop
    // after three bytes instead of holding all five.
    const FolderItem unknown = file(QStringLiteral("blob.pendrimoryunknown"), QByteArray("\x01\x02\x03\x00\xff", 5));
    const FolderItem folder = this->folder(QStringLiteral("Pictures"));
    ASSERT_TRUE(QFile::link(folder.path(), workPath(QStringLiteral("to pictures"))));
    const FolderItem alias = FolderItem::fromPath(workPath(QStringLiteral("to pictures")));
    const struct {
        const char* name;
        FolderItem item;
        // 1 is a file, 2 a folder and 3 an alias. A link to a folder gives 3, so the link is
        // recognised before its target is looked at.
        int type;
        QString caption;      // the wide button's
        QString tooltip;      // the icon-only button's
        // Red demands the viewer's icon, black demands none, and an invalid colour only demands
        // that some icon is there.
        QColor icon;
    } cases[] = {
        {"a file and its default application", notes, 1, "Text Viewer", "Open with: Text Viewer", Qt::red},
        {"a file no application opens", unknown, 1, "No application found", "", Qt::black},
        {"a folder", folder, 2, "Content", "Content", QColor()},
        // The path from the volume's name down, with "/" between the names.
        {"an alias to a folder is an alias first", alias, 3, "/Pictures", "/Pictures", QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_wide->show(c.item);
        m_small->show(c.item);
        EXPECT_EQ(m_wide->type, c.type);
        EXPECT_EQ(m_wide->gf, c.item);
        EXPECT_TRUE(m_wide->isEnabled());
        // Every display clears the tooltip the window gave the wide one.
        EXPECT_EQ(m_wide->Balloonhelp(), QString());
        EXPECT_TRUE(m_wide->Caption().endsWith(c.caption)) << m_wide->Caption().toStdString();
        EXPECT_FALSE(m_wide->Caption().isEmpty());
        EXPECT_EQ(m_small->Caption(), QString());
        if (!c.tooltip.isEmpty()) {
            EXPECT_TRUE(m_small->Balloonhelp().endsWith(c.tooltip)) << m_small->Balloonhelp().toStdString();
        }
        // Every string ends with an empty one, so the check above could not prove that a tooltip
        // is absent; emptiness is compared separately. The unknown file has a caption on the wide
        // button but no tooltip on the small one.
        EXPECT_EQ(m_small->Balloonhelp().isEmpty(), c.tooltip.isEmpty());
        if (c.type == 3) {
            EXPECT_TRUE(m_wide->Caption().startsWith(QStringLiteral("Original: ")));
            // The only colon is the one in "Original: ", which rules out colons as separators
            // inside the path.
            EXPECT_EQ(m_wide->Caption().count(QLatin1Char(':')), 1);
        }
        if (c.icon.isValid())
            EXPECT_EQ(iconColour(*m_wide), c.icon);
        else
            EXPECT_NE(m_wide->icon(), nullptr);
    }

    // A nil item clears caption and icon and disables the button, yet leaves type at 3. Type 3
    // alone therefore does not mean that an alias is shown; gf or isEnabled has to be asked as
    // well.
    m_wide->show(FolderItem());
    EXPECT_FALSE(m_wide->isEnabled());
    EXPECT_EQ(m_wide->type, 3);
    EXPECT_EQ(m_wide->Caption(), QString());
    EXPECT_EQ(m_wide->icon(), nullptr);
    EXPECT_TRUE(m_wide->gf.isNil());
    // A disabled button opens no menu.
    click(m_wide);
    EXPECT_TRUE(m_menus.showings().empty());
}

// One folder or missing item anywhere in the list blanks the button, wherever it stands.
// Duplicates do no harm, and the second file's unknown type does not matter, because caption and
// gf come from the first item.
TEST_F(OpenerTest, AMultiSelectionShowsTheFirstFileOnlyWhileAllArePlainFiles)
{
    const FolderItem a = file(QStringLiteral("a.txt"), "a");
    const FolderItem b = file(QStringLiteral("b.pendrimoryunknown"), "b");
    const FolderItem folder = this->folder(QStringLiteral("sub"));
    const struct {
        const char* name;
        QList<FolderItem> items;
        bool shown;
    } cases[] = {
        {"plain files", {a, b, b}, true},
        {"a folder later on", {a, b, folder}, false},
        {"a folder first", {folder, a}, false},
        {"a missing item", {a, FolderItem::fromPath(workPath(QStringLiteral("gone")))}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_wide->showArr(c.items);
        EXPECT_EQ(m_wide->isEnabled(), c.shown);
        EXPECT_EQ(m_wide->Caption(), c.shown ? QStringLiteral("Text Viewer") : QString());
        // The rejected lists must also reset gf to nil, not keep the item of the accepted case
        // that ran before them.
        EXPECT_EQ(m_wide->gf, c.shown ? a : FolderItem());
    }
}

TEST_F(OpenerTest, TheApplicationMenuListsTheItemsAndTheDefaultApplication)
{
    const FolderItem notes = file(QStringLiteral("notes.txt"), "text");
    const FolderItem unknown = file(QStringLiteral("blob.pendrimoryunknown"), QByteArray("\x01\x02\x03\x00\xff", 5));
    useItems({notes}, false);
    m_wide->show(notes);
    // The menu is shown and recorded, then closed without a choice, so its contents can be checked
    // without changing the file.
    m_menus.answerNothing();
    click(m_wide);
    ASSERT_EQ(m_menus.showings().size(), 1U);
    const auto& shown = m_menus.showings().back();
    // With no choice of its own, the file's default application is the checked entry, and a
    // separator stands between the applications and the two commands.
    EXPECT_EQ(m_menus.lastTexts(), QStringList({"Text Viewer (default)", "-", "Choose Application...", "Find Application..."}));
    EXPECT_TRUE(shown.entries[0].checked);
    EXPECT_TRUE(shown.entries[0].hasIcon);
    EXPECT_EQ(shown.entries[2].indent, 1);
    // No find-application window yet: its entry cannot be chosen.
    EXPECT_FALSE(shown.entries[3].enabled);
    EXPECT_EQ(shown.atText, QStringLiteral("Text Viewer (default)"));
    // The wide button's menus open over its top edge, the small one's just below it.
    EXPECT_EQ(shown.point, m_wide->mapToGlobal(QPoint(1, 0)));
    m_small->show(notes);
    m_menus.answerNothing();
    click(m_small);
    // The small button is 16 pixels high, so its menu starts at y = 17 in the button's own
    // coordinates, against y = 0 for the wide one.
    EXPECT_EQ(m_menus.showings().back().point, m_small->mapToGlobal(QPoint(1, m_small->height() + 1)));

    useItems({unknown}, false);
    m_wide->show(unknown);
    // The placeholder can be picked like an entry but must do nothing: no override is stored and
    // no reload is requested.
    m_menus.answerWithPath({QStringLiteral("No default Application found")});
    click(m_wide);
    EXPECT_EQ(m_menus.lastTexts(), QStringList({"No default Application found", "-", "Choose Application...", "Find Application..."}));
    EXPECT_EQ(m_reloads, 0);
    EXPECT_EQ(chosenFor(unknown), QString());
}

// Follows one file through three picks: an application from the chooser, the default from the
// menu, and a document that is refused. The same button and file are used throughout, so each step
// builds on the one before.
TEST_F(OpenerTest, TheChosenApplicationBecomesTheItemsOwn)
{
    const FolderItem notes = file(QStringLiteral("notes.txt"), "text");
    useItems({notes}, false);
    m_wide->show(notes);
    // The menu choice opens the chooser within the same click, so the chooser's answer has to be
    // waiting already.
    m_chooser.answer(m_editor.path());
    m_menus.answerWithPath({QStringLiteral("Choose Application...")});
    click(m_wide);

    ASSERT_EQ(m_chooser.requests().size(), 1U);
    const FileChooser::Request& asked = m_chooser.requests()[0];
    EXPECT_EQ(asked.title, QStringLiteral("Choose Other Application"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Choose an application to open this document"));
    EXPECT_EQ(asked.actionButton, QStringLiteral("Choose"));
    EXPECT_TRUE(asked.applicationsOnly);
    // First in the user's own applications, from then on where the last one came from.
    EXPECT_EQ(asked.folder, m_home->dataHome() + QStringLiteral("/applications"));
    // The folder of the picked application is remembered, not the application itself; the second
    // request further down must start there.
    EXPECT_EQ(Masse::EchooseAppF, m_editor.Parent());
    EXPECT_EQ(chosenFor(notes), m_editor.path());
    EXPECT_EQ(m_reloads, 1);

    // Shown again: the item's own application, with its icon, before the default.
    m_wide->show(notes);
    EXPECT_EQ(m_wide->Caption(), QStringLiteral("Editor"));
    // Blue belongs to the editor and red to the viewer, so this shows that the icon changed along
    // with the caption.
    EXPECT_EQ(iconColour(*m_wide), QColor(Qt::blue));
    m_menus.answerWithPath({QStringLiteral("Text Viewer (default)")});
    click(m_wide);
    EXPECT_EQ(m_menus.lastTexts(),
              QStringList({"Editor", "Text Viewer (default)", "-", "Choose Application...", "Find Application..."}));
    EXPECT_TRUE(m_menus.showings().back().entries[0].checked);
    EXPECT_FALSE(m_menus.showings().back().entries[1].checked);
    // Picking the default stores it as the file's own application. The override is the viewer's
    // path, not an empty string as it is for a file nobody has chosen for.
    EXPECT_EQ(chosenFor(notes), m_viewer.path());

    // A chooser answer that is no application is refused.
    m_chooser.answer(notes.path());
    m_menus.answerWithPath({QStringLiteral("Choose Application...")});
    click(m_wide);
    EXPECT_EQ(m_chooser.requests().back().folder, m_editor.Parent().path());
    // The refused answer costs one beep and leaves everything else alone: the viewer stays chosen,
    // and the reload count stays at 2, one for the editor and one for the viewer.
    EXPECT_EQ(m_beep.count, 1);
    EXPECT_EQ(chosenFor(notes), m_viewer.path());
    EXPECT_EQ(m_reloads, 2);
}

TEST_F(OpenerTest, FindApplicationAsksTheWindowAndAGroupGetsTheChoice)
{
    const FolderItem a = file(QStringLiteral("a.txt"), "a");
    const FolderItem b = file(QStringLiteral("b.txt"), "b");
    useItems({a, b}, true);
    m_wide->showArr({a, b});
    int asked = 0;
    FolderItem answer = m_editor;
    // Once pick is set, the "Find Application..." entry can be chosen. The function captures
    // locals by reference and must not be called after the test body; TearDown clears it.
    AppsearchLink::pick = [&] {
        ++asked;
        return answer;
    };
    m_menus.answerWithPath({QStringLiteral("Find Application...")});
    click(m_wide);
    EXPECT_EQ(asked, 1);
    // The button displays only the first file, but the choice is written to both items of the
    // group.
    EXPECT_EQ(chosenFor(a), m_editor.path());
    EXPECT_EQ(chosenFor(b), m_editor.path());

    answer = FolderItem();       // the window was cancelled
    m_menus.answerWithPath({QStringLiteral("Find Application...")});
    click(m_wide);
    EXPECT_EQ(asked, 2);
    // One reload for the whole group, not one per file, and none for the cancelled attempt.
    EXPECT_EQ(m_reloads, 1);
    EXPECT_EQ(chosenFor(a), m_editor.path());
}

TEST_F(OpenerTest, TheFolderMenuListsTheEntriesByNameAndActsOnTheModifiers)
{
    const FolderItem folder = this->folder(QStringLiteral("box"));
    // Created as b, A, c, so a menu in order of creation would fail the check for A, b, c.
    for (const char* name : {"b", "A", "c"})
        ASSERT_TRUE(Fixtures::writeFile(folder.path() + QLatin1Char('/') + QLatin1String(name), "x"));
    useItems({folder}, false);
    m_wide->show(folder);

    m_menus.answerWithPath({QStringLiteral("b")});
    click(m_wide);
    EXPECT_EQ(m_menus.lastTexts(), QStringList({"A", "b", "c"}));
    // Without a modifier the picked entry becomes the item shown in the window; neither the file
    // manager nor the launcher is involved.
    EXPECT_EQ(m_set->shownItem().Name(), QStringLiteral("b"));

    m_wide->show(folder);
    m_keys.setModifiers(Qt::ShiftModifier);
    m_menus.answerWithPath({QStringLiteral("c")});
    click(m_wide);
    // Shift hands the picked entry to the file manager instead, with its full path.
    ASSERT_EQ(m_files.calls.size(), 1);
    EXPECT_EQ(m_files.calls[0].paths, QStringList({folder.path() + QStringLiteral("/c")}));

    // Command wins over Shift.
    m_keys.setModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    m_menus.answerWithPath({QStringLiteral("A")});
    click(m_wide);
    // The record holds the application first and the file second. "A" was opened with a named
    // application, so the plain open list must stay empty, and the file manager's count must stay
    // at 1.
    EXPECT_EQ(m_launcher.openedWith, QStringList({m_viewer.path(), folder.path() + QStringLiteral("/A")}));
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_EQ(m_files.calls.size(), 1);

    const FolderItem empty = this->folder(QStringLiteral("empty"));
    m_wide->show(empty);
    const std::size_t before = m_menus.showings().size();
    m_menus.answerNothing();
    click(m_wide);
    // An empty folder still opens a menu, one without entries. Comparing with the count taken
    // before the click proves that it was shown and not skipped.
    ASSERT_EQ(m_menus.showings().size(), before + 1);
    EXPECT_TRUE(m_menus.lastTexts().isEmpty());
    EXPECT_EQ(m_set->shownItem().Name(), QStringLiteral("b"));
}

// Each case drops one item on a button that shows notes.txt. Only an application is accepted, and
// it is stored only if the question is confirmed, skipped with the command key or switched off
// earlier.
TEST_F(OpenerTest, DropsAskFirstAndTakeOnlyWhatTheModeTakes)
{
    const FolderItem notes = file(QStringLiteral("notes.txt"), "text");
    const FolderItem other = file(QStringLiteral("other.txt"), "text");
    const QString question = QStringLiteral("Do you really want to launch the selected items with this application in "
                                            "future?\r\r(To suppress this dialog, hold the command key) ");
    const struct {
        const char* name;
        FolderItem dropped;
        Qt::KeyboardModifiers held;
        // The button numbers the alert returns, in order: 1 confirms and 2 cancels.
        QList<int> answers;
        bool tick;               // the check box ticked in the alert
        int alerts;
        QString chosen;
        // The alert itself beeps once, so a confirmed drop counts 1 as well; a drop without a
        // question counts 0 unless it is refused.
        int beeps;
    } cases[] = {
        {"a document is refused", other, {}, {}, false, 0, "", 1},
        {"cancelled (the alert beeps)", m_editor, {}, {2}, false, 1, "", 1},
        {"confirmed", m_editor, {}, {1}, false, 1, m_editor.path(), 1},
        {"Command skips the question", m_editor, Qt::ControlModifier, {}, false, 0, m_editor.path(), 0},
        {"the box ticked while cancelling", m_editor, {}, {2}, true, 1, "", 1},
        {"no question once the box was ticked", m_editor, {}, {}, false, 0, m_editor.path(), 0},
    };
    useItems({notes}, false);
    // The cases depend on their order, because Enoaskapp is not reset between them. Ticking the
    // box counts even when the alert is cancelled, and the last case relies on that to get no
    // question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the file anew and removing the "._" file beside it drops what an earlier case
        // stored for it. Otherwise an expected empty choice could fail because of the case before.
        ASSERT_TRUE(QFile::remove(notes.path()) && Fixtures::writeFile(notes.path(), "text"));
        // The result is ignored because this file need not exist.
        QFile::remove(workPath(QStringLiteral("._notes.txt")));
        m_wide->show(notes);
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;
        m_alerts.whileShown = [&c](AlertRequest& r) { r.checkBox = c.tick; };
        m_keys.setModifiers(c.held);
        m_beep.count = 0;
        Masse::Edragbug = false;

        // Through the window system's drop, as a file manager makes it.
        QMimeData data;
        // The drag events only point to this object, so it has to live until both have been
        // delivered.
        data.setUrls({QUrl::fromLocalFile(c.dropped.path())});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_wide, &enter);
        // Accepted in every case, even for the document: the button decides about the item at the
        // drop, not when the drag enters.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_wide, &drop);

        EXPECT_EQ(m_alerts.alerts.size(), c.alerts);
        if (c.alerts > 0) {
            EXPECT_EQ(m_alerts.alerts[0].message, question);
            EXPECT_EQ(m_alerts.alerts[0].kind, AlertRequest::Kind::MessageWithCheckBox);
        }
        EXPECT_EQ(chosenFor(notes), c.chosen);
        EXPECT_EQ(m_beep.count, c.beeps);
    }
    // The hook refers to the loop variable, which is gone by now, so it must not be called in the
    // alerts that could follow.
    m_alerts.whileShown = nullptr;
    EXPECT_TRUE(Masse::Enoaskapp);

    // A folder's button takes nothing, and nothing is taken while the item set is empty.
    const FolderItem folder = this->folder(QStringLiteral("box"));
    m_wide->show(folder);
    Masse::Edragbug = false;
    // Enoaskapp is still true, so no question stands in the way; an empty choice here means that
    // the folder's button turned the application down.
    m_wide->DropObject({m_viewer});
    EXPECT_EQ(chosenFor(folder), QString());
    const FolderItem fresh = file(QStringLiteral("fresh.txt"), "text");
    m_wide->show(fresh);
    // The button still shows fresh.txt, but the item set is empty. Nothing may be written to the
    // file merely because it is on display.
    useItems({}, false);
    Masse::Edragbug = false;
    m_wide->DropObject({m_viewer});
    EXPECT_EQ(chosenFor(fresh), QString());
}

TEST_F(OpenerTest, AnAliasIsConnectedToANewOriginal)
{
    const FolderItem report = file(QStringLiteral("Report"), "report");
    // The type and creator are set beforehand so that the test can see them taken over by the
    // alias.
    ASSERT_EQ(report.setMacType(QStringLiteral("TEXT")), 0);
    ASSERT_EQ(report.setMacCreator(QStringLiteral("ttxt")), 0);
    const FolderItem folder = this->folder(QStringLiteral("Archive"));
    // This name has 39 characters. The prompt keeps the first 15 and the last 15 with "..."
    // between them, which makes 33.
    const QString linkPath = workPath(QStringLiteral("a rather long alias name for the report"));
    ASSERT_TRUE(QFile::link(folder.path(), linkPath));
    const FolderItem alias = FolderItem::fromPath(linkPath);
    useItems({alias}, false);
    m_wide->show(alias);
    ASSERT_EQ(m_wide->type, 3);

    m_chooser.answer(report.path());
    m_menus.answerWithPath({QStringLiteral("Select new original...")});
    click(m_wide);
    ASSERT_EQ(m_chooser.requests().size(), 1U);
    EXPECT_EQ(m_chooser.requests()[0].prompt,
              QStringLiteral("Choose the item that you want alias 'a rather long a... for the report' to open."));
    EXPECT_EQ(m_chooser.requests()[0].title, QStringLiteral("Select new original"));
    // readlink reports the link's own target, so the change is confirmed on disk and not through
    // the class that made it.
    EXPECT_EQ(Fixtures::runTool(QStringLiteral("readlink"), {linkPath}).out.trimmed(), QFile::encodeName(report.path()));
    EXPECT_EQ(alias.MacType(), QStringLiteral("TEXT"));
    EXPECT_EQ(alias.MacCreator(), QStringLiteral("ttxt"));
    EXPECT_EQ(m_reloads, 1);

    // Dropped back onto it after the question: a link to a folder tells its kind itself.
    m_wide->show(alias);
    m_alerts.answers = {1};
    m_wide->DropObject({folder});
    ASSERT_EQ(m_alerts.alerts.size(), 1);
    EXPECT_EQ(m_alerts.alerts[0].message, QStringLiteral("Do you really want to connect the alias with this item?"));
    EXPECT_EQ(Fixtures::runTool(QStringLiteral("readlink"), {linkPath}).out.trimmed(), QFile::encodeName(folder.path()));
    // TEXT and ttxt from the previous original must not survive the switch to a folder.
    EXPECT_EQ(alias.MacType(), QStringLiteral("fdrp"));
    EXPECT_EQ(alias.MacCreator(), QStringLiteral("MACS"));

    m_wide->show(alias);
    m_menus.answerWithPath({QStringLiteral("Show Original in Finder")});
    click(m_wide);
    ASSERT_EQ(m_files.calls.size(), 1);
    // The file manager gets the path of the target, not that of the alias.
    EXPECT_EQ(m_files.calls[0].paths, QStringList({folder.path()}));
}

TEST_F(OpenerTest, TheCommandFloorMakesTheButtonsOfTheMainWindow)
{
    CommandControls controls;
    // Made without a parent, so the caller has to delete the widget.
    std::unique_ptr<QWidget> made(MainWindowControls::current().make(QStringLiteral("TembryLSopener"), -1, nullptr));
    EXPECT_NE(dynamic_cast<OpenerButton*>(made.get()), nullptr);
    EXPECT_NE(dynamic_cast<TopAreaControl*>(made.get()), nullptr);
    // Qt returns true here only for a property that the class declares; a name it does not know
    // would become a dynamic property and return false. The next line checks that the value
    // reached the member.
    EXPECT_TRUE(made->setProperty("SuppressCaption", true));
    EXPECT_TRUE(static_cast<TembryLSopener*>(made.get())->SuppressCaption);
}

}
