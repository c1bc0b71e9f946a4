#include "inspector/list.h"

#include "controls/HCMenu.h"
#include "inspector/CommandButton.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/ItemSet.h"
#include "inspector/MainWindowControls.h"
#include "inspector/OverflowButton.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Stands in for a command button: the command the window gives it, and its redraws.
class RowButton : public QWidget, public CommandButton {
public:
    using QWidget::QWidget;
    void XXshowcount(const QString& text) override { caption = text; }
    void redraw() override { ++redraws; }

    QString caption;
    // Counts up for the life of the button, so a test compares it before and after a step instead
    // of expecting a total.
    int redraws = 0;
};

// Stands in for the overflow button: its pictures drawn and the submenus it builds.
class RowOverflow : public QWidget, public OverflowButton {
public:
    using QWidget::QWidget;
    void Mbuttnormal() override { ++normals; }
    std::unique_ptr<HCMenu> mgetitemmenu() override
    {
        auto menu = std::make_unique<HCMenu>();
        const XZelmoArray* set = ItemSet::shared().rules();
        // With no set in ItemSet the loop does not run and the menu comes back empty.
        for (int i = 0; set && i < set->count(); ++i) {
            auto entry = std::make_unique<ConItem>(set->arr()[i].Name());
            // The index in the set travels as user data: for two.txt it is 1, the curri expected
            // once that entry is picked.
            entry->setUserData(i);
            entry->setUserInt(87965);
            menu->append(std::move(entry));
        }
        return menu;
    }
    std::unique_ptr<HCMenu> mgetjpegmenu(bool enabled) override
    {
        // Kept so that a test can see what was decided about the first item.
        jpegEnabled = enabled;
        auto menu = std::make_unique<HCMenu>();
        auto entry = std::make_unique<ConItem>(QStringLiteral("Mirror Horizontal"));
        entry->setUserInt(10);
        entry->setEnabled(enabled);
        menu->append(std::move(entry));
        return menu;
    }

    int normals = 0;
    bool jpegEnabled = false;
};

class RowControls : public MainWindowControls {
public:
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        Q_UNUSED(index)
        if (className == QLatin1String("CButton"))
            return new RowButton(parent);
        if (className == QLatin1String("CMorebutts"))
            return new RowOverflow(parent);
        return nullptr;
    }
};

// Records a file command as command, code and item name. An item without a name leaves the last
// part empty, as in "MFileCommand(Move to Trash,0,)".
class RowShell : public RecordingInspectorShell {
public:
    void MFileCommand(const QString& command, int code, const FolderItem& item) override
    {
        calls << QStringLiteral("MFileCommand(%1,%2,%3)").arg(command).arg(code).arg(item.Name());
    }
};

// The main window with stand-in command buttons and overflow button, on a stored set the
// test chooses before it makes the window.
class ButtonRowTest : public MainWindowTest {
protected:
    // The row and the controls must be in place before a test makes its window. The last slot is
    // saved before store() can overwrite it, and currwin starts at 0 so that the 1 expected after
    // a menu command is a real change.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        CommandButtonRow::install(&m_row);
        m_savedLast = Masse::ESymbolLastitem;
        Masse::EAutoplay = 0;
        Masse::currwin = 0;
        ZelmoGlobals::XXgroupinfo = false;
        MainWindowControls::install(&m_controls);
    }

    // Withdraws m_controls while it still exists, so that no pointer to it is left installed.
    // ESymbolLastitem is static and would otherwise carry this test's value into the next one.
    void TearDown() override
    {
        MainWindowControls::install(nullptr);
        MainWindowTest::TearDown();
        Masse::ESymbolLastitem = m_savedLast;
    }

    // Puts the ids in the first slots and 999, the empty id, in the rest. The stored last slot is
    // the index of the last id: ten ids give 9. The list must fit into Slots, as the copy does not
    // check.
    void store(std::initializer_list<int> ids)
    {
        CommandButtonRow::Slots row;
        row.fill(999);
        std::copy(ids.begin(), ids.end(), row.begin());
        m_row.setESymbolArray(row);
        Masse::ESymbolLastitem = int(ids.size()) - 1;
    }

    // The type is written "class list" because the function list() hides the class name. The width
    // comes before refreshmorebutts(), which settles which buttons are cut off; the tests call it
    // again after each later resize.
    class list* window(int width)
    {
        class list* w = list();
        w->resize(width, w->height());
        w->refreshmorebutts();
        return w;
    }

    // Gives null if the slot holds anything but a RowButton, hence the null check before the first
    // test reads the row.
    static RowButton* button(class list* w, int index) { return dynamic_cast<RowButton*>(w->butt()[std::size_t(index)]); }
    static RowOverflow* overflow(class list* w) { return dynamic_cast<RowOverflow*>(w->morebutts()); }

    // The files are really written, since the state of some buttons depends on whether the first
    // item exists on disk.
    QList<FolderItem> files(const QStringList& names)
    {
        QList<FolderItem> items;
        for (const QString& name : names) {
            const QString path = workPath(name);
            EXPECT_TRUE(Fixtures::writeFile(path, name.toUtf8()));
            items << FolderItem::fromPath(path);
        }
        return items;
    }

    RowControls m_controls;
    RowShell m_shell;
    CommandButtonRow m_row;
    int m_savedLast = 0;
};

}

TEST_F(ButtonRowTest, TheRowTakesTheStoredCommandsAndFollowsTheWindowsWidth)
{
    // The lefts run 0, 30, 60, 145, 160, 190, 220, 250, 280, 310: each command takes 30 px except
    // "Choose item" with 85 and the separator with 15. The last command ends at 340, and empty
    // slots follow at 30 px each.
    store({35, 1, 33, 34, 5, 7, 8, 9, 12, 23});
    class list* w = window(400);
    ASSERT_NE(button(w, 0), nullptr);
    ASSERT_NE(overflow(w), nullptr);

    const struct {
        int slot;
        int id;
        int left;
        int width;
        QString command;
    } rows[] = {
        {0, 35, 0, 30, QStringLiteral("History back")},
        {2, 33, 60, 85, QStringLiteral("Choose item")},
        {3, 34, 145, 15, QString()},
        {4, 5, 160, 30, QStringLiteral("Open ")},
        {10, 999, 340, 30, QString()},
    };
    for (const auto& s : rows) {
        SCOPED_TRACE(s.slot);
        const RowButton* b = button(w, s.slot);
        EXPECT_EQ(b->id(), s.id);
        EXPECT_EQ(b->ECommand(), s.command);
        EXPECT_EQ(b->x(), s.left);
        EXPECT_EQ(b->width(), s.width);
        EXPECT_EQ(b->win(), 1);
    }
    // Empty slots cut off never bring the overflow button.
    EXPECT_TRUE(w->morebutts()->isHidden());
    // A 400 px window draws up to 380: slot 10 ends at 370, slot 11 would end at 400.
    EXPECT_TRUE(button(w, 10)->vis());
    EXPECT_FALSE(button(w, 11)->vis());

    // At 300 px "Show in Finder" ends at 280, 20 px from the edge, and is still drawn;
    // "Create Preview(s)" is cut off. Wider again, the button goes.
    w->resize(300, w->height());
    w->refreshmorebutts();
    EXPECT_FALSE(w->morebutts()->isHidden());
    EXPECT_TRUE(button(w, 7)->vis());
    EXPECT_FALSE(button(w, 8)->vis());
    w->resize(450, w->height());
    w->refreshmorebutts();
    EXPECT_TRUE(w->morebutts()->isHidden());

    // A changed set comes in through a button's event and reassigns the whole row.
    m_row.setCommandAt(3, 7);
    button(w, 5)->zuordnung();
    EXPECT_EQ(button(w, 3)->id(), 7);
    // The 15 px separator in slot 3 became a 30 px button, which pushes slot 4 from 160 to 175.
    EXPECT_EQ(button(w, 4)->x(), 175);
}

TEST_F(ButtonRowTest, TheStepButtonsFollowThePositionInTheSetAndRedrawOnlyWhenTheyChange)
{
    // Slots 0 and 1 hold "Previous" and "Next", slot 2 a command that needs an item, slot 3 one
    // that does not.
    store({31, 32, 7, 35});
    class list* w = window(400);
    const QList<FolderItem> three = files({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    w->myXZelmoArr()->fill(three);

    // The rounds build on each other, because the buttons keep their state. "Previous" goes on at
    // the middle item (one redraw), stays on at the last (none) and goes off in the group (one).
    const struct {
        const char* name;
        int curri;
        bool group;
        bool previous;
        bool next;
    } cases[] = {
        {"first item", 0, false, false, true},
        {"middle item", 1, false, true, true},
        {"last item", 2, false, true, false},
        {"shown as a group", 1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->myXZelmoArr()->setGroupinfo(c.group);
        w->myXZelmoArr()->setCurri(c.curri);
        const int before = button(w, 0)->redraws;
        // Read before the update, as the expected redraw depends on whether the state is about to
        // change.
        const bool wasOn = button(w, 0)->EEnabled();
        w->XXenableButtons(false);
        EXPECT_EQ(button(w, 0)->EEnabled(), c.previous);
        EXPECT_EQ(button(w, 1)->EEnabled(), c.next);
        EXPECT_TRUE(button(w, 2)->EEnabled());   // "Move to Trash": the first item exists
        EXPECT_TRUE(button(w, 3)->EEnabled());   // "History back" keeps what it was given
        EXPECT_EQ(button(w, 0)->redraws - before, wasOn != c.previous ? 1 : 0);
    }

    // The first item gone, what needs an item goes off.
    ASSERT_TRUE(QFile::remove(three[0].path()));
    // Nothing was taken out of the set; the missing file alone turns "Move to Trash" off.
    w->XXenableButtons(false);
    EXPECT_FALSE(button(w, 2)->EEnabled());
}

TEST_F(ButtonRowTest, TheOverflowMenuOffersTheCutOffCommandsAndRunsTheChosenOne)
{
    // 30 px each: in the narrowest window slot 7 ends at 240, past 232, and is cut off.
    store({35, 1, 3, 5, 9, 12, 23, 7, 41, 33, 31});
    class list* w = window(list::kMinWidth);
    ASSERT_FALSE(w->morebutts()->isHidden());
    w->myXZelmoArr()->fill(files({QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);

    // The answer must be scripted before NshowMenu(), which asks the chooser while it runs.
    chooser.answerWithPath({QStringLiteral("Move to Trash")});
    overflow(w)->NshowMenu();
    ASSERT_EQ(chooser.showings().size(), 1u);
    const auto& entries = chooser.showings().back().entries;
    // One entry for each of the slots 7 to 10, with the ids 7, 41, 33 and 31.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Move to Trash"));
    EXPECT_EQ(entries[1].text, QStringLiteral("Lossless JPEG Transformation"));
    EXPECT_TRUE(entries[1].hasSubmenu);
    EXPECT_FALSE(overflow(w)->jpegEnabled);   // the first item is no JPEG
    EXPECT_TRUE(entries[2].hasSubmenu);       // "Choose item"
    EXPECT_EQ(entries[3].text, QStringLiteral("Previous Item"));
    EXPECT_TRUE(entries[3].enabled);          // whatever the position: the first item exists
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("MFileCommand(Move to Trash,0,)")});
    EXPECT_EQ(Masse::currwin, 1);
    // Just below the button's bottom-left corner.
    EXPECT_EQ(chooser.showings().back().point,
              w->mapToGlobal(QPoint(w->morebutts()->x() + 1, w->morebutts()->y() + w->morebutts()->height() + 1)));

    // An item picked from "Choose item" ends the group display and is shown.
    w->myXZelmoArr()->setGroupinfo(true);
    chooser.answerWithPath({QStringLiteral("Choose item"), QStringLiteral("two.txt")});
    overflow(w)->NshowMenu();
    EXPECT_FALSE(w->myXZelmoArr()->groupinfo());
    EXPECT_EQ(w->myXZelmoArr()->curri(), 1);
    EXPECT_EQ(w->myXZelmoArr()->model().shownItem().Name(), QStringLiteral("two.txt"));
    // The filter looks at file commands only, so other recorded calls do not matter here.
    EXPECT_TRUE(m_shell.take().filter(QStringLiteral("MFileCommand")).isEmpty());

    // Nothing chosen, nothing run.
    chooser.answerNothing();
    overflow(w)->NshowMenu();
    EXPECT_TRUE(m_shell.take().filter(QStringLiteral("MFileCommand")).isEmpty());
}

TEST_F(ButtonRowTest, AStoredLastSlotOutsideTheRowIsKeptWithinIt)
{
    const struct {
        const char* name;
        int storedLast;
        std::size_t entries;
    } cases[] = {
        {"past the row", 25, 14},      // slots 7 to 20
        {"far past it", 32767, 14},
        {"below -1", -9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The narrowest window draws slots 0 to 6, so a last slot held at 20 leaves 20 - 7 + 1 =
        // 14 entries.
        store({35, 1, 3, 5, 9, 12, 23, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
        // Replaces the 20 that store() worked out from the 21 ids, before the window is made.
        Masse::ESymbolLastitem = c.storedLast;
        class list* w = window(list::kMinWidth);
        ScriptedMenuChooser chooser;
        // Declared after the chooser, so it is destroyed first and the chooser outlives its
        // installation.
        MenuChooser::Installed installed(chooser);
        chooser.answerNothing();
        overflow(w)->NshowMenu();
        // A last slot of -9 still shows a menu, only one without entries.
        ASSERT_EQ(chooser.showings().size(), 1u);
        EXPECT_EQ(chooser.showings().back().entries.size(), c.entries);
        delete w;
    }
}
