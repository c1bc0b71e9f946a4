/*
 * Sends command texts through FileCommands::MFileCommand and checks what comes of them: calls
 * recorded by the shell, alerts shown, or files changed in the work folder. Commands that work on
 * files are called with an empty item here, so those tests first name the current items with
 * useItems(). One test installs its own application object to follow a label command a step
 * further than the recording shell does.
 */
#include "commands/FileCommands.h"

#include "commands/CommandsShell.h"
#include "commands/support/FileCommandFixture.h"
#include "commands/support/ScopedValue.h"
#include "inspector/InspectorShell.h"
#include "items/ItemResourceFork.h"
#include "settings/Masse.h"
#include "windows/support/InstalledShell.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class FileCommandsTest : public FileCommandTest {
protected:
    // The Delete test below expects an alert, so the setting is held at 1 rather than left to
    // whatever the settings contain.
    ScopedValue<int> m_ask{Masse::EAskBeforeDelete, 1};
};

}

TEST_F(FileCommandsTest, BatchesAndNavigationReachTheApplication)
{
    const FolderItem script = file(QStringLiteral("Shell Scripts/tidy.sh"), "#!/bin/sh\n");
    // Each call is written as a name with its arguments. Next and previous share one call and
    // differ only in the last argument, 1 or -1. The preview commands pass their text on as typed,
    // so "delete previews" arrives in lower case.
    const struct {
        const char* command;
        int code;
        FolderItem item;
        QStringList calls;
    } rows[] = {
        {"Start Presentation", 0, {}, {"showpresenter"}},
        {"next item", 0, {}, {"XXNextItem(0,0,1)"}},
        {"Previous Item", 0, {}, {"XXNextItem(0,0,-1)"}},
        {"Get Selection", 0, {}, {"XXGetFinderSelection"}},
        {"Use Standard", 0, {}, {"UseIptcStandard"}},
        {"ChangeLabel5", 0, {}, {"Integer(Change label,5)"}},
        {"Show favorite in Finder", 0, {}, {"WOReload(Show in Finder)"}},
        {"Create Icon", 0, {}, {"Preview(Create Icon)"}},
        {"delete previews", 0, {}, {"Preview(delete previews)"}},
        {"Create Preview(s)", 0, {}, {"Preview(Create Preview(s))"}},
        {"Rotate 90° right", 10, {}, {"jpeg(Rotate 90° right)"}},
        {"Delete", 123, script, {"ShellScripts(123,tidy.sh)"}},
        {"Save Text", 0, {}, {"textEditorCommand(7)"}},
        {"Open", 0, {}, {}},
        {"", 0, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        FileCommands::MFileCommand(QString::fromUtf8(row.command), row.code, row.item);
        // take() also empties the record, so each row is compared with its own calls alone. The
        // whole list is compared, which means that "Open" without its blank and the empty text
        // must cause no call at all.
        EXPECT_EQ(m_shell.take(), row.calls);
    }
    // The row with the text "Delete" and code 123 is covered too: had the text decided, the
    // setting above would have led to a question.
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(script.path())) << "code 123 never deletes";
}

// The application object carries out batch commands only as the main window asks them; a label
// chosen as a file command goes there too, with flag false and the label as the value.
TEST_F(FileCommandsTest, ALabelChosenAsAFileCommandReachesTheMainWindowsBatchCommand)
{
    // Declared inside the test, so it is built after the fixture's shell, and the command is
    // expected to reach this object instead.
    class BatchOnly : public InstalledShell<InspectorShell, CommandsShell> {
    public:
        void MfileExeBatch(const QString& command, bool flag, int value) override
        {
            // The flag is written as a number, so "Change label|0|5" reads as command, false,
            // label 5.
            jobs << QStringLiteral("%1|%2|%3").arg(command).arg(flag).arg(value);
        }
        QStringList jobs;
    } app;
    // The job carries the fixed text "Change label", however the command was typed. Label 0 is a
    // value like the others and still makes a job.
    const struct {
        const char* command;
        const char* job;
    } rows[] = {
        {"ChangeLabel5", "Change label|0|5"},
        {"changelabel0", "Change label|0|0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        FileCommands::MFileCommand(QString::fromUtf8(row.command), 0, {});
        EXPECT_EQ(app.jobs, QStringList{QString::fromUtf8(row.job)});
        app.jobs.clear();
    }
}

TEST_F(FileCommandsTest, DeleteResourceAsksUnlessOptionIsHeld)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("sha256sum")));
    const FolderItem item = file(QStringLiteral("forked.txt"), "data");
    ASSERT_EQ(item.setResourceForkBytes(QByteArray()), 0);
    {
        // The inner block closes the fork and releases it before the sidecar is hashed, so that no
        // open fork can change the file between the two hashes.
        std::unique_ptr<ItemResourceFork> fork = item.CreateResourceFork(QStringLiteral("TEXT"));
        ASSERT_TRUE(fork);
        ASSERT_EQ(fork->AddResource("payload", QStringLiteral("TEST"), 128, QString()), 0);
        ASSERT_EQ(fork->Close(), 0);
    }
    const QString sidecar = workPath(QStringLiteral("._forked.txt"));
    ASSERT_TRUE(QFileInfo::exists(sidecar));
    const QString before = shaByTool(sidecar);
    useItems({item}, false);

    // Answers count from 1 while captions count from 0: answer 2 is captions[1], "Stop".
    m_alerts.answers = {2};
    FileCommands::MFileCommand(QStringLiteral("Delete Resource"), 0, {});
    // This has to be an ASSERT, since the next lines read alerts[0].
    ASSERT_EQ(m_alerts.alerts.size(), 1);
    EXPECT_EQ(m_alerts.alerts[0].message, FileCommands::kAskDeleteResource);
    EXPECT_EQ(m_alerts.alerts[0].captions[0], QStringLiteral("Continue"));
    EXPECT_EQ(m_alerts.alerts[0].captions[1], QStringLiteral("Stop"));
    EXPECT_EQ(shaByTool(sidecar), before) << "Stop leaves the fork as it was";
    EXPECT_GT(item.ResourceForkLength(), 0);

    // Emptied so that the check after the second run speaks of that run only.
    m_alerts.alerts.clear();
    m_keys.setModifiers(Qt::AltModifier);
    FileCommands::MFileCommand(QStringLiteral("delete resource"), 0, {});
    m_keys.setModifiers(Qt::NoModifier);
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    // Only the resource fork is emptied. The file and its data must survive.
    EXPECT_EQ(item.ResourceForkLength(), 0);
    EXPECT_EQ(Fixtures::readFile(item.path()), QByteArray("data"));
}

TEST_F(FileCommandsTest, NewItemCommandsMakeTheItem)
{
    // The current item lies in "here", and the new items are expected in that folder, not in the
    // root of the work folder.
    const FolderItem current = file(QStringLiteral("here/item.txt"), "x");
    useItems({current}, false);
    FileCommands::MFileCommand(QStringLiteral("New Folder"), 0, {});
    FileCommands::MFileCommand(QStringLiteral("new text file"), 0, {});
    FileCommands::MFileCommand(QStringLiteral("New RTF File"), 0, {});
    EXPECT_TRUE(QFileInfo(workPath(QStringLiteral("here/untitled folder"))).isDir());
    EXPECT_TRUE(QFileInfo(workPath(QStringLiteral("here/untitled.txt"))).isFile());
    EXPECT_TRUE(QFileInfo(workPath(QStringLiteral("here/untitled.rtf"))).isFile());
}

TEST_F(FileCommandsTest, DeleteAndTrashFromTheDispatcherAskOrMoveAsTheirCommandsSay)
{
    const FolderItem a = file(QStringLiteral("d/a.txt"), "a");
    const FolderItem b = file(QStringLiteral("d/b.txt"), "b");
    useItems({a}, false);
    // Answer 2 declines the question, so a.txt must still exist afterwards.
    m_alerts.answers = {2};
    FileCommands::MFileCommand(QStringLiteral("DELETE"), 0, {});
    EXPECT_EQ(m_alerts.alerts.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(a.path()));

    // The second half switches to another file, so the declined Delete cannot affect the result.
    // Looking for b.txt in the trash with its content shows that it was moved and not erased.
    useItems({b}, false);
    FileCommands::MFileCommand(QStringLiteral("Move to Trash"), 0, {});
    EXPECT_FALSE(QFileInfo::exists(b.path()));
    EXPECT_EQ(Fixtures::readFile(m_home->dataHome() + QStringLiteral("/Trash/files/b.txt")), QByteArray("b"));
}
