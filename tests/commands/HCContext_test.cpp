/*
 * Drives the contextual menus that HCContext builds and checks what they show and what a choice
 * sets off. A test puts items into the program's shared set, lays down an answer in the scripted
 * chooser and calls showMoreMenu; the chooser then holds the entries it was shown, and the command
 * shell the calls that reached it. The item set, the edited text and the shell-script builder are
 * program-wide state, so the fixture resets them around each test, and looped cases replace or
 * clear what the case before them left.
 */
#include "commands/HCContext.h"

#include "commands/support/MenuCommandShell.h"
#include "controls/HCMenu.h"
#include "filesystem/Labels.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/SharedItemSet.h"
#include "desktop/MenuChooser.h"
#include "settings/StringKonstanten.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/Textmodul.h"
#include "text/support/FakeTextView.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using EditedText = FakeTextView;

// Texts of the file command menu in the order shown, "-" standing for a separator: 18 commands and
// 6 separators. They are compared letter for letter, and "Open " keeps its trailing blank because
// the dispatcher is handed the entry's text as its command.
const QStringList kFileCommandTexts{
    "Open ", "Show in Finder", "Resolve Alias", "-", "Create Preview(s)", "Create Icon", "-",
    "Lossless JPEG Transformation", "-", "Save Text", "-", "Start Presentation", "Print Document", "Colors",
    "Add to Favorites", "Finder info", "-", "Shell Scripts", "-", "Move to Trash", "Delete", "Delete Previews",
    "Delete Resource", "Eject Volume"};

// Fixture with a scripted chooser in place of a real menu and a recording shell behind the
// commands. A choice has been carried out by the time showMoreMenu returns, so a test can read
// both right after it.
class HCContextTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        resetSharedItemSet();
        Textmodul::ECurrEditOrWastefield = nullptr;
        HCContext::shellScriptMenu = nullptr;
    }

    void TearDown() override
    {
        // The array was made over ItemSet::shared(), so it goes before that shared model is reset.
        m_set.reset();
        resetSharedItemSet();
        // Tests point this at an EditedText on their own stack, which is gone once the test body
        // ends; left in place, the pointer would dangle into the next test.
        Textmodul::ECurrEditOrWastefield = nullptr;
        // The builder a test installs captures that test's file, so it must not reach the next
        // test's menu.
        HCContext::shellScriptMenu = nullptr;
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name, const QByteArray& bytes = "x")
    {
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        return FolderItem::fromPath(workPath(name));
    }

    FolderItem alias(const QString& name, const FolderItem& target)
    {
        // The alias is a symbolic link that holds the target's path.
        EXPECT_TRUE(QFile::link(target.path(), workPath(name)));
        return FolderItem::fromPath(workPath(name));
    }

    // The set the menus read, made over the program's one model.
    XZelmoArray& useSet(const QList<FolderItem>& items, bool group = false)
    {
        // The new array is constructed before the assignment destroys the old one, so for a moment
        // two stand over the same shared model. Filling waits until the old one is gone.
        m_set = std::make_unique<XZelmoArray>(ItemSet::shared());
        m_set->fill(items);
        m_set->setGroupinfo(group);
        return *m_set;
    }

    // Shows the file command menu as the contextual click does and answers path.
    void showMoreMenu(const QStringList& path)
    {
        // The answer has to be in place before the menu opens; an empty path means the user
        // dismisses it.
        if (path.isEmpty())
            m_chooser.answerNothing();
        else
            m_chooser.answerWithPath(path);
        HCContext::showMoreMenu(QPoint(70, 80));
    }

    // Looks through the top level of the latest showing only, not its submenus, and answers
    // nullptr when no entry has the text. The pointer leads into the chooser's own record, so
    // fetch it again after another showing. There must have been at least one showing.
    const ScriptedMenuChooser::Entry* shownEntry(const QString& text) const
    {
        for (const auto& entry : m_chooser.showings().back().entries) {
            if (entry.text == text)
                return &entry;
        }
        return nullptr;
    }

    std::unique_ptr<XZelmoArray> m_set;
    MenuCommandShell m_shell;
    ScriptedMenuChooser m_chooser;
    // Declared after m_chooser because it is built from it; members are destroyed in reverse
    // order, so the installation ends while the chooser still exists.
    MenuChooser::Installed m_installed{m_chooser};
};

}

// Walks one menu through seven states and checks that only the enabling changes: texts, icons and
// shortcuts have to be the same in each.
TEST_F(HCContextTest, FileCommandMenuEntriesShortcutsAndEnablingByState)
{
    const FolderItem plain = file(QStringLiteral("plain.txt"));
    const FolderItem link = alias(QStringLiteral("link"), plain);
    const FolderItem other = file(QStringLiteral("other.txt"));
    const FolderItem gone = file(QStringLiteral("gone.txt"));
    EditedText edited;

    // The commands that ask for nothing but an existing first item: 16 of the 18. Resolve Alias
    // and Save Text have conditions of their own and come in through alsoEnabled.
    const QStringList everyCommand{"Open ", "Show in Finder", "Create Preview(s)", "Create Icon",
                                   "Lossless JPEG Transformation", "Start Presentation", "Print Document", "Colors",
                                   "Add to Favorites", "Finder info", "Shell Scripts", "Move to Trash", "Delete",
                                   "Delete Previews", "Delete Resource", "Eject Volume"};
    // Resolve Alias needs an alias standing alone: the group of link and other leaves it disabled
    // although its first item is one. Save Text needs both an edited text and an item, so the last
    // case enables nothing. A first item that has vanished counts as no item, even with other.txt
    // still there.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QStringList alsoEnabled;   // beyond every command that needs an item
        bool anyItem;
    } cases[] = {
        {"no item set", [] {}, {}, false},
        {"a plain file", [&] { useSet({plain}); }, {}, true},
        {"an alias alone", [&] { useSet({link}); }, {"Resolve Alias"}, true},
        {"a group whose first item is an alias", [&] { useSet({link, other}, true); }, {}, true},
        {"the first item gone", [&] {
             useSet({gone, other});
             // Removed after the set was filled, so the set still lists it first. A failure here
             // leaves only the lambda; the loop goes on with the showing.
             ASSERT_TRUE(QFile::remove(gone.path()));
         }, {}, false},
        {"unsaved text and an item", [&] {
             useSet({plain});
             Textmodul::ECurrEditOrWastefield = &edited;
         }, {"Save Text"}, true},
        {"unsaved text, no item set", [&] { Textmodul::ECurrEditOrWastefield = &edited; }, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the set of the case before off the shared model; "no item set" and the last case
        // arrange none themselves and depend on this.
        ItemSet::shared().setRules(nullptr);
        Textmodul::ECurrEditOrWastefield = nullptr;
        c.arrange();
        showMoreMenu({});
        ASSERT_FALSE(m_chooser.showings().empty());
        const ScriptedMenuChooser::Showing& shown = m_chooser.showings().back();
        EXPECT_EQ(shown.point, QPoint(70, 80));
        QStringList texts;
        QStringList enabled;
        QStringList shortcuts;
        for (const auto& entry : shown.entries) {
            texts << (entry.separator ? QStringLiteral("-") : entry.text);
            if (entry.separator)
                continue;
            EXPECT_TRUE(entry.hasIcon) << entry.text.toStdString();
            if (entry.enabled)
                enabled << entry.text;
            if (!entry.shortcut.isEmpty())
                shortcuts << entry.text + QLatin1Char('=') + entry.shortcut.toString(QKeySequence::PortableText);
        }
        EXPECT_EQ(texts, kFileCommandTexts);
        QStringList expected = c.anyItem ? everyCommand : QStringList();
        expected += c.alsoEnabled;
        // Compared as sets because the order is already settled by texts. For the lone alias that
        // makes 17 enabled commands, the 16 common ones and Resolve Alias.
        EXPECT_EQ(QSet<QString>(enabled.begin(), enabled.end()), QSet<QString>(expected.begin(), expected.end()));
        // Gathered in menu order from disabled entries as well: Resolve Alias shows Ctrl+R even
        // where it cannot be chosen.
        EXPECT_EQ(shortcuts, (QStringList{"Open =Ctrl+O", "Resolve Alias=Ctrl+R", "Create Preview(s)=Ctrl+G",
                                          "Create Icon=Ctrl+Alt+G", "Print Document=Ctrl+P",
                                          "Add to Favorites=Ctrl+T", "Move to Trash=Ctrl+Backspace",
                                          "Delete=Ctrl+Alt+Backspace", "Eject Volume=Ctrl+E"}));
        // The labels hang in whatever the state; no shell-script menu is made here.
        const ScriptedMenuChooser::Entry* colors = shownEntry(QStringLiteral("Colors"));
        ASSERT_NE(colors, nullptr);
        EXPECT_TRUE(colors->hasSubmenu);
        EXPECT_TRUE(shownEntry(QStringLiteral("Lossless JPEG Transformation"))->hasSubmenu);
        EXPECT_FALSE(shownEntry(QStringLiteral("Shell Scripts"))->hasSubmenu);
        // The menu was dismissed, so no file command may have been sent.
        EXPECT_TRUE(m_shell.take().filter(QStringLiteral("MFile")).isEmpty());
    }
}

// The entries of parts of the program that are not built stay disabled, as in the menu bar.
TEST_F(HCContextTest, EntriesOfAPartNotBuiltStayDisabled)
{
    using Command = InspectorShell::MenuCommand;
    const FolderItem plain = file(QStringLiteral("plain.txt"));
    EditedText edited;
    useSet({plain});
    Textmodul::ECurrEditOrWastefield = &edited;
    // The disabled texts stand in menu order, since they are compared as a list. Without the file
    // commands 15 of the 18 entries are disabled; the JPEG submenu, Colors and Shell Scripts stay
    // enabled.
    const struct {
        const char* name;
        QList<Command> missing;
        QStringList disabled;
    } cases[] = {
        {"everything built", {}, {"Resolve Alias"}},
        {"no stored previews", {Command::StoredPreviews}, {"Resolve Alias", "Create Preview(s)", "Create Icon"}},
        {"no presentation", {Command::Presentation}, {"Resolve Alias", "Start Presentation"}},
        {"no text editor", {Command::TextEditor}, {"Resolve Alias", "Save Text"}},
        {"no file commands", {Command::FileCommands},
         {"Open ", "Show in Finder", "Resolve Alias", "Create Preview(s)", "Create Icon", "Save Text",
          "Start Presentation", "Print Document", "Add to Favorites", "Finder info", "Move to Trash", "Delete",
          "Delete Previews", "Delete Resource", "Eject Volume"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shell outlives the cases, so a part missing in one would otherwise be missing in the
        // next.
        m_shell.missing.clear();
        for (const Command part : c.missing)
            m_shell.missing.insert(static_cast<int>(part));
        showMoreMenu({});
        QStringList disabled;
        for (const auto& entry : m_chooser.showings().back().entries) {
            if (!entry.separator && !entry.enabled)
                disabled << entry.text;
        }
        EXPECT_EQ(disabled, c.disabled);
    }
}

TEST_F(HCContextTest, TheColorsSubmenuMarksTheFirstItemsLabel)
{
    const FolderItem red = file(QStringLiteral("red.txt"));
    // The label is written to the file before any menu is built; 0 means it was set.
    ASSERT_EQ(Labels::MLabel(red, 6), 0);
    // With no item set the Colors entry is disabled, yet its submenu is still filled and marks
    // "Without", the entry for no label.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString marked;
    } cases[] = {
        {"no item set", [] {}, "Without"},
        {"a red first item", [&] { useSet({red}); }, Labels::MgetLabelname(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSet::shared().setRules(nullptr);
        c.arrange();
        showMoreMenu({});
        QStringList labels;
        QString marked;
        for (const auto& entry : shownEntry(QStringLiteral("Colors"))->submenu) {
            labels << (entry.separator ? QStringLiteral("-") : entry.text);
            // Marked texts are joined, so a second marked entry would lengthen the string and fail
            // the comparison.
            if (entry.mark == StringKonstanten::kCheckMark)
                marked += entry.text;
        }
        // The menu order is not the order of the label numbers: after "Without" come 6, 7, 5, 2,
        // 4, 3, 1.
        EXPECT_EQ(labels, (QStringList{"Without", "-", Labels::MgetLabelname(6), Labels::MgetLabelname(7),
                                       Labels::MgetLabelname(5), Labels::MgetLabelname(2), Labels::MgetLabelname(4),
                                       Labels::MgetLabelname(3), Labels::MgetLabelname(1)}));
        EXPECT_EQ(marked, c.marked);
    }
}

TEST_F(HCContextTest, TheLosslessJpegMenuIsEnabledForAJpegFirstItemOnly)
{
    // The length is given because the data holds zero bytes: taken as a C string it would end
    // after the fourth of its 11 bytes.
    const FolderItem photo = file(QStringLiteral("photo.jpg"), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    const FolderItem text = file(QStringLiteral("notes.txt"));
    // In menu order; the check of the texts below picks them by index to put the separators
    // between them.
    const QStringList commands{"Rotate 90º Clockwise", "Rotate 180º", "Rotate 90º Counterclockwise",
                               "Mirror Horizontal", "MIrror Vertical", "Transpose", "Transverse"};
    const struct {
        const char* name;
        FolderItem first;
        bool enabled;
    } cases[] = {
        {"a JPEG", photo, true},
        {"a text file", text, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useSet({c.first});
        showMoreMenu({});
        const ScriptedMenuChooser::Entry* jpeg = shownEntry(QStringLiteral("Lossless JPEG Transformation"));
        ASSERT_NE(jpeg, nullptr);
        EXPECT_TRUE(jpeg->enabled);   // the submenu opens either way
        QStringList texts;
        for (const auto& entry : jpeg->submenu) {
            texts << (entry.separator ? QStringLiteral("-") : entry.text);
            if (entry.separator)
                continue;
            // The submenu repeats its own title as a first entry, which stays disabled and
            // unindented even for a JPEG; the commands beneath it are indented by one.
            const bool heading = entry.text == QLatin1String("Lossless JPEG Transformation");
            EXPECT_EQ(entry.enabled, !heading && c.enabled) << entry.text.toStdString();
            EXPECT_EQ(entry.indent, heading ? 0 : 1) << entry.text.toStdString();
        }
        EXPECT_EQ(texts, (QStringList{"Lossless JPEG Transformation", "-", commands[0], commands[1], commands[2], "-",
                                      commands[3], commands[4], "-", commands[5], commands[6], "-"}));

        // The builder on its own, as the overflow menu and the JPEG button use it.
        const std::unique_ptr<HCMenu> menu = HCContext().LosslessJPEGTransMenu(c.enabled);
        ASSERT_NE(menu, nullptr);
        // The first item is told apart by "-" as its user string. Those after it carry kJpegCode,
        // and the loop makes no exception for separators.
        EXPECT_EQ(menu->Items().front()->UserString(), QStringLiteral("-"));
        for (std::size_t i = 1; i < menu->Items().size(); ++i)
            EXPECT_EQ(menu->Items()[i]->UserInt(), HCContext::kJpegCode);
    }
}

// Follows a choice to the call it ends in. File commands arrive as MFileCommand(text,code,file), a
// label as MfileExeBatch with the label number last.
TEST_F(HCContextTest, AChoiceGoesToTheDispatcherByTextOrToTheLabelCommand)
{
    const FolderItem plain = file(QStringLiteral("plain.txt"));
    const FolderItem photo = file(QStringLiteral("photo.jpg"), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    const FolderItem script = file(QStringLiteral("tidy ü.sh"), "#!/bin/sh\n");
    // Has to be installed before the menu is shown. It captures the script by value and makes a
    // new menu at each call, since the caller takes ownership of what it returns.
    HCContext::shellScriptMenu = [script] {
        auto menu = std::make_unique<HCMenu>();
        menu->AddItem(script.Name());
        // The code and the file set here come back in the call: choosing this entry ends in
        // MFileCommand(tidy ü.sh,123,tidy ü.sh).
        menu->x().setUserInt(HCContext::kShellScriptCode);
        menu->x().setUserf(script);
        return menu;
    };
    // An empty calls list means the choice runs nothing. That holds for a dismissed menu and also
    // for a disabled entry, such as Transpose while plain.txt comes first. Label 6 travels as the
    // number 6, "Without" as 0, and a JPEG command with code 10.
    const struct {
        const char* name;
        FolderItem first;
        QStringList path;
        QStringList calls;
    } cases[] = {
        {"Finder info goes as shown; the dispatcher ignores case", plain, {"Finder info"},
         {"MFileCommand(Finder info,0,)"}},
        {"Open keeps its blank", plain, {"Open "}, {"MFileCommand(Open ,0,)"}},
        {"Move to Trash", plain, {"Move to Trash"}, {"MFileCommand(Move to Trash,0,)"}},
        {"Delete", plain, {"Delete"}, {"MFileCommand(Delete,0,)"}},
        {"a label is no text command", plain, {"Colors", Labels::MgetLabelname(6)},
         {"MfileExeBatch(Change label,0,6)"}},
        {"no label", plain, {"Colors", "Without"}, {"MfileExeBatch(Change label,0,0)"}},
        {"a lossless JPEG command with its code", photo, {"Lossless JPEG Transformation", "Rotate 180º"},
         {"MFileCommand(Rotate 180º,10,)"}},
        {"a shell script with its code and file", plain, {"Shell Scripts", "tidy ü.sh"},
         {"MFileCommand(tidy ü.sh,123,tidy ü.sh)"}},
        {"a JPEG command while the first item is no JPEG", plain, {"Lossless JPEG Transformation", "Transpose"}, {}},
        {"Resolve Alias for a plain file", plain, {"Resolve Alias"}, {}},
        {"dismissed", plain, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useSet({c.first});
        // Empties the record, so that the comparison after the showing sees this case's calls
        // alone.
        m_shell.take();
        showMoreMenu(c.path);
        EXPECT_EQ(m_shell.take(), c.calls);
    }
    // With the shell-script menu made, its entry opens it.
    EXPECT_TRUE(shownEntry(QStringLiteral("Shell Scripts"))->hasSubmenu);
}

TEST_F(HCContextTest, TheItemMenuListsTheItemsThatStillExistUnderTheirOwnNames)
{
    EXPECT_EQ(HCContext().itemmenu(), nullptr);   // no item set

    // Names the Mac Roman table lacks stay as they are.
    const FolderItem one = file(QStringLiteral("Ωmega ✓.txt"));
    const FolderItem two = file(QStringLiteral("two.txt"));
    const FolderItem three = file(QStringLiteral("日本.txt"));
    XZelmoArray& set = useSet({one, two, three});
    // Removed after the set was filled: the set keeps three positions while only two files exist.
    ASSERT_TRUE(QFile::remove(two.path()));

    // current is a position in the set, not in the menu: 2 marks the second entry shown, because
    // position 1 has lost its file. A group marks nothing, even though position 0 is current.
    const struct {
        const char* name;
        int current;
        bool group;
        QString marked;
    } cases[] = {
        {"the third item current", 2, false, QStringLiteral("日本.txt")},
        {"the first item current", 0, false, QStringLiteral("Ωmega ✓.txt")},
        {"a group of several: none current", 0, true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set.setGroupinfo(c.group);
        set.setcurrTo(c.current);
        const std::unique_ptr<HCMenu> menu = HCContext().itemmenu();
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        QList<int> indexes;
        QString marked;
        for (const auto& entry : menu->Items()) {
            texts << entry->Text();
            // Each entry carries its item's position in the set, so a choice still finds the right
            // item after others were left out: here 0 and 2, not 0 and 1.
            indexes << entry->UserData().toInt();
            EXPECT_EQ(entry->UserInt(), HCContext::kItemTag);
            EXPECT_EQ(entry->IconType(), 1);
            if (entry->Checked()) {
                EXPECT_EQ(entry->Mark(), StringKonstanten::kCheckMark);
                marked += entry->Text();
            }
        }
        EXPECT_EQ(texts, (QStringList{"Ωmega ✓.txt", "日本.txt"}));
        EXPECT_EQ(indexes, (QList<int>{0, 2}));
        EXPECT_EQ(marked, c.marked);
    }
}
