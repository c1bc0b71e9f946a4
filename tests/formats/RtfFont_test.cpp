/*
 * Checks the font table from reading to use: font entries are parsed from the text after fonttbl,
 * a document's font number is matched with the installed fonts, and added fonts are written back
 * as a group. The parsed table keeps name, number, family and charset in parallel lists, which a
 * helper gathers into rows for comparison.
 */
#include "formats/RtfFont.h"

#include <gtest/gtest.h>

namespace {

struct Entry {
    QString name;
    int id;
    QByteArray family;
    int charset;
    friend bool operator==(const Entry&, const Entry&) = default;
};

QList<Entry> entries(const RtfFont& table)
{
    QList<Entry> out;
    // Entries count from 1 up to and including count(), so index 0 is not a parsed font.
    for (int i = 1; i <= table.count(); ++i)
        out.append({table.name[i], table.id[i], table.family[i], table.charset[i]});
    return out;
}

// Each input is what follows the word fonttbl.
TEST(RtfFontTest, ReadsFontTables)
{
    struct Case {
        const char* name;
        QByteArray input;
        bool whole;
        QList<Entry> entries;
        QByteArray rest;
    };
    // A charset of -1 means that the entry named none. Text must follow the last nested group to
    // count as the name: Monaco does, but "Liberation Sans" stands before its group and the name
    // ends up empty. Data that ends early returns false yet keeps the entries already finished.
    const QList<Case> cases{
        {"entries in groups", "{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss Helvetica;}}x", true,
         {{"Times New Roman", 0, "froman", 0}, {"Helvetica", 1, "fswiss", -1}}, "x"},
        {"entries without groups", "\\f0\\fnil Geneva;\\f1\\froman Times;}", true,
         {{"Geneva", 0, "fnil", -1}, {"Times", 1, "froman", -1}}, ""},
        {"nested group skipped", "{\\f2\\fnil{\\*\\panose 0}Monaco;}}", true, {{"Monaco", 2, "fnil", -1}}, ""},
        {"alternative name group", "{\\f4\\fswiss\\fcharset0 Liberation Sans{\\*\\falt Arial};}}", true,
         {{"", 4, "fswiss", 0}}, ""},
        {"data ends inside", "{\\f0 Geneva;", false, {{"Geneva", 0, "", -1}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfFont table;
        RtfInput input{c.input, 0};
        EXPECT_EQ(table.parse(input), c.whole);
        EXPECT_EQ(entries(table), c.entries);
        EXPECT_EQ(c.input.mid(input.position), c.rest);
    }
}

TEST(RtfFontTest, MapsFontNumbersOntoInstalledFonts)
{
    RtfFont table;
    QByteArray bytes = "{\\f0\\froman Times New Roman PSMT;}{\\f1\\fmodern Nonesuch;}{\\f2\\fswiss Arial-BoldMT;}"
                       "{\\f3 Nothing;}}";
    RtfInput input{bytes, 0};
    ASSERT_TRUE(table.parse(input));
    struct Case {
        const char* name;
        int number;
        QStringList installed;
        QString font;
    };
    // An installed font matches when the wanted name begins with it, and the longest wins: "Times
    // New Roman PSMT" takes "Times New Roman" over "Times". Without a match the family decides, so
    // the \fmodern font asks for Courier, found here under "courier" but returned in its own
    // spelling. If that font is not installed either, the answer is "System".
    const QList<Case> cases{
        {"longest match wins", 0, {"Times", "Times New Roman", "Arial"}, "Times New Roman"},
        {"prefix of a styled name", 2, {"Arial"}, "Arial"},
        {"family font when installed", 1, {"courier"}, "Courier"},
        {"family font missing", 1, {"Times"}, "System"},
        {"no family is Geneva", 3, {"Geneva"}, "Geneva"},
        {"unknown number", 9, {"Times"}, "System"},
        {"nothing installed", 0, {}, "System"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.getfont(c.number, c.installed), c.font);
    }
    // Names are compared without regard to case. A missing name gives 0, which is also the real
    // number of the first font here, so 0 alone does not prove a match.
    EXPECT_EQ(table.getid("TIMES NEW ROMAN PSMT"), 0);
    EXPECT_EQ(table.getid("arial-boldmt"), 2);
    EXPECT_EQ(table.getid("Missing"), 0);
}

TEST(RtfFontTest, WritesAddedFontsNumberedFromOne)
{
    RtfFont table;
    EXPECT_EQ(table.getstring(), "{\\fonttbl}");
    table.addfont("Geneva");
    EXPECT_EQ(table.getstring(), "{\\fonttbl{\\f1\\fnil Geneva;}}");

    // The family word is derived from the name: Times gives froman, Geneva fnil and Courier
    // fmodern.
    RtfFont three;
    for (const char* name : {"Times", "Geneva", "Courier"})
        three.addfont(name);
    EXPECT_EQ(three.getid("Courier"), 3);
    EXPECT_EQ(three.getstring(), "{\\fonttbl{\\f1\\froman Times;}{\\f2\\fnil Geneva;}{\\f3\\fmodern Courier;}}");
}

}
