/*
 * Tests two stores against real files: the field labels, saved as XML and read back by position,
 * and the fifty template rules, held in a 'PROP' 0 resource or in the batch string. Both work on
 * shared globals such as EEinfoBezeichner and EEIptcpropertyString, so the fixtures reset these in
 * SetUp. MinfoArrayRedimmer rebuilds the labels and then lays the stored names over them;
 * MetaTemplateCheck loads an item's rules before MetaTemplateWrite changes one. Python3 serves as
 * a second reader and writer, so that an error made alike in saving and loading can't hide itself.
 */
#include "infolist/InfoListboxModul.h"
#include "infolist/MetaStd.h"

#include "foundation/vantryFolders.h"
#include "desktop/AlertPresenter.h"
#include "items/ItemResourceFork.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// Reads what we wrote and checks its layout; then writes the file the test reads back.
const char* const kPythonWitness = R"PY(
import sys, xml.etree.ElementTree as ET
path, mode = sys.argv[1], sys.argv[2]
if mode == "check":
    root = ET.parse(path).getroot()
    assert root.tag == "iptcfieldnames", root.tag
    assert len(root) == 240, len(root)
    for i, entry in enumerate(root):
        assert entry.tag == "infofieldname%d" % i, entry.tag
        assert len(entry) == 1 and entry[0].tag == "name", i
        print(entry[0].text or "")
else:
    root = ET.Element("iptcfieldnames")
    names = {2: "Typ", 3: "Farbe", 4: "", 17: "Pfad"}
    for i in range(6):
        # Entries carry wrong numbers: the position alone names the field.
        entry = ET.SubElement(root, "infofieldname%d" % (17 if i == 2 else i))
        ET.SubElement(entry, "name").text = names.get(i, "")
    open(path, "wb").write(ET.tostring(root, encoding="utf-8"))
)PY";

// Starts each test with rebuilt labels and the path of the stored names. The labels are globals,
// so without this a test would see the edits of the one before it.
class StoredFieldNamesTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the rebuild and the path lookup below happen in the
        // test's own home.
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        file = vantryFolders().IPTCTagNameFile().path();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty path.
        ASSERT_FALSE(file.isEmpty());
    }

    // Handed to Python as an argument, looked at with stat and overwritten by hand in the tests;
    // it is set once per test in SetUp.
    QString file;
};

// Runs both directions. SaveStoredFieldnames writes the file and the script's check mode reads it;
// then its write mode replaces the file with six entries, which MinfoArrayRedimmer has to load.
TEST_F(StoredFieldNamesTest, WrittenNamesReadInAnotherToolAndItsNamesReadBackByPosition)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    // The ampersand and angle brackets must be escaped in the XML; Python's parser turns them
    // back, so the comparison below fails if they were written raw or escaped twice.
    EEinfoBezeichner[45] = QStringLiteral("Zugriff & <Rechte>");
    // The array has a slot 240, but the file holds only positions 0 to 239. An off-by-one in the
    // save would trip the script's count of 240 as well as the search for this text.
    EEinfoBezeichner[240] = QStringLiteral("never stored");
    ASSERT_EQ(MetaStd().SaveStoredFieldnames(), 0);
    // After -c and the script, the file becomes sys.argv[1] and the mode sys.argv[2].
    const Fixtures::ToolResult check = Fixtures::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kPythonWitness), file, QStringLiteral("check")});
    // A failed assert in the script ends Python with a non-zero code and puts the traceback on
    // stderr, which is why stderr is added to the message.
    ASSERT_EQ(check.exitCode, 0) << check.err.constData();
    // The script prints an empty line for an empty name, so the line index stays equal to the
    // field id. This holds as long as no label contains a line break.
    const QStringList lines = QString::fromUtf8(check.out).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 241);                      // 240 names and the last line's end
    for (int id = 0; id < 240; ++id)
        ASSERT_EQ(lines[id], EEinfoBezeichner[id]) << id;
    EXPECT_FALSE(check.out.contains("never stored"));

    // Write mode makes entries 0 to 5 only. Entries 0, 1 and 5 get an empty name, and "Pfad" is
    // never written because the loop doesn't reach 17.
    const Fixtures::ToolResult write = Fixtures::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kPythonWitness), file, QStringLiteral("write")});
    ASSERT_EQ(write.exitCode, 0) << write.err.constData();
    // Has to undo the edit of field 45 too, so the labels are reset before the stored names are
    // applied.
    MinfoArrayRedimmer();
    EXPECT_EQ(EEinfoBezeichner[3], QStringLiteral("Farbe"));      // the Label row
    EXPECT_EQ(EEinfoBezeichner[2], QStringLiteral("Typ"));       // its entry is named infofieldname17
    EXPECT_EQ(EEinfoBezeichner[4], QStringLiteral("Creation"));   // an empty name keeps the label
    // Reading by tag would have put "Typ" here, since the entry at position 2 carries the number
    // 17.
    EXPECT_EQ(EEinfoBezeichner[17], QStringLiteral("Clippingpath"));
    EXPECT_EQ(EEinfoBezeichner[45], QStringLiteral("Access"));    // past the file's six entries
    // Stored names change the working labels only; the standard ones keep their text for
    // comparison.
    EXPECT_EQ(EEinfoBezeichnerStandard[3], QStringLiteral("Label"));
}

// Needs no fixture, because applyStoredFieldnames gets both the document and the labels as
// arguments. A refused document must leave the labels as they were, even when good entries come
// before the error.
TEST(StoredFieldNames, ADocumentChangesNothingUnlessItReadsWholeAndDeclaresNothing)
{
    const auto entries = [](const QByteArray& body) {
        // The first literal is made a QByteArray because two plain literals can't be joined with
        // +.
        return QByteArray("<?xml version=\"1.0\"?>\n") + "<iptcfieldnames>" + body + "</iptcfieldnames>";
    };
    // The tags a and b are arbitrary: entries count by position, whatever they are called.
    const QByteArray two = "<a><name>Zero</name></a><b><name>One</name></b>";
    // In the row with five odd entries, a has an empty name, b no child, c an element inside its
    // name and d text before its name. Each still uses up a position, so e is number 4 and only
    // label 4 changes.
    const struct {
        const char* name;
        QByteArray document;
        // Says that the call returns 0, not that a label changes: a document may be accepted and
        // still leave labels alone.
        bool accepted;
        std::map<int, QString> labels;      // changed labels; all others stay "std"
    } cases[] = {
        {"names by position", entries(two), true, {{0, "Zero"}, {1, "One"}}},
        {"white space between the elements", entries("\n  <a>\n <name>Zero</name>\n</a>\n <b> <name>One</name> </b>"),
         true, {{0, "Zero"}, {1, "One"}}},
        {"blanks inside a name are kept", entries("<a><name> Z e </name></a>"), true, {{0, " Z e "}}},
        {"an escaped name", entries("<a><name>A &amp; B &lt;C&gt;</name></a>"), true, {{0, "A & B <C>"}}},
        {"an empty name, an entry without child, a child holding an element", entries(
             "<a><name></name></a><b/><c><name><x>no</x></name></c><d>text first<name>no</name></d><e><name>Four</name></e>"),
         true, {{4, "Four"}}},
        {"only the first child counts", entries("<a><name>First</name><name>Second</name></a>"), true, {{0, "First"}}},
        {"nothing past field 240", entries(QByteArray("<a><name>x</name></a>").repeated(240) + "<z><name>Last</name></z>"
                                           + "<z><name>Beyond</name></z>"),
         true, {}},
        {"a DTD with an external entity", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
                                          "<iptcfieldnames><a><name>&e;</name></a><b><name>One</name></b></iptcfieldnames>",
         false, {}},
        {"entities that expand", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                 "<iptcfieldnames><a><name>&b;</name></a></iptcfieldnames>",
         false, {}},
        {"an undeclared entity", entries("<a><name>One</name></a><b><name>&nope;</name></b>"), false, {}},
        {"cut off after good entries", entries(two).chopped(5), false, {}},
        {"no XML", "FieldNames", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MetaStd::Labels labels;
        // A marker in every slot makes any write visible, including one that stores an empty
        // string.
        labels.fill(QStringLiteral("std"));
        // Reduced to a bool, so any non-zero code counts as a refusal.
        EXPECT_EQ(MetaStd::applyStoredFieldnames(c.document, labels) == 0, c.accepted);
        MetaStd::Labels expected;
        expected.fill(QStringLiteral("std"));
        for (const auto& [id, label] : c.labels)
            expected[id] = label;
        // Its 240 entries "x" fill positions 0 to 239, "Last" lands on 240 and "Beyond" would be
        // 241, which is dropped. Reading thus accepts one position more than saving writes. The
        // match is by case name, so renaming the row means changing this line too.
        if (QByteArray(c.name) == "nothing past field 240") {
            for (int id = 0; id < 240; ++id)
                expected[id] = QStringLiteral("x");
            expected[240] = QStringLiteral("Last");
        }
        EXPECT_EQ(labels, expected);
    }
}

// Saves twice to see the file replaced, then pins the folder so that a third save must fail.
TEST_F(StoredFieldNamesTest, SavingReplacesTheFileWholeAndAFailureIsShownAndAnswered)
{
    RecordingAlertPresenter alerts;
    EEinfoBezeichner[3] = QStringLiteral("Farbe");
    ASSERT_EQ(MetaStd().SaveStoredFieldnames(), 0);
    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &first), 0);
    // Each save gets its own text, so the last check can tell which version survived: "Etikett"
    // must stay, "Lost" must not appear.
    EEinfoBezeichner[3] = QStringLiteral("Etikett");
    ASSERT_EQ(MetaStd().SaveStoredFieldnames(), 0);
    struct stat second {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &second), 0);
    EXPECT_NE(first.st_ino, second.st_ino);        // a new file took the name: never rewritten in place
    const QString folder = QFileInfo(file).path();
    // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("FieldNames.plist")});
    EXPECT_TRUE(alerts.alerts.isEmpty());

    // A folder that takes no new file: the old file stays, the user is told, the caller learns it.
    if (!Fixtures::pin(folder, true))
        GTEST_SKIP() << "no immutable flag on this file system";
    EEinfoBezeichner[3] = QStringLiteral("Lost");
    // The result is only kept here and judged after the pin is off: a fatal assertion in between
    // would leave the folder immutable for the clean-up.
    const int result = MetaStd().SaveStoredFieldnames();
    Fixtures::pin(folder, false);
    EXPECT_NE(result, 0);
    // Fatal, because the next lines index the first alert.
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_TRUE(alerts.alerts[0].message.contains(QStringLiteral("couldn't be saved"))) << alerts.alerts[0].message.toStdString();
    EXPECT_TRUE(alerts.alerts[0].message.contains(QStringLiteral("FieldNames.plist")));
    EXPECT_TRUE(Fixtures::readFile(file).contains("Etikett"));
    // The failed save must not leave a partly written file beside the old one either.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("FieldNames.plist")});
}

TEST_F(StoredFieldNamesTest, AFileThatDoesNotReadLeavesEveryLabel)
{
    // The first entry is complete and the second is cut off. A reader that applied names as it
    // went would leave "One" in label 0.
    ASSERT_TRUE(Fixtures::writeFile(file, "<iptcfieldnames><a><name>One</name></a><b><name>Two"));
    MinfoArrayRedimmer();
    // Fields 0 and 1 have no built-in label; a null QString compares equal to an empty one.
    EXPECT_EQ(EEinfoBezeichner[0], QString());
    EXPECT_EQ(EEinfoBezeichner[1], QString());
    EXPECT_EQ(EEinfoBezeichner[3], QStringLiteral("Label"));
}

// Resets the rule globals around each test and builds template files with or without stored rules.
class TemplateRulesTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        // An empty batch string is read as fifty zeros, which the group editing case relies on.
        EEIptcpropertyString.clear();
        EEIptcpropertyStringBatch.clear();
        EEIptcPropertyisLocal = false;
        EEIPTCBatchwrite = true;
    }

    void TearDown() override
    {
        // These globals outlive the fixture, so they are emptied for whatever test runs next.
        EEIptcpropertyString.clear();
        EEIptcpropertyStringBatch.clear();
        EEIptcPropertyisLocal = false;
        TempHomeTest::TearDown();
    }

    // A template file of the given type; rules == nullptr stores no 'PROP' 0.
    FolderItem templateFile(const QString& name, const QString& type, const char* rules)
    {
        const QString path = workPath(name);
        // EXPECT instead of ASSERT: the fatal form needs a function that returns void, and this
        // one returns the item.
        EXPECT_TRUE(Fixtures::writeFile(path, "template"));
        const FolderItem item = FolderItem::fromPath(path);
        EXPECT_EQ(item.setMacType(type), 0);
        const std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::create(item.nativePath());
        EXPECT_NE(fork, nullptr);
        // Gives every file a resource fork, so that a file without rules tests a missing 'PROP'
        // and not a missing fork.
        EXPECT_EQ(fork->AddResource("template data", QStringLiteral("DATA"), 128, QString()), 0);
        // An empty string is not null: it stores a 'PROP' 0 of no length, a case of its own beside
        // having none.
        if (rules) {
            EXPECT_EQ(fork->AddResource(rules, QStringLiteral("PROP"), 0, QString()), 0);
        }
        EXPECT_EQ(fork->Close(), 0);
        return item;
    }
};

TEST_F(TemplateRulesTest, TheShownItemsRulesComeFromItsResourceOrTheBatchRules)
{
    const QString zeros(50, QLatin1Char('0'));
    // Has digits other than zero at both ends, so rules that are cut short or replaced by zeros
    // don't pass.
    const QString stored = QStringLiteral("31200000000000000000000000000000000000000000000001");
    const FolderItem iptc = templateFile(QStringLiteral("a.iptc"), QStringLiteral("XTip"), stored.toLatin1().constData());
    const FolderItem empty = templateFile(QStringLiteral("b.iptc"), QStringLiteral("XTip"), "");
    const FolderItem none = templateFile(QStringLiteral("c.qtud"), QStringLiteral("XTqt"), nullptr);
    // Carries valid rules but is of type TEXT: the type decides whether rules are read, not the
    // presence of the resource.
    const FolderItem document = templateFile(QStringLiteral("d.txt"), QStringLiteral("TEXT"), stored.toLatin1().constData());
    const struct {
        const char* name;
        FolderItem item;
        bool groupEdit;
        QString rules;
        bool local;
    } cases[] = {
        {"IPTC template", iptc, false, stored, false},
        {"empty rules", empty, false, zeros, false},
        {"no rules", none, false, zeros, false},
        {"no template", document, false, QString(), false},
        {"nothing shown", FolderItem(), false, QString(), false},
        {"group editing", iptc, true, zeros, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale text from the item shown before; the cases without a template expect it to be
        // emptied, not kept.
        EEIptcpropertyString = QStringLiteral("left over");
        MetaTemplateCheck(c.item, c.groupEdit);
        EXPECT_EQ(EEIptcpropertyString, c.rules);
        EXPECT_EQ(EEIptcPropertyisLocal, c.local);
    }
}

// Follows one rule into the file and another into the batch string, with the refused writes
// between them.
TEST_F(TemplateRulesTest, ARuleIsWrittenIntoTheTemplateOrTheBatchRulesAndNowhereElse)
{
    const FolderItem iptc = templateFile(QStringLiteral("a.iptc"), QStringLiteral("XTip"), "");
    const FolderItem document = templateFile(QStringLiteral("d.txt"), QStringLiteral("TEXT"), nullptr);
    MetaTemplateCheck(iptc, false);
    // The rule's place in the string is the field id less 80: field 82 sets index 2, giving "003",
    // and field 81 below sets index 1, giving "02".
    EXPECT_EQ(MetaTemplateWrite(iptc, 82, 3), 0);
    // Loads the rules from the file again, so the next checks see what was stored and not what was
    // left in memory.
    MetaTemplateCheck(iptc, false);
    EXPECT_EQ(EEIptcpropertyString.mid(0, 3), QStringLiteral("003"));
    EXPECT_EQ(EEIptcpropertyString.size(), 50);
    // What another tool finds in the sidecar: the fifty rules as plain text.
    const QString sidecar = workPath(QStringLiteral("._a.iptc"));
    // Searches the raw bytes for the start of the rules, "0030", and prints fifty bytes from
    // there.
    const Fixtures::ToolResult python = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import sys; d=open(sys.argv[1],'rb').read(); "
                                              "i=d.find(b'0030'); print(d[i:i+50].decode())"),
         sidecar});
    ASSERT_EQ(python.exitCode, 0);
    EXPECT_EQ(QString::fromLatin1(python.out.trimmed()), EEIptcpropertyString);

    const struct {
        const char* name;
        int fieldId;
        int result;
    } refused[] = {{"a standard field", 9, -1}, {"past the IPTC fields", 100, -1}, {"past the user data", 163, -1}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MetaTemplateWrite(iptc, c.fieldId, 1), c.result);
    }
    MetaTemplateCheck(document, false);
    // A valid field on an item that is no template gets a code of its own, different from the -1
    // for a refused field.
    EXPECT_EQ(MetaTemplateWrite(document, 82, 1), -108541);
    // The sidecar does exist, because templateFile stored a DATA resource in it, so the missing
    // type means something.
    EXPECT_FALSE(Fixtures::readFile(workPath(QStringLiteral("._d.txt"))).contains("PROP"));

    // In group editing the batch rules change and no file is written.
    const QByteArray before = Fixtures::readFile(sidecar);
    // The same template is passed again; the second argument alone sends the write to the batch
    // rules.
    MetaTemplateCheck(iptc, true);
    EXPECT_EQ(MetaTemplateWrite(iptc, 81, 2), 0);
    EXPECT_EQ(EEIptcpropertyStringBatch.left(2), QStringLiteral("02"));
    EXPECT_EQ(Fixtures::readFile(sidecar), before);
}

}
