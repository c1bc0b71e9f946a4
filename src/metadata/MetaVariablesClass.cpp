/*
 * Replaces pattern variables in an IPTC record and its URL, and works out single values such as
 * dates, names and sizes. ReplaceAllVariables walks the raw record dataset by dataset, sends the
 * texts that need it through RepReplace and builds a new record from the results. RepReplace hands
 * the text to TembryVariableClass together with the item. The other Rep methods each compute one
 * value from the item or from now(), and keep nothing between calls.
 */
#include "metadata/MetaVariablesClass.h"

#include "foundation/DateTexts.h"
#include "formats/IptcRecord.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/TextUtilitiesModul.h"
#include "metadata/MetaData.h"
#include "metadata/TembryVariableClass.h"
#include "settings/MetaData.h"
#include "settings/Masse.h"

#include <QLocale>

namespace {

QString dateText(const std::optional<Date>& date, bool withTime)
{
    if (!date)
        return {};
    const QDateTime moment = date->toQDateTime();
    QString text = DateTexts::shortDate(moment.date());
    if (withTime)
        text += QStringLiteral(", ") + DateTexts::longTime(moment.time());
    return text;
}

// The framework's number patterns: fixed decimals, the locale's decimal mark, no grouping.
QString withDecimals(double value, int decimals)
{
    // A default QLocale follows the application's locale, so 1.5 comes out as "1,5" under a German
    // one.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

}

int MetaVariablesClass::ReplaceAllVariables(const FolderItem& item, QByteArray& iim, QByteArray& url) const
{
    try {
        // The values stay in the encoding the merge reads them with; only a value that needs
        // a change goes through text.
        const QString encoding = TextUtilitiesModul::encodingOfIPTCSelector(MetaData::iptctextencodingIntFrom);
        const qsizetype n = iim.size();
        IptcRecord out;
        qsizetype p = 0;
        while (p + 1 < n) {
            // 0x1C opens every IIM dataset; other bytes are skipped one at a time until the next
            // marker.
            if (quint8(iim[p]) != 0x1C) {
                ++p;
                continue;
            }
            // Header bytes past the end count as 0, so a record that breaks off inside a header is
            // not read out of range.
            const auto byteAt = [&](qsizetype at) { return at < n ? quint8(iim[at]) : 0; };
            const int recordNumber = byteAt(p + 1);
            const int dataset = byteAt(p + 2);
            // The length is stored high byte first: 0x01 0x2C gives 300.
            const qsizetype length = (qsizetype(byteAt(p + 3)) << 8) | byteAt(p + 4);
            const qsizetype from = qMin(p + 5, n);
            // A length that reaches past the end is cut to the bytes present; p then moves beyond
            // n and the walk ends.
            QByteArray value = iim.mid(from, qMin(length, n - from));
            // The envelope and other records hold no variables: they go through as they are.
            if (recordNumber != IptcRecord::kApplicationRecord) {
                out.append({std::uint8_t(recordNumber), std::uint8_t(dataset), value});
                p += 5 + length;
                continue;
            }
            // Date Created is converted even without a variable, and the cut setting sends every
            // value through text. Other values keep their exact bytes, so a decode and encode
            // round trip cannot alter them.
            if (value.contains("<$") || dataset == 55 || Masse::Eiptccuttaglen) {
                QString text = RepReplace(item, TextUtilitiesModul::decodeAs(value, encoding));
                // Replacement comes before the date conversion, so a date that a variable produced
                // is converted too.
                if (dataset == 55)
                    text = MetaData::mMakeIPTCDate(text);
                value = TextUtilitiesModul::encodeAs(MetaData::ZwriteIPTCcutTaglen(dataset, text), encoding);
            }
            // Datasets that were already empty on entry are dropped here as well.
            if (!value.isEmpty())
                out.append({IptcRecord::kApplicationRecord, std::uint8_t(dataset), value});
            p += 5 + length;
        }
        // iim is assigned after the whole walk, so an exception during the walk leaves it as
        // given; one raised while the URL is replaced finds iim already rewritten.
        iim = out.encode();
        // The URL is handled as UTF-8, whatever encoding the record's texts use.
        url = RepReplace(item, QString::fromUtf8(url)).toUtf8();
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaVariablesClass.ReplaceAllVariables"));
        return 0;
    }
}

QString MetaVariablesClass::RepReplace(const FolderItem& item, const QString& text) const
{
    return TembryVariableClass().Mcheckforvariables(item, text);
}

QDateTime MetaVariablesClass::now()
{
    return clock ? clock() : QDateTime::currentDateTime();
}

QString MetaVariablesClass::RepDateToday(bool longDate) const
{
    const QDate today = now().date();
    return longDate ? DateTexts::longDate(today) : DateTexts::shortDate(today);
}

QString MetaVariablesClass::RepTimeNow(bool longTime) const
{
    const QTime time = now().time();
    return longTime ? DateTexts::longTime(time) : DateTexts::shortTime(time);
}

QString MetaVariablesClass::RepCreated(const FolderItem& item, bool withTime) const
{
    return item.isNil() ? QString() : dateText(item.CreationDate(), withTime);
}

QString MetaVariablesClass::RepModificated(const FolderItem& item, bool withTime) const
{
    return item.isNil() ? QString() : dateText(item.ModificationDate(), withTime);
}

QString MetaVariablesClass::RepSuffix(const FolderItem& item) const
{
    return FileTypes::suffixOf(item);
}

QString MetaVariablesClass::RepFileName(const FolderItem& item, int kind) const
{
    if (item.isNil())
        return {};
    if (kind == 1)
        return item.Name();
    if (kind == 2)
        return item.DisplayName();
    // Every kind other than 1 and 2 ends here: "photo.jpg" with the suffix ".jpg" keeps 9 - 4 = 5
    // characters, "photo". An empty suffix leaves the name whole.
    const QString name = item.Name();
    return name.left(name.size() - FileTypes::suffixOf(item).size());
}

QString MetaVariablesClass::RepFolderName(const FolderItem& item) const
{
    // A nil item stands in as a nil parent, so one check below covers both cases.
    const FolderItem parent = item.isNil() ? FolderItem() : item.Parent();
    return parent.isNil() ? QString() : parent.DisplayName();
}

QString MetaVariablesClass::Repsize(const FolderItem& item, const QString& unit) const
{
    if (item.isNil() || !item.Exists())
        return {};
    // For 1536000 bytes in all, "k" gives 1500.0, "b" gives 1536000 and any other unit 1.46, with
    // the locale's decimal mark.
    const double size = static_cast<double>(item.Length() + item.ResourceForkLength());
    if (unit == QLatin1String("k"))
        return withDecimals(size / 1024, 1);
    if (unit == QLatin1String("b"))
        return withDecimals(size, 0);
    return withDecimals(size / 1024 / 1024, 2);
}
