/*
 * Checks RtfState alone, without a reader: its starting values, what SetPlain resets, and how
 * bytes and Unicode escapes become text. SetEncoding takes a character-set word with its number
 * and stores the choice in encoding; Decode, DecodeBytes and isLeadByte then work by that choice,
 * so it has to be made first. DecodeUnicode needs no state.
 */
#include "formats/RtfState.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfStateTest, StartsPlainAndSetPlainKeepsFontSizeAndColour)
{
    RtfState state;
    EXPECT_EQ(state.font, "System");
    EXPECT_EQ(state.textsize, 12);
    EXPECT_FALSE(state.bold);
    EXPECT_EQ(state.alignment, RtfState::kLeft);
    EXPECT_EQ(state.encoding, RtfState::kMacRoman);
    // Mac Roman 0x8E is e acute.
    EXPECT_EQ(state.Decode(0x8E), QString(QChar(0xE9)));

    state.font = QStringLiteral("Times");
    state.textsize = 18;
    state.foregroundcolor = QColor(255, 0, 0);
    // Set so that a reset is visible: the faces and the spacing must fall back to their starting
    // values, while the font, size and colour set above must survive.
    state.bold = state.italic = state.outline = true;
    state.expanded = 2;
    state.SetPlain();
    EXPECT_EQ(state.font, "Times");
    EXPECT_EQ(state.textsize, 18);
    EXPECT_EQ(state.foregroundcolor, QColor(255, 0, 0));
    EXPECT_FALSE(state.bold || state.italic || state.outline);
    EXPECT_EQ(state.expanded, 0);
}

// What the escaped bytes of a document mean after a character-set word.
TEST(RtfStateTest, SelectsTheCharacterSetAndDecodesThroughIt)
{
    struct Case {
        const char* word;
        int value;
        int encoding;
        QByteArray bytes;
        QString text;
    };
    // Words without a number are passed 0, and the case of a word does not matter. The bytes are
    // picked to tell neighbours apart: 0x82 is é under both pc and pca, so a second byte separates
    // them. The same Big5 bytes read alike through ansicpg 950 and fcharset 136, although the
    // stored encodings differ.
    const QList<Case> cases{
        {"ansi", 0, 0x0500, "\xe9", QStringLiteral("é")},
        {"mac", 0, 0x0000, "\x8e", QStringLiteral("é")},
        {"pc", 0, 0x0400, "\x82\xb0", QStringLiteral("é░")},
        {"pca", 0, 0x0410, "\x82\xd5", QStringLiteral("éı")},
        {"ansicpg", 1251, 0x0502, "\xcf\xf0", QStringLiteral("Пр")},
        {"ANSICPG", 1252, 0x0500, "\x80", QStringLiteral("€")},
        {"ansicpg", 1253, 0x0503, "\xe1", QStringLiteral("α")},
        {"ansicpg", 866, 0x041B, "\x8f", QStringLiteral("П")},
        {"ansicpg", 874, 0x041D, "\xa1", QStringLiteral("ก")},
        {"ansicpg", 932, 0x0420, "\x93\xfa\x96\x7b", QStringLiteral("日本")},
        {"ansicpg", 936, 0x0421, "\xc8\xd5", QStringLiteral("日")},
        {"ansicpg", 949, 0x0422, "\xc7\xd1", QStringLiteral("한")},
        {"ansicpg", 950, 0x0423, "\xa4\xe9", QStringLiteral("日")},
        {"ansicpg", 1361, 0x0510, "\xd0\x65", QStringLiteral("한")},
        {"fcharset", 136, 0x0A03, "\xa4\xe9", QStringLiteral("日")},
        {"fcharset", 77, 0x0000, "\x8e", QStringLiteral("é")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.value));
        // A fresh state for each row, so that a word without effect shows up as Mac Roman and
        // cannot pass on the choice of the row before.
        RtfState state;
        state.SetEncoding(c.word, c.value);
        EXPECT_EQ(state.encoding, c.encoding);
        EXPECT_EQ(state.DecodeBytes(c.bytes), c.text);
        // A copy reads the same.
        EXPECT_EQ(state.Clone().DecodeBytes(c.bytes), c.text);
    }
}

TEST(RtfStateTest, UnknownSelectorsKeepTheSetAndBrokenBytesGiveReplacements)
{
    RtfState state;
    // Starts from a set other than the default; a selector that fell back to Mac Roman would
    // otherwise go unnoticed. The state is shared by the whole loop, as none of the words may
    // change it.
    state.SetEncoding("ansicpg", 1251);
    for (const auto& [word, value] : std::initializer_list<std::pair<const char*, int>>{
             {"ansicpg", 99999}, {"deflang", 1033}, {"fcharset", 2}, {"nonsense", 1}}) {
        SCOPED_TRACE(word);
        state.SetEncoding(word, value);
        EXPECT_EQ(state.encoding, 0x0502);
        EXPECT_EQ(state.Decode(0xCF), QStringLiteral("П"));
    }
    // A lead byte alone is no character; Shift-JIS 0x85 0x40 is unassigned.
    state.SetEncoding("ansicpg", 932);
    EXPECT_TRUE(state.isLeadByte(0x93));
    EXPECT_FALSE(state.isLeadByte(0x41));
    EXPECT_EQ(state.Decode(0x93), QString(QChar::ReplacementCharacter));
    EXPECT_EQ(state.DecodeBytes("a\x93"), QStringLiteral("a") + QChar::ReplacementCharacter);
    // Checks the last character alone: whatever the unassigned pair turns into, the z after it
    // must not be swallowed.
    EXPECT_EQ(state.DecodeBytes("\x85\x40z").back(), QLatin1Char('z'));

    state.SetEncoding("ansi", 0);
    // The later word wins, so Mac Roman holds again after ansi.
    state.SetEncoding("mac", 0);
    EXPECT_EQ(state.Decode(0x8E), QStringLiteral("é"));
}

TEST(RtfStateTest, DecodesUnicodeEscapes)
{
    struct Case {
        int code;
        QString text;
    };
    // A negative code stands for itself plus 65536, so -1 is 0xFFFF. -70000 is still negative
    // after that and gives no text, as does 0x110000, one past the last code point.
    const QList<Case> cases{
        {233, QStringLiteral("é")},
        {8364, QStringLiteral("€")},
        {-4064, QString(QChar(0xF020))},   // written signed: 61472
        {-1, QString(QChar(0xFFFF))},
        {0x1F600, QStringLiteral("😀")},
        {0x110000, QString()},
        {-70000, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RtfState::DecodeUnicode(c.code), c.text);
    }
}

}
