/*
 * Checks the menu that lists an item and the folders above it, and what choosing a row does. A
 * mousedown builds the rows and asks the menu chooser, which is scripted and returns the answer
 * set beforehand. The button then opens, reveals, shows or copies, depending on the row and the
 * keys held. The launcher and file manager are fakes that record their calls, so nothing outside
 * the test is started.
 */
#include "inspector/XXmenupath.h"

#include "inspector/support/DisplayFixture.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/FakeLauncher.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/DesktopApplications.h"
#include "support/Fixtures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

class XXmenupathTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The launcher and the file manager are installed program-wide as plain pointers to
        // members of this fixture. TearDown has to take them out again, or they would point to
        // destroyed objects in the next test.
        Launcher::install(&m_launcher);
        FileManager::install(&m_fileManager);
        m_machine = Masse::EMachineName;
        // The machine name appears as a menu row, so it is fixed to make the expected list the
        // same on every computer.
        Masse::EMachineName = QStringLiteral("Desk");
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(50, 60, 300, 200);
        m_button = new XXmenupath(m_window.get());
        m_button->setGeometry(68, 93, 24, 16);
    }
    void TearDown() override
    {
        // The window goes first, while the fakes the button may use are still installed.
        m_window.reset();
        Launcher::install(nullptr);
        FileManager::install(nullptr);
        Masse::EMachineName = m_machine;
        DisplayTest::TearDown();
    }

    // The display names from the item up to its volume, as the menu lists them.
    static QStringList levelsOf(const FolderItem& item)
    {
        QStringList names;
        // Climbs until Parent gives a nil item, so the last name is that of the topmost level.
        for (FolderItem level = item; !level.isNil(); level = level.Parent())
            names << level.DisplayName();
        return names;
    }

    ScriptedMenuChooser m_chooser;
    // Declared after m_chooser, to which it refers, and so destroyed before it.
    MenuChooser::Installed m_installed{m_chooser};
    FakeLauncher m_launcher;
    FakeFileManager m_fileManager;
    FakeKeyTracker m_keys;
    std::unique_ptr<QWidget> m_window;
    XXmenupath* m_button = nullptr;
    QString m_machine;
};

}

TEST_F(XXmenupathTest, ListsTheItemAndItsFoldersUpwardThenTheFixedRows)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("-A/B/f.txt"), "f"));
    const FolderItem item = FolderItem::fromPath(workPath("-A/B/f.txt"));
    m_set->setF(item);
    m_chooser.answerNothing();
    m_button->mousedown(0, 0);
    QStringList expected = levelsOf(item);
    // A name that begins with a hyphen is listed with a blank in front, so the folder "-A" becomes
    // " -A". The rows that are a bare "-" belong to the fixed part of the menu.
    expected.replace(expected.indexOf("-A"), " -A");
    expected << "Desk" << "-" << "Hold Apple key: Show in Finder" << "-" << "Copy Unix Path";
    EXPECT_EQ(m_chooser.lastTexts(), expected);
    EXPECT_EQ(expected.mid(0, 3), QStringList({"f.txt", "B", " -A"}));
    // The menu opens one pixel below the button's lower edge: top 93, height 16 and 1 more make
    // 110 below the window's top.
    EXPECT_EQ(m_chooser.showings().back().point,
              QPoint(m_button->windowLeft() + 68, m_button->windowTop() + 93 + 16 + 1));
    const auto& entries = m_chooser.showings().back().entries;
    // Counted from the end, because the number of folder rows depends on where the temporary home
    // lies. The last three rows are the hint, "-" and "Copy Unix Path".
    EXPECT_FALSE(entries.at(entries.size() - 3).enabled) << "the hint cannot be chosen";

    // The choice, by the modifier held at that moment; an open takes the application the
    // "Open with..." button would name.
    DesktopApplications desktop(*m_home);
    // Registered for folders as well as text, because the rows below open both a file and a
    // folder.
    const QString opener = desktop.setDefault(QStringLiteral("Opener"),
                                              {QStringLiteral("text/plain"), QStringLiteral("inode/directory")});
    // The rows share one set, so their order counts. The plain choice makes "-A" the current item
    // and must come last: a menu built from "-A" upward would no longer have the rows "f.txt" and
    // "B".
    const struct {
        const char* name;
        const char* row;
        Qt::KeyboardModifiers keys;
        QStringList opened;
        QStringList revealed;
        const char* current;
    } cases[] = {
        {"Command opens", "f.txt", Qt::ControlModifier, {workPath("-A/B/f.txt")}, {}, "f.txt"},
        {"Command with Shift counts as Command", "B", Qt::ControlModifier | Qt::ShiftModifier,
         {QDir(workPath("-A/B")).absolutePath()}, {}, "f.txt"},
        {"Shift reveals", "B", Qt::ShiftModifier, {}, {QDir(workPath("-A/B")).absolutePath()}, "f.txt"},
        {"the computer does nothing", "Desk", Qt::ControlModifier, {}, {}, "f.txt"},
        {"plain: shown in the inspector", " -A", Qt::NoModifier, {}, {}, "-A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_launcher.openedWith.clear();
        m_fileManager.calls.clear();
        m_keys.setModifiers(c.keys);
        m_chooser.answerWithPath({QString::fromUtf8(c.row)});
        m_button->mousedown(0, 0);
        // openedWith holds the application first and then the path, and must stay empty where
        // nothing is opened.
        const QStringList opened = c.opened.isEmpty() ? QStringList{} : QStringList{opener, c.opened[0]};
        EXPECT_EQ(m_launcher.openedWith, opened);
        EXPECT_TRUE(m_launcher.opened.isEmpty());
        QStringList revealed;
        for (const FakeFileManager::Call& call : m_fileManager.calls)
            revealed << call.paths;
        EXPECT_EQ(revealed, c.revealed);
        EXPECT_EQ(m_set->currF().Name(), QString::fromUtf8(c.current));
    }
    EXPECT_EQ(m_model.shownItem().Name(), "-A") << "shown at once";
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
}

TEST_F(XXmenupathTest, NothingInAGroupDisplayAndABeepWithoutAnItemSet)
{
    m_set->setF(file(QStringLiteral("one")));
    m_set->Append(file(QStringLiteral("two")));
    m_set->setGroupinfo(true);
    m_button->mousedown(0, 0);
    EXPECT_TRUE(m_chooser.showings().empty());
    EXPECT_EQ(m_beep.count, 0);

    // Takes the rules off the shared model. The button then has no set to ask, and it beeps, where
    // a group display is passed over in silence.
    ItemSet::shared().setRules(nullptr);
    m_button->mousedown(0, 0);
    EXPECT_TRUE(m_chooser.showings().empty());
    EXPECT_EQ(m_beep.count, 1);
}

TEST_F(XXmenupathTest, CopiedUnixPathNamesTheSameFileInAShell)
{
    ASSERT_TRUE(Fixtures::hasTool("bash"));
    const struct {
        const char* name;
        QByteArray fileName;
    } cases[] = {
        {"blanks", "My File-1.txt"},
        {"quotes", "it's \"quoted\""},
        {"command substitution", "$(echo x) `echo y`"},
        {"a line break", "two\nlines"},
        {"not UTF-8", QByteArray("bad\xff\xfe" "name", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is put together as bytes and the file made with open, because the last name is
        // not valid UTF-8 and might not survive a trip through QString.
        const QByteArray native = QFile::encodeName(QDir(workPath("")).absolutePath()) + "/" + c.fileName;
        const int fd = ::open(native.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
        m_set->setF(FolderItem::fromNativePath(native));
        m_chooser.answerWithPath({"Copy Unix Path"});
        m_button->mousedown(0, 0);
        const QString pasted = QGuiApplication::clipboard()->text();
        // A line break in the pasted text could end the command early, so even the name
        // "two\nlines" has to be copied as a single line.
        EXPECT_FALSE(pasted.contains(QLatin1Char('\n')));
        // Pasted into the user's shell as the argument of a command.
        const Fixtures::ToolResult result =
            Fixtures::runTool("bash", {"-c", "sh -c 'printf %s \"$1\"' sh " + pasted});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        // The inner sh prints only its first argument and adds no line end. If the copied text
        // fell apart at the blank in "My File-1.txt", the output would stop after "My".
        EXPECT_EQ(result.out, native);
        // The temporary home cannot remove a name that is no UTF-8 itself.
        ::unlink(native.constData());
    }

    m_set->setF(file(QStringLiteral("gone")));
    // The file is deleted only after it has become the current item. The clipboard still holds the
    // last path from the loop, so an empty text shows that the copy replaced it.
    ASSERT_TRUE(QFile::remove(workPath("gone")));
    m_chooser.answerWithPath({"Copy Unix Path"});
    m_button->mousedown(0, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}
