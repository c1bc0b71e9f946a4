/*
 * Runs the shipped scripts, the Thunar action and the Dolphin service menu as child processes and
 * checks what reaches this process. SetUp makes a folder of awkwardly named items and starts a
 * listening server; a child then hands its paths over, and the test reads them back as items() and
 * folder() of the shared SelectionMailbox. That mailbox outlives a single run, so it is emptied
 * around each test and between the rounds of a loop, or an earlier delivery could pass for a new
 * one. The last test first installs the actions, then runs the installed copies with the build
 * folder off PATH.
 */
#include "app/AppleEventDispatcher.h"
#include "app/ProgramEntry.h"
#include "filesystem/SelectionMailbox.h"
#include "processes/LocalMessageServer.h"

#include "support/Serving.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The actions we ship for file managers, run the way each file manager runs them, against a
// running copy in this process.
class FileManagerActionsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_folder = workPath(QStringLiteral("Holiday 2024"));
        // Each name trips a different careless use of a shell: the space splits words, the star is
        // a pattern, $(...) runs a command, and the quotes and the backtick end or open quoting.
        // Results are compared as ordered lists, so the order here counts too.
        m_paths = {m_folder + QStringLiteral("/IMG 0001.jpg"),
                   m_folder + QStringLiteral("/-rf *.jpg"),
                   m_folder + QStringLiteral("/$(touch pwned)'\"`.png"),
                   m_folder + QStringLiteral("/Sub folder")};
        // Only the first three are files; the fourth is made as a folder, so a selection of mixed
        // kinds is covered.
        for (const QString& path : m_paths.mid(0, 3))
            ASSERT_TRUE(Fixtures::writeFile(path, "x"));
        ASSERT_TRUE(Fixtures::makeFolder(m_paths.last()));
        SelectionMailbox::shared().clear();
        int exitCode = 0;
        bool done = true;
        m_server = ProgramEntry::listen({}, exitCode, done);
        // A fatal failure in SetUp keeps the test body from running, so nothing is sent when no
        // server listens.
        ASSERT_NE(m_server, nullptr);

        // The actions find the program on PATH, as an installed copy would be.
        m_setup.environment = QProcessEnvironment::systemEnvironment();
        // The build folder goes in front, so the program just built wins over a copy installed on
        // the machine.
        m_setup.environment.insert(QStringLiteral("PATH"),
                                   Fixtures::binaryDir() + QLatin1Char(':') +
                                       qEnvironmentVariable("PATH"));
        m_setup.workingFolder = m_folder;
    }

    void TearDown() override
    {
        // The server goes before the mailbox is cleared, so that no late message can fill it again
        // for the next test.
        m_server.reset();
        SelectionMailbox::shared().clear();
        TempHomeTest::TearDown();
    }

    QString action(const QString& name) const
    {
        return Fixtures::binaryDir() + QStringLiteral("/Libs/File manager actions/") + name;
    }

    // A command line with %F, split into words as both file managers do, the paths in its place.
    Fixtures::ToolResult runCommand(const QString& command)
    {
        // The split comes first and the paths go in afterwards as finished words, so their spaces
        // and quotes are not parsed. With "prog --x %F" the marker is at 2, and the four paths end
        // up at 2 to 5.
        QStringList words = QProcess::splitCommand(command);
        const qsizetype at = words.indexOf(QStringLiteral("%F"));
        EXPECT_GE(at, 0) << command.toStdString();
        // ASSERT cannot be used in a function that returns a value, hence the EXPECT above and
        // this early return; inserting at -1 would be invalid.
        if (at < 0)
            return {};
        words.removeAt(at);
        // The position moves on with i; inserting at a fixed place would reverse the paths.
        for (qsizetype i = 0; i < m_paths.size(); ++i)
            words.insert(at + i, m_paths.at(i));
        // QProcess looks a bare name up on our own PATH, not the one given to the child.
        const QString program = QStandardPaths::findExecutable(words.takeFirst(),
                                                               {Fixtures::binaryDir()});
        // An absolute program path comes through findExecutable unchanged, while a bare name is
        // looked up in the build folder alone.
        return Serving::runProcess(program, words, m_setup);
    }

    // The command of the installed Thunar action and the Exec line of the installed service menu.
    static QString installedThunarCommand(const QString& file)
    {
        QFile xml(file);
        if (!xml.open(QIODevice::ReadOnly))
            return {};
        QXmlStreamReader reader(&xml);
        QString command;
        QString id;
        // Clearing the command at each new action keeps the user's own command from being returned
        // for ours. With "Mine" first, "true %f" is read but its id is 1, so the next action
        // element drops it. Within an action the id and the command may come in either order, as
        // the test at the end of the loop waits for both.
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("action"))
                command.clear();
            else if (reader.name() == QLatin1String("command"))
                command = reader.readElementText();
            else if (reader.name() == QLatin1String("unique-id") && reader.readElementText() == QLatin1String("pendrimory-select"))
                id = QStringLiteral("found");
            if (!id.isEmpty() && !command.isEmpty())
                return command;
        }
        // A parse error also ends the loop, so a broken list gives an empty command, which the
        // caller's check of the program name then rejects.
        return {};
    }
    static QString execLine(const QString& file)
    {
        QFile entry(file);
        if (!entry.open(QIODevice::ReadOnly))
            return {};
        // The multiline option lets ^ and $ match at line ends; without it only an Exec line at
        // the very start of the entry could match. No match gives an empty string.
        return QRegularExpression(QStringLiteral("^Exec=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()))
            .captured(1);
    }

    QString m_folder;
    QStringList m_paths;
    Serving::ProcessSetup m_setup;
    std::unique_ptr<LocalMessageServer> m_server;
};

// Success needs the whole chain: exit code 0, the same paths in the same order, and the folder.
TEST_F(FileManagerActionsTest, ScriptDeliversTheSelectedPathsOfEachFileManager)
{
    const QString script = action(QStringLiteral("Show in Pendrimory"));
    ASSERT_TRUE(QFileInfo(script).isExecutable());
    for (const char* prefix : {"NAUTILUS", "NEMO", "CAJA"}) {
        SCOPED_TRACE(prefix);
        SelectionMailbox::shared().clear();
        // A fresh copy for each round: in a shared one the NAUTILUS variables would still be set
        // in the NEMO round and could hide a script that ignores its own.
        Serving::ProcessSetup setup = m_setup;
        // The list ends in a newline as well, which must not become an empty fifth item.
        setup.environment.insert(QStringLiteral("%1_SCRIPT_SELECTED_FILE_PATHS").arg(prefix),
                                 m_paths.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // The URI carries the folder's space as %20, while folder() is expected with a plain
        // space.
        setup.environment.insert(QStringLiteral("%1_SCRIPT_CURRENT_URI").arg(prefix),
                                 QUrl::fromLocalFile(m_folder).toString(QUrl::FullyEncoded));
        const Fixtures::ToolResult run = Serving::runProcess(script, {}, setup);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(SelectionMailbox::shared().items(), m_paths);
        EXPECT_EQ(SelectionMailbox::shared().folder(), m_folder);
    }
    // If a shell had run the third name as a command, touch would have left this file in the
    // working folder.
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("/pwned")));
}

TEST_F(FileManagerActionsTest, ScriptRunInAnEmptyWindowSendsItsFolder)
{
    // An old selection is put in first, so an empty item list afterwards proves that a new message
    // replaced it.
    SelectionMailbox::shared().receive({m_paths.first()}, {}, {});
    const Fixtures::ToolResult run =
        Serving::runProcess(action(QStringLiteral("Show in Pendrimory")), {}, m_setup);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(SelectionMailbox::shared().items().isEmpty());
    EXPECT_EQ(SelectionMailbox::shared().folder(), m_folder);
}

TEST_F(FileManagerActionsTest, ThunarActionDeliversItsFiles)
{
    const QString file = action(QStringLiteral("Thunar action.xml"));
    if (Fixtures::hasTool(QStringLiteral("xmllint"))) {
        EXPECT_EQ(Fixtures::runTool(QStringLiteral("xmllint"), {"--noout", file}).exitCode, 0);
    }

    QFile xml(file);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&xml);
    QString command;
    // Reading on to the end, past the command, lets the error check below cover the whole file
    // even where xmllint is missing.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("command"))
            command = reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    const Fixtures::ToolResult run = runCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(SelectionMailbox::shared().items(), m_paths);
}

TEST_F(FileManagerActionsTest, DolphinServiceMenuDeliversItsFiles)
{
    const QString file = action(QStringLiteral("pendrimory-select.desktop"));
    EXPECT_TRUE(QFileInfo(file).isExecutable());   // KIO ignores local service menus otherwise
    QFile entry(file);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("^Exec=(.*)$"), QRegularExpression::MultilineOption)
            .match(text);
    ASSERT_TRUE(exec.hasMatch());
    EXPECT_TRUE(text.contains(QStringLiteral("Actions=showInPendrimory;")));
    const Fixtures::ToolResult run = runCommand(exec.captured(1));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(SelectionMailbox::shared().items(), m_paths);
}

TEST_F(FileManagerActionsTest, InstalledActionsCallTheProgramByItsPathWithoutItOnPath)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    // A Thunar list of the user's own, which the install keeps.
    const QString uca = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Thunar/uca.xml");
    ASSERT_TRUE(Fixtures::writeFile(uca, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n"
                                         "\t<name>Mine</name>\n\t<unique-id>1</unique-id>\n\t<command>true %f</command>\n"
                                         "</action>\n</actions>\n"));
    const QString program = Fixtures::binaryDir() + QStringLiteral("/pendrimory");
    for (int run = 0; run < 2; ++run) {   // installed again, nothing doubles
        const Fixtures::ToolResult installed = Serving::runProcess(
            QStringLiteral("/bin/bash"), {Fixtures::sourceDir() + QStringLiteral("/scripts/install-actions"), program}, m_setup);
        ASSERT_EQ(installed.exitCode, 0) << installed.err.constData();
    }
    // Changed only after the installs: from here on an action finds the program only by the path
    // written into it.
    m_setup.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));

    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString scripts[] = {data + QStringLiteral("/nautilus/scripts/Show in Pendrimory"),
                               data + QStringLiteral("/nemo/scripts/Show in Pendrimory"),
                               qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/caja/scripts/Show in Pendrimory")};
    for (const QString& script : scripts) {
        SCOPED_TRACE(script.toStdString());
        SelectionMailbox::shared().clear();
        ASSERT_TRUE(QFileInfo(script).isExecutable());
        Serving::ProcessSetup setup = m_setup;
        // All three installed scripts get the NAUTILUS variable, whatever folder they lie in, and
        // here without a newline at the end.
        setup.environment.insert(QStringLiteral("NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"), m_paths.join(QLatin1Char('\n')));
        const Fixtures::ToolResult run = Serving::runProcess(script, {}, setup);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(SelectionMailbox::shared().items(), m_paths);
    }

    const QString service = data + QStringLiteral("/kio/servicemenus/pendrimory-select.desktop");
    EXPECT_TRUE(QFileInfo(service).isExecutable());
    if (Fixtures::hasTool(QStringLiteral("xmllint"))) {
        EXPECT_EQ(Fixtures::runTool(QStringLiteral("xmllint"), {"--noout", uca}).exitCode, 0);
    }
    QFile list(uca);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray listed = list.readAll();
    // One entry after two installs shows that the second run did not add another; the next line
    // shows that the user's action survived.
    EXPECT_EQ(listed.count("<unique-id>pendrimory-select</unique-id>"), 1);
    EXPECT_TRUE(listed.contains("<command>true %f</command>"));
    for (const QString& command : {installedThunarCommand(uca), execLine(service)}) {
        SCOPED_TRACE(command.toStdString());
        SelectionMailbox::shared().clear();
        // This check is what proves the full path: runCommand would also find a bare program name
        // in the build folder. Splitting first allows for a quoted path.
        ASSERT_EQ(QProcess::splitCommand(command).value(0), program);
        const Fixtures::ToolResult run = runCommand(command);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(SelectionMailbox::shared().items(), m_paths);
    }
}

}
