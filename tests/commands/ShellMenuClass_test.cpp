/*
 * Checks the menu built from a folder of shell scripts: which files and folders it lists, in what
 * order and state, and which file a choice answers. Each test fills "Shell Scripts" below a
 * temporary application folder, then either inspects the HCMenu returned by shellmenu() or lets a
 * scripted chooser answer shellscriptmenu(). Items carry their file in Userf and their submenu in
 * HierMenu, so the tests follow the tree through these.
 */
#include "commands/ShellMenuClass.h"

#include "controls/HCMenu.h"
#include "foundation/ApplicationFolder.h"
#include "desktop/MenuChooser.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

class ShellMenuClassTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
        // Only the application folder is made. The scripts folder stays absent until a test writes
        // into it, which the test for a missing folder depends on.
        ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("app"))));
    }
    void TearDown() override
    {
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }

    QString scripts(const QString& relative = QString()) const
    {
        return workPath(QStringLiteral("app/Shell Scripts") + (relative.isEmpty() ? QString() : "/" + relative));
    }
    // Takes a path relative to the scripts folder. Subfolders come into being with the file, as
    // the tests never make them first.
    void script(const QString& relative)
    {
        ASSERT_TRUE(Fixtures::writeFile(scripts(relative), "#!/bin/sh\n"));
    }

    // Puts text, state and kind of each item into one string, in menu order, so a single
    // comparison covers all three: a disabled heading gives "Heading (off)", a folder "sub >".
    static QStringList texts(const HCMenu& menu)
    {
        QStringList out;
        for (const auto& item : menu.Items())
            out << item->Text() + (item->Enabled() ? QString() : QStringLiteral(" (off)"))
                       + (item->Hierarchical() ? QStringLiteral(" >") : QString());
        return out;
    }
    // The pointer belongs to the menu and is valid only as long as that lives. Null means no item
    // has this text; submenus are not searched.
    static const ConItem* find(const HCMenu& menu, const QString& text)
    {
        for (const auto& item : menu.Items()) {
            if (item->Text() == text)
                return item.get();
        }
        return nullptr;
    }

    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
};

}

TEST_F(ShellMenuClassTest, BuildingTheMenuRunsNoWaitingWork)
{
    for (const char* name : {"a.sh", "b.sh", "sub/c.sh"})
        script(QString::fromLatin1(name));
    bool ran = false;
    QObject context;
    // A queued call waits until events are processed, so it would run only if building the menu
    // did that. As context is declared after ran, it is destroyed first and takes the waiting call
    // with it.
    QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
    const std::unique_ptr<HCMenu> menu = ShellMenuClass().shellmenu();
    EXPECT_EQ(menu->Items().size(), 3u);
    EXPECT_FALSE(ran) << "a timer or a press could start a second build inside this one";
}

TEST_F(ShellMenuClassTest, ListsScriptsAndFoldersByTheirPrefixes)
{
    script(QStringLiteral("b.sh"));
    script(QStringLiteral("#skipped.sh"));
    script(QStringLiteral(".dot.sh"));
    script(QStringLiteral("hidden.sh"));
    // Names listed in this file are left out of the menu, so hidden.sh must not appear although it
    // exists.
    ASSERT_TRUE(Fixtures::writeFile(scripts(QStringLiteral(".hidden")), "hidden.sh\n"));
    script(QStringLiteral("=Heading"));
    script(QStringLiteral("+plus.sh"));
    script(QStringLiteral("sub/one.sh"));
    script(QStringLiteral("sub/#not.sh"));
    script(QStringLiteral("sub/.dot.sh"));
    script(QStringLiteral("sub/=Inner"));
    script(QStringLiteral("sub/deeper/two.sh"));

    const std::unique_ptr<HCMenu> menu = ShellMenuClass().shellmenu();
    // The prefix is dropped from the text but still counts in the order: '+' sorts before '=', and
    // both before letters, so "plus.sh" comes ahead of "Heading".
    EXPECT_EQ(texts(*menu), QStringList({"plus.sh (off)", "Heading (off)", "b.sh", "sub >"}));
    for (const auto& item : menu->Items())
        EXPECT_EQ(item->UserInt(), 123) << item->Text().toStdString();

    const ConItem* sub = find(*menu, QStringLiteral("sub"));
    ASSERT_TRUE(sub && sub->HierMenu());
    EXPECT_EQ(texts(*sub->HierMenu()), QStringList({"Inner (off)", "deeper >", "one.sh"}));
    const ConItem* deeper = find(*sub->HierMenu(), QStringLiteral("deeper"));
    ASSERT_TRUE(deeper && deeper->HierMenu());
    ASSERT_EQ(deeper->HierMenu()->Items().size(), 1u);
    EXPECT_EQ(deeper->HierMenu()->Items()[0]->UserInt(), 123);
    EXPECT_EQ(deeper->HierMenu()->Items()[0]->Userf().path(), scripts(QStringLiteral("sub/deeper/two.sh")));
}

TEST_F(ShellMenuClassTest, AnEmptyFolderSaysSoAndAMissingOneGivesNothing)
{
    const std::unique_ptr<HCMenu> missing = ShellMenuClass().shellmenu();
    EXPECT_TRUE(missing->Items().empty());

    ASSERT_TRUE(Fixtures::makeFolder(scripts()));
    const std::unique_ptr<HCMenu> empty = ShellMenuClass().shellmenu();
    EXPECT_EQ(texts(*empty), QStringList({"No Shell Scripts available (off)"}));

    // Entries that are all left out are still entries: no message then.
    script(QStringLiteral("#only.sh"));
    EXPECT_TRUE(ShellMenuClass().shellmenu()->Items().empty());
}

TEST_F(ShellMenuClassTest, LinkedFoldersAreNeverWalkedAndSubmenusStopEightLevelsDown)
{
    // sub/back points at the scripts folder itself: walking into it would never end.
    script(QStringLiteral("sub/a.sh"));
    // The link shows up as a plain entry that keeps its own path, not the path of the folder it
    // points to.
    ASSERT_TRUE(QFile::link(scripts(), scripts(QStringLiteral("sub/back"))));
    // Nine folders deep, a script at the bottom.
    QString chain;
    // Builds "d1/d2/" and so on down to "d9/", each folder holding nothing but the next one.
    for (int level = 1; level <= 9; ++level)
        chain += QStringLiteral("d%1/").arg(level);
    script(chain + QStringLiteral("deep.sh"));

    const std::unique_ptr<HCMenu> menu = ShellMenuClass().shellmenu();
    const ConItem* sub = find(*menu, QStringLiteral("sub"));
    ASSERT_TRUE(sub && sub->HierMenu());
    const ConItem* back = find(*sub->HierMenu(), QStringLiteral("back"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Hierarchical());
    EXPECT_FALSE(back->HierMenu());
    EXPECT_EQ(back->Userf().path(), scripts(QStringLiteral("sub/back")));

    const ConItem* level = find(*menu, QStringLiteral("d1"));
    int submenus = 0;
    // Each submenu has one entry, so the first is the way down: d1's submenu lists d2, and d8's,
    // the eighth, lists d9, which has none and ends the loop. An empty submenu would leave level
    // null for the ASSERT below.
    while (level && level->HierMenu()) {
        ++submenus;
        level = level->HierMenu()->Items().empty() ? nullptr : level->HierMenu()->Items()[0].get();
    }
    EXPECT_EQ(submenus, 8);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Text(), QStringLiteral("d9"));     // listed, not opened
    EXPECT_FALSE(level->Hierarchical());
}

TEST_F(ShellMenuClassTest, ANameThatIsNoUtf8KeepsItsBytesForTheRun)
{
    ASSERT_TRUE(Fixtures::makeFolder(scripts()));
    // 0xE9 would have to be followed by continuation bytes in UTF-8, but a space comes next, so
    // the name cannot be decoded.
    const QByteArray name("caf\xe9 \x8f.sh");
    const QByteArray path = QFile::encodeName(scripts()) + '/' + name;
    // The file is made with the system call, because a QString could not carry these bytes to the
    // disk unchanged.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0700);
    ASSERT_GE(fd, 0);
    ::close(fd);
    script(QStringLiteral("Zürich.sh"));

    const std::unique_ptr<HCMenu> menu = ShellMenuClass().shellmenu();
    ASSERT_EQ(menu->Items().size(), 2u);
    QList<QByteArray> files;
    for (const auto& item : menu->Items()) {
        EXPECT_FALSE(item->Text().isEmpty());
        files << item->Userf().nativePath();
    }
    // The shown text may differ, but the item's file must give back the very bytes of the name, or
    // the script could not be found again.
    EXPECT_TRUE(files.contains(path));
    // A UTF-8 name shows as it is, no trip through Mac Roman.
    EXPECT_TRUE(find(*menu, QStringLiteral("Zürich.sh")));
}

TEST_F(ShellMenuClassTest, ThePopUpAnswersTheChosenScriptOrNothing)
{
    script(QStringLiteral("sub/a.sh"));
    script(QStringLiteral("=Heading"));

    m_chooser.answerWithPath({QStringLiteral("sub"), QStringLiteral("a.sh")});
    EXPECT_EQ(ShellMenuClass().shellscriptmenu(40, 90).path(), scripts(QStringLiteral("sub/a.sh")));
    ASSERT_FALSE(m_chooser.showings().empty());
    // The place passed in must reach the chooser unchanged.
    EXPECT_EQ(m_chooser.showings().back().point, QPoint(40, 90));

    m_chooser.answerNothing();
    // A dismissed menu answers a nil item, which callers have to check for before using the path.
    EXPECT_TRUE(ShellMenuClass().shellscriptmenu(40, 90).isNil());
}
