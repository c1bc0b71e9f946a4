/*
 * Checks which variables the popup offers for a field and what it returns for a choice. A scripted
 * chooser takes the place of the real menu: a test first tells it how to answer, then calls
 * Mpopup, then looks at the recorded entries or at the returned text. The expected lists are
 * written in a short text form that also shows disabled entries and indents.
 */
#include "infolist/iptcvariableMenu.h"

#include "desktop/MenuChooser.h"

#include <gtest/gtest.h>

namespace {

// A menu entry as "text", with "(off)" when disabled and "+2" for its indent.
QStringList described(const ScriptedMenuChooser::Showing& showing)
{
    QStringList texts;
    for (const auto& e : showing.entries) {
        QString text = e.separator ? QStringLiteral("-") : e.text;
        // A disabled separator is not marked, so the expected lists can write it as a plain dash.
        if (!e.enabled && !e.separator)
            text += QStringLiteral(" (off)");
        if (e.indent != 0)
            text += QStringLiteral(" +") + QString::number(e.indent);
        texts << text;
    }
    return texts;
}

const QStringList kDateTimes{"<$Current Date, Time -Long>", "-", "<$Creation Date, Time -Long>",
                             "<$Modification Date, Time -Long>", "<$Attribute Modification Date, Time -Long>",
                             "<$Access Modification Date, Time -Long>", "<$Backup Date, Time -Long>"};

// The groups form one flat list: a disabled header followed by entries indented by two. Separators
// carry no indent.
const QStringList kFullList{
    "<$Current Date And Time (off)", "<$Current Date, Time -Long> +2", "<$Current Date> +2",
    "<$Current Time -Long> +2", "<$Current Time> +2", "Item dates (off)", "<$Creation Date, Time -Long> +2",
    "<$Modification Date, Time -Long> +2", "<$Attribute Modification Date, Time -Long> +2",
    "<$Access Modification Date, Time -Long> +2", "<$Backup Date, Time -Long> +2", "-", "<$Creation Date> +2",
    "<$Creation Date, Time> +2", "<$Modification Date> +2", "<$Modification Date, Time> +2", "Item properties (off)",
    "<$File Name With Suffix> +2", "<$File Name Without Suffix> +2", "<$File Display Name> +2", "<$Folder Name> +2",
    "<$Size In Byte> +2", "<$Size In Kilobyte> +2", "<$Size In Megabyte> +2"};

// Begins with a separator because it is appended to whichever list the field gets.
const QStringList kExtras{"-", "New submenu", "-", "Return"};

class VariableMenuTest : public ::testing::Test {
protected:
    ScriptedMenuChooser chooser;
    // Declared after the chooser because it refers to it: members are destroyed in reverse order,
    // so the installation ends while the chooser still exists.
    MenuChooser::Installed installed{chooser};
};

TEST_F(VariableMenuTest, TheFieldChoosesTheVariablesOffered)
{
    // Ids 4 and 8 are the ends of the date range, and 9 checks that the full list starts again
    // right after it. Id 0 gets the full list too.
    const struct {
        const char* name;
        int fieldId;
        bool extras;
        QStringList entries;
    } cases[] = {
        {"file type", 2001, false, {"<$No Value>"}},
        {"creator with extras", 2002, true, QStringList{"<$No Value>"} + kExtras},
        {"first date", 4, false, kDateTimes},
        {"modification date", 5, false, kDateTimes},
        {"last date", 8, false, kDateTimes},
        {"name extensions", 8001, false, {"<$Extension of First Item>"}},
        {"rename rules", 8002, false, kFullList},
        {"an IPTC field with extras", 80, true, kFullList + kExtras},
        {"the comment", 0, false, kFullList},
        {"past the dates", 9, false, kFullList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooser.answerNothing();
        EXPECT_EQ(iptcvariableMenu().Mpopup(c.extras, c.fieldId, 12, 34, false), QString());
        ASSERT_FALSE(chooser.showings().empty());
        // The chooser keeps the showings of earlier cases, so the newest one is read.
        EXPECT_EQ(described(chooser.showings().back()), c.entries);
        EXPECT_EQ(chooser.showings().back().point, QPoint(12, 34));
    }
}

TEST_F(VariableMenuTest, AChoiceAnswersItsTextAndNothingElseDoes)
{
    // The header and the disabled variable are both asked for by the script, yet must give an
    // empty answer because their entries are off.
    const struct {
        const char* name;
        int fieldId;
        bool disableAll;
        QStringList path;
        QString answer;
    } cases[] = {
        {"a variable", 80, false, {"<$Folder Name>"}, "<$Folder Name>"},
        {"an extra", 2001, false, {"Return"}, "Return"},
        {"a header", 80, false, {"Item dates"}, ""},
        {"everything disabled", 2001, true, {"<$No Value>"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooser.answerWithPath(c.path);
        // The extras are on in all cases, since "Return" could not be chosen without them.
        EXPECT_EQ(iptcvariableMenu().Mpopup(true, c.fieldId, 0, 0, c.disableAll), c.answer);
    }
}

}
