/*
 * Tests the rename engine with tables of names, templates and expected results. Small helpers
 * build the tagged templates, and each name goes first through Renamer, which changes its text,
 * and then through CheckCase, which reads the case rules from the same template. A second table
 * checks the search for the last occurrence. Positions count whole characters from one, while the
 * item index that drives the sequence counts from zero.
 */
#include "renamer/TembryrenamerClass.h"

#include <gtest/gtest.h>

namespace {

// The value goes in as it is, without escaping, so helpers can nest their results. Both arguments
// are filled in one pass, so a "%1" inside the value would stay untouched. For example, RNAppend
// with "x" gives "<RNAppend>x</RNAppend>".
QString tagged(const char* tag, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), value);
}

// Positions are passed as text so that the table can try "2.9", which is cut to 2, and "two",
// which counts as 0. A start of 0 or an end before the start leaves the name alone. An end past
// the name is tolerated: 4 to 10 in "abcde" gives "abcX", and 9 to 9 in "abc" appends.
QString area(const char* start, const char* end, const char* replacement)
{
    return tagged("RNRepArea", tagged("RNRepAreaStart", QString::fromUtf8(start)) + tagged("RNRepAreaEnd", QString::fromUtf8(end))
                                   + tagged("RNRepCharRS", QString::fromUtf8(replacement)));
}

// For a search in any case the case tag is left out altogether instead of carrying another value,
// so these rows also cover the default.
QString strings(const char* search, const char* replacement, bool caseSensitive, const char* occurrence)
{
    return tagged("RNReplaceString", tagged("RNRepSS", QString::fromUtf8(search)) + tagged("RNRepRS", QString::fromUtf8(replacement))
                                         + (caseSensitive ? tagged("RNCaseS", QStringLiteral("RNTrue")) : QString())
                                         + tagged("RNRepOcc", QString::fromUtf8(occurrence)));
}

// The replacement tag is the same one the area group uses. Only the enclosing group tells them
// apart, so the engine has to read it inside its own group.
QString characters(const char* find, const char* replacement, bool caseSensitive)
{
    return tagged("RNRepChar", tagged("RNRepCharSS", QString::fromUtf8(find)) + tagged("RNRepCharRS", QString::fromUtf8(replacement))
                                   + (caseSensitive ? tagged("RNCaseS", QStringLiteral("RNTrue")) : QString()));
}

// The start is text because its length sets the padding: "001" gives three digits and "1" gives
// one.
QString sequence(const char* base, const char* start, const char* step, const char* after, const char* position)
{
    return tagged("RNSequence", tagged("RNSeqBase", QString::fromUtf8(base)) + tagged("RNSeqstartnum", QString::fromUtf8(start))
                                    + tagged("RNSeqInc", QString::fromUtf8(step)) + tagged("RNSeqAppS", QString::fromUtf8(after))
                                    + tagged("RNSeqPos", QString::fromUtf8(position)));
}

QString caseRule(const char* tag)
{
    return tagged(tag, QStringLiteral("RNTrue"));
}

}

// Every rule and option of the engine, the fixed order and the reading of the template: the
// name after Renamer and then CheckCase, as the batch and the dialog call them.
TEST(TembryrenamerClassTest, AppliesTheTemplateToTheName)
{
    // Groups apply in a fixed order, whatever their order in the template. With "xyz", the area
    // rule first gives "Qyz" and the string rule, though written earlier, then gives "Ryz". The
    // sequence follows, then the appended and prepended texts, and the case rule last.
    const struct {
        const char* what;
        // Holds UTF-8. In "😀abc" the area 2 to 2 hits the "a", although the emoji takes two UTF-16
        // units, so the result is "😀Xbc".
        const char* name;
        // The long row for "dsc_0042" passes through "IMG_0042" and "IMG 0042" to "IMG 0042-005".
        // Upper case then finds nothing left to change.
        QString rules;
        // The number is start plus index times step: 10 + 3 × 5 = 25. It is padded to the length
        // of the whole start text, signs and spaces included, so "-02" at index 3 gives "001" and
        // " +5x" with step 2 at index 1 gives "0007". Larger numbers grow past the width: "001" at
        // index 999 gives "1000". A fractional result is rounded, 2.5 to 3.
        int index;
        // Character replacement makes one pass over the name per searched character, and later
        // passes see earlier results: "abab" with "ab" to "ba" becomes "bbbb" and then "aaaa". A
        // searched character without a partner is removed, so "abba" with "ab" to "x" gives "xx".
        const char* expected;
    } cases[] = {
        {"empty template", "photo", {}, 3, "photo"},
        {"text outside the groups and a menu name are ignored", "photo",
         QStringLiteral("junk <RNMenuName>My template</RNMenuName> more"), 0, "photo"},
        {"area inside the name", "abcde", area("2", "3", "X"), 0, "aXde"},
        {"area past the end loses the missing characters", "abcde", area("4", "10", "X"), 0, "abcX"},
        {"area beyond the end appends", "abc", area("9", "9", "X"), 0, "abcX"},
        {"area start 0 changes nothing", "abcde", area("0", "3", "X"), 0, "abcde"},
        {"area end before start changes nothing", "abcde", area("2", "1", "X"), 0, "abcde"},
        {"area positions are truncated", "abcde", area("2.9", "3.2", "X"), 0, "aXde"},
        {"area position that is no number counts as 0", "abcde", area("two", "3", "X"), 0, "abcde"},
        {"area over the whole name with nothing", "abc", area("1", "3", ""), 0, ""},
        {"area on an empty name", "", area("1", "1", "Cover"), 0, "Cover"},
        {"area counts characters, not UTF-16 units", "😀abc", area("2", "2", "X"), 0, "😀Xbc"},
        {"replace all, any case", "Banana", strings("a", "b", false, "RNRepAll"), 0, "Bbnbnb"},
        {"replace all, exact case", "Aardvark", strings("a", "b", true, "RNRepAll"), 0, "Abrdvbrk"},
        {"replace with no occurrence means all", "banana",
         tagged("RNReplaceString", tagged("RNRepSS", QStringLiteral("an")) + tagged("RNRepRS", QStringLiteral("-"))), 0, "b--a"},
        {"replace first", "banana", strings("A", "o", false, "RNRepFirst"), 0, "bonana"},
        {"replace first, exact case misses", "banana", strings("A", "o", true, "RNRepFirst"), 0, "banana"},
        {"replace last counts overlapping hits", "aaa", strings("aa", "X", false, "RNRepLast"), 0, "aX"},
        {"replace last with an empty search", "aaa", strings("", "X", false, "RNRepLast"), 0, "aaa"},
        {"replace all with an empty search", "aaa", strings("", "X", false, "RNRepAll"), 0, "aaa"},
        {"empty replacement removes", "banana", strings("a", "", false, "RNRepAll"), 0, "bnn"},
        {"unknown occurrence changes nothing", "banana", strings("a", "o", false, "RNRepSome"), 0, "banana"},
        {"occurrence keyword in any case", "banana", strings("a", "o", false, "rnreplast"), 0, "banano"},
        {"replaced text is not searched again", "aaa", strings("a", "aa", false, "RNRepAll"), 0, "aaaaaa"},
        {"characters, both removed side by side", "abba", characters("ab", "x", false), 0, "xx"},
        {"characters, exact case", "abBA", characters("ab", "x", true), 0, "xBA"},
        {"characters, any case", "abBA", characters("AB", "x", false), 0, "xx"},
        {"characters, a later pass replaces an earlier one's", "abab", characters("ab", "ba", false), 0, "aaaa"},
        {"characters beyond the find list are ignored", "abc", characters("a", "xyz", false), 0, "xbc"},
        {"sequence zero-padded, first item", "photo", sequence("", "001", "1", "", "RNseqrepO"), 0, "001"},
        {"sequence zero-padded, tenth item", "photo", sequence("", "001", "1", "", "RNseqrepO"), 9, "010"},
        {"sequence needing more digits", "photo", sequence("", "001", "1", "", "RNseqrepO"), 999, "1000"},
        {"sequence without zeros", "photo", sequence("", "1", "1", "", "RNseqrepO"), 4, "5"},
        {"sequence step", "photo", sequence("", "10", "5", "", "RNseqrepO"), 3, "25"},
        {"sequence without a step", "photo", sequence("", "007", "", "", "RNseqrepO"), 5, "007"},
        {"sequence from a negative start", "photo", sequence("", "-02", "1", "", "RNseqrepO"), 3, "001"},
        {"sequence start with a sign, spaces and text after it", "photo", sequence("", " +5x", "2", "", "RNseqrepO"), 1, "0007"},
        {"sequence with a fractional step", "photo", sequence("", "1", "0.5", "", "RNseqrepO"), 3, "3"},
        {"sequence start longer than a double holds exactly", "photo",
         sequence("", "1234567890123456789", "0", "", "RNseqrepO"), 0, "1234567890123456768"},
        {"sequence appended, first item", "photo", sequence("IMG-", "001", "1", "", "RNSeqAppS"), 0, "photoIMG-001"},
        {"sequence appended, second item", "photo", sequence("IMG-", "001", "1", "", "RNSeqAppS"), 1, "photoIMG-002"},
        {"sequence in front with text after it", "photo", sequence("(", "1", "1", ") ", "RNSeqPre"), 1, "(2) photo"},
        {"sequence at an unknown position", "photo", sequence("", "1", "1", "", "RNSeqMiddle"), 0, "photo"},
        {"sequence without a position", "photo",
         tagged("RNSequence", tagged("RNSeqstartnum", QStringLiteral("1")) + tagged("RNSeqInc", QStringLiteral("1"))), 0, "photo"},
        {"append and prepend", "name", tagged("RNAppend", QStringLiteral("-post")) + tagged("RNPrepend", QStringLiteral("pre-")), 0,
         "pre-name-post"},
        {"prepend after the string rule, whatever the written order", "a",
         tagged("RNPrepend", QStringLiteral("ab")) + strings("a", "z", false, "RNRepAll"), 0, "abz"},
        {"string rule after the area rule", "xyz", strings("Q", "R", true, "RNRepAll") + area("1", "1", "Q"), 0, "Ryz"},
        {"append after the sequence", "n", tagged("RNAppend", QStringLiteral("!")) + sequence("", "1", "1", "", "RNSeqAppS"), 0,
         "n1!"},
        {"the whole road of a group's fifth item", "dsc_0042",
         area("1", "3", "IMG") + strings("_", " ", false, "RNRepAll") + sequence("-", "001", "1", "", "RNSeqAppS")
             + caseRule("RNUppercase"),
         4, "IMG 0042-005"},
        {"tags and keywords in any case", "abcde",
         QStringLiteral("<rnreparea><RNREPAREASTART>2</rnrepareastart><RNRepAreaEnd>3</RNREPAREAEND>"
                        "<rnrepcharrs>X</RNREPCHARRS></RNRepArea><rnuppercase>rntrue</RNUPPERCASE>"),
         0, "AXDE"},
        {"an empty group is no rule", "abcde", QStringLiteral("<RNRepArea></RNRepArea>"), 0, "abcde"},
        {"a group without its end tag is no rule", "abcde", QStringLiteral("<RNRepArea><RNRepAreaStart>1</RNRepAreaStart>"), 0,
         "abcde"},
        {"upper case wins over lower case", "Mixed Name", caseRule("RNLowerCase") + caseRule("RNUppercase"), 0, "MIXED NAME"},
        {"lower case", "Mixed NAME", caseRule("RNLowerCase"), 0, "mixed name"},
        {"title case", "hello wORLD o'neil 3d-file", caseRule("RNCapitalize"), 0, "Hello World O'neil 3d-File"},
        {"case rule beyond ASCII", "café über", caseRule("RNUppercase"), 0, "CAFÉ ÜBER"},
        {"a case value other than true", "name", tagged("RNUppercase", QStringLiteral("yes")), 0, "name"},
    };
    // One engine handles all rows, so a rule that lingered from one template would show up in the
    // next name.
    TembryrenamerClass engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromUtf8(c.name);
        // The template is passed twice because each call reads its own part of it. If both upper
        // and lower case are set, upper case wins.
        EXPECT_EQ(engine.CheckCase(engine.Renamer(name, c.rules, c.index), c.rules), QString::fromUtf8(c.expected));
    }
}

TEST(TembryrenamerClassTest, FindsTheLastOccurrenceInCharacters)
{
    // The result is the one-based position of the last hit, and 0 covers both a miss and an empty
    // search.
    const struct {
        const char* name;
        const char* search;
        bool caseSensitive;
        // Hits may overlap, so "aa" in "aaa" is found at 2. In "😀x😀x" the last "x" is the fourth
        // character, though five UTF-16 units stand before it.
        int expected;
    } cases[] = {
        {"aaa", "aa", true, 2},
        {"abcABC", "abc", true, 1},
        {"abcABC", "abc", false, 4},
        {"😀x😀x", "x", true, 4},
        {"abc", "", false, 0},
        {"abc", "d", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TembryrenamerClass::FindLastOcc(QString::fromUtf8(c.name), QString::fromUtf8(c.search), c.caseSensitive),
                  c.expected);
    }
}
