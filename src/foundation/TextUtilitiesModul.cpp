/*
 * Turns text into bytes and back, with encodeAs and decodeAs as the central routes. Both take an
 * encoding name and choose between the program's own Mac tables and Qt's converters; several named
 * conversions only fix that name. The IPTC pair gets its name from a settings selector through
 * encodingOfIPTCSelector, and the QuickTime pair chooses Mac Roman or UTF-8 by region. The two
 * helpers at the end handle raw bytes and decode nothing.
 */
#include "foundation/TextUtilitiesModul.h"

#include "formats/MacRoman.h"
#include "foundation/Exc.h"
#include "foundation/MacTableCodec.h"
#include "foundation/globalrunning.h"
#include "items/BinaryStream.h"
#include "settings/MetaData.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextUtilitiesModul {

namespace {

// encodeAs and decodeAs compare names with these constants exactly, case included. The matching
// rows of kSelectors must spell them the same way, or the text would bypass our tables.
const QString kMacRoman = QStringLiteral("macintosh");
const QString kMacThai = QStringLiteral("x-mac-thai");
const QString kMacJapanese = QStringLiteral("x-mac-japanese");
const QString kUtf8 = QStringLiteral("UTF-8");
const QString kSystem = kUtf8;

struct SelectorRow {
    int selector;
    const char* encoding;
};

// The selectors are keys stored in the preferences; any other value is the system encoding.
constexpr SelectorRow kSelectors[] = {
    {-1, "UTF-8"},                     // the system default
    {0, "macintosh"},                  // Mac OS Roman
    {1, "x-mac-japanese"},             // Mac OS Japanese
    {7, "x-mac-cyrillic"},             // Mac OS Cyrillic; 517 stays ISO 8859-5 for stored settings
    {33, "x-mac-thai"},                // Mac OS Thai
    {126, "UTF-8"},
    {513, "ISO-8859-1"},
    {514, "x-mac-centraleurroman"},    // Mac OS Central European
    {517, "ISO-8859-5"},
    {519, "ISO-8859-7"},
    {1053, "windows-874"},             // DOS Thai, code page 874
    {1280, "windows-1252"},
    {1283, "windows-1253"},
};

// The slow route of encodeAs, taken once the whole text has met a character the encoding lacks. A
// fresh encoder for each character ties an error to that character alone: "a", U+0416, "b" in
// windows-1252 gives "a?b".
QByteArray encodeOneByOne(QStringView text, const QByteArray& name)
{
    QByteArray bytes;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A surrogate pair is one character, so it yields one "?" and not two.
        const qsizetype length =
            (text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) ? 2 : 1;
        QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
        // Calling the encoder gives a lazy proxy; the declared type QByteArray makes the
        // conversion happen here, before hasError is asked. With auto the question would come too
        // early.
        const QByteArray one = encoder(text.mid(pos, length));
        bytes.append(encoder.hasError() ? QByteArray("?") : one);
        pos += length;
    }
    return bytes;
}

// The cast shows a negative selector as its 32 bits: -1 gives FFFFFFFF, 1280 gives 500.
QString traceHex(int selector)
{
    return QString::number(static_cast<quint32>(selector), 16).toUpper();
}

}

QString encodingOfIPTCSelector(int selector)
{
    for (const SelectorRow& row : kSelectors) {
        if (row.selector == selector)
            return QString::fromLatin1(row.encoding);
    }
    return kSystem;
}

// A name Qt does not know ends in UTF-8 here and in decodeAs alike, so bytes written under such a
// name can still be read back under it.
QByteArray encodeAs(const QString& text, const QString& encoding)
{
    if (encoding == kMacRoman)
        return MacRoman::encode(text);
    if (encoding == kMacThai)
        return MacTableCodec::macThai().encode(text);
    if (encoding == kMacJapanese)
        return MacTableCodec::macJapanese().encode(text);
    const QByteArray name = encoding.toLatin1();
    QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return text.toUtf8();
    QByteArray bytes = encoder(text);
    // ICU's stand-in for a missing character differs by encoding (0x1A, "?"): use "?" always.
    if (encoder.hasError())
        bytes = encodeOneByOne(text, name);
    return bytes;
}

QString decodeAs(QByteArrayView bytes, const QString& encoding)
{
    if (encoding == kMacRoman)
        return MacRoman::decode(bytes);
    if (encoding == kMacThai)
        return MacTableCodec::macThai().decode(bytes);
    if (encoding == kMacJapanese)
        return MacTableCodec::macJapanese().decode(bytes);
    const QByteArray name = encoding.toLatin1();
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder(bytes);
}

QByteArray ConvertToUTF8(const QString& text) { return text.toUtf8(); }

// The length counts bytes, two for each code unit, without the closing zero: "Ab" gives 4 bytes.
QByteArray ConvertToUTF16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray ConvertToSystemEncoding(const QString& text) { return encodeAs(text, kSystem); }
// An "e" followed by U+0301 is composed to one letter, stored as the single byte 8E below 0x400
// and as C3 A9 from there on. out is filled only after the Mac Roman check has passed.
int ConvertToQTUD(const QString& text, int region, QByteArray& out)
{
    out.clear();
    const QString composed = text.normalized(QString::NormalizationForm_C);
    if (region >= kFirstUnicodeRegion) {
        out = composed.toUtf8();
        return 0;
    }
    // A missing character is encoded as "?" and comes back different from composed, while a "?"
    // that belongs to the text comes back equal and passes.
    QByteArray bytes = MacRoman::encode(composed);
    // Every byte has its one character, so a character Mac Roman lacks does not come back.
    if (MacRoman::decode(bytes) != composed)
        return kNotInMacRoman;
    out = std::move(bytes);
    return 0;
}

QByteArray ConvertQTUDtype(const QString& text) { return encodeAs(text, kMacRoman); }
QByteArray ConvertFname(const QString& text) { return encodeAs(text, kMacRoman); }
QByteArray convertFDname(const QString& text) { return ConvertFname(text); }
QByteArray convertUTF8ToSystem(const QString& text) { return encodeAs(text, kSystem); }
QByteArray ConvertUTF8ToUTF16(const QString& text) { return ConvertToUTF16(text); }

// The copy made by toByteArray lives until the call is over, long enough for fromUtf16 to read it.
// Five bytes give 5 / 2 = 2 code units.
QString ConvertUTF16ToUTF8(QByteArrayView utf16)
{
    // An odd last byte is half a code unit: it is dropped.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.toByteArray().constData()),
                              utf16.size() / 2);
}

QString convertSystemToUTF8(QByteArrayView bytes) { return decodeAs(bytes, kSystem); }
QString ConvertfromQTUD(QByteArrayView bytes, int region)
{
    return region < kFirstUnicodeRegion ? MacRoman::decode(bytes) : QString::fromUtf8(bytes);
}
QString convertSystemToSystem(QByteArrayView bytes) { return decodeAs(bytes, kSystem); }
QString SetEncodingOfStringToUTF8(QByteArrayView bytes) { return QString::fromUtf8(bytes); }
QString ConvertForShortcut(const QString& text) { return text; }

// The outgoing selector is a separate setting from the incoming one in ConvertFromIPTC, so a round
// trip depends on both agreeing. An exception is passed to Exc::MR and gives an empty result, just
// as an empty text does.
QByteArray ConvertToIPTC(const QString& text)
{
    try {
        const int selector = MetaData::iptctextencodingIntTo;
        const QString blanks(19, QLatin1Char(' '));
        globalrunning::ccc(blanks);
        globalrunning::ccc(blanks);
        globalrunning::ccc(QStringLiteral("••• TO    encoding ist: ") + QString::number(selector)
                           + QStringLiteral(" -- ") + traceHex(selector));
        globalrunning::ccc(QStringLiteral(" ---alt : ") + text);
        if (selector == 126)
            globalrunning::ccc(QStringLiteral("••UNICODE"));
        const QString encoding = encodingOfIPTCSelector(selector);
        const QByteArray result = encodeAs(text, encoding);
        if (selector == 0)
            globalrunning::ccc(QStringLiteral("••MAC ROMAN"));
        else if (selector == -1)
            globalrunning::ccc(QStringLiteral("••system"));
        // Decoding the result again makes replaced characters visible in the trace.
        globalrunning::ccc(QStringLiteral(" -------neu: ") + decodeAs(result, encoding));
        globalrunning::ccc(QStringLiteral("neu encoding ist ") + encoding);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ConvertToIPTC"));
        return QByteArray();
    }
}

QString ConvertFromIPTC(QByteArrayView bytes)
{
    try {
        const int selector = MetaData::iptctextencodingIntFrom;
        // Latin-1 has a character for every byte, so the trace shows the input before the chosen
        // encoding is applied.
        globalrunning::ccc(QStringLiteral(">>>>REIN: ") + QString::fromLatin1(bytes));
        globalrunning::ccc(QStringLiteral("••• FROM    encoding ist: ") + QString::number(selector)
                           + QStringLiteral(" -- ") + traceHex(selector));
        if (selector == 0)
            globalrunning::ccc(QStringLiteral("••MAC ROMAN"));
        else if (selector == -1)
            globalrunning::ccc(QStringLiteral("••system"));
        else if (selector == 126)
            globalrunning::ccc(QStringLiteral("••UNICODE"));
        const QString result = decodeAs(bytes, encodingOfIPTCSelector(selector));
        globalrunning::ccc(QStringLiteral("<<<<<RAUS: ") + result);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ConvertFromIPTC"));
        return QString();
    }
}

// The pad makes the total even: a count of 4 takes 1 + 4 + 1 = 6 bytes, a count of 3 takes 1 + 3 =
// 4, and a count of 0 takes 2. A pad missing at the end of the file is tolerated.
QByteArray BSReadPaddedPstring(BinaryStream* stream)
{
    try {
        if (stream == nullptr || stream->EndOfFile())
            return QByteArray();
        const int count = stream->ReadUInt8();
        const QByteArray text = stream->Read(count);
        if (count % 2 == 0 && !stream->EndOfFile())
            stream->ReadUInt8();   // the pad byte
        return text;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("BSReadPaddedPstring"));
        return QByteArray();
    }
}

// Changes a copy, not the caller's bytes: with max 3, the bytes 41 0D E9 42 give "A..".
QByteArray RealPString(QByteArrayView text, int max)
{
    try {
        const qsizetype count = std::min<qsizetype>(text.size(), max);
        // This also stops a negative max, which QByteArray would take as a request to search for a
        // closing zero.
        if (count <= 0)
            return QByteArray();
        QByteArray shown(text.data(), count);
        for (char& byte : shown) {
            const int value = static_cast<unsigned char>(byte);
            if (value < 32 || value > 127)
                byte = '.';
        }
        return shown;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("RealPString"));
        return QByteArray();
    }
}

}
