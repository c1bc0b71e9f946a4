/*
 * Checks how the bytes from a cursor to the end of the data are decoded into numbers and strings,
 * and how these are shown. Each table row goes through one decode call, and its numbers are
 * compared as display text, where "-" stands for a number with too few bytes left.
 */
#include "hex/HexValues.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QByteArray window;       // the bytes from the cursor to the end of the data
    bool little;
    bool pstring;
    QString shortText, ushortText, longText, ulongText;
    QByteArray string;
};

TEST(HexValues, DecodesTheBytesAtTheCursor)
{
    // Two bytes give a short but no long: 01 02 reads 258, or 513 with little set. With pstring
    // set the first byte is a length, limited to what is left: 09 before abc yields abc, and a
    // lone A yields an empty string.
    const Case cases[] = {
        {"short big-endian", QByteArray("\x01\x02", 2), false, true, "258", "258", "-", "-", QByteArray("\x02", 1)},
        {"short little-endian", QByteArray("\x01\x02", 2), true, true, "513", "513", "-", "-", QByteArray("\x02", 1)},
        {"negative", QByteArray("\xFF\xFE\xFF\xFF", 4), false, false, "-2", "65534", "-65537", "4294901759",
         QByteArray("\xFF\xFE\xFF\xFF", 4)},
        {"last byte: no short", QByteArray("A"), false, true, "-", "-", "-", "-", QByteArray()},
        {"pstring past the end", QByteArray("\x09" "abc", 4), false, true, "2401", "2401", "157377123", "157377123", "abc"},
        {"cstring to its zero", QByteArray("hi\0there", 8), false, false, "26729", "26729", "1751711860", "1751711860", "hi"},
        {"cstring without a zero", QByteArray("abcde"), false, false, "24930", "24930", "1633837924", "1633837924", "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HexValues v = HexValueDecoding::decode(c.window, c.little, c.pstring);
        EXPECT_EQ(v.byte, quint8(c.window[0]));
        EXPECT_EQ(HexValueDecoding::number(v.shortValue ? std::optional<qint64>(*v.shortValue) : std::nullopt), c.shortText);
        EXPECT_EQ(HexValueDecoding::number(v.ushortValue ? std::optional<qint64>(*v.ushortValue) : std::nullopt), c.ushortText);
        EXPECT_EQ(HexValueDecoding::number(v.longValue), c.longText);
        EXPECT_EQ(HexValueDecoding::number(v.ulongValue), c.ulongText);
        EXPECT_EQ(v.string, c.string);
    }
}

TEST(HexValues, CharacterBitsAndShownStrings)
{
    const HexValues a = HexValueDecoding::decode("A", false, true);
    // 65 in binary without a leading zero, hence seven digits.
    EXPECT_EQ(a.bits, QStringLiteral("1000001"));
    EXPECT_EQ(HexValueDecoding::shown(a.character, 1), QStringLiteral("A"));
    for (const char b : {'\x7F', '\x80', '\x1F', '\xFF', '\0'}) {
        SCOPED_TRACE(int(quint8(b)));
        // 7F is shown as it stands, while 80, FF, 1F and 0 become dots.
        EXPECT_EQ(HexValueDecoding::shown(QByteArray(1, b), 1), b == '\x7F' ? QStringLiteral("\x7F") : QStringLiteral("."));
    }
    EXPECT_EQ(HexValueDecoding::shown(QByteArray(80, 'x'), 50).size(), 50);
    // The newline gives one dot, the two UTF-8 bytes of é give two.
    EXPECT_EQ(HexValueDecoding::shown(QByteArray("a\nb\xC3\xA9"), 50), QStringLiteral("a.b.."));
}

}
