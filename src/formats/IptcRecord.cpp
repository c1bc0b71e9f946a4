/*
 * Turns a run of marked datasets into a list and back. decode collects into a local record and
 * hands it over once the whole input has been read, so a failure leaves out empty. Lookups and
 * edits scan the list by record and dataset number; its order is the file order, which encode
 * writes out unchanged.
 */
#include "formats/IptcRecord.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kExtendedLength = 0x8000;
constexpr int kLongestLengthField = 4;
constexpr qsizetype kLongestStandardData = 0x7FFF;

bool onlyZerosFrom(ByteReader& in)
{
    const QByteArrayView rest = in.view(in.remaining());
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; });
}

}

int IptcRecord::decode(QByteArrayView bytes, IptcRecord& out)
{
    out = IptcRecord();
    IptcRecord record;
    ByteReader in(bytes);
    while (!in.atEnd()) {
        if (in.u8() != kTagMarker) {
            // Steps back so the byte that was no marker takes part in the zero test as well.
            in.seek(in.position() - 1);
            if (onlyZerosFrom(in))
                break;
            return ResultCodes::kDamagedFork;
        }
        DataSet set;
        set.record = in.u8();
        set.dataset = in.u8();
        qsizetype length = in.u16();
        // A length word of 0x8004 gives width 4: the real length is in the next four bytes.
        if (in.ok() && (length & kExtendedLength) != 0) {
            const int width = int(length & ~kExtendedLength);
            if (width < 1 || width > kLongestLengthField)
                return ResultCodes::kDamagedFork;
            length = qsizetype(in.readUnsigned(width));
        }
        if (!in.ok() || !in.has(length))
            return ResultCodes::kDamagedFork;
        set.data = in.bytes(length);
        record.m_dataSets.append(set);
    }
    out = record;
    return 0;
}

QByteArray IptcRecord::encode() const
{
    QByteArray out;
    ByteWriter writer(out);
    for (const DataSet& set : m_dataSets) {
        writer.u8(kTagMarker).u8(set.record).u8(set.dataset);
        // From 32768 bytes on, a plain u16 would have its top bit set and read back as the
        // extended form, so 0x8004 and a u32 are written instead.
        if (set.data.size() > kLongestStandardData)
            writer.u16(kExtendedLength | kLongestLengthField).u32(std::uint32_t(set.data.size()));
        else
            writer.u16(std::uint16_t(set.data.size()));
        writer.bytes(set.data);
    }
    return out;
}

QList<QByteArray> IptcRecord::values(int record, int dataset) const
{
    QList<QByteArray> result;
    for (const DataSet& set : m_dataSets) {
        if (set.record == record && set.dataset == dataset)
            result.append(set.data);
    }
    return result;
}

void IptcRecord::setValues(int record, int dataset, const QList<QByteArray>& values)
{
    qsizetype at = -1;
    qsizetype afterRecord = -1;
    qsizetype laterRecord = -1;
    // i moves on only past entries that stay, because removeAt shifts the next one into place i.
    // set refers into the list and must not be used after the removal.
    for (qsizetype i = 0; i < m_dataSets.size();) {
        const DataSet& set = m_dataSets[i];
        if (set.record == record && set.dataset == dataset) {
            if (at < 0)
                at = i;
            m_dataSets.removeAt(i);
            continue;
        }
        if (set.record == record)
            afterRecord = i + 1;
        else if (set.record > record && laterRecord < 0)
            laterRecord = i;
        ++i;
    }
    if (values.isEmpty())
        return;
    // Reached without a match, nothing was removed and both fallback indexes still hold. With
    // records 1, 2, 2, 7, a new dataset of record 2 or of record 3 goes in at index 3, before the
    // 7.
    if (at < 0)
        at = afterRecord >= 0 ? afterRecord : laterRecord >= 0 ? laterRecord : m_dataSets.size();
    for (const QByteArray& value : values)
        m_dataSets.insert(at++, {std::uint8_t(record), std::uint8_t(dataset), value});
}

bool IptcRecord::declaresUtf8() const
{
    const QList<QByteArray> escapes = values(kEnvelopeRecord, kCodedCharacterSet);
    // The first 1:90 decides, and bytes after the escape do not matter.
    return !escapes.isEmpty() && escapes.first().startsWith(utf8Escape());
}
