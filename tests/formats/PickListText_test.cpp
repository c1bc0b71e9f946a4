/*
 * Pins down how pick list text is split into entries, extended, classified for display and mapped
 * to a file name. Decoding yields two results: the whole text, which must convert back to the same
 * bytes, and the entries, which leave out empty lines and comments. New entries are therefore
 * appended to the whole text, since rebuilding it from the entries would lose those lines. The
 * remaining tests look at single lines, list names and the built-in urgency list.
 */
#include "formats/PickListText.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

using PickListText::Kind;

TEST(PickListText, EntriesAreTheLinesBetweenCarriageReturnsWithoutEmptyOnesAndComments)
{
    // Only a carriage return separates lines, so "a\r\nb\r\n" splits into "a", "\nb" and "\n"; the
    // last is kept because a lone line feed is not an empty line. A space before the slashes is
    // enough to make " //y" an entry.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList entries;
    } cases[] = {
        {"a comment and empty lines between", "a\r\r// note\rb", {"a", "b"}},
        {"a final carriage return", "a\rb\r", {"a", "b"}},
        {"line feeds stay part of their lines", "a\r\nb\r\n", {"a", "\nb", "\n"}},
        {"only a line feed separates nothing", "a\nb", {"a\nb"}},
        {"a comment needs both slashes first", "/x\r //y\r//z", {"/x", " //y"}},
        {"no bytes", "", {}},
        {"UTF-8 beyond Latin 1", "Caf\xC3\xA9\r\xE2\x82\xAC", {QStringLiteral("Caf\u00e9"), QStringLiteral("\u20ac")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString whole;
        QStringList entries;
        ASSERT_EQ(PickListText::decode(c.bytes, whole, entries), 0);
        EXPECT_EQ(entries, c.entries);
        // The whole text still holds the comments and empty lines that the entries lack.
        EXPECT_EQ(whole.toUtf8(), c.bytes);
    }
}

TEST(PickListText, ReadingAppendsToTheCallersEntries)
{
    QString whole;
    // A caller can gather several texts into one list, so decoding must not clear it first.
    QStringList entries{QStringLiteral("kept")};
    ASSERT_EQ(PickListText::decode("a\rb", whole, entries), 0);
    EXPECT_EQ(entries, (QStringList{"kept", "a", "b"}));
}

TEST(PickListText, BytesThatAreNoUtf8AreRefusedAndLeaveTheCallersValues)
{
    // The cut sequence is two bytes of a three-byte character. C0 AF spells U+002F in two bytes
    // where one is enough, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000, one past
    // the last code point.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a Latin 1 byte", "Caf\xE9\rb"},
        {"a cut sequence at the end", "a\r\xE2\x82"},
        {"an overlong slash", "\xC0\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"past the last code point", "\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale values prove that the bytes are checked before either result is touched: in
        // "a\r\xE2\x82" the good first line must not reach the entries either.
        QString whole = QStringLiteral("stale");
        QStringList entries{QStringLiteral("stale")};
        EXPECT_EQ(PickListText::decode(c.bytes, whole, entries), ResultCodes::kDamagedFork);
        EXPECT_EQ(whole, QStringLiteral("stale"));
        EXPECT_EQ(entries, QStringList{QStringLiteral("stale")});
    }
}

TEST(PickListText, AByteOrderMarkStaysSoTheTextGoesBackUnchanged)
{
    QString whole;
    QStringList entries;
    // A conversion that swallowed the mark would leave only "x", and the text would go back three
    // bytes shorter than it came.
    ASSERT_EQ(PickListText::decode("\xEF\xBB\xBFx", whole, entries), 0);
    EXPECT_EQ(whole.toUtf8(), QByteArray("\xEF\xBB\xBFx"));
}

TEST(PickListText, AppendingPutsOneCarriageReturnBeforeTheEntry)
{
    // The separator is added even to empty text, giving "\rx"; the empty line this makes is
    // skipped when decoding. An entry that already begins with a carriage return gets no second
    // one, and returns further inside it stay, so "x\ry" becomes two entries.
    const struct {
        const char* name;
        QString whole;
        QString entry;
        QString text;
    } cases[] = {
        {"to no text", "", "x", "\rx"},
        {"to a line", "a", "x", "a\rx"},
        {"an entry beginning with a carriage return", "a", "\rx", "a\rx"},
        {"an entry of two lines", "a", "x\ry", "a\rx\ry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickListText::appended(c.whole, c.entry), c.text);
    }
}

TEST(PickListText, KindsAndShownTextsOfEntries)
{
    // The 41st character differs from the rest, so a cut one place too late would show a z.
    const QString long41 = QString(40, QLatin1Char('w')) + QLatin1Char('z');
    // A name counts only when the named flag is set and the name is not empty; otherwise the line
    // falls through to the variable or plain test. The limit of 40 characters applies after "<$"
    // and ">" are removed, so a variable of 41 is shown as 40 and three dots, while a menu name is
    // never shortened.
    const struct {
        const char* name;
        QString line;
        bool named;
        Kind kind;
        QString shown;
    } cases[] = {
        {"submenu start", "<Sub Menu>Places</Sub Menu>", false, Kind::SubmenuStart, "<Sub Menu>Places</Sub Menu>"},
        {"submenu start in other case", "<sub menu></SUB MENU>", false, Kind::SubmenuStart, "<sub menu></SUB MENU>"},
        {"submenu end", "<Sub Menu End></Sub Menu End>", false, Kind::SubmenuEnd, "<Sub Menu End></Sub Menu End>"},
        {"a start tag without its end", "<Sub Menu>Places", false, Kind::Plain, "<Sub Menu>Places"},
        {"named entry", "<RNMenuName>Dated</RNMenuName><rule/>", true, Kind::Named, "Dated"},
        {"named entry where names are not known", "<RNMenuName>D</RNMenuName>", false, Kind::Plain,
         "<RNMenuName>D</RNMenuName>"},
        {"named entry with no name", "<$x<RNMenuName></RNMenuName>>", true, Kind::Variable,
         "x<RNMenuName></RNMenuName>"},
        {"variable", "<$Creation Date>", false, Kind::Variable, "Creation Date"},
        {"plain", "Berlin", false, Kind::Plain, "Berlin"},
        {"forty characters", QString(40, QLatin1Char('w')), false, Kind::Plain, QString(40, QLatin1Char('w'))},
        {"forty-one characters", long41, false, Kind::Plain, QString(40, QLatin1Char('w')) + "..."},
        {"a long variable", "<$" + long41 + ">", false, Kind::Variable, QString(40, QLatin1Char('w')) + "..."},
        {"a long name stays whole", "<RNMenuName>" + long41 + "</RNMenuName>", true, Kind::Named, long41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickListText::kindOf(c.line, c.named), c.kind);
        // Submenu rows check the kind alone; their shown column is not compared.
        if (c.kind != Kind::SubmenuStart && c.kind != Kind::SubmenuEnd)
            EXPECT_EQ(PickListText::shownText(c.line, c.named), c.shown);
    }
}

TEST(PickListText, TagTextIsBetweenTheFirstStartTagAndTheEndTagAfterIt)
{
    const struct {
        const char* name;
        QString line;
        QString text;
        bool found;
    } cases[] = {
        {"plain", "<Sub Menu>a</Sub Menu>", "a", true},
        {"empty text", "<Sub Menu></Sub Menu>", "", true},
        {"end tag before the start tag", "</Sub Menu><Sub Menu>a", "", false},
        {"the first end tag after it", "<Sub Menu>a</Sub Menu>b</Sub Menu>", "a", true},
        {"no tag", "Sub Menu", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the expected answer makes the test fail if the flag is
        // left unwritten, in either direction. The flag is also what tells an empty tag from a
        // missing one, as both give empty text.
        bool found = !c.found;
        EXPECT_EQ(PickListText::tagText(c.line, QStringLiteral("Sub Menu"), found), c.text);
        EXPECT_EQ(found, c.found);
    }
}

TEST(PickListText, ListNamesBecomeFileNamesInsideTheFolder)
{
    // A slash becomes a colon, so "../../etc/x" turns into the single name "..:..:etc:x_5.vtme"
    // and cannot leave the folder. An empty result means refusal. Dot and two dots are refused by
    // the list name itself, although the suffix would make them ordinary names. The 250 letters
    // plus "_5.vtme" come to 257 bytes, over the 255 that common file systems allow.
    const struct {
        const char* name;
        QString list;
        int id;
        QByteArray file;
    } cases[] = {
        {"the urgency list", "Urgency", 93, "Urgency_93.vtme"},
        {"the comment list", "FinderComment", 0, "FinderComment_0.vtme"},
        {"a slash in a field name", "Prov./State", 95, "Prov.:State_95.vtme"},
        {"a way out of the folder", "../../etc/x", 5, "..:..:etc:x_5.vtme"},
        {"a negative id", "L", -3, "L_-3.vtme"},
        {"UTF-8", QStringLiteral("Ort \u00fc"), 7, "Ort \xC3\xBC_7.vtme"},
        {"no name", "", 5, ""},
        {"a dot", ".", 5, ""},
        {"two dots", "..", 5, ""},
        {"a NUL", QString::fromLatin1("a\0b", 3), 5, ""},
        {"too long for a file name", QString(250, QLatin1Char('n')), 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickListText::fileName(c.list, c.id), c.file);
    }
}

TEST(PickListText, TheDefaultUrgencyListIsItsThirtyOneBytes)
{
    // Comparing bytes rather than entries also catches a changed separator or an added final
    // carriage return.
    EXPECT_EQ(PickListText::urgencyList().toUtf8(),
              QByteArray::fromHex("312D486967680D320D330D340D352D4E6F726D616C0D360D370D382D4C6F77"));
}

}
