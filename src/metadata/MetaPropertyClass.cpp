#include "metadata/MetaPropertyClass.h"

#include "formats/IptcRecord.h"
#include "foundation/Exc.h"
#include "foundation/TextUtilitiesModul.h"
#include "metadata/Lan_IPTCproModul.h"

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

void appendDataSet(IptcRecord& record, int dataset, const QString& text)
{
    record.append({IptcRecord::kApplicationRecord, std::uint8_t(dataset), TextUtilitiesModul::ConvertToIPTC(text)});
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
    try {
        LocalIPTCArray.fill(QString());
        LocalPropertiesArray.fill(0);
        // An item without IPTC merges as empty; one whose IPTC does not read is not merged at
        // all, so its record is never written over.
        if (!item.isNil() && item.Exists()) {
            if (const int err = MetaData::MgetIPTC(item, LocalIPTCArray); err != 0)
                return err;
        }

        // An unreadable template counts as empty values, so that rule 0 empties the fields.
        IptcRecord parsed;
        if (IptcRecord::decode(iim, parsed) != 0)
            parsed = IptcRecord();
        std::array<QString, MetaData::kIPTCDataSets> templateValues;
        for (const MetaData::IptcField& field : MetaData::IPTCbezeichner) {
            if (field.dataset == MetaData::kURLDataSet)
                continue;
            QStringList texts;
            for (const QByteArray& value : parsed.values(IptcRecord::kApplicationRecord, field.dataset))
                texts << TextUtilitiesModul::ConvertFromIPTC(value);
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

        IptcRecord merged;
        const QString split = separator();
        for (int dataset = 1; dataset < MetaData::kIPTCDataSets; ++dataset) {
            const QString& value = LocalIPTCArray[std::size_t(dataset)];
            if (dataset == MetaData::kURLDataSet || value.isEmpty())
                continue;
            if (Lan_IPTCproModul::IsRepeatableFieldNum(dataset) && value.contains(split)) {
                for (const QString& part : value.split(split)) {
                    if (!part.isEmpty())
                        appendDataSet(merged, dataset, MetaData::ZwriteIPTCcutTaglen(dataset, part));
                }
                continue;
            }
            const QString text = dataset == 55 ? MetaData::mMakeIPTCDate(value) : value;
            // Kept also when the cut leaves nothing: the field was there.
            appendDataSet(merged, dataset, MetaData::ZwriteIPTCcutTaglen(dataset, text));
        }
        QString mergedUrl = QString::fromUtf8(url);
        subfunction2(ruleAt(rules, qsizetype(kUrlRulePosition)), mergedUrl);
        iim = merged.encode();
        url = mergedUrl.toUtf8();
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaPropertyClass.Replace"));
        return 0;
    }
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
