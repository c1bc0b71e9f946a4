#include "formats/RtfState.h"

#include "formats/MacRoman.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <mutex>

// One open iconv descriptor from a character set into UTF-16. A descriptor keeps shift state
// between calls, so every call resets it and the copies sharing one take turns.
class RtfConverter {
public:
    explicit RtfConverter(const char* name) : m_cd(iconv_open("UTF-16LE", name)) {}
    ~RtfConverter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    RtfConverter(const RtfConverter&) = delete;
    RtfConverter& operator=(const RtfConverter&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    QString convert(QByteArrayView bytes) const
    {
        std::lock_guard lock(m_lock);
        QString out;
        out.reserve(bytes.size());
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        std::array<char16_t, 512> buffer{};
        while (inLeft > 0) {
            char* to = reinterpret_cast<char*>(buffer.data());
            size_t toLeft = sizeof(buffer);
            const size_t done = iconv(m_cd, &in, &inLeft, &to, &toLeft);
            const int error = errno;
            out.append(QStringView(buffer.data(), static_cast<qsizetype>((sizeof(buffer) - toLeft) / 2)));
            if (done != static_cast<size_t>(-1))
                continue;
            if (error == E2BIG)
                continue;
            // A byte that is no character, or a pair cut short: one replacement, then on.
            out.append(QChar::ReplacementCharacter);
            if (error == EINVAL)
                break;
            ++in;
            --inLeft;
        }
        return out;
    }

private:
    iconv_t m_cd;
    mutable std::mutex m_lock;
};

namespace {

struct EncodingName {
    int number;
    const char* name;
};

// The character sets a document may select, by encoding number.
constexpr std::array<EncodingName, 25> kConverterNames{{
    {0x0400, "CP437"},   {0x0410, "CP850"},   {0x0411, "CP852"},   {0x0415, "CP860"},
    {0x0417, "CP862"},   {0x0418, "CP863"},   {0x0419, "CP864"},   {0x041A, "CP865"},
    {0x041B, "CP866"},   {0x041D, "CP874"},   {0x0420, "CP932"},   {0x0421, "CP936"},
    {0x0422, "CP949"},   {0x0423, "CP950"},   {0x0500, "CP1252"},  {0x0501, "CP1250"},
    {0x0502, "CP1251"},  {0x0503, "CP1253"},  {0x0504, "CP1254"},  {0x0505, "CP1255"},
    {0x0506, "CP1256"},  {0x0507, "CP1257"},  {0x0508, "CP1258"},  {0x0510, "JOHAB"},
    {0x0A03, "BIG5"},
}};

struct CodeNumber {
    int code;
    int number;
};

// \ansicpg code pages.
constexpr std::array<CodeNumber, 24> kCodePages{{
    {437, 0x0400},  {850, 0x0410},  {852, 0x0411},  {860, 0x0415},  {862, 0x0417},  {863, 0x0418},
    {864, 0x0419},  {865, 0x041A},  {866, 0x041B},  {874, 0x041D},  {932, 0x0420},  {936, 0x0421},
    {949, 0x0422},  {950, 0x0423},  {1250, 0x0501}, {1251, 0x0502}, {1252, 0x0500}, {1253, 0x0503},
    {1254, 0x0504}, {1255, 0x0505}, {1256, 0x0506}, {1257, 0x0507}, {1258, 0x0508}, {1361, 0x0510},
}};

// \fcharset character sets (0 and 1, the document's own set, are the reader's to resolve).
constexpr std::array<CodeNumber, 17> kCharsets{{
    {0, 0x0500},   {77, 0x0000},  {128, 0x0420}, {129, 0x0422}, {130, 0x0510}, {134, 0x0421},
    {136, 0x0A03}, {161, 0x0503}, {162, 0x0504}, {163, 0x0508}, {177, 0x0505}, {178, 0x0506},
    {186, 0x0507}, {204, 0x0502}, {222, 0x041D}, {238, 0x0501}, {255, 0x0400},
}};

template <std::size_t N>
int lookup(const std::array<CodeNumber, N>& table, int code, int otherwise)
{
    for (const CodeNumber& row : table) {
        if (row.code == code)
            return row.number;
    }
    return otherwise;
}

bool sameWord(QByteArrayView word, const char* name)
{
    return word.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
}

}

RtfState::RtfState()
{
    SetPlain();
}

void RtfState::SetPlain()
{
    bold = false;
    italic = false;
    underline = false;
    outline = false;
    shadow = false;
    capitals = false;
    smallcapitals = false;
    expanded = 0;
}

const char* RtfState::converterName(int number)
{
    for (const EncodingName& row : kConverterNames) {
        if (row.number == number)
            return row.name;
    }
    return "";
}

void RtfState::SetEncoding(QByteArrayView word, int value)
{
    if (sameWord(word, "mac"))
        encoding = kMacRoman;
    else if (sameWord(word, "ansi"))
        encoding = kWindowsLatin1;
    else if (sameWord(word, "pc"))
        encoding = kDosLatinUS;
    else if (sameWord(word, "pca"))
        encoding = kDosLatin1;
    else if (sameWord(word, "ansicpg"))
        encoding = lookup(kCodePages, value, encoding);
    else if (sameWord(word, "fcharset"))
        encoding = lookup(kCharsets, value, encoding);
    setEncodingNumber(encoding);
}

void RtfState::setEncodingNumber(int number)
{
    encoding = number;
    c.reset();
    // Mac Roman has its own table; every byte is a character.
    if (encoding == kMacRoman)
        return;
    const char* name = converterName(encoding);
    if (*name == '\0')
        return;
    auto converter = std::make_shared<RtfConverter>(name);
    if (converter->valid())
        c = std::move(converter);
}

QString RtfState::Decode(int code) const
{
    const char byte = static_cast<char>(code & 0xFF);
    return DecodeBytes(QByteArrayView(&byte, 1));
}

QString RtfState::DecodeBytes(QByteArrayView bytes) const
{
    if (encoding <= kMacRoman)
        return MacRoman::decode(bytes);
    if (!c)
        return QString();
    return c->convert(bytes);
}

bool RtfState::isLeadByte(int code) const
{
    switch (encoding) {
    case 0x0420:  // CP932
        return (code >= 0x81 && code <= 0x9F) || (code >= 0xE0 && code <= 0xFC);
    case 0x0421:  // CP936
    case 0x0422:  // CP949
    case 0x0423:  // CP950
    case kBig5:
        return code >= 0x81 && code <= 0xFE;
    case 0x0510:  // Johab
        return (code >= 0x84 && code <= 0xD3) || (code >= 0xD8 && code <= 0xDE) || (code >= 0xE0 && code <= 0xF9);
    default:
        return false;
    }
}

QString RtfState::DecodeUnicode(int code)
{
    qint64 point = code;
    if (point < 0)
        point += 65536;
    if (point < 0 || point > 0x10FFFF)
        return QString();
    if (point <= 0xFFFF)
        return QString(QChar(static_cast<char16_t>(point)));
    const char32_t wide = static_cast<char32_t>(point);
    return QString::fromUcs4(&wide, 1);
}
