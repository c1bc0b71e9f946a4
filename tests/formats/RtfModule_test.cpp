/*
 * Checks the low-level RTF readers that work on a shared input of bytes and a position: one reads
 * a control word with its parameter, one skips to the end of the current group, and one reads a
 * label. Each test compares the bytes left after the position as well as the result, because the
 * next reader starts exactly there. Two-digit hex output is checked at the end.
 */
#include "formats/RtfModule.h"

#include <QList>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each input is what follows the backslash.
TEST(RtfModuleTest, ReadsOneControlWordAndLeavesTheNextByte)
{
    struct Case {
        const char* name;
        QByteArray input;
        QByteArray word;
        int parameter;
        QByteArray rest;
    };
    // A word without a number gets 1, and only a space after it is consumed; another delimiter
    // such as a brace stays in the input. In "li-5-3x" the value ends at the second minus, yet the
    // characters up to the x are still consumed. Oversized numbers are held at the limits of int
    // instead of wrapping.
    const QList<Case> cases{
        {"space delimiter consumed", "par x", "par", 1, "x"},
        {"brace put back", "fs24}", "fs", 24, "}"},
        {"negative parameter", "li-720 text", "li", -720, "text"},
        {"minus inside the digits ends the number", "li-5-3x", "li", -5, "x"},
        {"hex escape", "'4fz", "'", 79, "z"},
        {"hex escape without hex digits", "'zzq", "'", 0, "q"},
        {"hex escape read as far as it is hex", "'4zq", "'", 4, "q"},
        {"control symbol keeps the parameter", "{a", "{", 77, "a"},
        {"word at the end of the data", "b", "b", 1, ""},
        {"zero at the end of the data", "b0", "b", 0, ""},
        {"brace at the end of the data", "par}", "par", 1, "}"},
        {"eleven digits hold to 32 bits", "fs12345678901x", "fs", std::numeric_limits<int>::max(), "x"},
        {"many digits hold to 32 bits below", "fs-99999999999999999999 x", "fs", std::numeric_limits<int>::min(), "x"},
        {"lone minus sign is zero", "li- x", "li", 0, "x"},
        {"words stop at 32 letters", QByteArray(40, 'a') + "7 z", QByteArray(32, 'a'), 7, "z"},
        {"empty data", "", "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfInput input{c.input, 0};
        // The old values show what is overwritten: the word is replaced in each case, even by an
        // empty one, while a control symbol such as \{ leaves the 77 in place.
        QByteArray word = "old";
        int parameter = 77;
        RtfModule::RtfParseCommand(input, word, parameter);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(parameter, c.parameter);
        EXPECT_EQ(c.input.mid(input.position), c.rest);
    }
}

TEST(RtfModuleTest, SkipsTheRestOfAGroup)
{
    struct Case {
        const char* name;
        QByteArray input;
        QByteArray rest;
    };
    // Reading starts inside a group, so the first unmatched closing brace ends it. Braces that are
    // escaped, written as hex or part of \bin data do not count: after "\bin3 " the three braces
    // are skipped as raw bytes, and the one behind x closes the group. A raw count beyond the data
    // stops at its end.
    const QList<Case> cases{
        {"nested group and escaped brace", "a{b}\\}c}d", "d"},
        {"raw data skipped", "\\bin3 }}}x}y", "y"},
        {"negative raw count skips nothing", "\\bin-5 x}y", "y"},
        {"raw count past the end", "\\bin99 x", ""},
        {"hex escape of a brace not counted", "\\'7d}z", "z"},
        {"unclosed", "{{{", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfInput input{c.input, 0};
        RtfModule::RtfIgnoreGroup(input);
        EXPECT_EQ(c.input.mid(input.position), c.rest);
    }
}

TEST(RtfModuleTest, ReadsLabelsAndFormatsHex)
{
    struct Case {
        QByteArray input;
        QByteArray label;
        QByteArray rest;
    };
    // A semicolon ends the label and is consumed, whereas a closing brace is left for the caller,
    // who needs it to see the group end.
    const QList<Case> cases{
        {"Times New Roman;\\f1", "Times New Roman", "\\f1"},
        {"Arial}", "Arial", "}"},
        {"Open", "Open", ""},
        {";x", "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.constData());
        RtfInput input{c.input, 0};
        EXPECT_EQ(RtfModule::RtfParseLabel(input), c.label);
        EXPECT_EQ(c.input.mid(input.position), c.rest);
    }
    EXPECT_EQ(RtfModule::Hex2(10), "0A");
    EXPECT_EQ(RtfModule::Hex2(255), "FF");
    EXPECT_EQ(RtfModule::Hex2(0), "00");
}

}
