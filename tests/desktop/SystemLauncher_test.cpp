/*
 * Runs SystemLauncher against fake command-line tools, small shell scripts that log the arguments
 * they receive and end with a chosen exit code. A test puts them on the PATH with addTool(), calls
 * the launcher and reads the log back through argumentsOf() or argumentBytesOf(), which wait
 * because an opener may still be at work when the call returns. The document's name is full of
 * quotes, spaces and shell syntax, so the log shows whether it arrived as one unchanged argument.
 * Logs stay on disk, so cases that reuse a tool have to clear them first.
 */
#include "desktop/SystemLauncher.h"

#include "support/NativeNames.h"
#include "support/QtPrinting.h"
#include "support/Serving.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Whether any thread of this test program still has a child process (reaped ones are gone).
bool hasChildProcesses()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // The kernel lists a child under the thread that started it, so every thread has to be looked
    // at, not just the main one.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return true;
    }
    return false;
}

// Fake opener and spooler programs on a PATH of their own. Each writes its arguments, one
// NUL-terminated word each, to a log named after itself, so a test sees exactly the argument
// list it was given.
class SystemLauncherTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_savedPath = qgetenv("PATH");
        m_bin = workPath(QStringLiteral("bin"));
        ASSERT_TRUE(Fixtures::makeFolder(m_bin));
        // The folder of fakes is the whole PATH, so a real gio, xdg-open or lp on the machine
        // cannot be found through it.
        qputenv("PATH", QFile::encodeName(m_bin));
        m_document = workPath(QStringLiteral("It's $(touch pwned) `x`; \"quoted\" -n.jpg"));
        ASSERT_TRUE(Fixtures::writeFile(m_document, "x"));
    }

    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
        TempHomeTest::TearDown();
    }

    void addTool(const QString& name, int exitCode = 0, const QByteArray& complaint = {})
    {
        const QString log = logOf(name);
        // The words go to a .part file that is renamed at the end, so a log that exists is
        // complete and the waits below need only look for its name. mv is called by its full path
        // because PATH holds nothing but the fakes.
        QByteArray script = "#!/bin/sh\n"
                            "for word in \"$@\"; do printf '%s\\0' \"$word\"; done > '" +
                            QFile::encodeName(log) + ".part'\n"
                            "/bin/mv '" + QFile::encodeName(log) + ".part' '" +
                            QFile::encodeName(log) + "'\n";
        // The complaint is placed between single quotes in the script, so it must not contain one.
        if (!complaint.isEmpty())
            script += "printf '%s\\n' '" + complaint + "' >&2\n";
        script += "exit " + QByteArray::number(exitCode) + "\n";
        const QString path = m_bin + QLatin1Char('/') + name;
        ASSERT_TRUE(Fixtures::writeFile(path, script));
        // The read bit is needed as well as the execute bit, since the shell opens the script to
        // interpret it.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    }

    QString logOf(const QString& name) const { return workPath(name + QStringLiteral(".args")); }

    // Takes both openers off the PATH, with what they logged.
    void removeOpeners()
    {
        // A log left by an earlier case would satisfy argumentsOf() at once with the wrong words.
        for (const QString& tool : {QStringLiteral("gio"), QStringLiteral("xdg-open")}) {
            QFile::remove(m_bin + QLatin1Char('/') + tool);
            QFile::remove(logOf(tool));
        }
    }

    // The arguments a detached tool received, once it has written them.
    QStringList argumentsOf(const QString& name) const
    {
        // When the wait runs out, the marker makes the comparison fail with a readable reason.
        if (!Serving::waitUntil([&] { return QFile::exists(logOf(name)); }))
            return {QStringLiteral("<never ran>")};
        QStringList words;
        // A log of "open", NUL, "/x", NUL splits into "open", "/x" and an empty piece. A tool
        // called without arguments leaves an empty log, which gives just the empty piece and so an
        // empty list once that is dropped.
        for (const QByteArray& word : Fixtures::readFile(logOf(name)).split('\0'))
            words.append(QFile::decodeName(word));
        words.removeLast();   // after the last terminator
        return words;
    }
    // The same, as the bytes they were.
    QList<QByteArray> argumentBytesOf(const QString& name) const
    {
        if (!Serving::waitUntil([&] { return QFile::exists(logOf(name)); }))
            return {"<never ran>"};
        // The words stay undecoded, because decoding as UTF-8 would replace a byte such as 0xE9
        // and hide the very difference the caller checks.
        QList<QByteArray> words = Fixtures::readFile(logOf(name)).split('\0');
        words.removeLast();
        return words;
    }

    QByteArray m_savedPath;
    QString m_bin;
    QString m_document;
    SystemLauncher m_launcher;
};

TEST_F(SystemLauncherTest, OpensWithGioElseXdgOpen)
{
    // gio needs the verb "open" before the path, while xdg-open takes the path alone.
    const struct {
        const char* name;
        QStringList tools;
        QString used;
        QStringList arguments;
    } cases[] = {
        {"gio first", {"gio", "xdg-open"}, "gio", {"open", m_document}},
        {"xdg-open without gio", {"xdg-open"}, "xdg-open", {m_document}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeOpeners();
        for (const QString& tool : c.tools)
            addTool(tool);
        EXPECT_EQ(m_launcher.openDocument(m_document), 0);
        EXPECT_EQ(argumentsOf(c.used), c.arguments);
    }
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("pwned"))));
}

TEST_F(SystemLauncherTest, AnOpenerThatFindsNoApplicationIsNotASuccess)
{
    const struct {
        const char* name;
        const char* tool;
        int exitCode;
        QByteArray complaint;
        int result;
    } cases[] = {
        {"gio opened it", "gio", 0, {}, 0},
        {"gio knows no application",
         "gio", 2, "gio: file:///x.jpg: No application is registered as handling this file", Launcher::kNoTool},
        {"xdg-open knows no application", "xdg-open", 3, "xdg-open: no method available for opening", Launcher::kNoTool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeOpeners();
        addTool(c.tool, c.exitCode, c.complaint);
        EXPECT_EQ(m_launcher.openDocument(m_document), c.result);
        // The log proves that the tool ran, so the result comes from its failure and not from a
        // tool that was not found. Only the last word is compared, since gio also receives its
        // verb.
        EXPECT_EQ(argumentsOf(c.tool).constLast(), m_document);
    }
}

TEST_F(SystemLauncherTest, AnOpenerThatRunsTheApplicationItselfIsLeftRunning)
{
    // It stays until the test lets it go, then leaves a mark: it was never killed.
    const QString gate = workPath(QStringLiteral("gate"));
    // Reading from a FIFO blocks until something opens it for writing, which holds the script in
    // place without any timing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
    const QString done = workPath(QStringLiteral("done"));
    const QString tool = m_bin + QStringLiteral("/xdg-open");
    // The script uses only what the shell has built in, as PATH offers it no other program.
    ASSERT_TRUE(Fixtures::writeFile(tool, "#!/bin/sh\nread line < '" + QFile::encodeName(gate) + "'\n: > '"
                                              + QFile::encodeName(done) + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner));

    SystemLauncher launcher(50);
    // The launcher has to report success while the tool is still blocked at the gate; the mark
    // cannot exist before the gate is opened below.
    EXPECT_EQ(launcher.openDocument(m_document), 0);
    EXPECT_FALSE(QFile::exists(done));
    QFile release(gate);
    // Opening for writing waits in turn until the script has the FIFO open for reading, so the
    // line cannot be lost.
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.write("go\n");
    release.close();
    EXPECT_TRUE(Serving::waitUntil([&] { return QFile::exists(done); }));
    // Once it is reaped, the launcher lets go of it (each wait also runs deferred deletes).
    EXPECT_TRUE(Serving::waitUntil([] { return !hasChildProcesses(); }));
}

TEST_F(SystemLauncherTest, RefusesWhatItCannotHandOn)
{
    EXPECT_EQ(m_launcher.openDocument(m_document), Launcher::kNoTool);   // nothing on PATH
    // From here on both tools can be found, so the refusals below are due to the name and not to
    // an empty PATH.
    addTool(QStringLiteral("gio"));
    addTool(QStringLiteral("lp"));
    QString message;
    // A relative name could pass for an option: it never reaches a tool.
    EXPECT_EQ(m_launcher.openDocument(QStringLiteral("-n.jpg")), Launcher::kNoTool);
    EXPECT_EQ(m_launcher.printDocument(QStringLiteral("-n.jpg"), 5000, message), Launcher::kNoTool);
    EXPECT_FALSE(QFile::exists(logOf(QStringLiteral("gio"))));
    EXPECT_FALSE(QFile::exists(logOf(QStringLiteral("lp"))));
}

TEST_F(SystemLauncherTest, OpensWithAChosenApplication)
{
    // The entry's Exec line is expanded here: the document stays one argument, no shell.
    addTool(QStringLiteral("viewer"));
    const QString entry = workPath(QStringLiteral("viewer.desktop"));
    // Two layers of escaping are undone in turn. The file holds "A \\"B\\"" after --title; the
    // rules for strings in desktop entries make each double backslash a single one, and the
    // quoting rules of Exec then turn \" into a plain quote, leaving A "B" as one argument.
    ASSERT_TRUE(Fixtures::writeFile(
        entry, "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer --title \"A \\\\\"B\\\\\"\" %F\n"));
    EXPECT_EQ(m_launcher.openWith(QFile::encodeName(entry), QFile::encodeName(m_document)), 0);
    EXPECT_EQ(argumentsOf(QStringLiteral("viewer")), (QStringList{"--title", "A \"B\"", m_document}));

    addTool(QStringLiteral("tool"));
    // A path to a program instead of a desktop entry is run directly, with the document as its
    // only argument.
    EXPECT_EQ(m_launcher.openWith(QFile::encodeName(m_bin + QStringLiteral("/tool")), QFile::encodeName(m_document)), 0);
    EXPECT_EQ(argumentsOf(QStringLiteral("tool")), QStringList{m_document});
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("pwned"))));
}

// A name that is no UTF-8 reaches the application as its bytes, as a file name or inside a
// file URL, never with the replacement character; so does an application stored under one.
TEST_F(SystemLauncherTest, OpensNamesThatAreNoUtf8AsTheyAre)
{
    // The name is put together as bytes, since 0xE9 and 0xFF as they stand here are not valid
    // UTF-8 and would not survive decoding into a QString.
    const QByteArray document = QFile::encodeName(workPath(QString())) + "/caf\xe9 \xff.jpg";
    NativeNames names;
    ASSERT_TRUE(names.file(document, "x"));
    addTool(QStringLiteral("viewer"));
    addTool(QStringLiteral("browser"));
    // The letter e is written as \x65 because a hex escape takes in every hex digit that follows:
    // "\xe9e" would be read as one escape too large for a char.
    const QByteArray entries = QFile::encodeName(workPath(QString())) + "/entr\xe9\x65s";
    const QByteArray viewer = entries + "/viewer.desktop";
    ASSERT_TRUE(names.folder(entries));
    ASSERT_TRUE(names.file(viewer, "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer --file=%f\n"));
    const QString browser = workPath(QStringLiteral("browser.desktop"));
    ASSERT_TRUE(Fixtures::writeFile(browser, "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %U\n"));

    EXPECT_EQ(m_launcher.openWith(viewer, document), 0);
    // The %f sits inside a larger word here, and the bytes of the name are joined to --file=
    // within the same argument.
    EXPECT_EQ(argumentBytesOf(QStringLiteral("viewer")), QList<QByteArray>{"--file=" + document});
    EXPECT_EQ(m_launcher.openWith(QFile::encodeName(browser), document), 0);
    const QList<QByteArray> urls = argumentBytesOf(QStringLiteral("browser"));
    ASSERT_EQ(urls.size(), 1);
    // Each byte is encoded by itself: 0xE9 becomes %E9, the space %20 and 0xFF %FF.
    EXPECT_TRUE(urls[0].endsWith("/caf%E9%20%FF.jpg")) << urls[0].constData();
    // The path is taken still encoded and decoded straight to bytes, so the comparison with the
    // original name never passes through text.
    EXPECT_EQ(QByteArray::fromPercentEncoding(QUrl::fromEncoded(urls[0]).path(QUrl::FullyEncoded).toLatin1()), document);

    addTool(QStringLiteral("tool"));
    EXPECT_EQ(m_launcher.openWith(QFile::encodeName(m_bin + QStringLiteral("/tool")), document), 0);
    EXPECT_EQ(argumentBytesOf(QStringLiteral("tool")), QList<QByteArray>{document});
}

TEST_F(SystemLauncherTest, RefusesEntriesItCannotRunSafely)
{
    // With a fake sh on the PATH, the entries that name it are refused for their own fault and not
    // for a missing program. The fake gio would show in its log if the launcher fell back to an
    // opener.
    addTool(QStringLiteral("sh"));
    addTool(QStringLiteral("gio"));
    const struct {
        const char* name;
        QByteArray entry;
    } cases[] = {
        {"file name inside a shell's command text", "Type=Application\nExec=sh -c \"view %f\"\n"},
        {"TryExec names no program", "Type=Application\nTryExec=no-such-viewer\nExec=sh %f\n"},
        {"program not on PATH", "Type=Application\nExec=no-such-viewer %f\n"},
        {"a link, not an application", "Type=Link\nURL=https://example.org/\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString entry = workPath(QStringLiteral("refused.desktop"));
        ASSERT_TRUE(Fixtures::writeFile(entry, "[Desktop Entry]\n" + c.entry));
        EXPECT_EQ(m_launcher.openWith(QFile::encodeName(entry), QFile::encodeName(m_document)), Launcher::kNoTool);
    }
    // The logs are never cleared between the cases, so one look at the end covers them all.
    EXPECT_FALSE(QFile::exists(logOf(QStringLiteral("sh"))));
    EXPECT_FALSE(QFile::exists(logOf(QStringLiteral("gio"))));
}

TEST_F(SystemLauncherTest, PrintsThroughLpAndPassesOnItsRefusal)
{
    // The preset text shows that the message is left alone both when lp is missing and when it
    // succeeds.
    QString message = QStringLiteral("untouched");
    EXPECT_EQ(m_launcher.printDocument(m_document, 5000, message), Launcher::kNoTool);

    addTool(QStringLiteral("lp"));
    EXPECT_EQ(m_launcher.printDocument(m_document, 5000, message), 0);
    // The "--" ends lp's options, so what follows can only be taken as a file name.
    EXPECT_EQ(argumentsOf(QStringLiteral("lp")), (QStringList{"--", m_document}));
    EXPECT_EQ(message, QStringLiteral("untouched"));

    // This replaces the working lp with one that complains on its error output and exits with 1.
    addTool(QStringLiteral("lp"), 1, "lp: Error - No default destination.");
    EXPECT_EQ(m_launcher.printDocument(m_document, 5000, message), Launcher::kToolRefused);
    // The script ends its complaint with a newline, which must not be part of the message.
    EXPECT_EQ(message, QStringLiteral("lp: Error - No default destination."));
}

}
