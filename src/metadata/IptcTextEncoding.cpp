/*
 * Chooses between UTF-8 and the user's IPTC encodings for the texts of a record. One flag, set
 * from the record, the write setting or directly, steers every conversion; without it, reading and
 * writing follow two separate settings. toUtf8 builds on this to rewrite a whole record.
 */
#include "metadata/IptcTextEncoding.h"

#include "foundation/TextUtilitiesModul.h"
#include "settings/MetaData.h"

namespace {

constexpr int kUtf8Selector = 126;

}

IptcTextEncoding::IptcTextEncoding(const IptcRecord& record)
    : m_utf8(record.declaresUtf8())
{
}

IptcTextEncoding IptcTextEncoding::ofWriteSetting()
{
    IptcTextEncoding encoding;
    encoding.m_utf8 = MetaData::iptctextencodingIntTo == kUtf8Selector;
    return encoding;
}

IptcTextEncoding IptcTextEncoding::utf8()
{
    IptcTextEncoding encoding;
    encoding.m_utf8 = true;
    return encoding;
}

QString IptcTextEncoding::decode(QByteArrayView value) const
{
    return m_utf8 ? QString::fromUtf8(value) : TextUtilitiesModul::ConvertFromIPTC(value);
}

QByteArray IptcTextEncoding::encode(const QString& text) const
{
    return m_utf8 ? text.toUtf8() : TextUtilitiesModul::ConvertToIPTC(text);
}

bool IptcTextEncoding::holds(const QString& text) const
{
    // The bytes are read back in the write encoding, not through decode(), which follows the read
    // setting and could differ even when nothing was lost.
    return m_utf8 || TextUtilitiesModul::decodeAs(encode(text), writeEncoding()) == text;
}

QString IptcTextEncoding::readEncoding() const
{
    return m_utf8 ? QStringLiteral("UTF-8")
                  : TextUtilitiesModul::encodingOfIPTCSelector(MetaData::iptctextencodingIntFrom);
}

QString IptcTextEncoding::writeEncoding() const
{
    return m_utf8 ? QStringLiteral("UTF-8")
                  : TextUtilitiesModul::encodingOfIPTCSelector(MetaData::iptctextencodingIntTo);
}

bool IptcTextEncoding::isBinaryDataSet(int dataset)
{
    return dataset == IptcRecord::kRecordVersion || dataset == 125 || dataset == 150 || dataset >= 200;
}

void IptcTextEncoding::toUtf8(IptcRecord& record)
{
    // Texts already declared as UTF-8 must not be converted a second time.
    if (record.declaresUtf8())
        return;
    const IptcTextEncoding own(record);
    // When the user's read encoding is itself UTF-8, the bytes stay as they are and only the
    // declaration is added.
    const bool same = own.readEncoding() == QLatin1String("UTF-8");
    IptcRecord converted;
    for (IptcRecord::DataSet set : record.dataSets()) {
        if (!same && set.record == IptcRecord::kApplicationRecord && !isBinaryDataSet(set.dataset))
            set.data = own.decode(set.data).toUtf8();
        converted.append(set);
    }
    // Without this mark, a later reader would decode the new UTF-8 bytes in the user's read
    // encoding.
    converted.setValues(IptcRecord::kEnvelopeRecord, IptcRecord::kCodedCharacterSet,
                        {IptcRecord::utf8Escape().toByteArray()});
    record = converted;
}
