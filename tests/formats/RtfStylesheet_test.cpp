/*
 * Parses single style sheet entries with RtfStylesheet and checks the numbers, recorded control
 * words, name and stopping point. The words are kept as two parallel lists, commands and
 * parameters.
 */
#include "formats/RtfStylesheet.h"

#include <gtest/gtest.h>

namespace {

// Each input is what follows the entry's opening brace.
TEST(RtfStylesheetTest, ReadsOneEntry)
{
    struct Case {
        const char* name;
        QByteArray input;
        int id;
        int sbasedon;
        int snext;
        QByteArrayList commands;
        QList<int> parameters;
        QString label;
        QByteArray rest;
    };
    // Without its word, a style's id and base stay at 222 and snext at -1. A word without a number
    // is recorded with 1.
    const QList<Case> cases{
        {"paragraph style", "\\s1\\sbasedon0\\snext2 \\b\\fs28 Heading 1;}x", 1, 0, 2, {"b", "fs"}, {1, 28}, "Heading 1", "x"},
        {"character style skipped whole", "\\*\\cs10 \\additive Default Paragraph Font;}x", 222, 222, -1, {}, {}, "", "x"},
        {"escape ends the name run", "\\s3 Caf\\'e9 Style;}", 3, 222, -1, {"'"}, {0xE9}, "Style", ""},
        {"no number", "\\i Plain;}", 222, 222, -1, {"i"}, {1}, "Plain", ""},
        {"nested group counted", "\\s4{\\x1 y}Name;}z", 4, 222, -1, {"x"}, {1}, "Name", "z"},
        {"data ends inside", "\\s5\\b Open", 5, 222, -1, {"b"}, {1}, "Open", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfStylesheet style;
        RtfInput input{c.input, 0};
        style.Parse(input);
        EXPECT_EQ(style.id, c.id);
        EXPECT_EQ(style.sbasedon, c.sbasedon);
        EXPECT_EQ(style.snext, c.snext);
        EXPECT_EQ(style.commands, c.commands);
        EXPECT_EQ(style.parameters, c.parameters);
        EXPECT_EQ(style.label, c.label);
        // Parse must stop just past the entry's own closing brace, since what follows there is the
        // next entry; a nested group's brace does not count.
        EXPECT_EQ(c.input.mid(input.position), c.rest);
    }
}

}
