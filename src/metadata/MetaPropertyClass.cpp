#include "metadata/MetaPropertyClass.h"

#include "formats/IptcRecord.h"
#include "foundation/Exc.h"
#include "formats/ResultCodes.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaVariablesClass.h"

#include <algorithm>

namespace {

constexpr int kReplacedAlways = 0;
constexpr int kNotReplaced = 1;
constexpr int kNotReplacedIfExists = 2;
constexpr int kAdded = 3;
// The URL's place among the fields: its rule digit, and no dataset of the record.
constexpr std::size_t kUrlRulePosition = 18;
static_assert(MetaData::IPTCbezeichner[kUrlRulePosition].dataset == MetaData::kURLDataSet);

int ruleAt(const QString& rules, qsizetype position)
{
    return MetaPropertyClass::RuleAt(rules, position, kReplacedAlways);
}

QString separator()
{
    return Lan_IPTCproModul::EiptcSeparator.isEmpty() ? QStringLiteral(", ") : Lan_IPTCproModul::EiptcSeparator;
}

constexpr int kDateCreated = 55;

IptcRecord::DataSet textDataSet(int dataset, const QString& text, const IptcTextEncoding& encoding)
{
    return {IptcRecord::kApplicationRecord, std::uint8_t(dataset),
            encoding.encode(MetaData::ZwriteIPTCcutTaglen(dataset, text, encoding))};
}

QString joinedTexts(const QList<QByteArray>& values, const IptcTextEncoding& encoding)
{
    QStringList texts;
    for (const QByteArray& value : values)
        texts << encoding.decode(value);
    return texts.join(QStringLiteral(", "));
}

// CCYYMMDD already: the form the record stores.
bool isIimDate(const QString& text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}

int MetaPropertyClass::RuleAt(const QString& rules, qsizetype position, int pastEnd)
{
    if (position < 0 || position >= rules.size())
        return pastEnd;
    const QChar c = rules.at(position);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : kReplacedAlways;
}

int MetaPropertyClass::Replace(const FolderItem& item, QByteArray& iim, QByteArray& url, const QString& rules)
{
    return Replace(item, iim, url, rules, false, Output::WriteEncoding);
}

int MetaPropertyClass::Replace(const FolderItem& item, QByteArray& iim, QByteArray& url, const QString& rules,
                               bool withVariables, Output output)
{
    try {
        LocalIPTCArray.fill(QString());
        LocalPropertiesArray.fill(0);
        // An item without IPTC merges as empty; one whose IPTC does not read is not merged at
        // all, so its record is never written over.
        IptcRecord own;
        QByteArray ownUrl;
        if (!item.isNil() && item.Exists()) {
            if (const int err = MetaData::MgetIPTC(item, own, ownUrl); err != 0)
                return err;
        }
        // The item's texts as stored, read as its record says: Date Created stays CCYYMMDD,
        // never the system's date form.
        const IptcTextEncoding ownEncoding(own);
        for (const MetaData::IptcField& field : MetaData::IPTCbezeichner) {
            if (field.dataset != MetaData::kURLDataSet)
                LocalIPTCArray[std::size_t(field.dataset)] =
                    joinedTexts(own.values(IptcRecord::kApplicationRecord, field.dataset), ownEncoding);
        }
        LocalIPTCArray[std::size_t(MetaData::kURLDataSet)] = MetaData::urlText(ownUrl);
        const std::array<QString, MetaData::kIPTCDataSets> before = LocalIPTCArray;

        // An unreadable template counts as empty values, so that rule 0 empties the fields.
        // Variables are replaced in the decoded texts; the record is encoded once, below.
        IptcRecord parsed;
        if (IptcRecord::decode(iim, parsed) != 0)
            parsed = IptcRecord();
        const IptcTextEncoding templateEncoding(parsed);
        const MetaVariablesClass variables;
        const auto expanded = [&](const QString& text) {
            return withVariables && text.contains(QLatin1String("<$")) ? variables.RepReplace(item, text) : text;
        };
        std::array<QString, MetaData::kIPTCDataSets> templateValues;
        for (const MetaData::IptcField& field : MetaData::IPTCbezeichner) {
            if (field.dataset == MetaData::kURLDataSet)
                continue;
            QStringList texts;
            for (const QByteArray& value : parsed.values(IptcRecord::kApplicationRecord, field.dataset))
                texts << expanded(templateEncoding.decode(value));
            templateValues[std::size_t(field.dataset)] = texts.join(QStringLiteral(", "));
        }

        for (std::size_t k = 0; k < MetaData::IPTCbezeichner.size(); ++k) {
            const int dataset = MetaData::IPTCbezeichner[k].dataset;
            if (k != kUrlRulePosition)
                LocalPropertiesArray[std::size_t(dataset)] = 1 + ruleAt(rules, qsizetype(k));
        }
        for (int dataset = 1; dataset < MetaData::kIPTCDataSets; ++dataset) {
            if (LocalPropertiesArray[std::size_t(dataset)] > 0)
                Subfunction1(LocalPropertiesArray[std::size_t(dataset)] - 1, dataset,
                             templateValues[std::size_t(dataset)]);
        }

        // An item whose record says UTF-8 stays UTF-8; else, and always when the encoding is
        // what is changed, the write encoding.
        const IptcTextEncoding outEncoding = output == Output::ItemsEncoding && ownEncoding.isUtf8()
                                                 ? ownEncoding
                                                 : IptcTextEncoding::ofWriteSetting();
        // What the item holds beyond the field table (record 1, 2:00, datasets the table does
        // not know, other records) goes through; its texts are re-encoded when the encodings
        // differ. A field its rule left as it was keeps its datasets the same way.
        const bool reencode = ownEncoding.readEncoding() != outEncoding.writeEncoding();
        const auto carried = [&](const IptcRecord::DataSet& d) {
            IptcRecord::DataSet out = d;
            if (reencode && d.record == IptcRecord::kApplicationRecord && !IptcTextEncoding::isBinaryDataSet(d.dataset))
                out.data = outEncoding.encode(ownEncoding.decode(d.data));
            return out;
        };
        QList<IptcRecord::DataSet> out;
        for (const IptcRecord::DataSet& d : own.dataSets()) {
            if (d.record == IptcRecord::kEnvelopeRecord && d.dataset == IptcRecord::kCodedCharacterSet)
                continue;
            const bool field = d.record == IptcRecord::kApplicationRecord && MetaPropertyClass::isFieldDataSet(d.dataset);
            if (!field || LocalIPTCArray[d.dataset] == before[d.dataset])
                out.append(carried(d));
        }

        const QString split = separator();
        for (int dataset = 1; dataset < MetaData::kIPTCDataSets; ++dataset) {
            const QString& value = LocalIPTCArray[std::size_t(dataset)];
            if (dataset == MetaData::kURLDataSet || value.isEmpty() || value == before[std::size_t(dataset)])
                continue;
            if (Lan_IPTCproModul::IsRepeatableFieldNum(dataset) && value.contains(split)) {
                for (const QString& part : value.split(split)) {
                    if (!part.isEmpty())
                        out.append(textDataSet(dataset, part, outEncoding));
                }
                continue;
            }
            const QString text = dataset == kDateCreated && !isIimDate(value) ? MetaData::mMakeIPTCDate(value) : value;
            // Kept also when the cut leaves nothing: the field was there.
            out.append(textDataSet(dataset, text, outEncoding));
        }
        // The marker says UTF-8 exactly when the texts are written as UTF-8.
        if (!out.isEmpty() && outEncoding.isUtf8())
            out.append({IptcRecord::kEnvelopeRecord, IptcRecord::kCodedCharacterSet,
                        IptcRecord::utf8Escape().toByteArray()});
        // Records in order, datasets ascending in each; repeats keep their order.
        std::stable_sort(out.begin(), out.end(), [](const IptcRecord::DataSet& a, const IptcRecord::DataSet& b) {
            return a.record != b.record ? a.record < b.record : a.dataset < b.dataset;
        });
        IptcRecord merged;
        for (const IptcRecord::DataSet& d : out)
            merged.append(d);

        QString mergedUrl = expanded(MetaData::urlText(url));
        subfunction2(ruleAt(rules, qsizetype(kUrlRulePosition)), mergedUrl);
        iim = merged.encode();
        url = MetaData::urlBytes(mergedUrl);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaPropertyClass.Replace"));
        // Nothing merged: the item must not get the template in place of its own record.
        return ResultCodes::kIOError;
    }
}

bool MetaPropertyClass::isFieldDataSet(int dataset)
{
    return dataset != MetaData::kURLDataSet
           && std::any_of(MetaData::IPTCbezeichner.begin(), MetaData::IPTCbezeichner.end(),
                          [dataset](const MetaData::IptcField& field) { return field.dataset == dataset; });
}

void MetaPropertyClass::Subfunction1(int rule, int dataset, const QString& templateValue)
{
    if (dataset <= 0 || dataset >= MetaData::kIPTCDataSets)
        return;
    QString& value = LocalIPTCArray[std::size_t(dataset)];
    switch (rule) {
    case kReplacedAlways: value = templateValue; break;
    case kNotReplaced: break;
    case kNotReplacedIfExists:
        if (value.isEmpty())
            value = templateValue;
        break;
    case kAdded:
        if (value.isEmpty())
            value = templateValue;
        else
            value += (Lan_IPTCproModul::IsRepeatableFieldNum(dataset) ? separator() : QStringLiteral(" ")) + templateValue;
        break;
    default: break;
    }
}

void MetaPropertyClass::subfunction2(int rule, QString& url)
{
    const QString& own = LocalIPTCArray[std::size_t(MetaData::kURLDataSet)];
    switch (rule) {
    case kNotReplaced: url = own; break;
    case kNotReplacedIfExists:
        if (!own.isEmpty())
            url = own;
        break;
    case kAdded:
        if (!own.isEmpty())
            url += QLatin1Char(' ') + own;
        break;
    default: break;   // replaced always, and every other digit: the template's
    }
}
