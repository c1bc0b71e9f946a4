/*
 * Converts text bytes in chunks, checking UTF-8 before decoding and passing the result through
 * lineEnds. An unfinished character and an undecided CR are held in members between calls, so
 * chunks must come in file order, and reset must precede another text. The static encode depends
 * on its arguments alone.
 */
#include "text/TextDecoding.h"

#include "formats/MacRoman.h"

void TextDecoding::reset(Encoding encoding)
{
    m_encoding = encoding;
    m_lineEnd = LineEnd::LF;
    m_lineEndSeen = false;
    m_pendingCR = false;
    m_need = 0;
    m_low = 0x80;
    m_high = 0xBF;
    // A byte-order mark stays in the text, so that a save writes it back.
    m_utf8 = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
}

// The well-formed sequences of UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool TextDecoding::validUtf8(QByteArrayView chunk)
{
    for (const char c : chunk) {
        const auto b = static_cast<unsigned char>(c);
        if (m_need > 0) {
            // The range is narrowed only for the byte right after certain lead bytes, then widened
            // again. After E0 the next byte must be at least A0, so E0 80 is refused. The count
            // due outlives the call, so a character may continue in the next chunk.
            if (b < m_low || b > m_high)
                return false;
            m_low = 0x80;
            m_high = 0xBF;
            --m_need;
            continue;
        }
        if (b < 0x80)
            continue;
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b == 0xE0) {
            m_need = 2;
            m_low = 0xA0;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            m_need = 2;
        } else if (b == 0xED) {
            m_need = 2;
            m_high = 0x9F;
        } else if (b == 0xF0) {
            m_need = 3;
            m_low = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            m_need = 3;
        } else if (b == 0xF4) {
            m_need = 3;
            m_high = 0x8F;
        } else {
            // This leaves continuation bytes with no lead, the overlong leads C0 and C1, and F5 to
            // FF.
            return false;
        }
    }
    return true;
}

void TextDecoding::lineEnds(const QString& in, bool last, QString& out)
{
    out.reserve(out.size() + in.size());
    auto note = [this](LineEnd style) {
        if (!m_lineEndSeen) {
            m_lineEnd = style;
            m_lineEndSeen = true;
        }
    };
    for (const QChar c : in) {
        // A CR is settled only by the character after it. In "a", CR, CR, LF, "b" the second CR
        // settles the first as a line end of its own and then waits itself; the LF completes it.
        // The result has two line ends, and the style stays CR because the first one noted wins.
        if (m_pendingCR) {
            m_pendingCR = false;
            out += QLatin1Char('\n');
            if (c == QLatin1Char('\n')) {
                note(LineEnd::CRLF);
                continue;
            }
            note(LineEnd::CR);
        }
        if (c == QLatin1Char('\r')) {
            m_pendingCR = true;
        } else if (c == QLatin1Char('\n')) {
            note(LineEnd::LF);
            out += c;
        } else {
            out += c;
        }
    }
    // No character can follow to settle this CR, so it counts as a whole line end.
    if (last && m_pendingCR) {
        m_pendingCR = false;
        note(LineEnd::CR);
        out += QLatin1Char('\n');
    }
}

bool TextDecoding::decode(QByteArrayView chunk, bool last, QString& out)
{
    QString text;
    if (m_encoding == Encoding::Utf8) {
        // The refused chunk adds nothing to out, but text from earlier chunks is still there, so a
        // caller starting again must clear it as well as call reset.
        if (!validUtf8(chunk))
            return false;
        text = m_utf8(chunk);
    } else {
        text = MacRoman::decode(chunk);
    }
    lineEnds(text, last, out);
    return true;
}

QByteArray TextDecoding::encode(const QString& text, Encoding encoding, LineEnd lineEnd)
{
    // Line ends are changed while the text is still characters, before either encoding is applied;
    // for LF it is already right.
    QString lines = text;
    if (lineEnd == LineEnd::CR)
        lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    else if (lineEnd == LineEnd::CRLF)
        lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return encoding == Encoding::Utf8 ? lines.toUtf8() : MacRoman::encode(lines);
}
