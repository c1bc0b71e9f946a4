/*
 * Checks the context menu of an edit field without showing a real one. A scripted chooser is
 * installed in place of the menu, is told its answer before the call, and keeps what it was shown.
 * The tests then compare the entries, their enabled state and the returned command. The answer
 * must be scripted before each call.
 */
#include "settings/Masse.h"
#include "controls/HCEditContext.h"
#include "desktop/MenuChooser.h"

#include <gtest/gtest.h>

namespace {

// Separators are left out, so the result lists just the commands a user could pick, in menu order.
QStringList enabledTexts(const ScriptedMenuChooser::Showing& showing)
{
    QStringList texts;
    for (const auto& entry : showing.entries) {
        if (!entry.separator && entry.enabled)
            texts << entry.text;
    }
    return texts;
}

}

TEST(HCEditContext, ItemListsOfTheThreeTypes)
{
    // Cut and Copy are enabled only in the rows with a selection (length 5 or 1); with length 0
    // they are listed but dimmed. A separator appears in the texts as "-".
    const struct {
        int type;
        int selLength;
        QStringList texts;
        QStringList enabled;
    } cases[] = {
        {0, 0, {"-", "Cut", "Copy", "Paste", "Select All", "Open URL"}, {"Paste", "Select All", "Open URL"}},
        {0, 5, {"-", "Cut", "Copy", "Paste", "Select All", "Open URL"},
         {"Cut", "Copy", "Paste", "Select All", "Open URL"}},
        {1, 1,
         {"Today", "Yesterday", "1 week ago", "2 weeks ago", "3 weeks ago", "4 weeks ago", "1 year ago", "-", "Cut",
          "Copy", "Paste", "Select All", "Open URL"},
         {"Today", "Yesterday", "1 week ago", "2 weeks ago", "3 weeks ago", "4 weeks ago", "1 year ago", "Cut", "Copy",
          "Paste", "Select All", "Open URL"}},
        {2, 0, {"-", "Cut", "Copy", "Paste", "Select All", "-", "Save Text", "Open URL"},
         {"Paste", "Select All", "Save Text", "Open URL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A new chooser per case, so the last showing belongs to this case. It is declared before
        // the installation and therefore outlives it.
        ScriptedMenuChooser chooser;
        MenuChooser::Installed installed(chooser);
        HCEditContext context;
        chooser.answerNothing();
        EXPECT_EQ(context.HCEditfieldContext(40, 50, nullptr, c.selLength, c.type), QString());
        EXPECT_EQ(chooser.lastTexts(), c.texts);
        EXPECT_EQ(enabledTexts(chooser.showings().back()), c.enabled);
        EXPECT_EQ(chooser.showings().back().point, QPoint(40, 50));
        EXPECT_EQ(chooser.showings().back().font.pixelSize(), Masse::Emenufontsize);   // pixels, like the controls
        for (const auto& entry : chooser.showings().back().entries)
            EXPECT_FALSE(entry.hasIcon);
    }
}

TEST(HCEditContext, AnswersTheChosenCommandOrNothing)
{
    // An empty path stands for leaving the menu without a choice. Picking a dimmed command must
    // give the same empty answer.
    const struct {
        const char* name;
        int selLength;
        QStringList path;
        const char* answer;
    } cases[] = {
        {"Copy with a selection", 5, {"Copy"}, "Copy"},
        {"dimmed Copy", 0, {"Copy"}, ""},
        {"dimmed Cut", 0, {"Cut"}, ""},
        {"Escape", 3, {}, ""},
        {"Open URL", 0, {"Open URL"}, "Open URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMenuChooser chooser;
        MenuChooser::Installed installed(chooser);
        if (c.path.isEmpty())
            chooser.answerNothing();
        else
            chooser.answerWithPath(c.path);
        HCEditContext context;
        EXPECT_EQ(context.HCEditfieldContext(0, 0, nullptr, c.selLength, 0), QString::fromLatin1(c.answer));
    }
}

TEST(HCEditContext, SecondCallReplacesTheMenu)
{
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    HCEditContext context;
    chooser.answerNothing();
    context.HCEditfieldContext(0, 0, nullptr, 0, 1);
    ASSERT_TRUE(context.menu());
    // Type 1 has seven dates, a separator and five commands, 13 in all.
    EXPECT_EQ(context.menu()->Items().size(), 13u);
    chooser.answerNothing();
    context.HCEditfieldContext(0, 0, nullptr, 0, 2);
    // Type 2 has 8 entries. Had the second call added to the old menu, there would be 21.
    EXPECT_EQ(context.menu()->Items().size(), 8u);
}
