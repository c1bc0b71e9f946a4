#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// IPTC-NAA (IIM) datasets, from bytes to values and back.
//   per dataset: tag marker 0x1C, record u8, dataset u8, then a length u16 below 0x8000, or
//   0x8000 | n followed by an n-byte length (n 1 to 4; the extended form), then the data
// Zero bytes after the last dataset are padding (Photoshop pads its resource to even length).
class IptcRecord {
public:
    struct DataSet {
        std::uint8_t record = 0;
        std::uint8_t dataset = 0;
        QByteArray data;
        friend bool operator==(const DataSet&, const DataSet&) = default;
    };

    static constexpr std::uint8_t kTagMarker = 0x1C;
    static constexpr std::uint8_t kEnvelopeRecord = 1;
    static constexpr std::uint8_t kCodedCharacterSet = 90;  // 1:90, the escape naming the texts' character set
    static constexpr std::uint8_t kApplicationRecord = 2;
    static constexpr std::uint8_t kRecordVersion = 0;       // 2:00, first of the application record
    // What 1:90 holds for UTF-8 (ISO 2022: ESC % G).
    static QByteArrayView utf8Escape() { return QByteArrayView("\x1b%G", 3); }

    // 0, or kDamagedFork (out then empty) for bytes that are no datasets, a dataset cut short
    // or a length that runs past the end. No bytes at all are an empty record.
    static int decode(QByteArrayView bytes, IptcRecord& out);
    QByteArray encode() const;

    const QList<DataSet>& dataSets() const { return m_dataSets; }
    bool isEmpty() const { return m_dataSets.isEmpty(); }
    // Every occurrence of a dataset, in file order.
    QList<QByteArray> values(int record, int dataset) const;
    // Replaces every occurrence of a dataset by values (none removes it), where its first
    // occurrence stood, else after the last dataset of its record, else before the first of a
    // later record, so records stay in ascending order. Nothing else is added.
    void setValues(int record, int dataset, const QList<QByteArray>& values);
    // Whether 1:90 says the texts are UTF-8.
    bool declaresUtf8() const;
    void append(const DataSet& dataSet) { m_dataSets.append(dataSet); }

    friend bool operator==(const IptcRecord&, const IptcRecord&) = default;

private:
    QList<DataSet> m_dataSets;
};
