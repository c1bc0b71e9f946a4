/*
 * Runs shell scripts over a set of items through the batch job and checks what arrives at the
 * script, what the user is shown and which rights are used. A test writes a script and its items
 * to disk, fills the shared item set, and then starts the job, which takes its items from that
 * set. The scripts leave evidence in files beside themselves, such as an argument, a log line or a
 * child's process id, and the tests read it back after the job returns. Alerts, beeps and
 * administrator launches land in recording fakes held by the fixture, so loops over several cases
 * clear what they compare before the next run.
 */
#include "commands/BatchEntryPoints.h"
#include "commands/TembryBatchClass.h"

#include "commands/support/InstalledLauncher.h"
#include "commands/support/ItemFiles.h"
#include "commands/support/ItemWitnesses.h"
#include "commands/support/RecordedAlerts.h"
#include "formats/ResultCodes.h"
#include "foundation/vantryFolders.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/SharedItemSet.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "processes/FakePrivilegedLauncher.h"
#include "multimedia/SystemBeep.h"
#include "platform/support/ProcessWitness.h"
#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// Escape goes down once the script has written the file that says its child is running.
class EscapeOnceWritten : public FakeKeyTracker {
public:
    explicit EscapeOnceWritten(QString path) : m_path(std::move(path)) {}
    // Size is tested, not existence, because a shell redirection creates the file empty before
    // anything is written to it. A file that doesn't exist yet has size 0 too, so Escape stays up
    // until the process id is there. Other keys get the base class's answer.
    bool isKeyDown(int qtKey) const override
    {
        if (qtKey == Qt::Key_Escape && QFileInfo(m_path).size() > 0)
            return true;
        return FakeKeyTracker::isKeyDown(qtKey);
    }

private:
    QString m_path;
};

class ShellScriptJobTest : public ItemFiles<TempHomeTest> {
protected:
    // A failed assertion here makes gtest skip the test body but still call TearDown, so the old
    // folder is saved before anything that can fail.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_savedFolder = QDir::currentPath();
        // What a shell would make of "$(...)" in a name lands here, where the test looks.
        ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("cwd"))));
        ASSERT_TRUE(QDir::setCurrent(workPath(QStringLiteral("cwd"))));
    }
    void TearDown() override
    {
        // The process leaves the work folder before the base class cleans up, so it isn't standing
        // inside the temporary home at that point.
        QDir::setCurrent(m_savedFolder);
        TempHomeTest::TearDown();
    }

    // The default mode has no execute bit, so a script written with it can run only if the job
    // adds one. Failures are reported with EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    FolderItem fileAt(const QString& path, const QByteArray& bytes, int mode = 0644)
    {
        EXPECT_TRUE(Fixtures::writeFile(path, bytes));
        // Unlike the mode given when a file is created, the mode given to chmod isn't reduced by
        // the umask, so tests can rely on the exact bits.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return FolderItem::fromPath(path);
    }
    FolderItem item(const QString& name) { return file(name, "the item's bytes"); }
    // Scripts that may run as root live where the privilege check accepts them.
    QString privilegedPath(const QString& name)
    {
        const FolderItem support = vantryFolders().OstrelPrefs();
        EXPECT_FALSE(support.isNil());
        return support.path() + QLatin1Char('/') + name;
    }
    // The group flag shows in the alerts: with three items in a group, the first two offer
    // "Continue|Stop" and the last "OK" alone.
    void useSet(const QList<FolderItem>& items, bool group)
    {
        m_array.setGroupinfo(group);
        m_array.fill(items);
        m_array.setCurri(0);
    }
    // A new job for each call, so no command or setting carries over from an earlier round. The
    // result is whatever BatchExe returns: 0, an error code or kUserCanceled.
    int runScript(const FolderItem& script)
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Shell Scripts");
        job.shellf = script;
        job.nopermcheck = true;
        job.Nolockcheck = true;
        return job.BatchExe();
    }
    // Each alert as "title|message [buttons]"; a plain alert has no title.
    QStringList alertTexts() const { return RecordedAlerts::withTitles(m_alerts); }

    // Must stay ahead of m_array: members are constructed in the order of declaration, and m_array
    // takes hold of ItemSet::shared() in its initializer.
    FreshSharedItemSet m_fresh;
    XZelmoArray m_array{ItemSet::shared()};
    RecordingAlertPresenter m_alerts;
    CountingBeep m_beeps;
    InstalledLauncher m_opener;
    // Notes each launch it is asked for, even one it answers with a refusal. When it grants the
    // request the script really runs, so its output and files can be checked as well.
    FakePrivilegedLauncher m_root;

private:
    QString m_savedFolder;
};

// DIRECTIVE is a placeholder that tests replace in a copy, giving for example "$$useAuth"; it
// stands in a shell comment, so the shell ignores it. printf %s writes the argument without adding
// a line end or interpreting backslashes, which keeps "received" comparable byte for byte.
const QByteArray kEchoScript = "#!/bin/sh\n# $$DIRECTIVE\nprintf %s \"$1\" > \"$(dirname \"$0\")/received\"\n";

}

// Quotes, "$()" and a line break in a name reach the script as one argument, byte for byte,
// and nothing in the name runs; with administrator rights the launcher gets the same list.
TEST_F(ShellScriptJobTest, AHostileNameArrivesByteExactAndNothingElseRuns)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    // If a shell ever expanded this name, the touch commands would create "pwned" or "pwned2" in
    // the current folder, which SetUp moved to "cwd". It has no slash, as that would split it into
    // a path.
    const QString hostile = QStringLiteral("it's \"q\" $(touch pwned) `touch pwned2`; x\nline two");
    const struct {
        const char* name;
        bool privileged;
    } cases[] = {{"with the user's rights", false}, {"as administrator", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = c.privileged ? privilegedPath(QStringLiteral("root")) : workPath(QStringLiteral("plain"));
        QByteArray text = kEchoScript;
        text.replace("DIRECTIVE", c.privileged ? "useAuth" : "none");
        const FolderItem script = fileAt(folder + QStringLiteral("/echo"), text);
        // The case's name becomes the item's folder, so the path also has spaces in its folder
        // part and, in the first case, one more apostrophe.
        const FolderItem target = item(QString::fromLatin1(c.name) + QLatin1Char('/') + hostile);
        useSet({target}, false);
        m_root.launched.clear();

        EXPECT_EQ(runScript(script), 0);

        // Both sides are compared as hex, so the line break and the quotes can't be altered on the
        // way through text.
        EXPECT_EQ(ItemWitnesses::bytesByPython(folder + QStringLiteral("/received")), QString::fromLatin1(target.nativePath().toHex()));
        EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("cwd/pwned"))));
        EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("cwd/pwned2"))));
        EXPECT_TRUE(m_alerts.alerts.isEmpty());
        // The program comes first and the item second, as separate entries and not as one command
        // line. With the user's rights the list must stay empty.
        const QList<QList<QByteArray>> launched = c.privileged
            ? QList<QList<QByteArray>>{{script.nativePath(), target.nativePath()}}
            : QList<QList<QByteArray>>{};
        EXPECT_EQ(m_root.launched, launched);
    }
}

// A name that is no UTF-8 is a name all the same: the script gets its bytes and runs.
TEST_F(ShellScriptJobTest, ANameThatIsNoUtf8ArrivesByteExact)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const QString folder = workPath(QStringLiteral("plain"));
    QByteArray text = kEchoScript;
    text.replace("DIRECTIVE", "none");
    const FolderItem script = fileAt(folder + QStringLiteral("/echo"), text, 0755);
    // Neither byte is valid here: 0xE9 opens a three-byte UTF-8 sequence but a space follows, and
    // 0xFF never occurs in UTF-8. The path is therefore kept as bytes throughout, since a trip
    // through QString could change it.
    const QByteArray path = QFile::encodeName(folder) + "/caf\xe9 \xff.jpg";
    NativeNames names;
    ASSERT_TRUE(names.file(path, "the item's bytes"));
    useSet({FolderItem::fromNativePath(path)}, false);

    EXPECT_EQ(runScript(script), 0);

    EXPECT_EQ(ItemWitnesses::bytesByPython(folder + QStringLiteral("/received")), QString::fromLatin1(path.toHex()));
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
}

// Without its script the job fails with a message: it never runs the item in its place.
TEST_F(ShellScriptJobTest, AMissingScriptIsAnErrorAndTheItemIsNotRun)
{
    const QString failure =
        QStringLiteral("|Shell error:\rThe item 'missing' couldn't be launched, because it wasn't found. (-43) [OK]");
    const struct {
        const char* name;
        Qt::KeyboardModifiers keys;
    } cases[] = {{"with the user's rights", Qt::NoModifier}, {"Option held: as administrator", Qt::AltModifier}};
    // The tracker isn't handed to the job; it only has to be alive while the job runs.
    FakeKeyTracker keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys.setModifiers(c.keys);
        m_alerts.alerts.clear();
        // The item is itself an executable script that would create "item.ran" beside it, so a job
        // that ran the item in place of the missing script would leave a trace.
        const FolderItem runnable =
            fileAt(workPath(QStringLiteral("%1/item").arg(QLatin1String(c.name))), "#!/bin/sh\ntouch \"$0.ran\"\n", 0755);
        useSet({runnable}, false);

        EXPECT_EQ(runScript(FolderItem::fromPath(workPath(QStringLiteral("missing")))), ResultCodes::kFileNotFound);

        EXPECT_EQ(alertTexts(), QStringList{failure});
        EXPECT_FALSE(QFile::exists(runnable.path() + QStringLiteral(".ran")));
        EXPECT_TRUE(m_opener.opened.isEmpty());
        EXPECT_TRUE(m_root.launched.isEmpty());
    }
}

// What the script prints is read as it comes; the first 200 bytes are shown, with the title
// and the beep its directives ask for.
TEST_F(ShellScriptJobTest, TheOutputShowsAsItsDirectivesSay)
{
    const QString long300 = QString(300, QLatin1Char('x'));
    // A plain alert begins with "|" because its title is empty. $$NoBeep both drops the beep and
    // changes the heading from error to result, while $$UseTextoutPut moves the heading into the
    // title and still beeps. "echo ok" prints three bytes, line end included, and shows nothing;
    // the shortest output here that does show is the nine bytes of "all done". The long case
    // prints 300 characters without a line end, so exactly 200 are expected.
    const struct {
        const char* name;
        QByteArray script;
        QString alert;    // "" for none
        int beeps;
    } cases[] = {
        {"nothing printed", "#!/bin/sh\ntrue\n", "", 0},
        {"a stray line end is no message", "#!/bin/sh\necho ok\n", "", 0},
        {"a warning beeps as an error", "#!/bin/sh\necho 'disk is full'\n", "|Shell error:\rdisk is full\n [OK]", 1},
        {"the error output counts", "#!/bin/sh\necho 'no such thing' >&2\n", "|Shell error:\rno such thing\n [OK]", 1},
        {"only the first 200 bytes", "#!/bin/sh\nprintf '%0300d' 0 | tr 0 x\n",
         QStringLiteral("|Shell error:\r") + long300.left(200) + QStringLiteral(" [OK]"), 1},
        {"$$NoBeep: a result, quietly", "#!/bin/sh\n# $$NoBeep\necho 'all done'\n", "|Shell result:\rall done\n [OK]", 0},
        {"a directive in any case", "#!/bin/sh\n# $$nobeep\necho 'all done'\n", "|Shell result:\rall done\n [OK]", 0},
        {"$$UseTextoutPut: the text dialog", "#!/bin/sh\n# $$UseTextoutPut\necho 'a long report'\n",
         "Shell error:|a long report\n [OK]", 1},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QStringLiteral("out%1").arg(++round));
        const FolderItem script = fileAt(folder + QStringLiteral("/script"), c.script);
        useSet({item(QStringLiteral("out%1/item").arg(round))}, false);
        m_alerts.alerts.clear();
        m_beeps.count = 0;

        // The job succeeds even when the output is shown as an error: text from the script is a
        // message, not a failure of the run.
        EXPECT_EQ(runScript(script), 0);

        EXPECT_EQ(alertTexts(), c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
        EXPECT_EQ(m_beeps.count, c.beeps);
    }
}

// One run per item; "Stop" in the alert of the first item leaves the others alone.
TEST_F(ShellScriptJobTest, StopInTheFirstAlertEndsTheJob)
{
    // Answers count buttons from 1, so 1 is "Continue", or "OK" on the last item, and 2 is "Stop".
    const struct {
        const char* name;
        QList<int> answers;
        int runs;
        QStringList buttons;
        int result;
    } cases[] = {
        {"Continue", {1, 1, 1}, 3, {"Continue|Stop", "Continue|Stop", "OK"}, 0},
        {"Stop", {2}, 1, {"Continue|Stop"}, TembryBatchClass::kUserCanceled},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QStringLiteral("stop%1").arg(++round));
        // The log gains one "run" line per start, while the echoed text goes to the job and is
        // what brings up an alert for each item. A folder per round keeps the counts apart.
        const FolderItem script =
            fileAt(folder + QStringLiteral("/script"), "#!/bin/sh\necho run >> \"$(dirname \"$0\")/log\"\necho \"done with $1\"\n");
        useSet({item(QStringLiteral("stop%1/a").arg(round)), item(QStringLiteral("stop%1/b").arg(round)),
                item(QStringLiteral("stop%1/c").arg(round))},
               true);
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;

        EXPECT_EQ(runScript(script), c.result);

        EXPECT_EQ(Fixtures::readFile(folder + QStringLiteral("/log")).count("run"), c.runs);
        EXPECT_EQ(RecordedAlerts::buttons(m_alerts), c.buttons);
    }
}

// Escape while a script runs ends its whole process group, a child that ignores SIGTERM too,
// shows nothing and starts no further item.
TEST_F(ShellScriptJobTest, EscapeEndsTheScriptsProcessGroup)
{
    int round = 0;
    for (const auto& c : ProcessWitness::kTermCases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QStringLiteral("esc%1").arg(++round));
        const QString pidFile = folder + QStringLiteral("/child");
        // The trap text comes before the child is started, because a signal that a shell ignores
        // stays ignored in the processes it starts afterwards.
        const FolderItem script =
            fileAt(folder + QStringLiteral("/script"), "#!/bin/sh\n" + c.trap + "echo run >> \"$(dirname \"$0\")/log\"\n"
                       + ProcessWitness::sleepingChild("$(dirname \"$0\")/child"));
        useSet({item(QStringLiteral("esc%1/a").arg(round)), item(QStringLiteral("esc%1/b").arg(round))}, true);
        m_alerts.alerts.clear();
        // Tied to this round's file, which doesn't exist yet, so Escape is up when the job begins
        // and goes down while the first item's script is running.
        EscapeOnceWritten keys(pidFile);

        EXPECT_EQ(runScript(script), TembryBatchClass::kUserCanceled);

        const QByteArray child = Fixtures::readFile(pidFile).trimmed();
        ASSERT_FALSE(child.isEmpty());
        // The child may take a moment to vanish after the job has returned, so its end is awaited
        // for up to ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessWitness::gone(child); }, 10000)) << child.constData();
        // Two items were in the set; a single line shows that the second was never started.
        EXPECT_EQ(Fixtures::readFile(folder + QStringLiteral("/log")).count("run"), 1);
        EXPECT_TRUE(m_alerts.alerts.isEmpty());
    }
}

// The script gets its owner's execute bit and nothing more.
TEST_F(ShellScriptJobTest, TheScriptGetsOnlyItsOwnersExecuteBit)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    // The expected text is in the form of Python's oct(). For example, 0644 plus the owner's
    // execute bit 0100 gives 0744, with nothing added for group or others, and 0755 already has
    // the bit and stays as it is.
    const struct {
        int mode;
        const char* after;
    } cases[] = {{0644, "0o744"}, {0600, "0o700"}, {0604, "0o704"}, {0755, "0o755"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // The mode is printed in base 8, so 0644 gives the folder "mode644" and the cases don't
        // share files.
        const FolderItem script = fileAt(workPath(QStringLiteral("mode%1/script").arg(c.mode, 0, 8)), "#!/bin/sh\ntrue\n", c.mode);
        useSet({item(QStringLiteral("mode%1/item").arg(c.mode, 0, 8))}, false);

        EXPECT_EQ(runScript(script), 0);

        EXPECT_EQ(ItemWitnesses::modeByPython(script.path()), QLatin1String(c.after));
    }
}

// Administrator runs go only to scripts that nobody but their owner can change, through the
// launcher, with the script's path as the program and the item's as its only argument.
TEST_F(ShellScriptJobTest, AdministratorRunsOnlyScriptsNobodyElseCanChange)
{
    // The two permission cases are turned down before the launcher is asked, so nothing is
    // recorded. A folder its group can write to counts as much as a writable script, since whoever
    // can write there can replace the file. In the last two cases the launcher is asked and
    // refuses, so a launch is recorded although the script's text never appears.
    const struct {
        const char* name;
        const char* directive;
        Qt::KeyboardModifiers keys;
        int scriptMode;
        int folderMode;
        int authorization;
        QString alert;
        bool launched;
    } cases[] = {
        {"$$useAuth", "$$useAuth", Qt::NoModifier, 0644, 0755, 0, "|Shell error:\rran as root\n [OK]", true},
        {"Option held", "", Qt::AltModifier, 0644, 0755, 0, "|Shell error:\rran as root\n [OK]", true},
        {"script writable by others", "$$useAuth", Qt::NoModifier, 0646, 0755, 0,
         "|Shell error:\rThe authorization couldn't take place,  (-5000) [OK]", false},
        {"folder writable by its group", "$$useAuth", Qt::NoModifier, 0644, 0775, 0,
         "|Shell error:\rThe authorization couldn't take place,  (-5000) [OK]", false},
        {"request dismissed", "$$useAuth", Qt::NoModifier, 0644, 0755, PrivilegedLauncher::kCanceled,
         "|Shell error:\rThe authorization couldn't take place. (-60006) [OK]", true},
        {"not authorised", "$$useAuth", Qt::NoModifier, 0644, 0755, PrivilegedLauncher::kDenied,
         "|Shell error:\rThe authorization couldn't take place,  (-60005) [OK]", true},
    };
    FakeKeyTracker keys;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = privilegedPath(QStringLiteral("auth%1").arg(++round));
        const FolderItem script =
            fileAt(folder + QStringLiteral("/script"), QByteArray("#!/bin/sh\n# ") + c.directive + "\necho 'ran as root'\n",
                 c.scriptMode);
        // Set after the script is written, and explicitly, so that the folder's rights come from
        // the table and not from how the folder was created.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const FolderItem target = item(QStringLiteral("auth%1/item").arg(round));
        useSet({target}, false);
        keys.setModifiers(c.keys);
        m_root.launched.clear();
        // Set in every round, as the fixture's launcher is shared by all cases and would otherwise
        // keep an earlier refusal.
        m_root.authorizationResult = c.authorization;
        m_alerts.alerts.clear();

        runScript(script);

        EXPECT_EQ(alertTexts(), QStringList{c.alert});
        const QList<QList<QByteArray>> launched = c.launched
            ? QList<QList<QByteArray>>{{script.nativePath(), target.nativePath()}}
            : QList<QList<QByteArray>>{};
        EXPECT_EQ(m_root.launched, launched);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
}

// The entry point runs the script on locked and read-only items as well.
TEST_F(ShellScriptJobTest, TheEntryPointRunsOnItemsTheUserMayNotChange)
{
    const QString folder = workPath(QStringLiteral("entry"));
    const FolderItem script = fileAt(folder + QStringLiteral("/script"), "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/log\"\n");
    const FolderItem locked = item(QStringLiteral("entry/locked"));
    ASSERT_EQ(locked.setLocked(true), 0);
    const FolderItem readOnly = fileAt(folder + QStringLiteral("/read-only"), "bytes", 0444);
    useSet({locked, readOnly}, true);

    BatchEntryPoints::MfileExeBatchShellScripts(123, script);

    // The script appends its argument and a line end, so this also proves that both items were
    // visited once and in the order of the set.
    EXPECT_EQ(Fixtures::readFile(folder + QStringLiteral("/log")), locked.nativePath() + '\n' + readOnly.nativePath() + '\n');
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    EXPECT_TRUE(ItemDisplay::requestPending()) << "the items are shown again";
    // The timer belongs to ItemDisplay and not to the fixture, so a request left pending would
    // outlast this test.
    ItemDisplay::changeTimer.reset();
    locked.setLocked(false);
}
