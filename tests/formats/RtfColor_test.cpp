/*
 * Checks the colour table in both directions: reading the text after colortbl into a list of
 * colours, looking colours up by index or value, and writing added colours back as a group.
 */
#include "formats/RtfColor.h"

#include <gtest/gtest.h>

namespace {

// Each input is what follows the word colortbl.
TEST(RtfColorTest, ReadsColourTables)
{
    struct Case {
        const char* name;
        QByteArray input;
        QList<QColor> colours;
    };
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor yellow(255, 255, 0);
    // Each semicolon stores the current components without resetting them, and the closing brace
    // stores them once more. In the usual form blue therefore appears twice; when the data ends
    // without a brace there is no extra entry. Values are clamped, so 300 becomes 255 and -4
    // becomes 0.
    const QList<Case> cases{
        {"usual form", ";\\red255\\green0\\blue0;\\red0\\green0\\blue255;}", {black, red, blue, blue}},
        {"components carried over", ";\\red255;\\green255;}", {black, red, yellow, yellow}},
        {"components held to a byte", "\\red300\\green-4\\blue9;}", {QColor(255, 0, 9), QColor(255, 0, 9)}},
        {"nested group skipped", ";{\\*\\x \\red9;}\\red255;}", {black, red, red}},
        {"data ends", ";\\red255;", {black, red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfColor table;
        RtfInput input{c.input, 0};
        EXPECT_TRUE(table.parse(input));
        EXPECT_EQ(table.c, c.colours);
    }

    // Indexes outside the table, negative ones included, give black, and an unknown colour gives
    // index 0.
    RtfColor table;
    QByteArray bytes = ";\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    RtfInput input{bytes, 0};
    table.parse(input);
    EXPECT_EQ(table.getcolor(2), blue);
    EXPECT_EQ(table.getcolor(0), black);
    EXPECT_EQ(table.getcolor(5), black);
    EXPECT_EQ(table.getcolor(-1), black);
    EXPECT_EQ(table.getid(blue), 2);
    EXPECT_EQ(table.getid(QColor(1, 2, 3)), 0);
}

TEST(RtfColorTest, WritesAddedColours)
{
    RtfColor table;
    EXPECT_EQ(table.getstring(), "{\\colortbl;}");
    // Black gets an entry of its own, although the empty first entry stays in front of it.
    table.addcolor(QColor(0, 0, 0));
    EXPECT_EQ(table.getstring(), "{\\colortbl;\\red0\\green0\\blue0;}");
    table.addcolor(QColor(255, 10, 1));
    EXPECT_EQ(table.getstring(), "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green10\\blue1;}");
}

}
