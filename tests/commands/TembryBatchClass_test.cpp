/*
 * Runs batches of file commands over real files in a work folder and checks the return code, the
 * alerts shown and what ends up on disk. A typical test creates items, hands them to the shared
 * item set with useItems, queues button numbers in m_alerts.answers, fills the fields of a fresh
 * TembryBatchClass, names the command in pcom and calls BatchExe. Results are mostly read back by
 * outside tools (python3, sha256sum, exiftool), so a mistake shared by the program's writer and
 * reader would still show. The item set, alerts, keys and a few static settings are shared state,
 * which is why tests clear alerts between cases and put changed settings back.
 */
#include "commands/TembryBatchClass.h"

#include "commands/RenameRules.h"
#include "commands/support/FileCommandFixture.h"
#include "commands/support/ItemWitnesses.h"
#include "commands/support/RecordedAlerts.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "items/ItemResourceFork.h"
#include "settings/Masse.h"
#include "support/QtPrinting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Turns a list of alerts into one string, so a failed comparison prints the complete texts and
// also reveals a missing, extra or reordered alert.
QString joined(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n'));
}

// Reads the label from the sidecar on disk instead of asking the program. The label sits in bits 1
// to 3 of the flags: label 5 is stored as 0x0A, and 10 >> 1 & 7 gives 5 again.
int labelByPython(const QString& path)
{
    return (ItemWitnesses::sidecarByPython(path).value(QLatin1String("flags")).toInt() >> 1) & 7;
}

// Every file in root (sidecars left out) with its sha256sum, by name: one sha256sum run.
QMap<QString, QString> contentSums(const QString& root)
{
    QStringList files;
    const QDir dir(root);
    // Hidden files are listed as well, so a stray dot file left by a command would show up as an
    // extra entry. Sidecars are skipped because commands change them on purpose while the file's
    // own content must stay the same.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(QLatin1String("._")))
            files << dir.filePath(name);
    }
    QMap<QString, QString> sums;
    // Without file arguments sha256sum reads standard input, so an empty folder is answered before
    // the tool is started.
    if (files.isEmpty())
        return sums;
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("sha256sum"), files);
    EXPECT_EQ(r.exitCode, 0);
    for (const QByteArray& line : r.out.split('\n')) {
        // A line is 64 hex digits, two separator characters and the path, so the path starts at
        // index 66. The length test drops the empty piece after the last newline.
        if (line.size() > 66)
            sums.insert(QFileInfo(QString::fromUtf8(line.mid(66))).fileName(), QString::fromLatin1(line.left(64)));
    }
    return sums;
}

// A rename engine that looks its answers up by name; unknown names stay as they are.
class TableRules : public RenameRules {
public:
    // Installs itself on construction; a test just declares a TableRules before running the job
    // and never passes it on.
    TableRules() { install(this); }
    QString Renamer(const QString& name, const QString&, int index) override
    {
        // Records the place passed with each question, in the order asked, so a test can prove
        // when and for which items names were computed.
        indexes << index;
        // The lookup uses the name as the job passes it, which is without the extension: the
        // tests' keys are "photo" or "item7", not "photo.jpg".
        return names.value(name, name);
    }
    QMap<QString, QString> names;
    QList<int> indexes;
};

// Escape goes down at the given poll of the cancel keys.
class EscapeAfter : public FakeKeyTracker {
public:
    explicit EscapeAfter(int polls) : m_left(polls) {}
    bool isKeyDown(int qtKey) const override
    {
        if (qtKey != Qt::Key_Escape)
            return FakeKeyTracker::isKeyDown(qtKey);
        // Counts down on Escape polls alone; other keys go to the base class. With polls = 2 the
        // first two calls leave 1 and 0 and answer false, the third leaves -1 and answers true,
        // and Escape then stays down.
        return --m_left < 0;
    }

private:
    // Mutable because isKeyDown is const in the base class, yet the count has to change with every
    // Escape poll.
    mutable int m_left;
};

// Adds the alert texts with their buttons appended, such as "... [Continue|Stop]", so one string
// comparison covers both the message and the choices offered.
class BatchJobTest : public FileCommandTest {
protected:
    QStringList alertTexts() const { return RecordedAlerts::withButtons(m_alerts); }
};

}

// Which buttons each failure shows by the items still to come, what each answer does to the
// rest of the run, and what the run answers.
TEST_F(BatchJobTest, TheRunAnswersWhatHappenedToEveryItem)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const QString folderFailure = QStringLiteral(
        "The attribute for the item 'f' couldn't be set, because it can't be used with folders.");
    // The result column shows that a failure outlives later successes: in "afa" with Continue, the
    // third item gets its type and the run still answers -10000254. Stop replaces that code with
    // kUserCanceled. The changed column is true as soon as one item was altered, whatever the
    // result.
    const struct {
        const char* name;
        bool group;
        QString kinds;        // per item: 'a' a file, 'f' a folder (it fails), 'L' a locked file
        // Button numbers counted from the left, one per alert: 1 is Continue and 2 is Stop. Cases
        // whose alert offers OK alone queue nothing.
        QList<int> answers;
        QStringList alerts;
        int result;
        QString typed;        // per item: 'y' it got the type, '-' it did not
        bool changed;
    } cases[] = {
        {"lone file", false, "a", {}, {}, 0, "y", true},
        {"lone folder fails: OK alone", false, "f", {}, {folderFailure + " [OK]"}, -10000254, "-", false},
        {"group of one takes the group run", true, "f", {}, {folderFailure + " [OK]"}, -10000254, "-", false},
        {"group, all well", true, "aa", {}, {}, 0, "yy", true},
        {"failure after a good first item, Continue", true, "afa", {1},
         {folderFailure + " [Continue|Stop]"}, -10000254, "y-y", true},
        {"Stop leaves the rest untouched", true, "afa", {2},
         {folderFailure + " [Continue|Stop]"}, TembryBatchClass::kUserCanceled, "y--", true},
        {"the last item shows OK alone", true, "aaf", {}, {folderFailure + " [OK]"}, -10000254, "yy-", true},
        {"failed first item, the rest well", true, "faa", {1}, {folderFailure + " [Continue|Stop]"}, -10000254, "-yy",
         true},
        {"a locked item is refused", true, "La", {1},
         {"The operation couldn't be completed, because it is locked. (-45) [Continue|Stop]"}, ResultCodes::kFileLocked, "-y",
         true},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<FolderItem> items;
        for (int i = 0; i < c.kinds.size(); ++i) {
            // The counter rises per item, not per case, so names never meet: the fifth case,
            // "afa", uses r6/file0, r7/f and r8/file2. A folder has to be called f because
            // folderFailure quotes that name.
            const QString name = QStringLiteral("r%1/%2").arg(++round).arg(c.kinds[i] == 'f' ? QStringLiteral("f") : QStringLiteral("file%1").arg(i));
            items << (c.kinds[i] == 'f' ? folder(name) : file(name));
            if (c.kinds[i] == 'L') {
                ASSERT_EQ(items.back().setLocked(true), 0);
            }
        }
        useItems(items, c.group);
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;

        TembryBatchClass job;
        job.pcom << QStringLiteral("Change file type");
        job.filetype = QStringLiteral("JPEG");
        // Keeps the permission check out of this table; the next test runs a locked file both with
        // and without it.
        job.nopermcheck = true;
        EXPECT_EQ(job.BatchExe(), c.result);

        EXPECT_EQ(joined(alertTexts()), joined(c.alerts));
        EXPECT_EQ(job.someItemChanged(), c.changed);
        QString typed;
        // Builds one letter per item in item order from the sidecars on disk, to be compared with
        // the typed column.
        for (const QJsonObject& side : ItemWitnesses::sidecarsByPython(items))
            typed += side.value(QLatin1String("type")).toString() == QLatin1String("JPEG") ? 'y' : '-';
        EXPECT_EQ(typed, c.typed);
        for (const FolderItem& item : items)
            item.setLocked(false);
    }
}

// A locked file also has its write bits cleared: the lock is what the user is told, whether the
// run checks permissions or not.
TEST_F(BatchJobTest, ALockedItemIsReportedLockedAlsoWhenPermissionsAreChecked)
{
    for (const bool permissionCheck : {false, true}) {
        SCOPED_TRACE(permissionCheck ? "permissions checked" : "permissions not checked");
        // A separate folder per round gives the second round a new file with no trace of the
        // first.
        const FolderItem locked = file(permissionCheck ? QStringLiteral("lp/locked") : QStringLiteral("ln/locked"));
        ASSERT_EQ(locked.setLocked(true), 0);
        useItems({locked}, false);
        m_alerts.alerts.clear();
        TembryBatchClass job;
        job.pcom << QStringLiteral("Change file type");
        job.filetype = QStringLiteral("JPEG");
        job.nopermcheck = !permissionCheck;
        EXPECT_EQ(job.BatchExe(), ResultCodes::kFileLocked);
        EXPECT_EQ(joined(alertTexts()),
                  QStringLiteral("The operation couldn't be completed, because it is locked. (-45) [OK]"));
        locked.setLocked(false);
    }
}

TEST_F(BatchJobTest, AnEmptyCommandListOnlyRefusesAndAnswersWell)
{
    // Two good items are present, so the untouched state and the 0 result come from the empty pcom
    // and not from an empty set.
    useItems({file("one"), file("two")}, true);
    TembryBatchClass job;
    EXPECT_EQ(job.BatchExe(), 0);
    EXPECT_FALSE(job.someItemChanged());
    EXPECT_TRUE(job.FinderupdateArr.isEmpty());
    EXPECT_TRUE(m_alerts.alerts.isEmpty());

    // Takes the item set away and runs the same job again: that is answered with -1, unlike a set
    // with nothing to do. The attach call below puts the fixture's set back.
    ItemSet::shared().setRules(nullptr);
    EXPECT_EQ(job.BatchExe(), -1) << "no item set";
    m_items->attach();
}

TEST_F(BatchJobTest, TheInvisibilityQuestionAsksForEachItemItHides)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const auto question = [](const char* name) {
        return QStringLiteral("Are you shure you want to make the item '%1' invisible?").arg(QLatin1String(name));
    };
    // Cancel refuses one item and does not end the run: with answers 2, 1, 2 item a is hidden, b
    // stays visible, c is still asked and hidden, giving "y-y". The cancellation is nevertheless
    // what the run answers. The last item has no Continue button, as nothing follows it.
    const struct {
        const char* name;
        bool hide;
        Qt::KeyboardModifiers keys;
        QList<int> answers;   // 1 Cancel, 2 OK, 3 Continue
        QStringList asked;
        QString hidden;
        int result;
    } cases[] = {
        {"Cancel for the second of three", true, Qt::NoModifier, {2, 1, 2},
         {question("a") + " [Cancel|OK|Continue]", question("b") + " [Cancel|OK|Continue]", question("c") + " [Cancel|OK]"},
         "y-y", TembryBatchClass::kUserCanceled},
        {"Continue hides without a mark", true, Qt::NoModifier, {3, 3, 2},
         {question("a") + " [Cancel|OK|Continue]", question("b") + " [Cancel|OK|Continue]", question("c") + " [Cancel|OK]"},
         "yyy", 0},
        {"Option held asks nobody", true, Qt::AltModifier, {}, {}, "yyy", 0},
        {"making visible asks nothing", false, Qt::NoModifier, {}, {}, "---", 0},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = QStringLiteral("q%1/").arg(++round);
        const QList<FolderItem> items{file(dir + "a"), file(dir + "b"), file(dir + "c")};
        for (const FolderItem& item : items) {
            // Each item starts in the opposite state to the one the job will set: visible before
            // hiding, hidden before showing. Without this, "---" in the last case would also come
            // out of a job that did nothing.
            ASSERT_EQ(item.setVisible(c.hide), 0);
        }
        useItems(items, true);
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;
        // The modifier keys live in the fixture and carry over from case to case, so every round
        // sets them and the end of the test resets them.
        m_keys.setModifiers(c.keys);

        TembryBatchClass job;
        job.pcom << QStringLiteral("Invisible");
        job.isinvisble = c.hide;
        job.askInvisible = true;
        EXPECT_EQ(job.BatchExe(), c.result);

        EXPECT_EQ(joined(alertTexts()), joined(c.asked));
        QString hidden;
        // Bit 0x4000 of the Finder flags marks an invisible item.
        for (const QJsonObject& side : ItemWitnesses::sidecarsByPython(items))
            hidden += (side.value(QLatin1String("flags")).toInt() & 0x4000) ? 'y' : '-';
        EXPECT_EQ(hidden, c.hidden);
    }
    m_keys.setModifiers(Qt::NoModifier);
}

TEST_F(BatchJobTest, ALabelOutsideZeroToSevenIsRefused)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const FolderItem item = file("labelled");
    useItems({item}, false);
    int before = 0;
    // One file goes through all four values, so a refusal has to leave the previous label: 3 is
    // set, 8 and -1 keep 3, then 7 is set. Cut down to three bits, 8 would be stored as 0 and -1
    // as 7, and both would differ from the expected 3.
    for (const int label : {3, 8, -1, 7}) {
        SCOPED_TRACE(label);
        m_alerts.alerts.clear();
        TembryBatchClass job;
        job.pcom << QStringLiteral("Change label");
        job.label = label;
        const bool valid = label >= 0 && label <= 7;
        EXPECT_EQ(job.BatchExe(), valid ? 0 : ResultCodes::kParamErr);
        const int now = labelByPython(item.path());
        EXPECT_EQ(now, valid ? label : before);
        before = now;
        EXPECT_EQ(m_alerts.alerts.size(), valid ? 0 : 1);
    }
}

TEST_F(BatchJobTest, RenamesKeepTheExtensionAndRefuseNamesThatCannotBe)
{
    TableRules rules;
    rules.names = {{"photo", "Holiday"}, {"Café", "Café"}, {"a", "x:y/z"}, {"empty", ""}, {"dots", ".."}};
    // The answer is judged before the extension goes back on: "empty" gets an empty answer and is
    // refused, although ".txt" would remain as a name. "dots" has no extension, so its new name
    // would be "..", the parent folder.
    const struct {
        const char* name;
        const char* before;
        const char* after;       // the name afterwards
        QStringList alerts;
    } cases[] = {
        {"the template's name, the extension kept", "photo.jpg", "Holiday.jpg", {}},
        {"UTF-8 through an identity template", "Café.jpg", "Café.jpg", {}},
        {"colon and slash become hyphens", "a.txt", "x-y-z.txt", {}},
        {"an empty result is refused", "empty.txt", "empty.txt",
         {"The item 'empty.txt' couldn't be renamed, because the rename script doesn't have a valid result. (-750897) [OK]"}},
        {"\"..\" is refused", "dots", "dots",
         {"The item 'dots' couldn't be renamed, because the rename script doesn't have a valid result. (-750897) [OK]"}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = QStringLiteral("n%1/").arg(++round);
        // The file's content is its old name, which lets the check after the run prove that the
        // renamed file is the same one and not a new file.
        const FolderItem item = file(dir + QString::fromUtf8(c.before), c.before);
        useItems({item}, false);
        m_alerts.alerts.clear();
        TembryBatchClass job;
        job.pcom << QStringLiteral("Rename Objects");
        // The installed TableRules decides the names: "photo" is expected to become "Holiday" with
        // no x appended.
        job.RenamerString = QStringLiteral("<RNAppend>x</RNAppend>");
        const int r = job.BatchExe();
        EXPECT_EQ(r == 0, c.alerts.isEmpty());
        // Comparing the complete listing proves two things at once: the new name exists and the
        // old one is gone. This works because every case has a folder of its own.
        EXPECT_EQ(QDir(workPath(dir)).entryList(QDir::Files), QStringList({QString::fromUtf8(c.after)}));
        EXPECT_EQ(Fixtures::readFile(workPath(dir) + QString::fromUtf8(c.after)), QByteArray(c.before));
        EXPECT_EQ(m_items->currF().Name(), QString::fromUtf8(c.after)) << "the set follows the item";
        QStringList texts = alertTexts();
        EXPECT_EQ(texts.size(), c.alerts.size());
        // Compares the first 60 characters, enough for the item's name and the start of the
        // reason. Both sizes bound the loop because the size check above does not stop the test
        // when it fails.
        for (int i = 0; i < texts.size() && i < c.alerts.size(); ++i)
            EXPECT_TRUE(texts[i].startsWith(c.alerts[i].left(60))) << texts[i].toStdString();
    }
}

TEST_F(BatchJobTest, ACollidingRenameBatchRefusesThoseItemsAndRenamesTheRest)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("sha256sum")));
    TableRules rules;
    // f -> g while g -> h, and the same chain the other way round: j -> k before i -> j; the
    // ring m -> n -> m has no safe order.
    rules.names = {{"a", "same"}, {"b", "same"}, {"c", "taken"}, {"d", "fresh"}, {"e", "e"}, {"f", "g"},
                   {"g", "h"},    {"j", "k"},    {"i", "j"},     {"m", "n"},     {"n", "m"}};
    QList<FolderItem> items;
    // The order is part of the test: f stands before g, so its target is still occupied, while j
    // stands before i and has freed its name in time. The item e keeps its own name, which must
    // not count as a collision with itself.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "j", "i", "m", "n"})
        items << file(QStringLiteral("tree/%1.txt").arg(QLatin1String(name)), QByteArray("content of ") + name);
    // Lies in the folder but not in the batch, so c.txt collides with a file the run knows nothing
    // about. Its checksum is in the before map and must come out unchanged.
    file(QStringLiteral("tree/taken.txt"), "the user's own taken.txt");
    // Index 3 is d.txt, which becomes fresh.txt. The comment is checked separately at the end
    // because the checksums leave sidecars out.
    ASSERT_EQ(items[3].setComment(QStringLiteral("kept with the file")), 0);
    const QMap<QString, QString> before = contentSums(workPath("tree"));
    useItems(items, true);
    m_alerts.answers = {1, 1, 1, 1, 1, 1};

    TembryBatchClass job;
    job.pcom << QStringLiteral("Rename Objects");
    EXPECT_EQ(job.BatchExe(), ResultCodes::kDuplicateName);   // the last refusal, n.txt's

    const QString refused = QStringLiteral(" couldn't be renamed, because it already exists at the destination. (-48)");
    const QString exists = refused + QStringLiteral(" [Continue|Stop]");
    // No file is named same.txt: the two items' new names meet each other.
    const QString twice = QStringLiteral(" couldn't be renamed, because another item would get the same name. [Continue|Stop]");
    // Refusals come in item order. In the ring, m is refused because n exists, and since m then
    // stays put, n is refused as well. Being the last item, n offers OK alone.
    EXPECT_EQ(joined(alertTexts()), joined({"The item 'a.txt'" + twice, "The item 'b.txt'" + twice,
                                            "The item 'c.txt'" + exists, "The item 'f.txt'" + exists,
                                            "The item 'm.txt'" + exists, "The item 'n.txt'" + refused + " [OK]"}))
        << "f would take g's name before g has moved away; i takes j's name after j has moved away";
    // Eleven questions in strict order, though six items are refused: the engine is asked once per
    // item, including those that cannot be renamed.
    EXPECT_EQ(rules.indexes, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "every name first, by the item's place";
    const QMap<QString, QString> after = contentSums(workPath("tree"));
    // Moves the old checksums to their new names. The order of these steps matters: j's sum has to
    // be taken out for k before i's sum is put in under j, or j's would be overwritten in the map.
    QMap<QString, QString> expected = before;
    expected.insert(QStringLiteral("fresh.txt"), expected.take(QStringLiteral("d.txt")));
    expected.insert(QStringLiteral("h.txt"), expected.take(QStringLiteral("g.txt")));
    expected.insert(QStringLiteral("k.txt"), expected.take(QStringLiteral("j.txt")));
    expected.insert(QStringLiteral("j.txt"), expected.take(QStringLiteral("i.txt")));
    EXPECT_EQ(after, expected) << "nothing lost, nothing overwritten";
    EXPECT_EQ(FolderItem::fromPath(workPath("tree/fresh.txt")).comment(), QStringLiteral("kept with the file"));
    EXPECT_EQ(m_items->arr().at(3).Name(), QStringLiteral("fresh.txt")) << "the set holds the new name";
    EXPECT_EQ(m_items->arr().at(0).Name(), QStringLiteral("a.txt"));
}

TEST_F(BatchJobTest, TheExtensionCommandReplacesOrRemovesTheExtension)
{
    // For a file the suffix replaces what follows the dot, with or without a leading dot in the
    // setting. A folder's dot belongs to its name, so dir.d becomes dir.d.png and not dir.png.
    const struct {
        const char* name;
        const char* before;
        bool isFolder;
        const char* suffix;
        const char* after;
    } cases[] = {
        {"without its dot", "photo.jpg", false, "png", "photo.png"},
        {"with its dot", "photo.jpg", false, ".png", "photo.png"},
        {"empty removes it", "photo.jpg", false, "", "photo"},
        {"a name without one gets it", "README", false, "png", "README.png"},
        {"a folder gets it behind its name", "dir.d", true, "png", "dir.d.png"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = QStringLiteral("x%1/").arg(++round);
        const FolderItem item = c.isFolder ? folder(dir + c.before) : file(dir + c.before);
        useItems({item}, false);
        TembryBatchClass job;
        job.pcom << QStringLiteral("Extension");
        job.Newsuffix = QString::fromLatin1(c.suffix);
        EXPECT_EQ(job.BatchExe(), 0);
        EXPECT_EQ(QDir(workPath(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({c.after}));
    }
}

// An old override is replaced in one write; python3 and exiftool read back what was written.
TEST_F(BatchJobTest, TheOpenWithOverrideIsOneResourceReadBackByOutsideTools)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("exiftool")));
    const FolderItem app = file(QStringLiteral("Apps/Bildprogramm é.desktop"), "[Desktop Entry]\nType=Application\n");
    const QByteArray appPath = app.nativePath();
    QByteArray expected;
    // The resource data is a four-byte length, highest byte first, followed by the path: 40 bytes
    // of path give 00 00 00 28. Writing three zeros and one byte requires a path under 256 bytes
    // here. The length counts bytes, not characters, which the é in the name puts to the test.
    expected.append(char(0)).append(char(0)).append(char(0)).append(char(appPath.size()));
    expected += appPath;

    const FolderItem plain = file(QStringLiteral("docs/plain.txt"));
    const FolderItem forked = file(QStringLiteral("docs/forked.txt"));
    {
        // Prepares a fork with an unrelated TEXT resource that has to survive and an old usro
        // resource that has to be replaced. The fork is closed before the job opens the same file.
        auto fork = forked.CreateResourceFork(QString());
        ASSERT_TRUE(fork);
        ASSERT_EQ(fork->AddResource("keep me", QStringLiteral("TEXT"), 128, QString()), 0);
        ASSERT_EQ(fork->AddResource("/old/app", QStringLiteral("usro"), 0, QStringLiteral("userdefined Override")), 0);
        ASSERT_EQ(fork->Close(), 0);
    }
    // Gives the file a type in advance, so the last check can tell whether writing the override
    // disturbs it.
    ASSERT_EQ(plain.setMacType(QStringLiteral("JPEG")), 0);
    useItems({plain, forked}, true);

    TembryBatchClass job;
    job.pcom << QStringLiteral("Set Application to open with...");
    job.Appf = app;
    EXPECT_EQ(job.BatchExe(), 0);
    EXPECT_TRUE(m_alerts.alerts.isEmpty());

    // A new override carries no name, while a replaced one keeps the name it had. The others
    // column counts TEXT resources: none in plain.txt, one in forked.txt.
    const struct {
        FolderItem item;
        QJsonValue name;
        int others;
    } witnessed[] = {{plain, QJsonValue::Null, 0}, {forked, QStringLiteral("userdefined Override"), 1}};
    for (const auto& w : witnessed) {
        SCOPED_TRACE(w.item.Name().toStdString());
        const QJsonObject side = ItemWitnesses::sidecarByPython(w.item.path());
        // Each entry holds the id, the name and the data as hex digits, in that order.
        const QJsonArray usro = side.value(QLatin1String("fork")).toObject().value(QLatin1String("usro")).toArray();
        ASSERT_EQ(usro.size(), 1) << "replaced, not added";
        EXPECT_EQ(usro[0].toArray()[0].toInt(), 0);
        EXPECT_EQ(usro[0].toArray()[1], w.name);
        EXPECT_EQ(QByteArray::fromHex(usro[0].toArray()[2].toString().toLatin1()), expected);
        EXPECT_EQ(side.value(QLatin1String("fork")).toObject().value(QLatin1String("TEXT")).toArray().size(), w.others);
        const QString sidecarPath = QFileInfo(w.item.path()).dir().filePath("._" + w.item.Name());
        // With -s3 exiftool prints the bare value without a tag name, so the output can be
        // compared with the path directly. It has to decode the length prefix itself to get there.
        const Fixtures::ToolResult tool = Fixtures::runTool(
            QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-RSRC:OpenWithApplication"), sidecarPath});
        EXPECT_EQ(tool.out.trimmed(), appPath);
    }
    EXPECT_EQ(ItemWitnesses::sidecarByPython(plain.path()).value(QLatin1String("type")).toString(), QStringLiteral("JPEG"))
        << "the type stays";
}

TEST_F(BatchJobTest, TheOpenWithOverrideTellsWhyItWasNotWritten)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const FolderItem app = file(QStringLiteral("Apps/viewer"), "#!/bin/sh\n");
    const FolderItem package = folder(QStringLiteral("docs/Album.pkg"));
    ASSERT_EQ(package.setFinderFlags(0x2000), 0);   // "has bundle": a package
    // A package keeps its override in a file inside it. The old content is 300 bytes long, so that
    // a shorter path written over it without truncating would leave a tail of x.
    ASSERT_TRUE(Fixtures::writeFile(workPath("docs/Album.pkg/.LSOverride"), QByteArray(300, 'x')));
    const FolderItem plainFolder = folder(QStringLiteral("docs/plain folder"));
    const FolderItem application = file(QStringLiteral("docs/tool"));
    ASSERT_EQ(application.setMacType(QStringLiteral("APPL")), 0);
    const FolderItem damaged = file(QStringLiteral("docs/damaged.txt"));
    ASSERT_TRUE(Fixtures::writeFile(workPath("docs/._damaged.txt"), "no sidecar at all"));

    TembryBatchClass job;
    job.Appf = app;
    EXPECT_EQ(job.csetCustomapp(package), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("docs/Album.pkg/.LSOverride")), app.nativePath() + '\0')
        << "exactly the path and one zero byte";
    // The refusals have codes of their own: -7600022 for a folder that is no package, -7600021 for
    // a file of type APPL.
    EXPECT_EQ(job.csetCustomapp(plainFolder), -7600022);
    EXPECT_EQ(job.csetCustomapp(application), -7600021);
    EXPECT_NE(job.csetCustomapp(damaged), ResultCodes::kFileLocked) << "its own reason, not \"locked\"";
    // A sidecar that cannot be read must be left byte for byte as it was, not replaced by a fresh
    // one.
    EXPECT_EQ(Fixtures::readFile(workPath("docs/._damaged.txt")), QByteArray("no sidecar at all"));

    // A locked document: refused by the runner; with the lock check off the write is refused,
    // and the old override stays.
    const FolderItem locked = file(QStringLiteral("docs/locked.txt"));
    TembryBatchClass first;
    // Any existing item will do as the old application; the folder is used so that the old
    // override differs from the one the second job tries to write.
    first.Appf = FolderItem::fromPath(workPath("docs"));
    ASSERT_EQ(first.csetCustomapp(locked), 0);
    const QByteArray old = Fixtures::readFile(workPath("docs/._locked.txt"));
    ASSERT_EQ(locked.setLocked(true), 0);
    useItems({locked}, false);
    TembryBatchClass second;
    second.pcom << QStringLiteral("Set Application to open with...");
    second.Appf = app;
    second.Nolockcheck = true;
    second.nopermcheck = true;
    EXPECT_EQ(second.BatchExe(), ResultCodes::kFileLocked);
    // This wording comes from the failed command, unlike "The operation couldn't be completed",
    // which the runner's lock check gives. The alerts were not cleared before, so a single text
    // also shows that the direct csetCustomapp calls above raised none.
    EXPECT_EQ(joined(alertTexts()), QStringLiteral("The attribute for the item 'locked.txt' couldn't be set, because it is locked. (-45) [OK]"));
    // The saved bytes date from before the lock was set, so the lock comes off before the sidecar
    // is compared with them.
    locked.setLocked(false);
    EXPECT_EQ(Fixtures::readFile(workPath("docs/._locked.txt")), old);

    // A missing document and a missing application both answer kFileNotFound; the second call uses
    // an existing document so that Appf alone is at fault.
    EXPECT_EQ(job.csetCustomapp(FolderItem::fromPath(workPath("docs/gone"))), ResultCodes::kFileNotFound);
    job.Appf = FolderItem::fromPath(workPath("Apps/gone"));
    EXPECT_EQ(job.csetCustomapp(file("docs/any.txt")), ResultCodes::kFileNotFound);
}

// Escape half-way through a long batch: every item is done or untouched, never half done.
TEST_F(BatchJobTest, ALongBatchStoppedHalfWayLeavesEveryItemWholeOrUntouched)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("sha256sum")));
    constexpr int kItems = 2000;
    TableRules rules;
    for (int i = 0; i < kItems; ++i)
        rules.names.insert(QStringLiteral("item%1").arg(i), QStringLiteral("renamed%1").arg(i));
    const struct {
        const char* name;
        const char* command;
    } cases[] = {{"label", "Change label"}, {"rename", "Rename Objects"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = QString::fromLatin1(c.name) + QLatin1Char('/');
        QList<FolderItem> items;
        // The content i * 7919 differs for every file, so each checksum identifies one item and
        // two exchanged files would be noticed.
        for (int i = 0; i < kItems; ++i)
            items << file(dir + QStringLiteral("item%1.dat").arg(i), QByteArray::number(i * 7919));
        const QMap<QString, QString> before = contentSums(workPath(dir));
        useItems(items, true);
        // Two polls per item: before it and after its one command.
        EscapeAfter keys(kItems);
        TembryBatchClass job;
        job.pcom << QString::fromLatin1(c.command);
        job.label = 5;
        EXPECT_EQ(job.BatchExe(), TembryBatchClass::kUserCanceled);

        const QMap<QString, QString> after = contentSums(workPath(dir));
        ASSERT_EQ(after.size(), kItems);
        int done = 0;
        for (int i = 0; i < kItems; ++i) {
            const QString old = QStringLiteral("item%1.dat").arg(i);
            const QString renamed = QStringLiteral("renamed%1.dat").arg(i);
            if (c.command == QLatin1String("Rename Objects")) {
                // Exactly one of the two names may exist: both would mean a copy left behind,
                // neither a lost file.
                ASSERT_NE(after.contains(old), after.contains(renamed)) << i;
                done += after.contains(renamed);
                EXPECT_EQ(after.value(after.contains(old) ? old : renamed), before.value(old)) << i;
            } else {
                const int label = SFolderitemManager::MGetLabel(items[i]);
                // New files have label 0, so 0 means untouched and 5 means done; another value
                // would be a half-written label.
                ASSERT_TRUE(label == 0 || label == 5) << i;
                done += label == 5;
                EXPECT_EQ(after.value(old), before.value(old)) << i;
            }
        }
        // Escape stays up for 2000 polls. At two per item that covers items 0 to 999, and the next
        // poll, before item 1000, stops the run. About 1000 items are therefore done; the bounds
        // of 500 and 1500 leave room for a slightly different number of polls.
        EXPECT_GT(done, kItems / 4);
        EXPECT_LT(done, kItems * 3 / 4);
    }
}

// "Create Preview(s)" stores a set in every photo without asking; a second run asks before
// each replacement (OK replaces, Skip keeps, the last item offers Cancel); a file of another
// kind is passed over without a word. "Create Icon" gives a photo its custom icon.
TEST_F(BatchJobTest, PreviewsAreCreatedAndReplacedOnlyWhenTheUserSaysSo)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    // Both settings are static and would carry over into other tests, so their values are saved
    // here and put back at the end. The test needs the default list of image types and an
    // overwrite setting of 0.
    const QString imageTypes = Types::Eimagetypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    const int overwrite = Masse::EpreviewOverwrite;
    Masse::EpreviewOverwrite = 0;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    const QList<FolderItem> photos{file("a.jpg", jpeg), file("b.jpg", jpeg), file("c.jpg", jpeg)};
    // Marks, in photo order, whether each file's fork holds the resource VTRY 512, which stands
    // for a stored preview set.
    const auto bigPreviews = [&] {
        QString marks;
        for (const FolderItem& photo : photos)
            marks += ItemWitnesses::resourcesByPython(photo).contains(QStringLiteral("VTRY 512")) ? 'y' : '-';
        return marks;
    };
    useItems(photos, true);
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Create Preview(s)");
        EXPECT_EQ(job.BatchExe(), 0);
        EXPECT_EQ(alertTexts(), QStringList());
        EXPECT_EQ(bigPreviews(), "yyy");
    }
    const auto question = [](const char* name, const char* buttons) {
        return QStringLiteral("The file '%1' already contains a preview. Do you want to replace it?\r"
                              "(For automatic replacing hold option key during progress) [%2]")
            .arg(QLatin1String(name), QLatin1String(buttons));
    };
    // The complete sidecar is saved before the second run, because a skipped photo has to keep its
    // bytes unchanged, not merely still have a preview.
    const QString keptSidecar = workPath("._b.jpg");
    const QByteArray kept = Fixtures::readFile(keptSidecar);
    // Numbers count the buttons from the left, and the last alert has fewer of them: 1 is OK for
    // a.jpg, 3 is Skip for b.jpg, 2 is Cancel for c.jpg.
    m_alerts.answers = {1, 3, 2};
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Create Preview(s)");
        job.BatchExe();
        EXPECT_EQ(joined(alertTexts()),
                  joined({question("a.jpg", "OK|Stop|Skip"), question("b.jpg", "OK|Stop|Skip"), question("c.jpg", "OK|Cancel")}));
        EXPECT_EQ(Fixtures::readFile(keptSidecar), kept);
    }

    m_alerts.alerts.clear();
    const FolderItem notes = file("notes.txt", "plain words");
    useItems({notes}, false);
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Create Preview(s)");
        EXPECT_EQ(job.BatchExe(), 0);
        EXPECT_EQ(alertTexts(), QStringList());
        // Passing over a file must leave no trace, not even an empty sidecar.
        EXPECT_FALSE(QFileInfo::exists(workPath("._notes.txt")));
    }

    const FolderItem bare = file("icon.jpg", jpeg);
    useItems({bare}, false);
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Create Icon");
        EXPECT_EQ(job.BatchExe(), 0);
        // Bit 0x0400 of the Finder flags says that the file has a custom icon.
        EXPECT_NE(ItemWitnesses::sidecarByPython(bare.path()).value(QLatin1String("flags")).toInt() & 0x0400, 0);
    }
    Types::Eimagetypes = imageTypes;
    Masse::EpreviewOverwrite = overwrite;
}
