#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// A text file's bytes to the editor's text, chunk by chunk, and back. The text is UTF-8 when all
// of it is valid UTF-8, else Mac OS Roman; CR LF, CR and LF each are one line end, which the
// editor holds as "\n". The first line end met decides the style the text is written back with.
// A chunk may end inside a character or between the CR and the LF of one line end.
class TextDecoding {
public:
    enum class Encoding { Utf8, MacRoman };
    enum class LineEnd { LF, CR, CRLF };

    TextDecoding() { reset(Encoding::Utf8); }
    void reset(Encoding encoding);

    // The next chunk's text; last says no chunk follows (what is held back is given out then,
    // a character cut at the end dropped). False when the bytes are not UTF-8 after all: the
    // caller starts again from the first byte with Mac Roman.
    bool decode(QByteArrayView chunk, bool last, QString& out);

    // The UTF-8 bytes so far end inside a character: a whole file that does is not UTF-8, a
    // file cut at a byte limit loses the character.
    bool cutInsideCharacter() const { return m_encoding == Encoding::Utf8 && m_need > 0; }

    Encoding encoding() const { return m_encoding; }
    LineEnd lineEnd() const { return m_lineEnd; }

    // text (line ends "\n") in the encoding and line-end style it was read with.
    static QByteArray encode(const QString& text, Encoding encoding, LineEnd lineEnd);
    QByteArray encode(const QString& text) const { return encode(text, m_encoding, m_lineEnd); }

private:
    bool validUtf8(QByteArrayView chunk);
    void lineEnds(const QString& in, bool last, QString& out);

    Encoding m_encoding = Encoding::Utf8;
    LineEnd m_lineEnd = LineEnd::LF;
    bool m_lineEndSeen = false;
    bool m_pendingCR = false;
    int m_need = 0;                  // continuation bytes still due
    unsigned char m_low = 0x80;      // the range of the next continuation byte
    unsigned char m_high = 0xBF;
    QStringDecoder m_utf8;
};
