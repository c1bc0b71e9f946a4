/*
 * Starts the built program as a child process and checks its exit code, its output and what
 * arrives in the running copy, which is usually played by the test process itself.
 * ProgramEntry::listen() sets up that copy; a message from the child comes in through its
 * LocalMessageServer and ends in the dispatcher's handler or in SelectionMailbox, where the tests
 * read it. Both are shared by the whole process, so the fixture resets them around its tests. The
 * tests with a main window add a clock moved by hand: a selection shows up only after the clock
 * has been advanced.
 */
#include "app/AppleEventDispatcher.h"
#include "app/AppleEventHandler.h"
#include "app/AppleEventMessage.h"
#include "app/ProgramEntry.h"
#include "controls/CommentClass.h"
#include "filesystem/SelectionMailbox.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/SavedWindowSettings.h"
#include "processes/DescriptorProcess.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "processes/LocalMessageServer.h"
#include "items/PathTexts.h"
#include "desktop/WindowLevels.h"
#include "prefs/PrefsAutosave.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/TembryPrefs.h"
#include "renamer/RenamerCanvas.h"
#include "renamer/RenamerControls.h"
#include "renamer/RenamerField.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowModul.h"

#include "support/NativeNames.h"
#include "support/Serving.h"
#include "app/support/RecordingHandler.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the built program against a running copy that lives in this test process.
class ProgramEntryTest : public TempHomeTest {
protected:
    // The base class goes first because the picture is written under its temporary home. The
    // mailbox outlives a single test, so it is emptied here as well as in TearDown().
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_picture = workPath(QStringLiteral("IMG_0001.jpg"));
        ASSERT_TRUE(Fixtures::writeFile(m_picture, "jpeg"));
        SelectionMailbox::shared().clear();
    }

    void TearDown() override
    {
        // The dispatcher holds a plain pointer to a handler that does not outlive the test, so it
        // is taken back before anything else. The base class comes last, when neither the server
        // nor the autosave is at work on the temporary home any more.
        AppleEventDispatcher::shared().setHandler(nullptr);
        SelectionMailbox::shared().clear();
        m_server.reset();
        PrefsAutosave::shared().stop();
        TempHomeTest::TearDown();
    }

    void startRunningCopy()
    {
        // Both variables start at values that listen() has to change or leave alone visibly: done
        // begins as true, so finding false proves that this start was told to stay and serve. The
        // returned server must be kept, since the copy answers only as long as it lives.
        int exitCode = -1;
        bool done = true;
        m_server = ProgramEntry::listen({}, exitCode, done);
        ASSERT_FALSE(done);
        ASSERT_NE(m_server, nullptr);
        AppleEventDispatcher::shared().setHandler(&m_handler);
    }

    Fixtures::ToolResult program(const QStringList& arguments) const
    {
        Serving::ProcessSetup setup;
        // Relative names in the arguments, such as IMG_0001.jpg, are resolved against this folder,
        // the one where workPath() puts its files.
        setup.workingFolder = m_home->work();
        return Serving::runProcess(Fixtures::binaryDir() + QStringLiteral("/pendrimory"), arguments,
                                   setup);
    }

    QString m_picture;
    RecordingHandler m_handler;
    std::unique_ptr<LocalMessageServer> m_server;
};

// The running copy with its main window following the selections sent to it, on one screen and
// a clock the test moves; the window and its settings go when the test ends.
class FollowingProgramTest : public ProgramEntryTest {
protected:
    void SetUp() override
    {
        ProgramEntryTest::SetUp();
        WindowLevels::install(&m_levels);
        // The screen is 1600 by 1000 and its second rectangle leaves out a strip of 24 at the top:
        // 24 + 976 = 1000, so both end at the same lower edge.
        WindowModul::EscreenSource = [] { return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}}; };
        // The period is a static that other tests see too, so it is kept here and put back in
        // TearDown(). With 250 the tests can count exactly: nothing at 249, the selection at 250.
        m_savedPeriod = ZelmoGlobals::XXEAutoscanPeriod;
        ZelmoGlobals::XXEAutoscanPeriod = 250;
        ZelmoGlobals::XXCurrCreator = QStringLiteral("MACS");
        Masse::eW1X = Masse::eW1Y = Masse::eW1W = Masse::ew1h = 0;
    }

    void TearDown() override
    {
        // A test can end before it opens the window, for instance when it is skipped, so the
        // pointer may be null. The window goes first, with its scanning stopped, while the screens
        // and window levels installed for it are still in place.
        if (class list* window = existingList()) {
            window->XXStopAutoscan();
            delete window;
        }
        ItemDisplay::changeTimer.reset();
        ItemSet::shared().setRules(nullptr);
        ZelmoGlobals::XXEAutoscanPeriod = m_savedPeriod;
        WindowModul::EscreenSource = {};
        // The installed object is a member of this fixture, so the pointer to it must be withdrawn
        // before the fixture is destroyed.
        WindowLevels::install(nullptr);
        ProgramEntryTest::TearDown();
    }

    // Starts the running copy and opens its main window with following on.
    class list* followSelections()
    {
        startRunningCopy();
        // A class and a function share the name list. The bare name means the function, so the
        // type needs the word class in front of it wherever it is used.
        class list* window = list();
        // XXSwitchAutoScan() toggles, so the flag is set to false first; starting from true, the
        // call would turn following off.
        ZelmoGlobals::XXAutoScan = false;
        window->XXSwitchAutoScan();
        return window;
    }

    // It is built with the fixture and destroyed after TearDown(), so it spans everything a test
    // does to the window's settings.
    const SavedWindowSettings m_savedFrame;
    FakeTimerClock m_clock;
    FakeWindowLevels m_levels;

private:
    int m_savedPeriod = 0;
};

TEST_F(ProgramEntryTest, SendAnswersWithTheExitCodeOfItsOutcome)
{
    const QStringList send = {"--send", "Core", "sfss", "--acti", m_picture};
    // The same arguments are sent before and after the copy starts, so only the presence of the
    // copy can account for the different exit codes.
    EXPECT_EQ(program(send).exitCode, ProgramEntry::kExitNoRunningCopy);

    startRunningCopy();
    const struct {
        const char* name;
        bool handles;
        int exitCode;
    } cases[] = {
        {"handled", true, ProgramEntry::kExitHandled},
        {"not handled", false, ProgramEntry::kExitNotHandled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_handler.handles = c.handles;
        // The handler adds each event to its record. Without clearing, the second case would find
        // two events and first() would return the one from the case before.
        m_handler.events.clear();
        EXPECT_EQ(program(send).exitCode, c.exitCode);
        ASSERT_EQ(m_handler.events.size(), 1);
        EXPECT_EQ(m_handler.events.first().items, QStringList{m_picture});
        // The option --acti arrives as the activate flag of the event; floatWindows was not asked
        // for and must stay false.
        EXPECT_TRUE(m_handler.events.first().activate);
        EXPECT_FALSE(m_handler.events.first().floatWindows);
    }
    // Having no handler at all counts the same as a handler that returns false: the sender is told
    // "not handled", not that there is no copy.
    AppleEventDispatcher::shared().setHandler(nullptr);
    EXPECT_EQ(program(send).exitCode, ProgramEntry::kExitNotHandled);
}

TEST_F(ProgramEntryTest, AnswersVersionHelpAndBadArgumentsWithoutACopy)
{
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QByteArray out;   // the start of standard output
        QByteArray err;   // a part of standard error
    } cases[] = {
        {"version", {"--version"}, 0, "Pendrimory ", {}},
        {"help", {"--help"}, 0, "usage: pendrimory", {}},
        {"send without its id", {"--send", "Core"}, ProgramEntry::kExitUsage, {}, "usage:"},
        {"sort without its value", {"--select", "--sort"}, ProgramEntry::kExitUsage, {},
         "--sort needs the sort order's name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fixtures::ToolResult result = program(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // An empty expectation matches any text, both in startsWith() and in contains(). The rows
        // with empty braces therefore leave that stream unchecked.
        EXPECT_TRUE(result.out.startsWith(c.out)) << result.out.constData();
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.constData();
    }
}

TEST_F(ProgramEntryTest, AFileNamedLikeAnOptionOpensAfterTheEndOfOptions)
{
    const QString oddName = workPath(QStringLiteral("--version"));
    ASSERT_TRUE(Fixtures::writeFile(oddName, "text"));
    startRunningCopy();
    m_handler.handles = false;

    // Without the leading "--" the name would be taken as the option and the version printed.
    // Empty output together with the recorded document shows that the file was opened instead.
    const Fixtures::ToolResult result = program({"--", "--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
    EXPECT_EQ(m_handler.documents, QStringList{oddName});
}

// File names are bytes: one that is no UTF-8 reaches the running copy whole, as a selection, as
// the shown folder and as a document to open, never as the replacement character.
TEST_F(ProgramEntryTest, NamesThatAreNoUtf8ReachTheRunningCopyWhole)
{
    const QByteArray work = QFile::encodeName(m_home->work());
    // The lone bytes f6 and e9 are incomplete sequences in UTF-8, and ff never occurs in it. A hex
    // escape swallows every hex digit that follows, so each one here has to be followed by another
    // kind of character: a t, a space and a dot.
    const QByteArray folder = work + "/Sh\xf6ts";
    const QByteArray picture = folder + "/caf\xe9 \xff.jpg";
    NativeNames names;
    ASSERT_TRUE(names.folder(folder));
    ASSERT_TRUE(names.file(picture));
    startRunningCopy();
    m_handler.handles = false;

    // The fixture's program() takes its arguments as QString, which cannot be relied on to carry
    // such bytes, so this runner passes byte arrays. It works in a second thread because the copy
    // has to answer on this one. The descriptor may be closed only when that thread is done.
    const auto run = [](const QList<QByteArray>& arguments) {
        DescriptorProcess::Result result;
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        Serving::runInThread([&] {
            result = DescriptorProcess::run(QFile::encodeName(Fixtures::binaryDir()) + "/pendrimory", arguments, null, null);
        });
        ::close(null);
        return result;
    };
    // The comparison is made on bytes: a name that had turned into replacement characters on its
    // way would give other bytes here.
    const auto natives = [](const QStringList& texts) {
        QList<QByteArray> paths;
        for (const QString& text : texts)
            paths.append(PathTexts::nativeOf(text));
        return paths;
    };

    EXPECT_EQ(run({"--select", "--folder", folder, picture}).exitCode, 0);
    EXPECT_EQ(natives(SelectionMailbox::shared().items()), QList<QByteArray>{picture});
    EXPECT_EQ(PathTexts::nativeOf(SelectionMailbox::shared().folder()), folder);

    // A path without --select takes the other way: it reaches the handler as a document, not the
    // mailbox as a selection.
    EXPECT_EQ(run({picture}).exitCode, 0);
    EXPECT_EQ(natives(m_handler.documents), QList<QByteArray>{picture});
}

TEST_F(ProgramEntryTest, SendStopsAtASocketFolderOthersCanReach)
{
    startRunningCopy();
    const QByteArray folder = QFile::encodeName(QFileInfo(m_server->socketPath()).absolutePath());
    // Mode 0755 lets group and others read and enter the folder. The sender must then stop before
    // anything is sent, which is why the handler's record stays empty.
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);

    const Fixtures::ToolResult result = program({"--send", "Core", "sfss", m_picture});
    EXPECT_EQ(result.exitCode, ProgramEntry::kExitNoRunningCopy);
    // The exit code is the one also given when no copy runs, so only the text tells the two cases
    // apart.
    EXPECT_TRUE(result.err.contains("not a private folder")) << result.err.constData();
    EXPECT_TRUE(m_handler.events.isEmpty());
    chmod(folder.constData(), 0700);
}

TEST_F(ProgramEntryTest, LaterStartsHandTheirWorkToTheRunningCopy)
{
    startRunningCopy();
    m_handler.handles = false;   // documents then come one by one, as from the desktop

    EXPECT_EQ(program({m_picture}).exitCode, 0);
    EXPECT_EQ(m_handler.documents, QStringList{m_picture});

    // A relative name is made absolute where the start ran.
    EXPECT_EQ(program({"--select", "--sort", "name column-normal", "IMG_0001.jpg"}).exitCode, 0);
    EXPECT_EQ(SelectionMailbox::shared().items(), QStringList{m_picture});
    EXPECT_EQ(SelectionMailbox::shared().sortOrder(), QStringLiteral("name column-normal"));

    // A start without arguments still sends an event. The record is cleared first, so that the
    // count of one covers this start alone and not the opening of the picture above.
    m_handler.events.clear();
    EXPECT_EQ(program({}).exitCode, 0);
    ASSERT_EQ(m_handler.events.size(), 1);
    EXPECT_EQ(m_handler.events.first().eventClass, QStringLiteral("aevt"));
    EXPECT_EQ(m_handler.events.first().eventId, QStringLiteral("rapp"));
}

// A message changes settings without the user's input (showing given files stops selection
// following): the change still reaches the preferences file soon after, not only at quit.
TEST_F(ProgramEntryTest, ASettingAMessageChangedReachesThePreferencesFile)
{
    struct StopsFollowing : RecordingHandler {
        bool HandleAppleEvent(const AppleEventMessage& event) override
        {
            // The flag changes while the message is being served, before the answer goes back, so
            // the only trigger for saving is the message itself.
            ZelmoGlobals::XXAutoScan = false;
            return RecordingHandler::HandleAppleEvent(event);
        }
    } handler;
    const bool following = ZelmoGlobals::XXAutoScan;
    ZelmoGlobals::XXAutoScan = true;
    // The file is written with the flag true and read before the autosave starts. That fixes the
    // starting state, and any later difference in the bytes comes from a new save.
    ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);
    const QString file = TembryPrefs::prefsFile(false).path();
    const QByteArray before = Fixtures::readFile(file);
    PrefsAutosave::shared().start();
    startRunningCopy();
    // This must come after startRunningCopy(), which installs the fixture's own handler and would
    // replace this one.
    AppleEventDispatcher::shared().setHandler(&handler);

    EXPECT_EQ(program({"--send", "Core", "sfss", m_picture}).exitCode, 0);

    // The save may come later than the child's exit, so the file is read again and again until its
    // bytes differ.
    EXPECT_TRUE(Serving::waitUntil([&] { return Fixtures::readFile(file) != before; }));
    // The flag is already false in memory. It is set to true before decoding, so that false
    // afterwards can only have come from the file.
    ZelmoGlobals::XXAutoScan = true;
    PrefsDataFork::decode(Fixtures::readFile(file));
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
    // The flag is a static, so the value it had before the test is put back for the tests that
    // follow.
    ZelmoGlobals::XXAutoScan = following;
}

TEST_F(ProgramEntryTest, ACopyStartedMeanwhileTakesTheMessage)
{
    startRunningCopy();
    // This is the case of a start that found no copy, then tried to listen and met a server
    // already there. The message it was holding must not get lost: listen() delivers it to that
    // server.
    AppleEventMessage pending;
    pending.eventClass = AppleEventMessage::kSelectionClass;
    pending.eventId = AppleEventMessage::kSelectionId;
    pending.items = {m_picture};

    // The loser of the race forwards from a thread, since the winner answers on this one.
    int exitCode = -1;
    // The starting values are again ones the call must overwrite: -1 is no valid outcome, and
    // false would mean that this start stays. Here done turns true with exit code 0, so the caller
    // ends with its message delivered.
    bool done = false;
    Serving::runInThread([&] { ProgramEntry::listen(pending, exitCode, done); });
    EXPECT_TRUE(done);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(SelectionMailbox::shared().items(), QStringList{m_picture});
}

TEST_F(ProgramEntryTest, TheFirstStartListensAndTheSecondEnds)
{
    // Here the running copy is a real process of its own, started without arguments, so its start,
    // its answers and its end are tested without a server in the test process.
    QProcess first;
    first.start(Fixtures::binaryDir() + QStringLiteral("/pendrimory"), {});
    ASSERT_TRUE(first.waitForStarted());
    const QString socket = LocalMessageServer::defaultSocketPath();
    // waitForStarted() only says that the process exists. The socket appears later, and a second
    // start before that moment could become the listening copy itself.
    ASSERT_TRUE(Serving::waitUntil([&] { return QFile::exists(socket); }));

    EXPECT_EQ(program({"--select", m_picture}).exitCode, 0);
    EXPECT_EQ(program({m_picture}).exitCode, 0);
    // An event the program does not know is answered "not handled".
    EXPECT_EQ(program({"--send", "Core", "what"}).exitCode, ProgramEntry::kExitNotHandled);
    EXPECT_EQ(first.state(), QProcess::Running);

    // terminate() only asks the process to end, so finishing within 20000 milliseconds shows that
    // it acts on the request.
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(20000));
}

TEST_F(FollowingProgramTest, TheMainWindowFollowsFilesSelectedFromTheCommandLineWithinOnePeriod)
{
    const QString a = workPath(QStringLiteral("A.txt"));
    const QString b = workPath(QStringLiteral("B.txt"));
    ASSERT_TRUE(Fixtures::writeFile(a, "a"));
    ASSERT_TRUE(Fixtures::writeFile(b, "b"));
    class list* window = followSelections();
    // The list has to be empty at first, or the counts below would not prove that the items came
    // from the command line.
    ASSERT_EQ(window->myXZelmoArr()->count(), 0);

    // The file manager's action runs this, with relative names.
    EXPECT_EQ(program({"--select", "B.txt", "A.txt"}).exitCode, 0);
    // The clock stands still unless the test moves it, so the time the child takes does not count.
    // 249 is one short of the period of 250 and must show nothing; the one further step completes
    // it.
    m_clock.advance(249);
    EXPECT_EQ(window->myXZelmoArr()->count(), 0);
    m_clock.advance(1);
    ASSERT_EQ(window->myXZelmoArr()->count(), 2);
    // The names were given as B, A and are expected as A, B: the list does not keep the order of
    // the command line.
    EXPECT_EQ(window->myXZelmoArr()->arr().at(0).path(), a);
    EXPECT_EQ(window->myXZelmoArr()->arr().at(1).path(), b);
    // Filling the list and displaying an item are two timed steps. After this second wait the
    // first item of the list, A.txt, is the one shown.
    m_clock.advance(ItemDisplay::kRequestPeriod);
    EXPECT_EQ(window->myXZelmoArr()->model().shownItem().path(), a);

}

TEST_F(FollowingProgramTest, TheInfoListShowsTheStandardRowsOfAFileSelectedFromTheCommandLine)
{
    const QString report = workPath(QStringLiteral("Report.txt"));
    ASSERT_TRUE(Fixtures::writeFile(report, QByteArray(5000, 'r')));
    // The Info area as a user left it open; the order as the preferences keep it.
    InfoListboxModul::MinfoArrayRedimmer();
    InfoListboxModul::EEsorting.fill(0);
    InfoListboxModul::MInfoLIstboxOpen();
    InfoListboxModul::ginfoisopen = true;
    class list* window = followSelections();
    ASSERT_NE(window->t1(), nullptr);

    EXPECT_EQ(program({"--select", "Report.txt"}).exitCode, 0);
    m_clock.advance(250);
    m_clock.advance(ItemDisplay::kRequestPeriod);
    ASSERT_EQ(window->myXZelmoArr()->model().shownItem().path(), report);

    // Name (in the path header), kind and size as the list shows them, the size as stat sees it.
    const InfoListbox& info = *window->t1();
    // Column 3 holds a number that identifies the row, column 1 its value and column 0 its label.
    // Looking rows up by that number keeps the checks independent of the order in which they are
    // listed.
    QHash<int, QString> values;
    QHash<int, QString> labels;
    for (int row = 0; row < info.ListCount(); ++row) {
        values.insert(info.Cell(row, 3).toInt(), info.Cell(row, 1));
        labels.insert(info.Cell(row, 3).toInt(), info.Cell(row, 0));
    }
    EXPECT_TRUE(values.value(70).endsWith(QStringLiteral("/Report.txt"))) << values.value(70).toStdString();
    EXPECT_EQ(labels.value(2), QStringLiteral("Type/Creator"));
    EXPECT_TRUE(values.value(2).startsWith(QStringLiteral("::")));
    // A length above 2 means that something follows the two colons; the prefix alone would not be
    // enough.
    EXPECT_GT(values.value(2).size(), 2);
    EXPECT_EQ(labels.value(9), QStringLiteral("Size"));
    // The lines of the value are separated by a carriage return, character 13. The third one,
    // index 2, holds the byte count, so fewer than three lines must stop the test before the
    // access.
    const QStringList sizeLines = values.value(9).split(QChar(13));
    ASSERT_GE(sizeLines.size(), 3);
    const Fixtures::ToolResult stat = Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%s"), report});
    ASSERT_EQ(stat.exitCode, 0);
    QString dataBytes = sizeLines[2];
    // Everything but digits is dropped, so a grouped number such as 5,000 compares equal to the
    // plain 5000 that stat prints.
    dataBytes.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    EXPECT_EQ(dataBytes, QString::fromLatin1(stat.out.trimmed()));

    // The flag is static and would otherwise leave the Info area open for later tests.
    InfoListboxModul::ginfoisopen = false;
}

TEST_F(FollowingProgramTest, ASelectedFileShowsItsNameAndCommentInTheMainWindow)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    const QString a = workPath(QStringLiteral("A.txt"));
    ASSERT_TRUE(Fixtures::writeFile(a, "a"));
    // The comment comes in a sidecar made by an independent writer.
    const QString description = workPath(QStringLiteral("sidecar.json"));
    ASSERT_TRUE(Fixtures::writeFile(description, R"({"comment": "Käse vom Markt"})"));
    // The sidecar belongs to A.txt through its name, the same with "._" in front, and lies in the
    // same folder. It must exist before the file is selected, since the comment is read from it.
    const auto written = Fixtures::runTool(
        QStringLiteral("python3"), {Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py"),
                                    QStringLiteral("write"), description, workPath(QStringLiteral("._A.txt"))});
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();
    // The controls are made before the window is opened, so that rena() can return the real
    // RenamerField the cast below asks for.
    const RenamerControls renamer;
    class list* window = followSelections();
    auto* name = dynamic_cast<RenamerField*>(window->rena());
    ASSERT_NE(name, nullptr);

    EXPECT_EQ(program({"--select", "A.txt"}).exitCode, 0);
    // The first step lets the window pick up the selection, the second lets it display the item;
    // name and comment can be checked only after both.
    m_clock.advance(250);
    m_clock.advance(ItemDisplay::kRequestPeriod);
    EXPECT_EQ(window->myXZelmoArr()->model().shownItem().path(), a);
    EXPECT_EQ(name->Text(), "A.txt");
    // The name stands on the overlay until the user clicks it to edit.
    auto* shown = qobject_cast<RenamerCanvas*>(window->renacanvas());
    ASSERT_NE(shown, nullptr);
    // isVisibleTo() asks whether the overlay would show if the window did, so the check holds even
    // when the window itself is not on a screen.
    EXPECT_TRUE(shown->isVisibleTo(window));
    EXPECT_EQ(shown->na, "A.txt");
    ASSERT_NE(window->clipT(), nullptr);
    EXPECT_EQ(window->clipT()->Text(), "Käse vom Markt");

}

}
