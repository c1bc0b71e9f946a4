/*
 * Checks the label menu in two steps: labelmenu builds the entries and marks the one for a given
 * label number, and ShowLabelMenu reads that number from an item, shows the menu and answers the
 * choice as text. The second test labels a real file in the temporary folder and lets a scripted
 * chooser choose.
 */
#include "commands/HCLabelMenu.h"

#include "controls/HCMenu.h"
#include "filesystem/Labels.h"
#include "desktop/MenuChooser.h"
#include "settings/StringKonstanten.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// "Without" stands for label 0; the names after the separator belong to labels 6, 7, 5, 2, 4, 3
// and 1.
const QStringList kMenuTexts{"Without", "-", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray"};

class HCLabelMenuTest : public TempHomeTest {
protected:
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
};

}

TEST_F(HCLabelMenuTest, WithoutThenTheLabelsInColourOrderWithTheKeyMarked)
{
    // The key is a label number, not a position: 1 marks Gray, the last entry. -1 matches no
    // entry, so a mixed group shows no mark.
    const struct {
        const char* name;
        int key;
        QString marked;      // empty: no entry marked
    } cases[] = {
        {"no label", 0, "Without"},
        {"red", 6, "Red"},
        {"gray, the last entry", 1, "Gray"},
        {"a group whose labels differ", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HCMenu> menu = HCLabelMenu().labelmenu(c.key);
        QStringList texts;
        QList<int> labels;
        QString marked;
        for (const auto& item : menu->Items()) {
            texts << item->Text();
            // In the built menu a separator is an item whose text is "-"; it takes no part in the
            // label checks.
            if (item->Text() == QLatin1String("-"))
                continue;
            labels << item->UserInt();
            EXPECT_EQ(item->UserString(), QStringLiteral("changeLabel")) << item->Text().toStdString();
            EXPECT_TRUE(item->Enabled());
            if (item->Checked()) {
                EXPECT_EQ(item->Mark(), StringKonstanten::kCheckMark);
                marked += item->Text();
            }
            // "Without" has no label name to compare, and its icon is left unchecked.
            if (item->UserInt() != 0) {
                EXPECT_EQ(item->Text(), Labels::MgetLabelname(item->UserInt()));
                EXPECT_FALSE(item->IconRef().isNull());
            }
        }
        EXPECT_EQ(texts, kMenuTexts);
        EXPECT_EQ(labels, QList<int>({0, 6, 7, 5, 2, 4, 3, 1}));
        EXPECT_EQ(marked, c.marked);
    }
}

TEST_F(HCLabelMenuTest, ShowLabelMenuMarksTheItemsLabelAndAnswersTheChoiceAsText)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("red.txt"), "x"));
    const FolderItem red = FolderItem::fromPath(workPath("red.txt"));
    ASSERT_EQ(Labels::MLabel(red, 6), 0);
    const FolderItem gone = FolderItem::fromPath(workPath("gone.txt"));

    // The answer is the label number as text, or "-1" when dismissed, which keeps a dismissal
    // apart from "0" for Without. An empty item and a missing file both count as unlabelled.
    const struct {
        const char* name;
        FolderItem item;
        QString choice;      // empty: the menu is dismissed
        QString answer;
        QString marked;
    } cases[] = {
        {"a red item, red chosen", red, "Red", "6", "Red"},
        {"a red item, dismissed", red, "", "-1", "Red"},
        {"no item, Without chosen", FolderItem(), "Without", "0", "Without"},
        {"a missing item", gone, "Green", "2", "Without"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.choice.isEmpty())
            m_chooser.answerNothing();
        else
            m_chooser.answerWithPath({c.choice});
        EXPECT_EQ(HCLabelMenu().ShowLabelMenu(40, 50, c.item), c.answer);
        ASSERT_FALSE(m_chooser.showings().empty());
        const ScriptedMenuChooser::Showing& shown = m_chooser.showings().back();
        EXPECT_EQ(shown.point, QPoint(40, 50));
        QString marked;
        for (const ScriptedMenuChooser::Entry& entry : shown.entries) {
            if (!entry.mark.isEmpty())
                marked += entry.text;
        }
        EXPECT_EQ(marked, c.marked);
    }
}
