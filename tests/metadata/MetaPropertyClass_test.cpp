#include "metadata/MetaPropertyClass.h"

#include "formats/IptcRecord.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMergeMacRoman = 0;

// The datasets of a record as "dataset=value" in their order.
QStringList mergedDatasetsOf(const QByteArray& bytes)
{
    IptcRecord record;
    EXPECT_EQ(IptcRecord::decode(bytes, record), 0);
    QStringList out;
    for (const IptcRecord::DataSet& d : record.dataSets())
        out << QStringLiteral("%1=%2").arg(d.dataset).arg(QString::fromUtf8(d.data));
    return out;
}

// A rule string with digit at the field's position (from 1) and fill everywhere else.
QString mergeRulesWith(int position, char digit, char fill = '1')
{
    QString rules(20, QLatin1Char(fill));
    rules[position - 1] = QLatin1Char(digit);
    return rules;
}

}

class MetaPropertyClassTest : public TempHomeTest {
protected:
    // A file whose own IPTC (in its resource fork) is the record and URL given.
    FolderItem itemWith(const QByteArray& record, const QByteArray& url)
    {
        const QString path = workPath(QStringLiteral("item%1.png").arg(++m_items));
        EXPECT_TRUE(Fixtures::writeFile(path, "not read"));
        const FolderItem item = FolderItem::fromPath(path);
        if (!record.isEmpty() || !url.isEmpty()) {
            EXPECT_EQ(MetaData::XwriteIPTCandURLResources(item, record, url), 0);
        }
        return item.withoutSnapshot();
    }

    IptcSettings m_iptc;
    int m_items = 0;
};

// Each rule digit on a plain field, a repeatable field and the URL, against an item with and
// without its own value.
TEST_F(MetaPropertyClassTest, EachRuleMeetsTheItemsValueAsTheMenuSays)
{
    const struct {
        const char* name;
        QList<IptcValues::Value> own;
        QByteArray ownUrl;
        QList<IptcValues::Value> tmpl;
        QByteArray tmplUrl;
        QString rules;
        QStringList record;
        QByteArray url;
    } cases[] = {
        {"replaced always", {{105, "Old"}}, "", {{105, "New"}}, "", mergeRulesWith(1, '0'), {"105=New"}, ""},
        {"not replaced", {{105, "Old"}}, "", {{105, "New"}}, "", mergeRulesWith(1, '1'), {"105=Old"}, ""},
        {"not replaced, if exists", {{105, "Old"}}, "", {{105, "New"}}, "", mergeRulesWith(1, '2'), {"105=Old"}, ""},
        {"added", {{105, "Old"}}, "", {{105, "New"}}, "", mergeRulesWith(1, '3'), {"105=Old New"}, ""},
        {"if exists, item empty", {}, "", {{105, "New"}}, "", mergeRulesWith(1, '2'), {"105=New"}, ""},
        {"added, item empty", {}, "", {{105, "New"}}, "", mergeRulesWith(1, '3'), {"105=New"}, ""},
        {"not replaced, item empty", {}, "", {{105, "New"}}, "", mergeRulesWith(1, '1'), {}, ""},
        {"added with an empty template leaves a blank", {{105, "Old"}}, "", {}, "", mergeRulesWith(1, '3'),
         {"105=Old "}, ""},
        {"replaced by nothing removes the caption", {{120, "Gone"}, {105, "Stays"}}, "", {}, "",
         mergeRulesWith(2, '0'), {"105=Stays"}, ""},
        {"keywords added one dataset each", {{25, "sea"}, {25, "sky"}}, "", {{25, "sun"}}, "", mergeRulesWith(12, '3'),
         {"25=sea", "25=sky", "25=sun"}, ""},
        {"a plain field keeps its separator", {{105, "a, b"}}, "", {}, "", mergeRulesWith(1, '1'), {"105=a, b"}, ""},
        {"rules 4 to 9 keep the datasets", {{105, "Old"}}, "I", {{105, "New"}}, "T", QString(20, QLatin1Char('7')),
         {"105=Old"}, "T"},
        {"one digit: the rest is rule 0", {{105, "Old"}, {90, "Bergen"}}, "", {{105, "New"}}, "", "3",
         {"105=Old New"}, ""},
        {"a letter reads as rule 0", {{120, "Old"}}, "", {{120, "New"}}, "", "1x111111111111111111", {"120=New"}, ""},
        {"datasets outside the fields are dropped, the rest sorted",
         {{0, QByteArray("\x00\x04", 2)}, {65, "Program"}, {116, "(c)"}, {5, "Title"}}, "", {}, "",
         QString(20, QLatin1Char('1')), {"5=Title", "116=(c)"}, ""},
        {"url replaced always", {}, "I", {}, "T", mergeRulesWith(19, '0'), {}, "T"},
        {"url added", {}, "I", {}, "T", mergeRulesWith(19, '3'), {}, "T I"},
        {"url not replaced", {}, "I", {}, "T", mergeRulesWith(19, '1'), {}, "I"},
        {"url not replaced, empty item", {}, "", {}, "T", mergeRulesWith(19, '1'), {}, ""},
        {"url if exists, empty item", {}, "", {}, "T", mergeRulesWith(19, '2'), {}, "T"},
        {"all zeros delete everything", {{105, "Old"}, {25, "sea"}}, "I", {}, "", QString(20, QLatin1Char('0')), {},
         ""},
        {"all ones keep everything", {{105, "Old"}, {25, "sea"}}, "I", {}, "", QString(20, QLatin1Char('1')),
         {"25=sea", "105=Old"}, "I"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = itemWith(IptcValues::record(c.own), c.ownUrl);
        QByteArray iim = IptcValues::record(c.tmpl);
        QByteArray url = c.tmplUrl;
        EXPECT_EQ(MetaPropertyClass().Replace(item, iim, url, c.rules), 0);
        EXPECT_EQ(mergedDatasetsOf(iim), c.record);
        EXPECT_EQ(url, c.url);
    }
}

// A separator the user changed splits what the item's own values were joined with no more.
TEST_F(MetaPropertyClassTest, TheSeparatorSettingDecidesWhereRepeatedValuesSplit)
{
    Lan_IPTCproModul::EiptcSeparator = QStringLiteral(";");
    const FolderItem item = itemWith(IptcValues::record({{25, "sea"}, {25, "sky"}}), "");
    QByteArray iim;
    QByteArray url;
    MetaPropertyClass().Replace(item, iim, url, QString(20, QLatin1Char('1')));
    EXPECT_EQ(mergedDatasetsOf(iim), QStringList{"25=sea, sky"});
}

// What "Change IPTC Encoding" does: every value read in one encoding and written in the other.
TEST_F(MetaPropertyClassTest, KeepingEveryFieldReencodesIt)
{
    MetaData::iptctextencodingIntFrom = kMergeMacRoman;
    const FolderItem item = itemWith(IptcValues::record({{105, "\x8A"}}), "");
    QByteArray iim;
    QByteArray url;
    MetaPropertyClass().Replace(item, iim, url, QStringLiteral("11111111111111111111"));
    EXPECT_EQ(iim, QByteArray("\x1C\x02\x69\x00\x02\xC3\xA4", 7));
}

TEST_F(MetaPropertyClassTest, TheCutSettingShortensAndStripsLineEnds)
{
    Masse::Eiptccuttaglen = true;
    const FolderItem item = itemWith(IptcValues::record({{105, "\r\r"}, {90, QByteArray(40, 'c')}}), "");
    QByteArray iim;
    QByteArray url;
    MetaPropertyClass().Replace(item, iim, url, QString(20, QLatin1Char('1')));
    EXPECT_EQ(mergedDatasetsOf(iim), (QStringList{"90=" + QString(32, QLatin1Char('c')), "105="}));
}

// An item with no IPTC, a missing item and a damaged template all merge as empty.
TEST_F(MetaPropertyClassTest, NothingToReadCountsAsEmpty)
{
    const QByteArray tmpl = IptcValues::record({{105, "New"}});
    const struct {
        const char* name;
        FolderItem item;
        QByteArray iim;
        QString rules;
        QStringList record;
    } cases[] = {
        {"no IPTC, keep all", itemWith({}, {}), tmpl, QString(20, QLatin1Char('1')), {}},
        {"no IPTC, replace all", itemWith({}, {}), tmpl, QString(20, QLatin1Char('0')), {"105=New"}},
        {"nil item", FolderItem(), tmpl, QString(20, QLatin1Char('0')), {"105=New"}},
        {"damaged template", itemWith(IptcValues::record({{105, "Old"}}), {}), QByteArray("\x1C\x02\x69\x00\x09zz", 7),
         QString(20, QLatin1Char('0')), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray iim = c.iim;
        QByteArray url;
        EXPECT_EQ(MetaPropertyClass().Replace(c.item, iim, url, c.rules), 0);
        EXPECT_EQ(mergedDatasetsOf(iim), c.record);
    }
}
