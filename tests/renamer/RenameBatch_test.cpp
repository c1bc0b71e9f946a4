/*
 * Runs rename batches on real files and compares the outcome with what outside tools see:
 * sha256sum and stat for content and identity, python3 for the bytes of a name. Each case gets its
 * own numbered folder, creates its files there, hands them to the batch as the selected items and
 * runs BatchExe. Then it checks the folder, the result code and the recorded alerts together. The
 * later tests also ask RenameRules::newName for the same rules, so that preview and batch are held
 * to one answer.
 */
#include "renamer/TembryrenamerClass.h"

#include "commands/TembryBatchClass.h"
#include "commands/support/FileCommandFixture.h"
#include "commands/support/RecordedAlerts.h"
#include "formats/ResultCodes.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Every file of a folder (sidecars too) as its sha256sum and inode, by name: one run of each
// outside tool.
QMap<QString, QString> fileWitnesses(const QString& root)
{
    QStringList files;
    // Sidecars are named "._" plus the file's name; the leading dot hides them, so without
    // QDir::Hidden they would be missed.
    const QDir dir(root);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << dir.filePath(name);
    QMap<QString, QString> witnesses;
    // Given no file names, sha256sum would read its standard input and stat would fail.
    if (files.isEmpty())
        return witnesses;
    const Fixtures::ToolResult sums = Fixtures::runTool(QStringLiteral("sha256sum"), files);
    // Both tools print one line per argument in the order given, so line i of either belongs to
    // files[i].
    const Fixtures::ToolResult inodes = Fixtures::runTool(QStringLiteral("stat"), QStringList{"-c", "%i"} + files);
    EXPECT_EQ(sums.exitCode, 0);
    EXPECT_EQ(inodes.exitCode, 0);
    const QList<QByteArray> sumLines = sums.out.trimmed().split('\n');
    const QList<QByteArray> inodeLines = inodes.out.trimmed().split('\n');
    EXPECT_EQ(sumLines.size(), files.size());
    EXPECT_EQ(inodeLines.size(), files.size());
    // The size checks above don't stop the function, so the loop ends at the shortest list. A
    // SHA-256 sum is 64 hex digits; the rest of its line, the path, is cut off because it changes
    // with a rename.
    for (qsizetype i = 0; i < files.size() && i < sumLines.size() && i < inodeLines.size(); ++i)
        witnesses.insert(QDir(root).relativeFilePath(files[i]), QString::fromLatin1(sumLines[i].left(64) + ' ' + inodeLines[i]));
    return witnesses;
}

// batchTag("RNAppend", "x") gives "<RNAppend>x</RNAppend>". The value may itself be made of tags,
// which is how nested rules are built. Both texts are filled in at once, so a "%1" inside the
// value stays as it is.
QString batchTag(const char* tag, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), value);
}

class RenameBatchTest : public FileCommandTest {
protected:
    TembryrenamerClass m_engine;
    void SetUp() override
    {
        // The base fixture is set up first; the engine installed after it is a member and so
        // exists for the whole test.
        FileCommandTest::SetUp();
        RenameRules::install(&m_engine);
    }
};

}

// Names that would collide are refused before anything moves; what the batch does rename keeps
// its bytes, inode and sidecar.
TEST_F(RenameBatchTest, CollidingNamesAreRefusedWithEveryFileIntact)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("sha256sum")));
    // Starts at "01" and steps by 1: three items get Holiday-01, Holiday-02 and Holiday-03, with
    // the leading zero kept.
    const QString sequence = batchTag("RNSequence", batchTag("RNSeqBase", QStringLiteral("Holiday-")) + batchTag("RNSeqstartnum", QStringLiteral("01"))
                                                      + batchTag("RNSeqInc", QStringLiteral("1")) + batchTag("RNSeqPos", QStringLiteral("RNseqrepO")));
    // Replacing characters 1 to 1 by "x" would turn a.jpg and b.jpg both into x.jpg, and an area
    // of 1 to 99 turns p1, p2 and p3 all into Holiday.jpg. Names that clash within the run refuse
    // every item that shares them. A name held by a bystander refuses only the item that wants it:
    // with Holiday-02.jpg present, p1.jpg is still renamed and p2.jpg stays.
    const struct {
        const char* what;
        QStringList items;        // each file of the run, in the run's order
        QStringList bystanders;   // other files in the folder
        const char* command;
        QString rules;            // the template, or the new extension
        QStringList after;        // each item's name afterwards
        int refusal;              // the run's result when an item is refused
    } cases[] = {
        {"two items to one name", {"a.jpg", "b.jpg"}, {}, "Rename Objects",
         batchTag("RNRepArea", batchTag("RNRepAreaStart", QStringLiteral("1")) + batchTag("RNRepAreaEnd", QStringLiteral("1"))
                                 + batchTag("RNRepCharRS", QStringLiteral("x"))),
         {"a.jpg", "b.jpg"}, ResultCodes::kNameTwiceInRun},
        {"a name that exists", {"a.jpg"}, {"new a.jpg"}, "Rename Objects", batchTag("RNPrepend", QStringLiteral("new ")), {"a.jpg"},
         ResultCodes::kDuplicateName},
        {"a template without a counter over a group", {"p1.jpg", "p2.jpg", "p3.jpg"}, {}, "Rename Objects",
         batchTag("RNRepArea", batchTag("RNRepAreaStart", QStringLiteral("1")) + batchTag("RNRepAreaEnd", QStringLiteral("99"))
                                 + batchTag("RNRepCharRS", QStringLiteral("Holiday"))),
         {"p1.jpg", "p2.jpg", "p3.jpg"}, ResultCodes::kNameTwiceInRun},
        {"the same group with a counter", {"p1.jpg", "p2.jpg", "p3.jpg"}, {}, "Rename Objects", sequence,
         {"Holiday-01.jpg", "Holiday-02.jpg", "Holiday-03.jpg"}, 0},
        {"a counter whose name another file has", {"p1.jpg", "p2.jpg"}, {"Holiday-02.jpg"}, "Rename Objects", sequence,
         {"Holiday-01.jpg", "p2.jpg"}, ResultCodes::kDuplicateName},
        {"removing the extension of a.jpg and a.png", {"a.jpg", "a.png"}, {}, "Extension", {}, {"a.jpg", "a.png"},
         ResultCodes::kNameTwiceInRun},
    };
    // What the alert gives as the reason: only a file that is there "already exists".
    const QMap<int, QString> reasons = {{ResultCodes::kDuplicateName, QStringLiteral("because it already exists at the destination. (-48)")},
                                        {ResultCodes::kNameTwiceInRun, QStringLiteral("because another item would get the same name.")}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("c%1/").arg(++round);
        QList<FolderItem> items;
        for (const QString& name : c.items) {
            // The content and the comment carry the file's own name, so two files that traded
            // places or overwrote each other can't pass for unchanged.
            items << file(dir + name, "content of " + name.toUtf8());
            ASSERT_EQ(items.last().setComment(QStringLiteral("comment of ") + name), 0);
        }
        for (const QString& name : c.bystanders)
            file(dir + name, "the user's own " + name.toUtf8());
        // Taken after the comments are set, so that the sidecars are part of the picture.
        const QMap<QString, QString> before = fileWitnesses(workPath(dir));
        useItems(items, items.size() > 1);
        m_alerts.alerts.clear();
        // One answer per item, enough for a run in which each item is refused with an alert of its
        // own.
        m_alerts.answers = QList<int>(items.size(), 1);

        TembryBatchClass job;
        job.pcom << QString::fromLatin1(c.command);
        // The row's one text goes into both fields; its command decides whether it serves as
        // template or as new extension.
        job.RenamerString = c.rules;
        job.Newsuffix = c.rules;
        const int result = job.BatchExe();

        // The expected folder is the earlier one with only the names moved. An item whose name
        // afterwards equals its old name counts as refused.
        QMap<QString, QString> expected = before;
        int refused = 0;
        for (qsizetype i = 0; i < c.items.size(); ++i) {
            if (c.after[i] == c.items[i]) {
                ++refused;
                continue;
            }
            // take() removes the entry under the old name and hands over its sum and inode, so
            // p1.jpg's witness must reappear unchanged under Holiday-01.jpg. A copy with the same
            // bytes would fail on the inode. If there had been no sidecar, take() would give an
            // empty text and the comparison below would fail.
            expected.insert(c.after[i], expected.take(c.items[i]));
            expected.insert("._" + c.after[i], expected.take("._" + c.items[i]));
            EXPECT_EQ(FolderItem::fromPath(workPath(dir + c.after[i])).comment(), QStringLiteral("comment of ") + c.items[i]);
        }
        // Comparing whole maps also catches leftover files and a bystander that was replaced.
        EXPECT_EQ(fileWitnesses(workPath(dir)), expected) << "same bytes, same inodes, nothing replaced";
        // One refusal is enough to set the result, even when other items of the run were renamed.
        EXPECT_EQ(result, refused ? c.refusal : 0);
        const QStringList alerts = RecordedAlerts::messages(m_alerts);
        EXPECT_EQ(alerts.size(), refused);
        for (const QString& alert : alerts)
            EXPECT_TRUE(alert.endsWith(reasons.value(c.refusal))) << alert.toStdString();
    }
}

// The name the dialog and the name canvas preview is the name the batch writes, byte for byte
// in UTF-8, for names beyond ASCII and names with and without an extension.
TEST_F(RenameBatchTest, ThePreviewIsWhatTheBatchWrites)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    // Underscores become spaces, words are capitalised and " №1" is added before the extension:
    // "ärger_im_büro.txt" becomes "Ärger Im Büro №1.txt".
    const QString rules = batchTag("RNReplaceString", batchTag("RNRepSS", QStringLiteral("_")) + batchTag("RNRepRS", QStringLiteral(" ")))
                          + batchTag("RNSequence", batchTag("RNSeqBase", QStringLiteral(" №")) + batchTag("RNSeqstartnum", QStringLiteral("1"))
                                                     + batchTag("RNSeqInc", QStringLiteral("1")) + batchTag("RNSeqPos", QStringLiteral("RNSeqAppS")))
                          + batchTag("RNCapitalize", QStringLiteral("RNTrue"));
    // The two forms of Café look alike but differ in bytes: the composed é takes two, the e with a
    // combining accent three. An empty template must not turn one into the other. In the last row
    // both the colon and the slash of ":b/c" become hyphens.
    const struct {
        const char* what;
        const char* name;
        QString rules;
        const char* expected;
    } cases[] = {
        {"an empty template keeps a composed name", "Café.jpg", {}, "Café.jpg"},
        {"an empty template keeps a decomposed name", "Cafe\xcc\x81.jpg", {}, "Cafe\xcc\x81.jpg"},
        {"rules beyond ASCII", "ärger_im_büro.txt", rules, "Ärger Im Büro №1.txt"},
        {"a name without an extension", "straße_plan", rules, "Straße Plan №1"},
        {"characters outside the BMP", "😀_smile.png", rules, "😀 Smile №1.png"},
        {"a colon from the template becomes a hyphen", "a.txt", batchTag("RNAppend", QStringLiteral(":b/c")), "a-b-c.txt"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("p%1/").arg(++round);
        const FolderItem item = file(dir + QString::fromUtf8(c.name));
        int error = 0;
        // Position 0 gets the start number, matching the batch below, where the item is the first
        // and only one.
        const QString preview = RenameRules::newName(item, c.rules, 0, error);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(preview, QString::fromUtf8(c.expected));
        useItems({item}, false);
        TembryBatchClass job;
        job.pcom << QStringLiteral("Rename Objects");
        job.RenamerString = c.rules;
        EXPECT_EQ(job.BatchExe(), 0);
        // Given a path in bytes, os.listdir returns names in bytes, and they are written out
        // undecoded. The folder holds a single entry, so the output is exactly that name.
        const Fixtures::ToolResult listing = Fixtures::runTool(
            QStringLiteral("python3"), {"-c", "import os,sys; sys.stdout.buffer.write(b'\\n'.join(os.listdir(os.fsencode(sys.argv[1]))))",
                                        workPath(dir)});
        EXPECT_EQ(listing.out, preview.toUtf8()) << "the bytes on disk";
    }
}

// "", "." and ".." and names over 255 bytes of UTF-8 are refused with their reason.
TEST_F(RenameBatchTest, NamesThatCannotBeAreRefused)
{
    // An area of 1 to 9 covers all of "abc", so the name becomes just the replacement, or nothing
    // when there is none. In the last row é takes two bytes in UTF-8: 125 of them make 250, and
    // "abc.txt" brings it to 257, over the limit although it is only 132 characters long.
    const struct {
        const char* what;
        const char* name;
        QString rules;
        int error;
    } cases[] = {
        {"nothing left", "abc", batchTag("RNRepArea", batchTag("RNRepAreaStart", QStringLiteral("1")) + batchTag("RNRepAreaEnd", QStringLiteral("9"))), -750897},
        {"\".\"", "abc", batchTag("RNRepArea", batchTag("RNRepAreaStart", QStringLiteral("1")) + batchTag("RNRepAreaEnd", QStringLiteral("9"))
                                                   + batchTag("RNRepCharRS", QStringLiteral("."))), -750897},
        {"\"..\"", "abc", batchTag("RNRepArea", batchTag("RNRepAreaStart", QStringLiteral("1")) + batchTag("RNRepAreaEnd", QStringLiteral("9"))
                                                    + batchTag("RNRepCharRS", QStringLiteral(".."))), -750897},
        {"256 bytes of UTF-8", "abc.txt", batchTag("RNAppend", QString(125, QChar(0xE9))), ResultCodes::kBadName},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("r%1/").arg(++round);
        const FolderItem item = file(dir + QString::fromUtf8(c.name));
        int error = 0;
        // A refused name comes back empty, with the reason in error.
        EXPECT_EQ(RenameRules::newName(item, c.rules, 0, error), QString());
        EXPECT_EQ(error, c.error);
        useItems({item}, false);
        m_alerts.alerts.clear();
        TembryBatchClass job;
        job.pcom << QStringLiteral("Rename Objects");
        job.RenamerString = c.rules;
        // The batch must return the same code that the preview gave.
        EXPECT_EQ(job.BatchExe(), c.error);
        EXPECT_EQ(QDir(workPath(dir)).entryList(QDir::Files), QStringList({QString::fromUtf8(c.name)}));
        // Stops here if there is no alert, since the next check reads the first one.
        ASSERT_EQ(m_alerts.alerts.size(), 1);
        EXPECT_TRUE(m_alerts.alerts[0].message.startsWith(QStringLiteral("The item '%1' couldn't be renamed, ").arg(QString::fromUtf8(c.name))))
            << m_alerts.alerts[0].message.toStdString();
    }
}
