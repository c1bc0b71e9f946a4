/*
 * Checks the rules of a metadata template, a string of fifty digits with one digit for each field:
 * how a stored string is mended, which digit belongs to which field, and how a rule chosen from a
 * menu gets back into the template. MetaTemplateCheck loads and mends the rules into global
 * strings, and MruleMenu then shows the menu, changes one digit and writes it, so the check has to
 * come first. A scripted chooser answers in place of the user. In group editing the rules live in
 * the batch string alone and no template is involved.
 */
#include "infolist/TemplateRules.h"

#include "infolist/InfoListboxModul.h"
#include "items/ItemResourceFork.h"
#include "desktop/MenuChooser.h"
#include "settings/StringKonstanten.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// The expected strings are filled up from this one, so that each comes to fifty digits: "312"
// takes 47 more.
const QString kZeros(50, QLatin1Char('0'));

TEST(TemplateRules, AStoredStringReadsAsExactlyFiftyDigits)
{
    const QString counted = QStringLiteral("01234567890123456789012345678901234567890123456789");
    // A character that is not 0 to 9 becomes 0 in its place and is not dropped, as the digits
    // after it would otherwise move to other fields: "3a 1-2" gives 300102. U+0663 is a digit to
    // Unicode, but not one here. The NUL case passes its length of 3, or the string would end
    // after "1".
    const struct {
        const char* name;
        QString stored;
        QString rules;
    } cases[] = {
        {"empty", QString(), kZeros},
        {"fifty digits", counted, counted},
        {"short", QStringLiteral("312"), QStringLiteral("312") + kZeros.left(47)},
        {"long", counted + QStringLiteral("99999"), counted},
        {"a letter, a blank and a sign", QStringLiteral("3a 1-2"), QStringLiteral("300102") + kZeros.left(44)},
        {"beyond Latin 1", QStringLiteral("2\u0663\u00e93"), QStringLiteral("2003") + kZeros.left(46)},
        {"a NUL from a C string", QString::fromLatin1("1\0002", 3), QStringLiteral("102") + kZeros.left(47)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TemplateRules::normalised(c.stored), c.rules);
    }
}

TEST(TemplateRules, RulesAndPositionsOfFields)
{
    MinfoArrayRedimmer();
    // The position counts from the first field of the kind: 91 - 80 = 11 and 135 - 130 = 5. The
    // numbers just past either range, a standard field and -1 have no position.
    const struct {
        const char* name;
        int fieldId;
        int position;
        bool quickTime;
    } fields[] = {
        {"first IPTC", 80, 0, false},         {"Keywords", 91, 11, false},      {"last IPTC", klastIPTC, 19, false},
        {"past IPTC", 100, -1, false},        {"first QuickTime", 130, 0, true}, {"QuickTime 135", 135, 5, true},
        {"last QuickTime", klastqtud, 32, true}, {"past QuickTime", 163, -1, false}, {"a standard field", 9, -1, false},
        {"no field", -1, -1, false},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TemplateRules::positionOfField(c.fieldId), c.position);
        EXPECT_EQ(TemplateRules::isQuickTimeField(c.fieldId), c.quickTime);
    }
    // Reading outside the string gives rule 0, the same as a character that is no digit.
    const struct {
        const char* name;
        QString rules;
        int position;
        int rule;
    } rules[] = {
        {"a digit", QStringLiteral("0305"), 3, 5}, {"a letter", QStringLiteral("0x"), 1, 0},
        {"past the end", QStringLiteral("12"), 2, 0}, {"before the start", QStringLiteral("12"), -1, 0},
    };
    for (const auto& c : rules) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TemplateRules::ruleAt(c.rules, c.position), c.rule);
    }
}

class RuleMenuTest : public TempHomeTest {
protected:
    // The rule strings and flags are globals of the process: they are reset here so that a test
    // starts from no rules and outside group editing.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        EEIptcpropertyString.clear();
        EEIptcpropertyStringBatch.clear();
        EEIptcPropertyisLocal = false;
        EEIPTCBatchwrite = false;
    }
    void TearDown() override
    {
        EEIptcpropertyString.clear();
        EEIptcpropertyStringBatch.clear();
        EEIptcPropertyisLocal = false;
        TempHomeTest::TearDown();
    }

    // Declared before m_installed, which is initialised with it and is destroyed first.
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
};

TEST_F(RuleMenuTest, TheMenuOffersTheQuickTimeRulesOnlyForQuickTimeAndMarksTheCurrentRule)
{
    // Entry 0 is the title, which cannot be chosen, and entry 1 the separator, so rule n stands at
    // entry n + 2: rule 2 at entry 4, rule 5 at entry 7.
    const QStringList iptc{"Field Data Will Be..", "-", "Replaced Always", "Not Replaced", "Not Replaced, If Exists",
                           "Added"};
    const QStringList quickTime = iptc + QStringList{"Replaced Always-Delete Other Languages", "Deleted (All Languages)"};
    // IPTC rule 4 would stand at entry 6, but that menu ends at entry 5, so no entry carries the
    // mark.
    const struct {
        const char* name;
        int current;
        bool isQuickTime;
        QStringList texts;
        int marked;        // entry index carrying the bullet, -1 for none
    } cases[] = {
        {"IPTC rule 2", 2, false, iptc, 4},
        {"IPTC rule 4 is past its menu", 4, false, iptc, -1},
        {"QuickTime rule 5", 5, true, quickTime, 7},
        {"a rule past every menu", 9, true, quickTime, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_chooser.answerNothing();
        EXPECT_EQ(TemplateRules::HCIPTCPropertiesMenu(40, 60, c.current, c.isQuickTime), -1);
        const ScriptedMenuChooser::Showing& shown = m_chooser.showings().back();
        EXPECT_EQ(m_chooser.lastTexts(), c.texts);
        EXPECT_EQ(shown.point, QPoint(40, 60));
        EXPECT_FALSE(shown.entries[0].enabled);
        for (int i = 0; i < static_cast<int>(shown.entries.size()); ++i) {
            SCOPED_TRACE(i);
            // Compared both ways: the current rule's entry has the mark and no other entry has it.
            EXPECT_EQ(shown.entries[i].mark == StringKonstanten::kCheckMark, i == c.marked);
        }
    }
    // The answer comes back as a rule, not as an entry index: entry 7 gives 5, and entry 4 below
    // gives 2.
    m_chooser.answerWithPath({"Deleted (All Languages)"});
    EXPECT_EQ(TemplateRules::HCIPTCPropertiesMenu(0, 0, 0, true), 5);
    m_chooser.answerWithPath({"Not Replaced, If Exists"});
    EXPECT_EQ(TemplateRules::HCIPTCPropertiesMenu(0, 0, 0, false), 2);
}

TEST_F(RuleMenuTest, AChosenRuleGoesIntoTheTemplateWhoseDamagedRulesAreMendedOnTheWay)
{
    const QString path = workPath(QStringLiteral("movie.qtud"));
    ASSERT_TRUE(Fixtures::writeFile(path, "template"));
    const FolderItem templateFile = FolderItem::fromPath(path);
    ASSERT_EQ(templateFile.setMacType(QStringLiteral("XTqt")), 0);
    {
        // The fork is closed, and its object gone with this block, before the template is read.
        const std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::create(templateFile.nativePath());
        ASSERT_NE(fork, nullptr);
        // Short, with a letter and a sign: what a damaged or foreign template may hold.
        ASSERT_EQ(fork->AddResource("12x4-", QStringLiteral("PROP"), 0, QString()), 0);
        ASSERT_EQ(fork->Close(), 0);
    }
    // Mends in memory: the "x" and the "-" become 0, and 45 zeros fill the string up.
    MetaTemplateCheck(templateFile, false);
    EXPECT_EQ(EEIptcpropertyString, QStringLiteral("12040") + kZeros.left(45));

    m_chooser.answerWithPath({"Deleted (All Languages)"});
    // Field 135 is position 5, the sixth digit. The string is written whole, so the mended digits
    // reach the file together with the new one. 0 means written; 1, further down, means nothing
    // was.
    EXPECT_EQ(TemplateRules::MruleMenu(templateFile, 135, 10, 20), 0);
    EXPECT_EQ(m_chooser.showings().back().entries[2].mark, StringKonstanten::kCheckMark);   // field 135 had rule 0
    // The resource as another tool reads it from the sidecar's resource fork.
    const char* const witness = R"PY(
import struct, sys
d = open(sys.argv[1], 'rb').read()
n = struct.unpack('>H', d[24:26])[0]
for i in range(n):
    eid, off, ln = struct.unpack('>III', d[26 + 12 * i: 38 + 12 * i])
    if eid == 2:
        fork = d[off:off + ln]
data_off, map_off = struct.unpack('>II', fork[0:8])
m = fork[map_off:]
tl_off = struct.unpack('>H', m[24:26])[0]
types = struct.unpack('>H', m[tl_off:tl_off + 2])[0] + 1
for t in range(types):
    rtype, count, ref = struct.unpack('>4sHH', m[tl_off + 2 + 8 * t: tl_off + 10 + 8 * t])
    for r in range(count + 1):
        rid, name, attr_off = struct.unpack('>hHI', m[tl_off + ref + 12 * r: tl_off + ref + 8 + 12 * r])
        if rtype == b'PROP' and rid == 0:
            start = data_off + (attr_off & 0xFFFFFF)
            size = struct.unpack('>I', fork[start:start + 4])[0]
            print(fork[start + 4:start + 4 + size].decode('ascii'))
)PY";
    // The script finds entry 2 of the AppleDouble sidecar, the resource fork, follows its map to
    // 'PROP' 0 and prints the bytes after the four-byte length. The map stores its counts less
    // one, hence the "+ 1" in both loops.
    const Fixtures::ToolResult python = Fixtures::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(witness), workPath(QStringLiteral("._movie.qtud"))});
    ASSERT_EQ(python.exitCode, 0) << python.err.constData();
    EXPECT_EQ(QString::fromLatin1(python.out.trimmed()), QStringLiteral("12040") + QStringLiteral("5") + kZeros.left(44));

    // Nothing chosen, a field without a rule, or no rules shown: nothing is written.
    const QByteArray before = Fixtures::readFile(workPath(QStringLiteral("._movie.qtud")));
    m_chooser.answerNothing();
    EXPECT_EQ(TemplateRules::MruleMenu(templateFile, 130, 0, 0), 1);
    // Counted after the menu that was left without a choice: the next two calls must return before
    // a menu is shown at all, although an answer is waiting.
    const std::size_t shown = m_chooser.showings().size();
    m_chooser.answerWithPath({"Added"});
    EXPECT_EQ(TemplateRules::MruleMenu(templateFile, 9, 0, 0), 1);
    EEIptcpropertyString.clear();
    EXPECT_EQ(TemplateRules::MruleMenu(templateFile, 130, 0, 0), 1);
    EXPECT_EQ(m_chooser.showings().size(), shown);
    EXPECT_EQ(Fixtures::readFile(workPath(QStringLiteral("._movie.qtud"))), before);
}

TEST_F(RuleMenuTest, InGroupEditingTheRuleGoesIntoTheBatchRulesOnly)
{
    EEIPTCBatchwrite = true;
    // Two characters, one of them no digit: mended to "10" and 48 zeros.
    EEIptcpropertyStringBatch = QStringLiteral("1?");
    MetaTemplateCheck(FolderItem(), true);
    EXPECT_EQ(EEIptcpropertyStringBatch, QStringLiteral("10") + kZeros.left(48));
    m_chooser.answerWithPath({"Added"});
    // Field 91 is position 11 and "Added" is rule 3, so the digit at index 11 changes. No template
    // item is needed.
    EXPECT_EQ(TemplateRules::MruleMenu(FolderItem(), 91, 0, 0), 0);
    EXPECT_EQ(EEIptcpropertyStringBatch, QStringLiteral("10") + kZeros.left(9) + QStringLiteral("3") + kZeros.left(38));
    EXPECT_EQ(EEIptcpropertyString, EEIptcpropertyStringBatch);
    // A rule has to be a single digit. -1 and 10 are refused, and the digit written before stays.
    EXPECT_EQ(MetaTemplateWrite(FolderItem(), 91, -1), -50);
    EXPECT_EQ(MetaTemplateWrite(FolderItem(), 91, 10), -50);
    EXPECT_EQ(EEIptcpropertyStringBatch.at(11), QLatin1Char('3'));
}

}
