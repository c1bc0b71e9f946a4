#include "metadata/MetaPropertyClass.h"

#include "formats/IptcRecord.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kMergeMacRoman = 0;

// The datasets of a record as "dataset=value" in their order; the UTF-8 marker 1:90 left out
// (the tests of the written files show it).
QStringList mergedDatasetsOf(const QByteArray& bytes)
{
    IptcRecord record;
    EXPECT_EQ(IptcRecord::decode(bytes, record), 0);
    QStringList out;
    for (const IptcRecord::DataSet& d : record.dataSets()) {
        if (d.record != 1 || d.dataset != 90)
            out << QStringLiteral("%1=%2").arg(d.dataset).arg(QString::fromUtf8(d.data));
    }
    return out;
}

// The IPTC datasets exiv2 finds in a file, "record:dataset=value" in the file's order.
QStringList exiv2Datasets(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiv2"), {QStringLiteral("-pR"), path});
    QStringList out;
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+) \\|\\s+(\\d+) \\| \\S+\\s+\\|\\s+\\d+ \\| ?(.*)$"));
    for (const QByteArray& line : r.out.split('\n')) {
        const QRegularExpressionMatch m = row.match(QString::fromUtf8(line));
        if (m.hasMatch())
            out << QStringLiteral("%1:%2=%3").arg(m.captured(1), m.captured(2), m.captured(3));
    }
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
        {"datasets outside the fields go through, all sorted",
         {{65, "Program"}, {116, "(c)"}, {5, "Title"}, {0, QByteArray("\x00\x04", 2)}}, "", {{105, "New"}}, "",
         mergeRulesWith(1, '0'), {QStringLiteral("0=") + QString::fromUtf8("\x00\x04", 2), "5=Title", "65=Program", "105=New", "116=(c)"}, ""},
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

// A separator the user changed splits what the item's own values were joined with no more;
// values a rule keeps stay the datasets they were.
TEST_F(MetaPropertyClassTest, TheSeparatorSettingDecidesWhereRepeatedValuesSplit)
{
    Lan_IPTCproModul::EiptcSeparator = QStringLiteral(";");
    const FolderItem item = itemWith(IptcValues::record({{25, "sea"}, {25, "sky"}}), "");
    const struct {
        QString rules;
        QStringList record;
    } cases[] = {
        {mergeRulesWith(12, '3'), {"25=sea, sky", "25=sun"}},
        {mergeRulesWith(12, '1'), {"25=sea", "25=sky"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules.toUtf8().constData());
        QByteArray iim = IptcValues::record({{25, "sun"}});
        QByteArray url;
        MetaPropertyClass().Replace(item, iim, url, c.rules);
        EXPECT_EQ(mergedDatasetsOf(iim), c.record);
    }
}

// What "Change IPTC Encoding" does: every value read in one encoding and written in the other.
TEST_F(MetaPropertyClassTest, KeepingEveryFieldReencodesIt)
{
    MetaData::iptctextencodingIntFrom = kMergeMacRoman;
    const FolderItem item = itemWith(IptcValues::record({{105, "\x8A"}}), "");
    QByteArray iim;
    QByteArray url;
    MetaPropertyClass().Replace(item, iim, url, QStringLiteral("11111111111111111111"));
    EXPECT_EQ(iim, QByteArray("\x1C\x01\x5A\x00\x03\x1B\x25\x47\x1C\x02\x69\x00\x02\xC3\xA4", 15));
}

TEST_F(MetaPropertyClassTest, TheCutSettingShortensAndStripsLineEnds)
{
    Masse::Eiptccuttaglen = true;
    // What the item keeps stays as it is; what the merge makes is cut.
    const FolderItem item = itemWith(IptcValues::record({{120, QByteArray(2100, 'k')}}), "");
    QByteArray iim = IptcValues::record({{105, "\r\r"}, {90, QByteArray(40, 'c')}});
    QByteArray url;
    MetaPropertyClass().Replace(item, iim, url, QStringLiteral("0111111111111101111"));
    EXPECT_EQ(mergedDatasetsOf(iim), (QStringList{"90=" + QString(32, QLatin1Char('c')), "105=", "120=" + QString(2100, QLatin1Char('k'))}));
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

class MetaPropertyClassFileTest : public MetaPropertyClassTest {
protected:
    void SetUp() override
    {
        MetaPropertyClassTest::SetUp();
        if (!Fixtures::hasTool(QStringLiteral("exiv2")) || !Fixtures::hasTool(QStringLiteral("exiftool")))
            GTEST_SKIP() << "exiv2 or exiftool is not installed";
    }
    // A small JPEG; with exiftool arguments, its IPTC as exiftool writes it.
    FolderItem jpeg(const QString& name, const QStringList& exiftoolArguments = {})
    {
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(qRgb(20, 90, 160));
        const QString path = workPath(name);
        EXPECT_TRUE(picture.save(path, "JPEG"));
        if (!exiftoolArguments.isEmpty()) {
            const Fixtures::ToolResult r = Fixtures::runTool(
                QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")}
                                                << exiftoolArguments << path);
            EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        }
        return FolderItem::fromPath(path).withoutSnapshot();
    }
    // What the batch job does for one item: merge, then write into the JPEG's data.
    int applyTemplate(const FolderItem& item, QByteArray iim, QByteArray url, const QString& rules)
    {
        if (const int err = MetaPropertyClass().Replace(item, iim, url, rules); err != 0)
            return err;
        return MetaData::ZwriteIPTCDataSub(item, iim, url);
    }
};

// Each rule with and without the item's own value, as exiv2 reads the written file: the
// envelope first and marked UTF-8, the record version kept, datasets in ascending order.
TEST_F(MetaPropertyClassFileTest, WrittenFilesHoldEachRuleInDatasetOrder)
{
    const QByteArray tmpl = IptcValues::record({{105, "New"}, {25, "sun"}});
    const QStringList own{"-IPTC:Headline=Old", "-IPTC:Keywords=sea", "-IPTC:Keywords=sky", "-IPTC:City=Bergen",
                          "-codedcharacterset=utf8"};
    const struct {
        const char* name;
        char rule;
        bool withOwn;
        QStringList datasets;
    } cases[] = {
        {"replaced always", '0', true, {"1:0=..", "1:90=.%G", "2:0=..", "2:25=sun", "2:90=Bergen", "2:105=New"}},
        {"replaced always, item empty", '0', false, {"1:90=.%G", "2:25=sun", "2:105=New"}},
        {"not replaced", '1', true, {"1:0=..", "1:90=.%G", "2:0=..", "2:25=sea", "2:25=sky", "2:90=Bergen", "2:105=Old"}},
        {"not replaced, item empty", '1', false, {}},
        {"not replaced if exists", '2', true, {"1:0=..", "1:90=.%G", "2:0=..", "2:25=sea", "2:25=sky", "2:90=Bergen", "2:105=Old"}},
        {"not replaced if exists, item empty", '2', false, {"1:90=.%G", "2:25=sun", "2:105=New"}},
        {"added", '3', true, {"1:0=..", "1:90=.%G", "2:0=..", "2:25=sea", "2:25=sky", "2:25=sun", "2:90=Bergen", "2:105=Old New"}},
        {"added, item empty", '3', false, {"1:90=.%G", "2:25=sun", "2:105=New"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = jpeg(QStringLiteral("rule%1%2.jpg").arg(c.rule).arg(c.withOwn), c.withOwn ? own : QStringList());
        // The rule on Headline and Keywords; City kept.
        QString rules(20, QLatin1Char('1'));
        rules[0] = rules[11] = QLatin1Char(c.rule);
        ASSERT_EQ(applyTemplate(item, tmpl, {}, rules), 0);
        EXPECT_EQ(exiv2Datasets(item.path()), c.datasets);
    }
}

// A JPEG whose IPTC exiftool wrote as UTF-8 keeps its envelope, record version and the
// datasets the field table does not know after a template is set.
TEST_F(MetaPropertyClassFileTest, SettingATemplateKeepsWhatTheTableDoesNotKnow)
{
    const FolderItem item = jpeg(QStringLiteral("contact.jpg"), {"-codedcharacterset=utf8", "-IPTC:Contact=Åsa Berg",
                                                                 "-IPTC:Headline=Old"});
    ASSERT_EQ(applyTemplate(item, IptcValues::record({{105, "Fjord"}}), {}, QString(20, QLatin1Char('0'))), 0);
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("exiftool"), {QStringLiteral("-a"), QStringLiteral("-IPTC:all"), item.path()});
    EXPECT_TRUE(r.out.contains("Coded Character Set             : UTF8")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Application Record Version      : 4")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Contact                         : \xC3\x85sa Berg")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Headline                        : Fjord")) << r.out.constData();
}

// "Change IPTC Encoding" from Mac OS Roman to UTF-8: the Headline's byte 8A becomes C3 A4 and
// the marker tells every reader; back to Mac OS Roman the marker goes again.
TEST_F(MetaPropertyClassFileTest, ChangingTheEncodingReencodesAndMarks)
{
    const FolderItem item = jpeg(QStringLiteral("roman.jpg"), {"-charset", "iptc=MacRoman", "-IPTC:Headline=\xC3\xA4",
                                                               "-IPTC:Contact=\xC3\xA4"});
    MetaData::iptctextencodingIntFrom = kMergeMacRoman;
    MetaData::iptctextencodingIntTo = IptcSettings::kUtf8;
    ASSERT_EQ(applyTemplate(item, {}, {}, QString(20, QLatin1Char('1'))), 0);
    const Fixtures::ToolResult headline = Fixtures::runTool(
        QStringLiteral("exiv2"), {QStringLiteral("-Pv"), QStringLiteral("-K"), QStringLiteral("Iptc.Application2.Headline"), item.path()});
    EXPECT_EQ(headline.out.trimmed().toHex(' '), "c3 a4");
    const Fixtures::ToolResult shown = Fixtures::runTool(
        QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-IPTC:Headline"), QStringLiteral("-IPTC:Contact"), item.path()});
    EXPECT_EQ(shown.out, "\xC3\xA4\n\xC3\xA4\n");

    MetaData::iptctextencodingIntFrom = IptcSettings::kUtf8;
    MetaData::iptctextencodingIntTo = kMergeMacRoman;
    ASSERT_EQ(applyTemplate(item, {}, {}, QString(20, QLatin1Char('1'))), 0);
    const QStringList datasets = exiv2Datasets(item.path());
    EXPECT_FALSE(datasets.join(',').contains("1:90")) << qPrintable(datasets.join(','));
    const Fixtures::ToolResult back = Fixtures::runTool(
        QStringLiteral("exiv2"), {QStringLiteral("-Pv"), QStringLiteral("-K"), QStringLiteral("Iptc.Application2.Headline"), item.path()});
    EXPECT_EQ(back.out.trimmed().toHex(' '), "8a");
}

// A template taken from a record that says UTF-8 (as exiftool writes one) brings its texts
// whole, with Mac OS Roman the encodings chosen: into an item without a record in the write
// encoding, into one whose record says UTF-8 as UTF-8, still saying so; "Change IPTC
// Encoding" writes that one in the write encoding. exiftool reads each file as it says.
TEST_F(MetaPropertyClassFileTest, EachRecordIsReadAndWrittenAsItsOwnMarkerSays)
{
    MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = kMergeMacRoman;
    IptcRecord utf8Template;
    utf8Template.append({IptcRecord::kEnvelopeRecord, IptcRecord::kCodedCharacterSet, "\x1b%G"});
    utf8Template.append({IptcRecord::kApplicationRecord, 116, "\xC2\xA9 2023 Anna"});
    utf8Template.append({IptcRecord::kApplicationRecord, 90, "Z\xC3\xBCrich"});
    // The template's Copyright and City replace the item's; the rest stays.
    QString rules(20, QLatin1Char('1'));
    rules[10] = rules[14] = QLatin1Char('0');
    const QStringList saysUtf8{"-charset", "iptc=UTF8", "-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=Åsa"};
    const struct {
        const char* name;
        QStringList own;
        MetaPropertyClass::Output output;
        const char* readAs;               // exiftool's IPTC charset; null: as the record says
        bool marked;
    } cases[] = {
        {"an item without a record", {}, MetaPropertyClass::Output::ItemsEncoding, "MacRoman", false},
        {"an item whose record says UTF-8", saysUtf8, MetaPropertyClass::Output::ItemsEncoding, nullptr, true},
        {"the same, its encoding changed", saysUtf8, MetaPropertyClass::Output::WriteEncoding, "MacRoman", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = jpeg(QStringLiteral("marker%1.jpg").arg(++n), c.own);
        QByteArray iim = utf8Template.encode();
        QByteArray url;
        ASSERT_EQ(MetaPropertyClass().Replace(item, iim, url, rules, true, c.output), 0);
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, iim, url), 0);
        QStringList arguments{"-j", "-IPTC:all"};
        if (c.readAs)
            arguments << "-charset" << QStringLiteral("iptc=%1").arg(QLatin1String(c.readAs));
        const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiftool"), arguments << item.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        const QJsonObject tags = QJsonDocument::fromJson(r.out).array().at(0).toObject();
        EXPECT_EQ(tags["CopyrightNotice"].toString(), QString::fromUtf8("© 2023 Anna"));
        EXPECT_EQ(tags["City"].toString(), QString::fromUtf8("Zürich"));
        EXPECT_EQ(tags["Headline"].toString(), c.own.isEmpty() ? QString() : QString::fromUtf8("Åsa"));
        EXPECT_EQ(tags.contains("CodedCharacterSet"), c.marked);
    }
}

// An item whose IPTC cannot be read is not merged: the code comes back and the file stays.
TEST_F(MetaPropertyClassFileTest, AnUnreadableRecordIsNotMergedOver)
{
    const FolderItem item = jpeg(QStringLiteral("damaged.jpg"), {"-IPTC:Headline=Old"});
    QFile file(item.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The Headline's length now runs past the end of its block.
    const qsizetype at = bytes.indexOf(QByteArray("\x1C\x02\x69", 3));
    ASSERT_GT(at, 0);
    bytes[at + 3] = char(0x7F);
    ASSERT_TRUE(Fixtures::writeFile(item.path(), bytes));
    QByteArray iim = IptcValues::record({{105, "New"}});
    QByteArray url;
    EXPECT_NE(MetaPropertyClass().Replace(item.withoutSnapshot(), iim, url, QString(20, QLatin1Char('0'))), 0);
    EXPECT_EQ(iim, IptcValues::record({{105, "New"}}));
    QFile after(item.path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}
