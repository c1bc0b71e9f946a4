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

bool isText(const IptcRecord::DataSet& d)
{
    return d.record == IptcRecord::kApplicationRecord && !IptcTextEncoding::isBinaryDataSet(d.dataset);
}

// Whether the encoding keeps every character written: the fields' new texts, and the kept
// datasets' texts when they are re-encoded from the item's own encoding.
bool holdsAll(const IptcTextEncoding& encoding, const QList<std::pair<int, QString>>& texts,
              const QList<IptcRecord::DataSet>& kept, const IptcTextEncoding& own)
{
    const bool fields = std::all_of(texts.begin(), texts.end(), [&](const auto& t) { return encoding.holds(t.second); });
    if (!fields || own.readEncoding() == encoding.writeEncoding())
        return fields;
    return std::all_of(kept.begin(), kept.end(), [&](const IptcRecord::DataSet& d) {
        return !isText(d) || encoding.holds(own.decode(d.data));
    });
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

        // What the item holds beyond the field table (record 1, 2:00, datasets the table does
        // not know, other records) goes through; so does a field its rule left as it was.
        QList<IptcRecord::DataSet> kept;
        for (const IptcRecord::DataSet& d : own.dataSets()) {
            if (d.record == IptcRecord::kEnvelopeRecord && d.dataset == IptcRecord::kCodedCharacterSet)
                continue;
            const bool field = d.record == IptcRecord::kApplicationRecord && MetaPropertyClass::isFieldDataSet(d.dataset);
            if (!field || LocalIPTCArray[d.dataset] == before[d.dataset])
                kept.append(d);
        }
        // The fields' new texts, one per dataset to be written.
        QList<std::pair<int, QString>> texts;
        const QString split = Lan_IPTCproModul::separator();
        for (int dataset = 1; dataset < MetaData::kIPTCDataSets; ++dataset) {
            const QString& value = LocalIPTCArray[std::size_t(dataset)];
            if (dataset == MetaData::kURLDataSet || value.isEmpty() || value == before[std::size_t(dataset)])
                continue;
            if (Lan_IPTCproModul::IsRepeatableFieldNum(dataset) && value.contains(split)) {
                for (const QString& part : value.split(split)) {
                    if (!part.isEmpty())
                        texts.append({dataset, part});
                }
                continue;
            }
            const QString text = dataset == kDateCreated && !isIimDate(value) ? MetaData::mMakeIPTCDate(value) : value;
            // Kept also when the cut leaves nothing: the field was there.
            texts.append({dataset, text});
        }

        // An item whose record says UTF-8 stays UTF-8; else, and always when the encoding is
        // what is changed, the write encoding. Kept texts are re-encoded when the encodings
        // differ.
        IptcTextEncoding outEncoding = output == Output::ItemsEncoding && ownEncoding.isUtf8()
                                           ? ownEncoding
                                           : IptcTextEncoding::ofWriteSetting();
        // A character the write encoding lacks would be stored as "?": the record is written
        // as UTF-8 then.
        if (!holdsAll(outEncoding, texts, kept, ownEncoding))
            outEncoding = IptcTextEncoding::utf8();
        const bool reencode = ownEncoding.readEncoding() != outEncoding.writeEncoding();
        QList<IptcRecord::DataSet> out;
        for (IptcRecord::DataSet d : kept) {
            if (reencode && isText(d))
                d.data = outEncoding.encode(ownEncoding.decode(d.data));
            out.append(d);
        }
        for (const auto& [dataset, text] : texts)
            out.append(textDataSet(dataset, text, outEncoding));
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
            value += (Lan_IPTCproModul::IsRepeatableFieldNum(dataset) ? Lan_IPTCproModul::separator() : QStringLiteral(" "))
                     + templateValue;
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
