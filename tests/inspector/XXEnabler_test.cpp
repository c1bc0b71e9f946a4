/*
 * Runs XXEnabler against real shell scripts placed in temporary folders and compares the result
 * codes, fetched items, load order and console trace with what is expected. A test writes scripts,
 * calls XXELoadEnabler to pick them up, then fetches by creator; scripts added or removed on disk
 * count after the next load. The loaded list and the creator map are static members of XXEnabler,
 * so the fixture clears them before and after a test. File modes matter as much as contents,
 * because they decide whether a script is loaded and whether it may run. The last test needs no
 * scripts and checks the texts that belong to the codes.
 */
#include "inspector/XXEnabler.h"

#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "platform/DebugConsole.h"
#include "desktop/FakeFrontApplication.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

namespace {

// Gives a test two enabler folders, one beside the application and one under the configuration
// home, which are loaded in that order. It also points the static hooks for the application folder
// and the console at this fixture, so they have to be undone in TearDown.
class EnablerTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base goes first because m_home, which it provides, is dereferenced further down.
        TempHomeTest::SetUp();
        // An optional without a value means "not loaded yet", which is a different state from a
        // loaded but empty map.
        XXEnabler::XXECreators.reset();
        XXEnabler::XXEf.clear();
        XXEnabler::XXEDisabledEnablers.clear();
        XXEnabler::XXEDebugmode = true;
        // The sink captures this, so it must be replaced before the fixture is destroyed; TearDown
        // does that.
        DebugConsole::setSinkForTesting([this](const QString& line) { m_console << line; });
        m_appFolder = workPath(QStringLiteral("app"));
        m_besideApp = m_appFolder + QStringLiteral("/Enabler");
        m_ownFolder = m_home->configHome() + QStringLiteral("/Ostrel Preferences/Enabler");
        // A fatal failure here makes googletest skip the test body but still run TearDown, so the
        // static hooks are restored either way.
        ASSERT_TRUE(makeFolder(m_besideApp));
        ASSERT_TRUE(makeFolder(m_ownFolder));
        ApplicationFolder::setPathForTesting(m_appFolder);
    }

    void TearDown() override
    {
        // These resets mirror SetUp, with the base class last. Without them the next test in the
        // process would start with this one's folder, sink and loaded enablers.
        ApplicationFolder::setPathForTesting(QString());
        DebugConsole::setSinkForTesting({});
        XXEnabler::XXEDebugmode = false;
        XXEnabler::setTimeLimitForTesting(0);
        XXEnabler::XXECreators.reset();
        XXEnabler::XXEf.clear();
        XXEnabler::XXEDisabledEnablers.clear();
        TempHomeTest::TearDown();
    }

    static bool makeFolder(const QString& path)
    {
        // The umask of the machine must not decide whether the folder passes the check.
        return Fixtures::makeFolder(path) && ::chmod(QFile::encodeName(path).constData(), 0755) == 0;
    }

    // A shell enabler for creator; body runs after the header lines.
    static QString writeEnabler(const QString& folder, const QString& name, const QString& creator,
                                const QString& body, mode_t mode = 0755)
    {
        // For the name "open" and the creator "OPEN" the file starts with "#!/bin/sh" and "#
        // Enabler-Type: OPEN", and the body follows from the third line on.
        const QString path = folder + QLatin1Char('/') + name;
        const QString text = QStringLiteral("#!/bin/sh\n# Enabler-Type: ") + creator + QLatin1Char('\n') + body + '\n';
        // EXPECT and not ASSERT, because the fatal macros need a function that returns void and
        // this one returns the path.
        EXPECT_TRUE(Fixtures::writeFile(path, text.toUtf8()));
        // Setting the mode after writing makes it independent of the umask, and also resets it
        // when a test writes the same file again.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }

    // Passes a fixed process id, 4242, which the argument test finds again in what the script
    // received. The list belongs to the caller, and several tests hand the same one to fetch after
    // fetch.
    static int fetch(const QString& creator, QList<FolderItem>& items, const QString& appName = QStringLiteral("Viewer"))
    {
        return XXEnabler::XXEGetSelectionWithEnabler(creator, appName, items, true, 4242);
    }

    // Keeps the order of XXEf, so a position in this list is also the index that XXEMenuName takes
    // and XXEgetIDforType returns.
    static QStringList loadedNames()
    {
        QStringList names;
        for (const FolderItem& item : XXEnabler::XXEf)
            names << item.Name();
        return names;
    }

    // Matches part of a line, so a test can name just the words it cares about and leave the rest
    // of the trace free to change.
    bool consoleHas(const QString& text) const
    {
        for (const QString& line : m_console) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    QString m_appFolder;
    QString m_besideApp;
    QString m_ownFolder;
    // Lines collected by the sink since SetUp, or since a test last cleared the list.
    QStringList m_console;
};

// A process that is gone or a zombie nobody reaped yet has stopped running.
bool processRuns(qint64 pid)
{
    // The entry under /proc disappears once a process has been reaped, and the empty read then
    // counts as not running.
    const QByteArray stat = Fixtures::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    // The command name stands in parentheses and may contain spaces or parentheses itself, so the
    // search runs from the end. In "12 (sh) Z 1" the last parenthesis is at index 6 and the state
    // letter at index 8.
    const qsizetype close = stat.lastIndexOf(')');
    // A line that cannot be parsed counts as running, so a caller waiting for the end fails at its
    // deadline instead of passing by mistake.
    return close < 0 || close + 2 >= stat.size() || stat.at(close + 2) != 'Z';
}

}

// Gives every table row a script and a creator of its own, loads them all in one go and then
// fetches row by row. The rows separate output that is a known code, output that is taken as
// paths, no output at all and a process that ends badly.
TEST_F(EnablerTest, OutputBecomesItemsOrItsResultCode)
{
    const QString existing = workPath(QStringLiteral("photo one.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(existing, "x"));
    const QString missing = workPath(QStringLiteral("gone.jpg"));
    // The items column lists the paths expected in order. QString::arg fills numbered markers such
    // as %1 and leaves %s alone, so that one reaches the shell's printf.
    const struct {
        const char* name;
        QString body;
        int result;
        QStringList items;
    } cases[] = {
        {"two paths, the first missing", QStringLiteral("printf '%s\\n' '%1' '%2'").arg(missing, existing), 0, {existing}},
        {"only missing paths", QStringLiteral("printf '%s\\n' '%1' relative/path").arg(missing),
         ResultCodes::kEnablerItemsNotFound, {}},
        {"no selection", QStringLiteral("echo -900008"), ResultCodes::kEnablerNoSelection, {}},
        {"application busy", QStringLiteral("echo -900009"), ResultCodes::kEnablerTimeout, {}},
        {"no file reference", QStringLiteral("echo -900100"), ResultCodes::kEnablerNoFileReference, {}},
        {"its own error", QStringLiteral("echo -900007"), ResultCodes::kEnablerError, {}},
        {"a code among blank lines", QStringLiteral("printf '\\n  -900008 \\n\\n'"), ResultCodes::kEnablerNoSelection, {}},
        {"another number is a path", QStringLiteral("echo -900043"), ResultCodes::kEnablerItemsNotFound, {}},
        {"empty output", QStringLiteral("true"), ResultCodes::kEnablerNoOutput, {}},
        {"only blanks", QStringLiteral("printf ' \\n\\n'"), ResultCodes::kEnablerNoOutput, {}},
        {"paths, then a failing exit", QStringLiteral("echo '%1'; exit 3").arg(existing), ResultCodes::kEnablerError, {}},
        {"a crash", QStringLiteral("echo '%1'; kill -SEGV $$").arg(existing), ResultCodes::kEnablerError, {}},
    };
    int number = 0;
    for (const auto& c : cases) {
        ++number;
        // The first row becomes the file "case 01" with the creator "C1". The second loop counts
        // the same way to find its script again.
        writeEnabler(m_besideApp, QStringLiteral("case %1").arg(number, 2, 10, QLatin1Char('0')),
                     QStringLiteral("C%1").arg(number), c.body);
    }
    // An interpreter that does not exist: the program cannot start.
    const QString unstartable = m_besideApp + QStringLiteral("/unstartable");
    // Written by hand because writeEnabler puts /bin/sh on the first line. The body would print
    // the code for no selection if a shell ran it after all, so a fallback of that kind would show
    // up as a wrong result.
    ASSERT_TRUE(Fixtures::writeFile(unstartable, "#!/nonexistent/interpreter\n# Enabler-Type: NOSH\necho -900008\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(unstartable).constData(), 0755), 0);
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);

    // Counting starts over so that creators and rows line up again; the increment sits inside the
    // fetch call below.
    number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<FolderItem> items;
        EXPECT_EQ(fetch(QStringLiteral("C%1").arg(++number), items), c.result);
        QStringList paths;
        for (const FolderItem& item : items)
            paths << item.path();
        // Missing paths are dropped while existing ones stay. The rows that print an existing path
        // and then exit with 3 or crash expect an empty list: output of a failed run is thrown
        // away.
        EXPECT_EQ(paths, c.items);
        // A failure is never reported as no selection or success.
        if (c.items.isEmpty()) {
            EXPECT_NE(c.result, 0);
        }
    }
    QList<FolderItem> items;
    EXPECT_EQ(fetch(QStringLiteral("NOSH"), items), ResultCodes::kEnablerError);
    // A path that was dropped is still named in the trace, which is the way to find out why an
    // item did not show up.
    EXPECT_TRUE(consoleHas(QStringLiteral("path: ") + missing));
}

TEST_F(EnablerTest, FetchWithoutNameOrEnabler)
{
    QList<FolderItem> items;
    // No load has happened here, so the fetch and the two lookups after it have to cope with a map
    // that does not exist yet.
    EXPECT_EQ(fetch(QStringLiteral("VIEW"), items), ResultCodes::kEnablerNone) << "before the first load";
    EXPECT_TRUE(XXEnabler::XXECreatorKeys().isEmpty());
    EXPECT_FALSE(XXEnabler::XXEHastype(QStringLiteral("VIEW")));
    writeEnabler(m_besideApp, QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW"), QStringLiteral("echo -900008"));
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    EXPECT_TRUE(XXEnabler::XXEHastype(QStringLiteral("VIEW")));
    // The creator is known at this point, so the code can come only from the empty application
    // name. The next line turns this round: a name is given, but no enabler has that creator.
    EXPECT_EQ(fetch(QStringLiteral("VIEW"), items, QString()), ResultCodes::kEnablerNoAppName);
    EXPECT_EQ(fetch(QStringLiteral("OTHR"), items), ResultCodes::kEnablerNone);
    // One list went through all three calls, so this shows that none of them added to it.
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(EnablerTest, LoadsInByteOrderAndTheLaterFileWins)
{
    const QString echo = QStringLiteral("echo -900008");
    // Two files claim TWO and print different codes, so the result of a fetch tells which of them
    // ran. They are written in reverse order to show that creation order plays no part.
    writeEnabler(m_besideApp, QStringLiteral("b"), QStringLiteral("TWO"), QStringLiteral("echo -900100"));
    writeEnabler(m_besideApp, QStringLiteral("a"), QStringLiteral("TWO"), echo);
    writeEnabler(m_besideApp, QStringLiteral("B"), QStringLiteral("ONE"), echo);
    writeEnabler(m_besideApp, QStringLiteral("a2"), QStringLiteral("SUP"), echo);
    // This file and the next are left out for different reasons: one name begins with #, the other
    // file has no execute permission.
    writeEnabler(m_besideApp, QStringLiteral("#off"), QStringLiteral("OFF"), echo);
    writeEnabler(m_besideApp, QStringLiteral("plain"), QStringLiteral("NOX"), echo, 0644);
    ASSERT_TRUE(Fixtures::writeFile(m_besideApp + QStringLiteral("/no header"), "#!/bin/sh\necho -900008\n"));
    // Here the type line does exist but stands below a run of blank lines, too far down to be
    // accepted as a header.
    ASSERT_TRUE(Fixtures::writeFile(m_besideApp + QStringLiteral("/late header"),
                                    "#!/bin/sh\n\n\n\n\n\n\n\n\n\n# Enabler-Type: LATE\n"));
    ::chmod(QFile::encodeName(m_besideApp + QStringLiteral("/no header")).constData(), 0755);
    ::chmod(QFile::encodeName(m_besideApp + QStringLiteral("/late header")).constData(), 0755);
    // A directory normally has execute permission too, so this shows that the bit alone does not
    // make an entry an enabler.
    ASSERT_TRUE(QDir().mkdir(m_besideApp + QStringLiteral("/folder")));
    // The support folder comes after the application's and takes SUP over.
    writeEnabler(m_ownFolder, QStringLiteral("0 own"), QStringLiteral("SUP"), QStringLiteral("echo -900007"));
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);

    // Sorting is by byte value within one folder: "B" (0x42) comes before "a" (0x61), and "a"
    // before "a2". "0 own" would sort first by its name but comes last, because its folder is read
    // second. Files that lose their creator to a later one stay in the list.
    EXPECT_EQ(loadedNames(), (QStringList{"B", "a", "a2", "b", "0 own"}));
    EXPECT_EQ(XXEnabler::XXECreatorKeys(), (QStringList{"ONE", "TWO", "SUP"}));
    // TWO is claimed at index 1 by "a" and at index 3 by "b", SUP at 2 by "a2" and at 4 by "0
    // own". The higher index is the one kept.
    EXPECT_EQ(XXEnabler::XXEgetIDforType(QStringLiteral("TWO")), 3);
    EXPECT_EQ(XXEnabler::XXEgetIDforType(QStringLiteral("SUP")), 4);
    for (const char* skipped : {"OFF", "NOX", "LATE"})
        EXPECT_FALSE(XXEnabler::XXEHastype(QString::fromLatin1(skipped))) << skipped;
    QList<FolderItem> items;
    // -900100 is printed by "b" and -900008 by "a", so this code proves that the later file was
    // run and not merely listed.
    EXPECT_EQ(fetch(QStringLiteral("TWO"), items), ResultCodes::kEnablerNoFileReference);
    EXPECT_EQ(fetch(QStringLiteral("SUP"), items), ResultCodes::kEnablerError);

    // A reload sees what changed in the folders.
    ASSERT_TRUE(QFile::remove(m_besideApp + QStringLiteral("/b")));
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    // With "b" gone the creator falls back to "a", which was hidden behind it until now.
    EXPECT_EQ(XXEnabler::XXEgetIDforType(QStringLiteral("TWO")), 1);
}

// A missing folder is not a load error: the load returns 0 and leaves both folders behind, empty.
TEST_F(EnablerTest, MissingEnablerFolderIsMade)
{
    ASSERT_TRUE(QDir(m_besideApp).removeRecursively());
    ASSERT_TRUE(QDir(m_ownFolder).removeRecursively());
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    EXPECT_TRUE(QFileInfo(m_besideApp).isDir());
    EXPECT_TRUE(QFileInfo(m_ownFolder).isDir());
    EXPECT_TRUE(XXEnabler::XXEf.isEmpty());
    ASSERT_TRUE(XXEnabler::XXECreators.has_value()) << "loaded, with nothing in it";
}

// The word is dropped together with the space before it. A name that begins with it therefore
// stays whole, and of two such words one remains.
TEST_F(EnablerTest, MenuNameDropsTheFirstEnablerWord)
{
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"Safari Enabler", "Safari"},
        {"Enabler for Mail", "Enabler for Mail"},
        {"Mail Enabler Enabler", "Mail Enabler"},
    };
    int number = 0;
    for (const auto& c : cases) {
        writeEnabler(m_besideApp, QString::fromUtf8(c.file), QStringLiteral("M%1").arg(number), QStringLiteral("true"));
        ++number;
    }
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The index must be looked up, since load order differs from table order: "Enabler for
        // Mail" is 0, "Mail Enabler Enabler" 1 and "Safari Enabler" 2.
        const int index = static_cast<int>(loadedNames().indexOf(QString::fromUtf8(c.file)));
        EXPECT_EQ(XXEnabler::XXEMenuName(index), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(XXEnabler::XXEMenuName(-1), QString());
    // Three files are loaded, so the valid indexes are 0 to 2 and 3 is the first one past the end.
    EXPECT_EQ(XXEnabler::XXEMenuName(3), QString());
    ASSERT_TRUE(QFile::remove(m_besideApp + QStringLiteral("/Safari Enabler")));
    // Without a reload the list still holds the entry, so the index is in range and the empty name
    // comes from the file being gone.
    EXPECT_EQ(XXEnabler::XXEMenuName(static_cast<int>(loadedNames().indexOf(QStringLiteral("Safari Enabler")))),
              QString())
        << "a file removed since the load";
}

TEST_F(EnablerTest, AppNameAndPidArriveAsArgumentsAndEnvironment)
{
    const QString marker = workPath(QStringLiteral("PWNED"));
    // Mixes quotes, a semicolon, both forms of command substitution, a backslash and a variable.
    // If a shell evaluated any of the touch commands, the marker file would appear; arg puts its
    // path in for each %1.
    const QString appName = QStringLiteral("Joe's \"Viewer\"; touch '%1'; $(touch '%1') `touch '%1'` \\ $HOME").arg(marker);
    const QString argsFile = workPath(QStringLiteral("args"));
    const QString envFile = workPath(QStringLiteral("env"));
    // The script stores its two arguments and their count in one file and the two environment
    // variables in another. The redirections overwrite, so a file holds the latest run alone.
    writeEnabler(m_besideApp, QStringLiteral("echo"), QStringLiteral("ECHO"),
                 QStringLiteral("printf '%s|%s|%s' \"$1\" \"$2\" \"$#\" > '%1'\n"
                                "printf '%s|%s' \"$PENDRIMORY_APP_NAME\" \"$PENDRIMORY_APP_PID\" > '%2'\n"
                                "echo -900008")
                     .arg(argsFile, envFile));
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    QList<FolderItem> items;
    EXPECT_EQ(fetch(QStringLiteral("ECHO"), items, appName), ResultCodes::kEnablerNoSelection);
    // The count of 2 shows that the name arrived as a single argument in spite of its spaces, and
    // the text must match character for character.
    EXPECT_EQ(QString::fromUtf8(Fixtures::readFile(argsFile)), appName + QStringLiteral("|4242|2"));
    EXPECT_EQ(QString::fromUtf8(Fixtures::readFile(envFile)), appName + QStringLiteral("|4242"));
    EXPECT_FALSE(QFile::exists(marker));

    // Without a process id of its own the front application's goes along.
    FakeFrontApplication front;
    front.bringToFront(QStringLiteral("ECHO"), 777);
    // The process id is left out of this call, so the 777 of the front application has to turn up
    // in the script's arguments.
    EXPECT_EQ(XXEnabler::XXEGetSelectionWithEnabler(QStringLiteral("ECHO"), QStringLiteral("V"), items, false),
              ResultCodes::kEnablerNoSelection);
    EXPECT_EQ(Fixtures::readFile(argsFile), QByteArray("V|777|2"));
}

TEST_F(EnablerTest, OthersWhoCanChangeItAreRefusedUntilFixedAndReloaded)
{
    // Each row loosens one thing, the file or its folder, and leaves the other at 0755. The last
    // column is the part of the trace that gives the reason.
    const struct {
        const char* name;
        mode_t file;
        mode_t folder;
        const char* why;
    } cases[] = {
        {"group-writable file", 0775, 0755, "it is writable by group or others"},
        {"writable by others", 0757, 0755, "it is writable by group or others"},
        {"group-writable folder", 0755, 0775, "its folder is writable by group or others"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows expect the same reason, so a line left over from the row before could satisfy
        // the check.
        m_console.clear();
        const QString path =
            writeEnabler(m_besideApp, QStringLiteral("open"), QStringLiteral("OPEN"), QStringLiteral("echo -900008"), c.file);
        ASSERT_EQ(::chmod(QFile::encodeName(m_besideApp).constData(), c.folder), 0);
        // Loading succeeds in spite of the modes; the refusal comes out of the fetch.
        ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
        QList<FolderItem> items;
        EXPECT_EQ(fetch(QStringLiteral("OPEN"), items), ResultCodes::kEnablerRefused);
        EXPECT_TRUE(consoleHas(QString::fromLatin1(c.why))) << m_console.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(XXEnabler::XXEisEnablerdisabled(QStringLiteral("OPEN")));
        // The first refusal also disables the creator, so the same request now gets a different
        // code.
        EXPECT_EQ(fetch(QStringLiteral("OPEN"), items), ResultCodes::kEnablerDisabled);

        // Both modes are put back, which does not lift the disabling by itself but leaves the
        // folder in order for the next row.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(m_besideApp).constData(), 0755), 0);
        EXPECT_EQ(fetch(QStringLiteral("OPEN"), items), ResultCodes::kEnablerDisabled) << "until the next load";
        ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
        EXPECT_EQ(fetch(QStringLiteral("OPEN"), items), ResultCodes::kEnablerNoSelection);
    }

    // A file made writable after it ran once is refused at its next run.
    ASSERT_EQ(::chmod(QFile::encodeName(m_besideApp + QStringLiteral("/open")).constData(), 0775), 0);
    QList<FolderItem> items;
    // No load lies between the chmod and this fetch, so the modes must be examined at the run
    // itself and not remembered from the load.
    EXPECT_EQ(fetch(QStringLiteral("OPEN"), items), ResultCodes::kEnablerRefused);
}

TEST_F(EnablerTest, TraceReachesTheConsoleOnlyInDebugMode)
{
    writeEnabler(m_besideApp, QStringLiteral("open"), QStringLiteral("OPEN"), QStringLiteral("echo -900008"), 0775);
    // Switched off before the load because loading writes to the trace as well. The refusal must
    // still come back as a result code while the console stays empty.
    XXEnabler::XXEDebugmode = false;
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    QList<FolderItem> items;
    EXPECT_EQ(fetch(QStringLiteral("OPEN"), items), ResultCodes::kEnablerRefused);
    EXPECT_TRUE(m_console.isEmpty()) << m_console.join(QLatin1Char('\n')).toStdString();
    XXEnabler::XXEDebugmode = true;
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);
    EXPECT_TRUE(consoleHas(QStringLiteral("Enabler found 0")));
}

TEST_F(EnablerTest, SlowEnablerIsKilledWithItsGroupWhileTheLoopTurns)
{
    const QString childFile = workPath(QStringLiteral("child"));
    const QString secondRan = workPath(QStringLiteral("second ran"));
    // The script starts a background child that sleeps for 30 seconds, stores its process id and
    // then sleeps for 10 itself. Ending the shell alone would leave the child running, which is
    // what the check on its id would notice.
    writeEnabler(m_besideApp, QStringLiteral("slow"), QStringLiteral("SLOW"),
                 QStringLiteral("sleep 30 &\necho $! > '%1'\nsleep 10\necho -900008").arg(childFile));
    writeEnabler(m_besideApp, QStringLiteral("other"), QStringLiteral("OTHR"),
                 QStringLiteral("touch '%1'\necho -900008").arg(secondRan));
    ASSERT_EQ(XXEnabler::XXELoadEnabler(), 0);

    // Fired from the event loop while the slow one runs: the window would stay responsive.
    int nested = 1;
    bool turned = false;
    QTimer tick;
    tick.setSingleShot(true);
    // Runs inside the outer fetch. It has a list of its own, so the nested call cannot disturb the
    // outer result.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        turned = true;
        QList<FolderItem> items;
        nested = fetch(QStringLiteral("OTHR"), items);
    });
    // Started before the fetch, but it can fire only when an event loop turns, and until the
    // checks below the fetch is the one place where that happens.
    tick.start(100);

    QElapsedTimer clock;
    clock.start();
    QList<FolderItem> items;
    EXPECT_EQ(fetch(QStringLiteral("SLOW"), items), ResultCodes::kEnablerTimeout);
    EXPECT_GE(clock.elapsed(), XXEnabler::kDefaultTimeLimitMs);
    // The script needs at least 10 seconds to end by itself, so staying below 9 shows that it was
    // cut off.
    EXPECT_LT(clock.elapsed(), 9000) << "not waited for the script's end";
    EXPECT_TRUE(items.isEmpty());
    EXPECT_TRUE(turned);
    // The second request is turned away with the busy code instead of being queued; the missing
    // file below shows that its script did not run.
    EXPECT_EQ(nested, ResultCodes::kEnablerTimeout) << "a second fetch while one runs";
    EXPECT_FALSE(QFile::exists(secondRan));

    const qint64 child = Fixtures::readFile(childFile).trimmed().toLongLong();
    // Unreadable text converts to 0, and kill with 0 would signal the test's own process group, so
    // the test stops here in that case.
    ASSERT_GT(child, 0);
    QElapsedTimer death;
    death.start();
    // The child may take a moment to vanish after the signal, hence the polling. Fetch and wait
    // together stay under 14 seconds, well short of the child's 30, so its natural end cannot pass
    // for a kill.
    while (processRuns(child) && death.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_FALSE(processRuns(child)) << "the enabler's child outlived it";
    // Cleans up after a failed check so that the sleeping child does not outlive the test run.
    if (processRuns(child))
        ::kill(static_cast<pid_t>(child), SIGKILL);

    // The next fetch runs again.
    EXPECT_EQ(fetch(QStringLiteral("OTHR"), items), ResultCodes::kEnablerNoSelection);
}

// Needs no fixture, as errorText works from the code alone. Several codes share a text, and two
// without wording of their own show their number.
TEST(EnablerTexts, EveryResultCodeHasItsNameFieldText)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {ResultCodes::kEnablerNone, ""},
        {ResultCodes::kEnablerNoAppName, ""},
        {ResultCodes::kEnablerDisabled, "Enabler disabled because of compile error"},
        {ResultCodes::kEnablerRefused, "Enabler disabled because of compile error"},
        {ResultCodes::kEnablerNoSelection, "No selection"},
        {ResultCodes::kEnablerTimeout, "Timeout: application is busy"},
        {ResultCodes::kFileManagerTimeout, "Timeout: application is busy"},
        {ResultCodes::kEnablerNoFileReference, "The object does not have a valid file reference"},
        {ResultCodes::kEnablerError, "Enabler Error (-900007)"},
        {ResultCodes::kEnablerNoOutput, "Enabler Error (-900018)"},
        {ResultCodes::kEnablerItemsNotFound, "The File couldn't be found"},
    };
    // An empty and a null QString compare equal, so either is accepted where the table has an
    // empty text.
    for (const auto& c : cases)
        EXPECT_EQ(XXEnabler::errorText(c.code), QString::fromUtf8(c.text)) << c.code;
}
