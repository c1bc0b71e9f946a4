/*
 * Tests the rename pop-up button from the menu it offers to the files it changes. The fixture
 * fills the shared item set, a scripted chooser stands in for the user and picks an entry by its
 * path, and showMenu carries the choice out. The tests then read the folder, the number of reloads
 * and the strings handed back through the button's callbacks. The rename engine, the item set and
 * the stored template are shared state, so they are set before each test and cleared after it.
 */
#include "renamer/XXRenaPopUp.h"

#include "controls/HCMenu.h"
#include "controls/TexteditClass.h"
#include "foundation/vantryFolders.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/AlertPresenter.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "renamer/TembryrenamerClass.h"
#include "renamer/renamerDialog.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class RenamePopupTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The engine is installed by address, so TearDown takes it out again before the fixture,
        // and the engine with it, is destroyed.
        RenameRules::install(&engine);
        Masse::EglobalRenamerString.clear();
        button.EgetString = [this] { return selection; };
        // Records the string that the button hands back instead of putting it into a real field.
        button.EsetString = [this](const QString& s) {
            setStrings << s;
            return false;
        };
        button.Ereloaditem = [this] { ++reloads; };
        rules.fill({});   // the shared set keeps what an earlier test left in it
        rules.setGroupinfo(false);
        menus = vantryFolders().Menufolder().path();
        // The list files are written into this folder, so an empty path has to stop the test
        // before it starts.
        ASSERT_FALSE(menus.isEmpty());
    }
    void TearDown() override
    {
        // The dialog goes first, while the engine and the item set are still in place.
        delete renamerDialog::existing();
        ItemSet::shared().setRules(nullptr);
        RenameRules::install(nullptr);
        Masse::EglobalRenamerString.clear();
        TempHomeTest::TearDown();
    }
    FolderItem file(const QString& name)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "bytes"));
        return FolderItem::fromPath(workPath(name));
    }
    void list(const QString& name, const QByteArray& text)
    {
        ASSERT_TRUE(Fixtures::writeFile(menus + QLatin1Char('/') + name, text));
    }
    QStringList names() const
    {
        QStringList all;
        for (const FolderItem& child : FolderItem::fromPath(workPath(QString())).children())
            all << child.Name();
        all.sort();
        return all;
    }
    // The top level of the menu a press shows: text and whether it can be chosen.
    std::vector<std::pair<QString, bool>> shownMenu()
    {
        // The chooser picks nothing, so the press only records the menu and changes no file. The
        // newest recorded showing is therefore the one just made.
        chooser.answerNothing();
        button.showMenu();
        std::vector<std::pair<QString, bool>> shown;
        // Separators are listed as "-" so that their places are compared too. Entries inside
        // sub-menus are not listed.
        for (const auto& entry : chooser.showings().back().entries)
            shown.emplace_back(entry.separator ? QStringLiteral("-") : entry.text, entry.enabled);
        return shown;
    }

    TembryrenamerClass engine;
    XZelmoArray rules{ItemSet::shared()};
    XXRenaPopUp button;
    ScriptedMenuChooser chooser;
    // Declared after chooser and so destroyed before it, which keeps the installation from
    // outliving the object it refers to.
    MenuChooser::Installed chooserInstalled{chooser};
    RecordingAlertPresenter alerts;
    CountingBeep beeps;
    QString selection;
    QStringList setStrings;
    int reloads = 0;
    QString menus;
};

TEST_F(RenamePopupTest, TheMenuFollowsTheSet)
{
    using Shown = std::vector<std::pair<QString, bool>>;
    // The titles "String", "Name" and "Extension" are entries that cannot be chosen. The second
    // "Extension", directly below its title, is a real one.
    const Shown single = {
        {"String", false}, {"Name Strings", true}, {"Add Selection to List", true}, {"Add Item Name to List", true},
        {"Add Item name to List (without extension)", true}, {"-", true}, {"Name", false},
        {"Batch Rename Tool...", true}, {"Rename Templates", true}, {"-", true}, {"Extension", false},
        {"Extension", true}, {"Remove Extension", true}, {"Add Current Extension to List", true},
    };
    EXPECT_EQ(shownMenu(), (Shown{
        {"String", false}, {"Name Strings", true}, {"Add Selection to List", false}, {"Add Item Name to List", false},
        {"Add Item name to List (without extension)", false}, {"-", true}, {"Name", false},
        {"Batch Rename Tool...", false}, {"Rename Templates", true}, {"-", true}, {"Extension", false},
        {"Extension", true}, {"Remove Extension", false}, {"Add Current Extension to List", false},
    })) << "nothing selected";
    // The check for an empty selection has to come before this first fill. Filling the set with
    // two files is not the whole change: the group flag is set as well, and the titles then speak
    // of all items.
    rules.fill({file(QStringLiteral("a.txt"))});
    EXPECT_EQ(shownMenu(), single);
    rules.fill({file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))});
    rules.setGroupinfo(true);
    EXPECT_EQ(shownMenu(), (Shown{
        {"Change Name String (This Item Only)", false}, {"Name Strings", false}, {"Add Selection to List", false},
        {"Add Item Name to List", false}, {"Add Item name to List (without extension)", false}, {"-", true},
        {"Name (All Items)", false}, {"Batch Rename Tool...", true}, {"Rename Templates", true}, {"-", true},
        {"Extension (All Items)", false}, {"Extension", true}, {"Remove Extension", true},
        {"Add Current Extension to List", false},
    })) << "a group";
}

TEST_F(RenamePopupTest, StoredEntriesApplyToEveryItemOfTheGroup)
{
    // A carriage return separates the entries. The quoted part of the first one is the extension,
    // and the text after it only describes the kind, so choosing it gives ".txt".
    list(QStringLiteral("NameExtensionMenu_8001.vtme"), "'.txt'-Plain text\r.md");
    // The name tag supplies the menu text "Shout". The rest is the template that gets applied.
    list(QStringLiteral("BatchRenamerMenu_8002.vtme"), "<RNMenuName>Shout</RNMenuName><RNUppercase>RNTrue</RNUppercase>");
    list(QStringLiteral("NameStringMenu_8003.vtme"), "at 10:30");
    rules.fill({file(QStringLiteral("one.jpg")), file(QStringLiteral("two.jpg"))});
    rules.setGroupinfo(true);
    // The rows form a chain, each starting from the names the one before it produced. Upper case
    // touches only the part before the extension, so "one.txt" becomes "ONE.txt".
    const struct {
        const char* name;
        QStringList path;
        QStringList after;
    } cases[] = {
        {"an extension with its kind", {"Extension", "'.txt'-Plain text"}, {"one.txt", "two.txt"}},
        {"a stored template", {"Rename Templates", "Shout"}, {"ONE.txt", "TWO.txt"}},
        {"the extension removed", {"Remove Extension"}, {"ONE", "TWO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooser.answerWithPath(c.path);
        button.showMenu();
        EXPECT_EQ(names(), c.after);
        QList<FolderItem> renamed;
        for (const QString& name : c.after)
            renamed << FolderItem::fromPath(workPath(name));
        // The files now have other names, so the set is filled with items made from the new paths
        // before the next choice.
        rules.fill(renamed);
    }
    // There is one reload per choice, not per file: three choices over two files each give 3.
    EXPECT_EQ(reloads, 3);
    // A name string is for the one item: its ":" becomes "-" on the way to the field.
    rules.fill({FolderItem::fromPath(workPath(QStringLiteral("ONE")))});
    rules.setGroupinfo(false);
    chooser.answerWithPath({QStringLiteral("Name Strings"), QStringLiteral("at 10:30")});
    button.showMenu();
    EXPECT_EQ(setStrings, QStringList({QStringLiteral("at 10-30")}));
}

TEST_F(RenamePopupTest, RemovingExtensionsThatWouldCollideRenamesNothing)
{
    // Both files would end up as "a". The choice is dropped as a whole, so not even the first file
    // is renamed, and no reload follows.
    rules.fill({file(QStringLiteral("a.jpg")), file(QStringLiteral("a.png"))});
    rules.setGroupinfo(true);
    chooser.answerWithPath({QStringLiteral("Remove Extension")});
    button.showMenu();
    EXPECT_EQ(names(), QStringList({QStringLiteral("a.jpg"), QStringLiteral("a.png")}));
    EXPECT_EQ(reloads, 0);
}

TEST_F(RenamePopupTest, TheBatchRenameToolStoresWhatOKGaveAndRenames)
{
    rules.fill({file(QStringLiteral("x.txt")), file(QStringLiteral("y.txt"))});
    rules.setGroupinfo(true);
    // The dialog starts from this stored template, which is why the result after OK still contains
    // "_old" next to the new text.
    Masse::EglobalRenamerString = QStringLiteral("<RNAppend>_old</RNAppend>");
    const struct {
        const char* name;
        bool ok;
        QString stored;
        QStringList after;
    } cases[] = {
        {"cancel changes nothing", false, QStringLiteral("<RNAppend>_old</RNAppend>"), {"x.txt", "y.txt"}},
        {"OK stores the template and renames", true, QStringLiteral("<RNPrepend>new_</RNPrepend><RNAppend>_old</RNAppend>"),
         {"new_x_old.txt", "new_y_old.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // showMenu does not return until the dialog is closed, so the timer is set beforehand and
        // fires inside the dialog's own event loop. Without it the test would wait there forever.
        QTimer::singleShot(0, [&c] {
            renamerDialog* dialog = renamerDialog::existing();
            ASSERT_NE(dialog, nullptr);
            if (c.ok) {
                dialog->Ae[8]->setString(QStringLiteral("new_"));
                dialog->OK->click();
            } else {
                dialog->cancel->click();
            }
        });
        chooser.answerWithPath({QStringLiteral("Batch Rename Tool...")});
        button.showMenu();
        // Cancel has to leave the stored template as it was, since the second row starts from it.
        // After OK "x.txt" becomes "new_x_old.txt", with both texts inside the extension.
        EXPECT_EQ(Masse::EglobalRenamerString, c.stored);
        EXPECT_EQ(names(), c.after);
    }
}

}
