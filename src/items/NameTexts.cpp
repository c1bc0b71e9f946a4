#include "items/NameTexts.h"

#include <algorithm>

namespace NameTexts {

namespace {

constexpr char32_t kFirstMapped = 0xF780;
constexpr char32_t kLastMapped = 0xF7FF;
constexpr char32_t kMappedBase = 0xF700;

bool isMapped(char32_t c)
{
    return c >= kFirstMapped && c <= kLastMapped;
}

// The length of the well-formed UTF-8 sequence at i (no overlong forms, no surrogates, nothing
// past U+10FFFF) with its character in c; 0 when the byte there starts none.
int sequenceAt(const QByteArray& bytes, qsizetype i, char32_t& c)
{
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        // Only the second byte has the narrower range.
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

void appendCharacter(QString& text, char32_t c)
{
    if (c > 0xFFFF) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

}

QString of(const QByteArray& name)
{
    if (isAscii(name))
        return QString::fromLatin1(name);
    QString text;
    text.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        char32_t c = 0;
        const int length = sequenceAt(name, i, c);
        if (length > 0 && !isMapped(c)) {
            appendCharacter(text, c);
            i += length;
            continue;
        }
        // A stray byte, or the bytes of a character the mapping itself uses.
        const int stray = length > 0 ? length : 1;
        for (int k = 0; k < stray; ++k)
            text += QChar(static_cast<char16_t>(kMappedBase + static_cast<unsigned char>(name[i + k])));
        i += stray;
    }
    return text;
}

QByteArray bytesOf(const QString& text)
{
    // The usual name keeps no byte aside: one conversion, as a batch asks for each item.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isMapped(c.unicode()); }))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (!isMapped(u))
            continue;
        bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(u - kMappedBase);
        runStart = i + 1;
    }
    bytes += QStringView(text).mid(runStart).toUtf8();
    return bytes;
}

}
