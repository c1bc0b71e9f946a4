#include "formats/PropertyListDictionary.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <QXmlStreamReader>

#include <cstdint>

namespace PropertyListDictionary {

namespace {

constexpr char kBinaryMagic[] = "bplist00";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kTrailerSize = 32;
constexpr qsizetype kOffsetSizeAt = 6;               // in the trailer
constexpr int kInteger = 0x1;
constexpr int kAsciiString = 0x5;
constexpr int kUtf16String = 0x6;
constexpr int kDictionary = 0xD;

// The objects of a binary list and the table that finds them.
class BinaryList {
public:
    // False when the trailer does not describe a table inside the bytes.
    bool open(const QByteArray& bytes)
    {
        const qsizetype size = bytes.size();
        if (size < kMagicSize + kTrailerSize || !bytes.startsWith(kBinaryMagic))
            return false;
        const qsizetype trailer = size - kTrailerSize;
        ByteReader in(bytes);
        m_offsetSize = in.seek(trailer + kOffsetSizeAt).u8();
        m_refSize = in.u8();
        m_count = in.u64();
        m_top = in.u64();
        const std::uint64_t tableAt = in.u64();
        if (!in.ok() || m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || m_top >= m_count
            || tableAt < std::uint64_t(kMagicSize) || tableAt > std::uint64_t(trailer)
            || m_count > (std::uint64_t(trailer) - tableAt) / std::uint64_t(m_offsetSize))
            return false;
        m_objects = QByteArrayView(bytes).first(qsizetype(tableAt));
        m_table = QByteArrayView(bytes).sliced(qsizetype(tableAt), qsizetype(m_count) * m_offsetSize);
        return true;
    }

    std::uint64_t top() const { return m_top; }
    int refSize() const { return m_refSize; }
    QByteArrayView objects() const { return m_objects; }

    // Where object ref starts; false for a reference past the count or an offset outside
    // the objects.
    bool objectAt(std::uint64_t ref, qsizetype& at) const
    {
        if (ref >= m_count)
            return false;
        ByteReader table(m_table);
        const std::uint64_t offset = table.seek(qsizetype(ref) * m_offsetSize).readUnsigned(m_offsetSize);
        if (!table.ok() || offset < std::uint64_t(kMagicSize) || offset >= std::uint64_t(m_objects.size()))
            return false;
        at = qsizetype(offset);
        return true;
    }

    // The kind of the object at the reader's position, with its count read (a low nibble of
    // 15 means an integer object holding the count follows); -1 when that does not fit.
    static int header(ByteReader& in, std::uint64_t& count)
    {
        const int marker = in.u8();
        count = std::uint64_t(marker & 0xF);
        if (count == 0xF && (marker >> 4) != 0) {
            const int intMarker = in.u8();
            const int width = 1 << (intMarker & 0xF);
            if (!in.ok() || (intMarker >> 4) != kInteger || width > 8)
                return -1;
            count = in.readUnsigned(width);
        }
        return in.ok() ? marker >> 4 : -1;
    }

    // The string object ref; false when it is no string or does not fit.
    bool string(std::uint64_t ref, QString& text, bool& isString) const
    {
        qsizetype at = 0;
        if (!objectAt(ref, at))
            return false;
        ByteReader in(m_objects);
        in.seek(at);
        std::uint64_t length = 0;
        const int kind = header(in, length);
        isString = kind == kAsciiString || kind == kUtf16String;
        if (kind < 0 || !isString)
            return kind >= 0;
        const std::uint64_t unit = kind == kUtf16String ? 2 : 1;
        if (length > std::uint64_t(in.remaining()) / unit)
            return false;
        if (kind == kAsciiString) {
            text = QString::fromLatin1(in.view(qsizetype(length)));
        } else {
            text.clear();
            text.reserve(qsizetype(length));
            for (std::uint64_t i = 0; i < length; ++i)
                text += QChar(static_cast<char16_t>(in.u16()));
        }
        return in.ok();
    }

private:
    QByteArrayView m_objects;
    QByteArrayView m_table;
    int m_offsetSize = 0;
    int m_refSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
};

bool decodeBinary(const QByteArray& bytes, QHash<QString, QString>& strings)
{
    BinaryList list;
    qsizetype at = 0;
    if (!list.open(bytes) || !list.objectAt(list.top(), at))
        return false;
    ByteReader in(list.objects());
    in.seek(at);
    std::uint64_t count = 0;
    if (BinaryList::header(in, count) != kDictionary)
        return false;
    // Keys first, then values: both reference runs must lie inside the objects.
    const std::uint64_t refSize = std::uint64_t(list.refSize());
    if (count > std::uint64_t(in.remaining()) / refSize / 2)
        return false;
    const qsizetype keysAt = in.position();
    const qsizetype valuesAt = keysAt + qsizetype(count * refSize);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t keyRef = in.seek(keysAt + qsizetype(i * refSize)).readUnsigned(list.refSize());
        const std::uint64_t valueRef = in.seek(valuesAt + qsizetype(i * refSize)).readUnsigned(list.refSize());
        if (!in.ok())
            return false;
        QString key;
        QString value;
        bool keyIsString = false;
        bool valueIsString = false;
        if (!list.string(keyRef, key, keyIsString) || !keyIsString || !list.string(valueRef, value, valueIsString))
            return false;
        if (valueIsString)
            strings.insert(key, value);
    }
    return true;
}

bool decodeXml(const QByteArray& bytes, QHash<QString, QString>& strings)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
        // A DTD of the file's own could declare entities; the standard one is only named.
        if (xml.isDTD() && (!xml.entityDeclarations().isEmpty() || xml.text().contains(QLatin1Char('['))))
            return false;
    }
    if (!xml.isStartElement() || xml.name() != QLatin1String("plist") || !xml.readNextStartElement()
        || xml.name() != QLatin1String("dict"))
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("key"))
            return false;
        const QString key = xml.readElementText();
        if (xml.hasError() || !xml.readNextStartElement())
            return false;
        if (xml.name() == QLatin1String("string"))
            strings.insert(key, xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    // The rest must be well formed too: a cut document is damage, not a short dictionary.
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

}

int decode(const QByteArray& bytes, QHash<QString, QString>& strings)
{
    strings.clear();
    QHash<QString, QString> read;
    const bool whole = bytes.startsWith(kBinaryMagic) ? decodeBinary(bytes, read) : decodeXml(bytes, read);
    if (!whole)
        return ResultCodes::kDamagedFork;
    strings = read;
    return 0;
}

}
