#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The bytes of an RTF document held in memory and the place of the next byte to read. A
// position at or past the end is the end of the data.
struct RtfInput {
    QByteArrayView data;
    qint64 position = 0;

    bool eof() const { return position >= data.size(); }
    // The next byte, -1 at the end.
    int get() { return eof() ? -1 : static_cast<unsigned char>(data[position++]); }
    void putBack() { --position; }
    // Moves on by count bytes, never back and never past the end.
    void skip(qint64 count);
};

// The low-level readers of the RTF reader: one control word with its parameter, a name up to
// its semicolon, the rest of a group. They never read past the end of the data.
namespace RtfModule {

// Words are kept to this many letters and parameters to this many digits; what follows is
// read over and dropped, so a hostile word costs no memory.
constexpr int kMaxWordLetters = 32;
constexpr int kMaxParameterDigits = 10;

// Reads the control word or symbol behind a backslash. parameter: the number behind the word,
// 1 without one, held to 32 bits; the value of a hex escape (word "'"); unchanged for other
// symbols. A space ending the word is consumed, any other byte put back.
void RtfParseCommand(RtfInput& input, QByteArray& word, int& parameter);
bool RtfIsAlpha(int c);
bool RtfIsNumeric(int c);
// The bytes up to a semicolon (consumed) or a backslash or brace (left).
QByteArray RtfParseLabel(RtfInput& input);
// Reads through the closing brace of the group the input stands in; raw data behind a bin
// word is stepped over (a negative count as none). Answers how many groups the end of the data
// left open, 0 when the group closed.
qint64 RtfIgnoreGroup(RtfInput& input);
// n in upper-case hexadecimal, at least two digits.
QString Hex2(int n);

}
