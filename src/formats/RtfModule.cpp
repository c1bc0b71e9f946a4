/*
 * Splits RTF bytes into control words, labels and skipped groups for the table, picture and
 * document readers. Each function advances the caller's RtfInput and leaves it at the first byte
 * it did not use, so the readers can be called in turn on the same input. Words and parameters are
 * bounded while they are read, yet their surplus characters are still consumed.
 */
#include "formats/RtfModule.h"

#include "formats/HexDigit.h"

#include <algorithm>
#include <limits>

void RtfInput::skip(qint64 count)
{
    if (count <= 0)
        return;
    // The inner qMax keeps a position that is already past the end where it is instead of pulling
    // it back.
    position = qMin(position + count, qMax<qint64>(position, data.size()));
}

namespace RtfModule {

namespace {

// The value of the longest leading decimal number of a run of digits and minus signs, held to
// 32 bits; fed one character at a time so the run is never stored.
class ParameterValue {
public:
    void add(int c)
    {
        if (m_done)
            return;
        if (c == '-') {
            // A minus sign counts at the very start; a later one ends the number, so "12-5" gives
            // 12.
            if (m_first)
                m_negative = true;
            else
                m_done = true;
            m_first = false;
            return;
        }
        m_first = false;
        // The cap is one above the largest int, so that -2147483648 can still be formed; value()
        // then clamps the positive side to 2147483647.
        m_magnitude = qMin<qint64>(m_magnitude * 10 + (c - '0'), qint64(std::numeric_limits<int>::max()) + 1);
    }
    int value() const
    {
        const qint64 signedValue = m_negative ? -m_magnitude : m_magnitude;
        return static_cast<int>(std::clamp<qint64>(signedValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

private:
    qint64 m_magnitude = 0;
    bool m_negative = false;
    bool m_first = true;
    bool m_done = false;
};

}

bool RtfIsAlpha(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool RtfIsNumeric(int c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

void RtfParseCommand(RtfInput& input, QByteArray& word, int& parameter)
{
    word.clear();
    if (input.eof()) {
        parameter = 1;
        return;
    }
    int c = input.get();
    if (c == '\'') {
        word = QByteArrayLiteral("'");
        int value = 0;
        bool digits = true;
        // Both characters are consumed even when one is no hex digit: "4G" gives 4, and "G4" gives
        // 0.
        for (int i = 0; i < 2 && !input.eof(); ++i) {
            const int digit = HexDigit::value(input.get());
            if (digit < 0)
                digits = false;
            if (digits)
                value = value * 16 + digit;
        }
        parameter = value;
        return;
    }
    if (!RtfIsAlpha(c)) {
        word = QByteArray(1, static_cast<char>(c));
        return;
    }
    word.append(static_cast<char>(c));
    c = input.get();
    while (c >= 0 && RtfIsAlpha(c)) {
        if (word.size() < kMaxWordLetters)
            word.append(static_cast<char>(c));
        // Still advances when the word is full, so surplus letters are not taken for document
        // text.
        c = input.get();
    }
    parameter = 1;
    if (c >= 0 && RtfIsNumeric(c)) {
        ParameterValue value;
        int digits = 0;
        while (c >= 0 && RtfIsNumeric(c)) {
            if (digits <= kMaxParameterDigits)
                value.add(c);
            digits += c == '-' ? 0 : 1;
            c = input.get();
        }
        parameter = value.value();
    }
    // At the end of the data get() returned -1 without advancing, so there is nothing to put back.
    if (c >= 0 && c != ' ')
        input.putBack();
}

QByteArray RtfParseLabel(RtfInput& input)
{
    const qint64 start = input.position;
    while (!input.eof()) {
        const int c = input.get();
        // The position is already behind the semicolon, hence the 1 taken off the length.
        if (c == ';')
            return input.data.sliced(start, input.position - 1 - start).toByteArray();
        if (c == '\\' || c == '{' || c == '}') {
            input.putBack();
            break;
        }
    }
    return input.data.sliced(start, input.position - start).toByteArray();
}

qint64 RtfIgnoreGroup(RtfInput& input)
{
    qint64 depth = 1;
    QByteArray word;
    int parameter = 0;
    while (depth > 0 && !input.eof()) {
        const int c = input.get();
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            RtfParseCommand(input, word, parameter);
            // Raw data may hold brace or backslash bytes, which would upset the depth if they were
            // read as RTF.
            if (word.compare("bin", Qt::CaseInsensitive) == 0)
                input.skip(parameter);
        }
    }
    return depth;
}

QString Hex2(int n)
{
    return QString::number(n, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

}
