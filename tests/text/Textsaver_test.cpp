/*
 * Saves texts through Textsaver and the commands above it, and checks what is then on the disk,
 * which alerts were shown and which result code came back. The fixture works in a temporary home,
 * writes and reads the "._" sidecars with a Python script, and records alerts and beeps instead of
 * showing them. The tests follow a save from its questions and refusals, through writes that fail,
 * are killed or meet another program's change, to the question asked about unsaved changes. They
 * share global preferences, the journal and the current view pointer, so each of these is put back
 * afterwards.
 */
#include "text/Textsaver.h"

#include "desktop/AlertPresenter.h"
#include "formats/ResultCodes.h"
#include "items/FolderItem.h"
#include "items/ItemResourceFork.h"
#include "multimedia/SystemBeep.h"
#include "platform/support/VolumeTrouble.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/Textmodul.h"
#include "text/support/RecordingTextShell.h"
#include "text/support/FakeTextView.h"
#include "support/FileSizeLimit.h"
#include "metadata/support/KilledItemWrite.h"
#include "metadata/support/RacedItemWrite.h"
#include "items/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// These two strings are the words shown to the user; the codes that go with them have the same
// names inside Textsaver. The tests compare whole messages, so a change of wording has to be made
// here too.
const QString kNotSaved = QStringLiteral("The text could not be saved! Maybe the file is locked or in use.");
const QString kTextOnly = QStringLiteral(
    "Only the text was saved: its styles could not be saved beside it. Maybe the file is locked or in use.");

// Gives each test an empty work folder, known preferences and helpers for sidecars. A test that
// calls leftOvers first lists the files it expects in m_names.
class TextsaverTest : public TempHomeTest {
protected:
    // The two preferences are globals of the program, so their values are kept for TearDown. With
    // EstyledText at 1 a save does not ask about styles; the cases that hide styles set it to 2.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_styled = Masse::EstyledText;
        m_warner = Masse::ErtfWarner;
        Masse::EstyledText = 1;
        Masse::ErtfWarner = false;
    }
    void TearDown() override
    {
        // The journal lies in this test's own folder, so it is switched off before the base class
        // ends the test; otherwise the next test would start with a path from this one.
        TempFile::setJournal({});
        Masse::EstyledText = m_styled;
        Masse::ErtfWarner = m_warner;
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        // A function that returns a value cannot use ASSERT, so a failed write is noted here and
        // the test goes on.
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        return FolderItem::fromPath(workPath(name));
    }
    // A folder of texts, saved with the journal of temporary files on, as after the program's
    // start.
    QString journalledFolder()
    {
        // The journal gets a folder apart from the texts, so that it does not turn up when a test
        // lists what lies beside the saved file.
        EXPECT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("support"))));
        TempFile::setJournal(journal());
        const QString folder = workPath(QStringLiteral("texts"));
        EXPECT_TRUE(Fixtures::makeFolder(folder));
        return folder;
    }
    QByteArray journal() const { return QFile::encodeName(workPath(QStringLiteral("support/journal"))); }
    static QString script() { return Fixtures::sourceDir() + "/tests/platform/support/appledouble.py"; }
    static QString sidecarOf(const QString& path)
    {
        // For example "/work/doc.txt" has its sidecar at "/work/._doc.txt".
        return QFileInfo(path).absolutePath() + "/._" + QFileInfo(path).fileName();
    }
    // A sidecar beside path as another program writes it.
    void attach(const QString& path, const QJsonObject& description)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Fixtures::writeFile(workPath("layout.json"), QJsonDocument(description).toJson()));
        ASSERT_EQ(Fixtures::runTool("python3", {script(), "write", workPath("layout.json"), sidecarOf(path)}).exitCode, 0);
        // The description lies in the same folder as the texts, so leftOvers would report it as a
        // file left behind.
        QFile::remove(workPath("layout.json"));
    }
    static QJsonObject resource(const char* type, int id, const QByteArray& data)
    {
        // The bytes go through JSON as base64, since JSON strings cannot hold arbitrary bytes;
        // resources() decodes them again.
        return {{"type", QString::fromLatin1(type)}, {"id", id}, {"data", QString::fromLatin1(data.toBase64())}};
    }
    // What the outside reader finds in path's sidecar; empty when there is none.
    static QJsonObject sidecar(const QString& path)
    {
        if (!QFile::exists(sidecarOf(path)))
            return {};
        const Fixtures::ToolResult read = Fixtures::runTool("python3", {script(), "read", sidecarOf(path)});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        return QJsonDocument::fromJson(read.out).object();
    }
    // "type id data" for every resource of the sidecar, in the fork's order.
    static QStringList resources(const QString& path)
    {
        QStringList found;
        for (const QJsonValue& r : sidecar(path).value("resources").toArray()) {
            const QJsonObject o = r.toObject();
            // A resource of type "styl" with id 128 and the data "runs" becomes "styl 128 runs".
            // An empty one keeps the blank before its data, as in "styl 256 ".
            found << QStringLiteral("%1 %2 %3")
                         .arg(o.value("type").toString())
                         .arg(o.value("id").toInt())
                         .arg(QString::fromLatin1(QByteArray::fromBase64(o.value("data").toString().toLatin1())));
        }
        return found;
    }
    static QByteArray sha256(const QString& path)
    {
        // sha256sum prints 64 hex digits and then the file's name; only the digits are kept, so
        // that hashes compare whatever the path.
        return Fixtures::runTool("sha256sum", {path}).out.left(64);
    }
    // What lies beside the files but them and their sidecars: a temporary file left over.
    QStringList leftOvers() const
    {
        QStringList left;
        // Hidden files are listed too, because a temporary file may well have a name that starts
        // with a dot.
        for (const QString& name : QDir(workPath("")).entryList(QDir::Files | QDir::Hidden)) {
            if (!name.startsWith("._") && !m_names.contains(name))
                left << name;
        }
        return left;
    }

    // An alert is recorded here and answered from its list of answers, where 1, 2 and 3 stand for
    // the first, second and third button.
    RecordingAlertPresenter alerts;
    CountingBeep beeps;
    QWidget window;
    QStringList m_names;

private:
    int m_styled = 0;
    bool m_warner = false;
};

// Comparing the whole list also catches an alert too many, which a look at the first one alone
// would miss.
QStringList messages(const RecordingAlertPresenter& alerts)
{
    QStringList list;
    for (const AlertRequest& request : alerts.alerts)
        list << request.message;
    return list;
}

}

TEST_F(TextsaverTest, WritesEachKindOfFileInItsOwnForm)
{
    // One file to save and what its two forks hold afterwards. A text file takes the text in its
    // data fork and its styles as "styl" 128. Clippings and web locations keep the old data fork
    // and take the text as a resource with id 256.
    struct Case {
        const char* name;
        QString fileName;
        QJsonObject sidecar;       // written beside the file first, when not empty
        QByteArray styles;
        QByteArray data;           // what the data fork holds after the save
        QStringList resources;     // what its resource fork holds after
    };
    const QByteArray old = "old data fork";
    // The two cases with empty styles differ: the plain text file gets no style resource at all,
    // while the clipping gets an empty "styl" 256. The clipping without a suffix is recognised by
    // the type "clpt" in its sidecar.
    const QList<Case> cases{
        {"a text file with styles, its sidecar kept", "note.txt",
         QJsonObject{{"type", "TEXT"}, {"creator", "ttxt"}, {"comment", "a comment"},
                     {"resources", QJsonArray{resource("styl", 128, "old runs"), resource("ICN#", 128, "icon")}}},
         "new runs", "new text", {"styl 128 new runs", "ICN# 128 icon"}},
        {"a text file whose sidecar comes with its styles", "plain.txt", {}, "runs", "new text", {"styl 128 runs"}},
        {"a text file without styles gets no resources", "bare.txt", {}, QByteArray(), "new text", {}},
        {"a clipping: its resources only", "clip.textclipping", {}, "runs", old, {"TEXT 256 new text", "styl 256 runs"}},
        {"a clipping by its type", "clip",
         QJsonObject{{"type", "clpt"}, {"creator", "MACS"}, {"resources", QJsonArray{resource("TEXT", 256, "was")}}},
         QByteArray(), old, {"TEXT 256 new text", "styl 256 "}},
        {"a web location", "site.webloc", {}, "runs", old,
         {"TEXT 256 new text", "url  256 new text", "styl 256 runs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        const QString path = workPath(c.fileName);
        // The folder is not emptied between these cases, so the names add up and files of earlier
        // cases do not count as left over.
        m_names << c.fileName;
        const FolderItem item = file(c.fileName, old);
        // An unusual mode is set so that the check for 640 after the save means something: a file
        // created anew and renamed into place would have the default mode unless the old one is
        // carried over.
        ASSERT_EQ(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup), true);
        if (!c.sidecar.isEmpty())
            attach(path, c.sidecar);
        const QJsonObject before = sidecar(path);

        EXPECT_EQ(Textsaver::textsave(item, nullptr, "new text", c.styles, 2, false, false, false, &window), 0);
        EXPECT_TRUE(alerts.alerts.isEmpty());
        EXPECT_EQ(Fixtures::readFile(path), c.data);
        EXPECT_EQ(Fixtures::runTool("stat", {"-c", "%a", path}).out.trimmed(), "640");
        const QJsonObject after = sidecar(path);
        QStringList found = resources(path);
        if (!c.resources.isEmpty())
            found.sort();
        // Both lists are sorted, so the order of the resources inside the fork does not matter
        // here.
        QStringList expected = c.resources;
        expected.sort();
        EXPECT_EQ(found, expected);
        // The Finder's fields and the comment stay as they were.
        if (!before.isEmpty()) {
            for (const char* key : {"type", "creator", "comment"})
                EXPECT_EQ(after.value(key).toString(), before.value(key).toString()) << key;
        }
        EXPECT_EQ(leftOvers(), QStringList());
    }
}

TEST_F(TextsaverTest, RefusesOrAsksBeforeItWrites)
{
    // The expected questions are compared with the alerts letter by letter, spelling included.
    const QString raw = QStringLiteral("This text is only the ascii-display of the actual file. If you save now, the "
                                       "file could possibly be damaged. Do you want to proceed?");
    const QString styles = QStringLiteral("This file contains styles. If you save this file now, the styles will be "
                                          "deleted. (To show styles, check this option in the prefs)");
    const QString unsupported = QStringLiteral("The text possibly contains unsopported elements like embedded "
                                               "images.These elements will be lost while saving. Do you want to proceed?");
    // One state of the file or view in which a save is refused, asked about or let through. The
    // defaults describe a view with nothing special about it, and a result of 0 means saved.
    struct Case {
        const char* name;
        int textType = 2;
        bool unsupported = false;
        bool notLoaded = false;
        bool importing = false;
        // Runs after the file is written and before the save, to remove it, lock it, give it
        // styles or change a preference.
        std::function<void(const FolderItem&)> before;
        QList<int> answers;
        int result = 0;
        QString asked;             // the first alert's message
        QStringList buttons;       // its buttons
        int beeps = 0;
    };
    // Keeps the fork open during the save. It is declared outside the lambda that fills it,
    // because the fork would otherwise be closed again when the lambda returns.
    std::unique_ptr<ItemResourceFork> held;
    // Text type 6 appears twice: with the import still running it is refused with its own message,
    // and without it the save fails because no field was passed to write the document from.
    const QList<Case> cases{
        {"a file gone since it was shown", 2, false, false, false,
         [](const FolderItem& item) { QFile::remove(item.path()); }, {}, Textsaver::kItemMissing, {}, {}, 1},
        {"a locked file", 2, false, false, false, [](const FolderItem& item) { ASSERT_EQ(item.setLocked(true), 0); }, {},
         Textsaver::kToldUser, "The file 'doc.txt' couldn't be saved, because it is locked. (-45)", {"OK"}, 1},
        {"a view holding part of its file", 2, false, true, false, nullptr, {}, Textsaver::kRefused,
         "The text did not load completely. To load the text, click on the \"Load Text\" button", {"OK"}, 1},
        {"an import still running", 6, false, false, true, nullptr, {}, Textsaver::kRefused,
         "The RTF-data has not been processed completely. Please wait until the progrss has completed.", {"OK"}, 1},
        {"its resource fork open", 2, false, false, false,
         [&held](const FolderItem& item) {
             held = ItemResourceFork::create(item.nativePath());
             ASSERT_TRUE(held);
         },
         {}, Textsaver::kNotSaved, kNotSaved, {"OK"}, 1},
        {"a raw display, cancelled", 3, false, false, false, nullptr, {2}, Textsaver::kRefused, raw, {"OK", "Cancel"}, 1},
        {"a raw display, saved", 3, false, false, false, nullptr, {1}, 0, raw, {"OK", "Cancel"}, 1},
        {"an ASCII display, reloaded", 5, false, false, false, nullptr, {3}, Textsaver::kReloadAscii, raw,
         {"OK", "Cancel", "Reload"}, 1},
        {"left-out content, warned and cancelled", 2, true, false, false, [](const FolderItem&) { Masse::ErtfWarner = true; },
         {2}, Textsaver::kRefused, unsupported, {"OK", "Cancel"}, 1},
        {"left-out content, not warned", 2, true, false, false, nullptr, {}, 0, {}, {}, 0},
        {"styles hidden, the file has some, cancelled", 2, false, false, false,
         [this](const FolderItem& item) {
             Masse::EstyledText = 2;
             attach(item.path(), {{"resources", QJsonArray{resource("styl", 128, "runs")}}});
         },
         {2}, Textsaver::kRefused, styles, {"Save", "Cancel"}, 1},
        {"styles hidden, the file has some, saved", 2, false, false, false,
         [this](const FolderItem& item) {
             Masse::EstyledText = 2;
             attach(item.path(), {{"resources", QJsonArray{resource("styl", 128, "runs")}}});
         },
         {1}, 0, styles, {"Save", "Cancel"}, 1},
        {"styles hidden, the file has none", 2, false, false, false, [](const FolderItem&) { Masse::EstyledText = 2; },
         {}, 0, {}, {}, 0},
        {"an RTF document without its field", 6, false, false, false, nullptr, {}, Textsaver::kNotSaved, kNotSaved,
         {"OK"}, 1},
    };
    const QByteArray old = "old text";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder and the same preferences, as the case before may
        // have left a sidecar, hidden the styles or switched the warning on.
        QDir(workPath("")).removeRecursively();
        QDir().mkpath(workPath(""));
        alerts.alerts.clear();
        alerts.answers = c.answers;
        beeps.count = 0;
        Masse::EstyledText = 1;
        Masse::ErtfWarner = false;
        const FolderItem item = file("doc.txt", old);
        if (c.before)
            c.before(item);
        const int result = Textsaver::textsave(item, nullptr, "new text", QByteArray(), c.textType, c.unsupported,
                                               c.notLoaded, c.importing, &window);
        // The fork is released and the lock taken off right after the save, so that neither
        // reaches into the checks or the next case.
        held.reset();
        item.setLocked(false);
        EXPECT_EQ(result, c.result);
        // When no alert came up the message counts as empty, which is also what the cases without
        // a question expect. Standard strings print readably when the comparison fails.
        EXPECT_EQ((alerts.alerts.isEmpty() ? QString() : alerts.alerts.first().message).toStdString(), c.asked.toStdString());
        if (!alerts.alerts.isEmpty()) {
            const AlertRequest& asked = alerts.alerts.first();
            QStringList buttons;
            // An alert has a fixed place for each button and an empty caption where there is none;
            // the empty ones are left out, so the list holds just the buttons the user sees.
            for (const QString& caption : asked.captions) {
                if (!caption.isEmpty())
                    buttons << caption;
            }
            EXPECT_EQ(buttons, c.buttons);
        }
        EXPECT_EQ(beeps.count, c.beeps);
        // The file is gone in the case that removes it, so there is nothing to read. In the others
        // a result other than 0, a reload included, must leave the old text as it was.
        if (QFile::exists(item.path())) {
            EXPECT_EQ(Fixtures::readFile(item.path()), result == 0 ? QByteArray("new text") : old);
        }
    }
}

TEST_F(TextsaverTest, ADataWriteThatFailsKeepsTheFileAndWritesNoStyles)
{
    struct Case {
        const char* name;
        bool withSidecar;
        QStringList resources;     // the resource fork, untouched
    };
    // The second case makes sure that an existing sidecar is left byte for byte; the first, that
    // none appears for a text that was not written.
    const QList<Case> cases{
        {"a file without a sidecar", false, {}},
        {"a file with styles beside it", true, {"styl 128 old runs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(workPath("")).removeRecursively();
        QDir().mkpath(workPath(""));
        alerts.alerts.clear();
        m_names = QStringList{"doc.txt"};
        const FolderItem item = file("doc.txt", "the old text\n");
        if (c.withSidecar)
            attach(item.path(), {{"resources", QJsonArray{resource("styl", 128, "old runs")}}});
        const QByteArray before = sha256(item.path());
        const QByteArray sidecarBefore = c.withSidecar ? sha256(sidecarOf(item.path())) : QByteArray();
        // Declared outside the block so that the size limit ends before the checks, which run
        // other programs and must not be held back by it.
        int result = 0;
        {
            // The new text is larger than any file may grow: its write fails as on a full disk.
            FileSizeLimit limit(32 * 1024);
            result = Textsaver::textsave(item, nullptr, QByteArray(100 * 1024, 'n'), "new runs", 2, false, false, false,
                                         &window);
        }
        // The text of 100 KB cannot be written under a limit of 32 KB. The styles would have
        // fitted, so finding the old ones below shows that they are not written once the text has
        // failed.
        EXPECT_EQ(result, Textsaver::kNotSaved);
        EXPECT_EQ(messages(alerts), QStringList{kNotSaved});
        EXPECT_EQ(sha256(item.path()), before);
        EXPECT_EQ(QFile::exists(sidecarOf(item.path())), c.withSidecar);
        if (c.withSidecar) {
            EXPECT_EQ(sha256(sidecarOf(item.path())), sidecarBefore);
        }
        EXPECT_EQ(resources(item.path()), c.resources);
        EXPECT_EQ(leftOvers(), QStringList());
    }
}

// A save on a full disk says that the disk is full, not that the file may be in use.
TEST_F(TextsaverTest, ASaveOnAFullDiskSaysSo)
{
    const QString volume = workPath("volume");
    ASSERT_TRUE(QDir().mkpath(volume));
    // The first function fills the volume's file before the trouble sets in, the second saves and
    // packs all that is to be checked into one answer: the code, the messages and the file's
    // content, each from a new line on.
    const VolumeTrouble::Outcome outcome = VolumeTrouble::run(
        volume, VolumeTrouble::Trouble::full, [&] { Fixtures::writeFile(volume + "/doc.txt", "the old text\n"); },
        [&] {
            const FolderItem item = FolderItem::fromPath(volume + "/doc.txt");
            const int result = Textsaver::textsave(item, nullptr, "the new text\n", {}, 2, false, false, false, &window);
            return QByteArray::number(result) + '\n' + messages(alerts).join('\n').toUtf8() + '\n'
                   + Fixtures::readFile(item.path());
        });
    // Where such a volume cannot be set up the test is skipped with the reason, not failed.
    if (!outcome.ran)
        GTEST_SKIP() << qPrintable(outcome.why);
    const QList<QByteArray> answer = outcome.answer.split('\n');
    // The lines are read by index below. The old text ends in a line break, so splitting gives
    // "the old text" and one empty piece after it.
    ASSERT_GE(answer.size(), 3);
    // The code says what the message says.
    EXPECT_EQ(answer[0].toInt(), ResultCodes::kDiskFull);
    EXPECT_TRUE(answer[1].contains("because the disk is full.")) << answer[1].constData();
    EXPECT_EQ(answer[2], "the old text");
}

TEST_F(TextsaverTest, StylesThatCannotBeWrittenLeaveTheNewTextAndSaySo)
{
    m_names = QStringList{"doc.txt"};
    const FolderItem item = file("doc.txt", "the old text\n");
    // A sidecar too large to be written again under the limit below.
    attach(item.path(), {{"resources", QJsonArray{resource("styl", 128, "old runs"),
                                                  resource("PICT", 256, QByteArray(64 * 1024, 'p'))}}});
    // A first save stores what the sidecar keeps of the old file; the limit then stops only it.
    ASSERT_EQ(Textsaver::textsave(item, nullptr, "first text\n", "first runs", 2, false, false, false, &window), 0);
    // Taken after the first save, since that one still rewrites the sidecar; only the second save
    // has to leave it alone.
    const QByteArray sidecarBefore = sha256(sidecarOf(item.path()));
    int result = 0;
    {
        // The new text has a few bytes and passes the limit, but the sidecar must be written again
        // with its picture of 64 KB and does not.
        FileSizeLimit limit(32 * 1024);
        result = Textsaver::textsave(item, nullptr, "second text\n", "second runs", 2, false, false, false, &window);
    }
    // This outcome has a code of its own: the file holds the new text, so it is neither a full
    // save nor a failed one.
    EXPECT_EQ(result, Textsaver::kTextOnly);
    EXPECT_EQ(messages(alerts), QStringList{kTextOnly});
    EXPECT_EQ(Fixtures::readFile(item.path()), "second text\n");
    EXPECT_EQ(sha256(sidecarOf(item.path())), sidecarBefore);
    // The sidecar still holds the styles of the first save beside the text of the second, which is
    // what the message tells the user.
    EXPECT_EQ(resources(item.path()).first(), "styl 128 first runs");
    EXPECT_EQ(leftOvers(), QStringList());
}

// A styled save killed just before any of its changes to the folder leaves, once the journal
// is swept, the old text without styles or the new text with its own: never the new text
// beside the old file's styles, nor styles without their text.
TEST_F(TextsaverTest, AStyledSaveKilledAtAnyStageLeavesTheTextWithItsOwnStyles)
{
    const QString folder = journalledFolder();
    const QString path = folder + QStringLiteral("/doc.txt");
    // The save makes its item from the path inside the callback, so a repeated call starts from
    // the file as it lies in the folder at that moment.
    KilledItemWrite::expectOldOrNewAtEveryStage(
        folder, QStringLiteral("doc.txt"), "the old text\n", journal(),
        [&] { Textsaver::textsave(FolderItem::fromPath(path), nullptr, "the new text\n", "new runs", 2, false, false, false, &window); },
        [](const QString& saved, bool written) {
            // Only the style resources matter here, so anything else the sidecar holds is filtered
            // out. The file starts without styles, so the old text must be found with none.
            const QStringList styles = resources(saved).filter(QStringLiteral("styl "));
            EXPECT_EQ(styles, written ? QStringList{"styl 128 new runs"} : QStringList());
        });
}

// Another program's append to the file while a save is on its way to its rename, plain or
// with styles, is kept: the save is refused and says the file may be in use.
TEST_F(TextsaverTest, AnAppendMadeWhileTheSaveIsUnderWayIsKept)
{
    const QString folder = journalledFolder();
    const QString path = folder + QStringLiteral("/doc.txt");
    // A save with styles writes a sidecar as well as the text, so both ways are tried.
    for (const QByteArray& styles : {QByteArray(), QByteArray("new runs")}) {
        SCOPED_TRACE(styles.isEmpty() ? "plain" : "with styles");
        // The save is not told how the file looked when it was loaded, so the refusal has to come
        // from what it notices while it is under way. The helper compares the returned code with
        // the one given last.
        RacedItemWrite::expectTheAppendKeptBeforeTheRename(
            folder, QStringLiteral("doc.txt"), "the old text\n", journal(),
            [&] {
                return Textsaver::textsave(FolderItem::fromPath(path), nullptr, "the new text\n", styles, 2, false,
                                           false, false, &window);
            },
            Textsaver::kNotSaved);
    }
}

// Another program's change made after the text was loaded (an append, or a new copy renamed
// over the file as editors save) is never overwritten unasked: the user saves anyway or keeps it.
TEST_F(TextsaverTest, AFileChangedSinceItWasLoadedIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString changed = QString::fromUtf8("The file \u2019doc.txt\u2019 was changed on disk after it was opened "
                                              "here. Saving now replaces those changes with your version.");
    // The two kinds of change differ on disk: an append changes the same file, while a rename puts
    // another file under the old name. The save has to notice both.
    const auto append = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The line has 23 bytes with its line break, so a short write ends the helper.
        ASSERT_EQ(file.write("another program's line\n"), 23);
    };
    const auto renameOver = [](const QString& path) {
        ASSERT_TRUE(Fixtures::writeFile(path + ".new", "the other program's copy\n"));
        // The system's rename replaces an existing target in one step; QFile::rename would refuse
        // because the file is already there.
        ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
    };
    struct Case {
        const char* name;
        QByteArray styles;
        std::function<void(const QString&)> change;
        int answer;
        int result;
    };
    const QList<Case> cases{
        {"unchanged", {}, nullptr, 0, Textsaver::kSaved},
        {"appended to, kept", {}, append, 2, Textsaver::kRefused},
        {"appended to, saved anyway", {}, append, 1, Textsaver::kSaved},
        {"a new copy renamed over it, kept", {}, renameOver, 2, Textsaver::kRefused},
        {"a new copy renamed over it, saved anyway", {}, renameOver, 1, Textsaver::kSaved},
        {"with styles, appended to, kept", "new runs", append, 2, Textsaver::kRefused},
        {"with styles, a new copy renamed over it, saved anyway", "new runs", renameOver, 1, Textsaver::kSaved},
    };
    const QString folder = journalledFolder();
    const QString path = folder + QStringLiteral("/doc.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        ASSERT_TRUE(Fixtures::writeFile(path, "the old text\n"));
        // A styled save of the case before may have left a sidecar, and this case starts from a
        // file without one.
        QFile::remove(sidecarOf(path));
        const FolderItem item = FolderItem::fromPath(path);
        // Taken before the change, as a view does when it loads the text; taken after it, the
        // stamp would match the changed file and nothing would be asked.
        ItemStamp::Fields loaded = ItemStamp::fieldsOf(item.nativePath(), true);
        if (c.change)
            c.change(path);
        // Read after the change, so it holds the other program's version. That is what must still
        // be there when the user chooses not to save.
        const QByteArray before = Fixtures::readFile(path);

        EXPECT_EQ(Textsaver::textsave(item, nullptr, "the new text\n", c.styles, 2, false, false, false, &window,
                                      &loaded),
                  c.result);
        EXPECT_EQ(messages(alerts), c.change ? QStringList{changed} : QStringList());
        if (!alerts.alerts.isEmpty()) {
            EXPECT_EQ(alerts.alerts.first().captions[0], "Save Anyway");
            EXPECT_EQ(alerts.alerts.first().captions[1], "Don't Save");
        }
        EXPECT_EQ(Fixtures::readFile(path), c.result == Textsaver::kSaved ? QByteArray("the new text\n") : before);
        QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Sidecars are allowed and taken out of the list. What remains must be the text alone,
        // with no temporary file beside it.
        beside.removeIf([](const QString& name) { return name.startsWith(QLatin1String("._")); });
        EXPECT_EQ(beside, QStringList{"doc.txt"});
        if (c.result != Textsaver::kSaved)
            continue;
        // The saved file is the one compared with next: saving again asks nothing.
        alerts.alerts.clear();
        // The same stamp is passed again without being read anew. The first save must have brought
        // it up to date, or the program's own write would look like a change by someone else.
        EXPECT_EQ(Textsaver::textsave(item, nullptr, "the newer text\n", c.styles, 2, false, false, false, &window,
                                      &loaded),
                  Textsaver::kSaved);
        EXPECT_EQ(messages(alerts), QStringList());
        EXPECT_EQ(Fixtures::readFile(path), "the newer text\n");
    }
}

// A name of 254 or 255 bytes leaves no room for the "._" of a sidecar: the text is saved all
// the same, with no sidecar; a name of 253 bytes keeps its creation date in one.
TEST_F(TextsaverTest, ANameWithNoRoomForASidecarIsSaved)
{
    for (const int length : {253, 254, 255}) {
        SCOPED_TRACE(length);
        // The letters are ASCII, so their number is the number of bytes: for 253 there are 249
        // letters and ".txt". With "._" that makes 255, the most a file name may have on the usual
        // Linux file systems; 254 would need 256.
        const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".txt");
        m_names = QStringList{name};
        alerts.alerts.clear();
        const FolderItem item = file(name, "the old text\n");
        const std::optional<Date> created = item.CreationDate();
        ASSERT_TRUE(created.has_value());
        // Asks whether the file system records birth times at all. Without one there is no date to
        // keep, and even the name of 253 bytes is then expected to have no sidecar.
        struct statx birth {};
        ASSERT_EQ(::statx(AT_FDCWD, item.nativePath().constData(), 0, STATX_BTIME, &birth), 0);

        EXPECT_EQ(Textsaver::textsave(item, nullptr, "the new text\n", QByteArray(), 2, false, false, false, &window), 0);

        EXPECT_EQ(messages(alerts), QStringList());
        EXPECT_EQ(Fixtures::readFile(item.path()), "the new text\n");
        EXPECT_EQ(leftOvers(), QStringList());
        // Where the file system keeps birth times, the old one is the date kept.
        EXPECT_EQ(QFile::exists(sidecarOf(item.path())), length == 253 && (birth.stx_mask & STATX_BTIME) != 0);
        if (length == 253) {
            // The date read after the save must be the one from before it, although the text was
            // written anew.
            EXPECT_EQ(item.CreationDate()->TotalSeconds(), created->TotalSeconds());
        }
        QFile::remove(item.path());
        QFile::remove(sidecarOf(item.path()));
    }
}

TEST_F(TextsaverTest, TheSaveQuestionSavesOrDropsTheChanges)
{
    // The name has a letter outside ASCII, so the question also shows that names pass into the
    // message unharmed.
    const FolderItem item = file("caf\xC3\xA9.txt", "text");
    struct Case {
        const char* name;
        bool withView, withWindow, unsaved;
        int answer;
        bool asked;
        QStringList calls;         // what the view was asked to do
    };
    // The answer 3 is the button "Don't Save", as the second place is empty. It makes the view
    // drop its changes, recorded as "null". The last three cases each lack one condition for
    // asking: unsaved changes, a window or a view.
    const QList<Case> cases{
        {"changed, saved", true, true, true, 1, true, {"save"}},
        {"changed, not saved", true, true, true, 3, true, {"null"}},
        {"unchanged", true, true, false, 1, false, {}},
        {"a view without a window", true, false, true, 1, false, {}},
        {"no view", false, true, true, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        FakeTextView view;
        view.item = item;
        view.window = c.withWindow ? &window : nullptr;
        view.unsaved = c.unsaved;
        Textmodul::ECurrEditOrWastefield = c.withView ? &view : nullptr;
        // The view lives only for this round. The guard clears the global pointer even when a
        // failed ASSERT leaves the test early.
        auto clear = qScopeGuard([] { Textmodul::ECurrEditOrWastefield = nullptr; });
        Textmodul::checktextchanged();
        ASSERT_EQ(alerts.alerts.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(alerts.alerts.first().message, QString::fromUtf8("Do you want to save the changes to \u2019caf\u00e9.txt\u2019?"));
            EXPECT_EQ(alerts.alerts.first().captions[0], "OK");
            EXPECT_EQ(alerts.alerts.first().captions[1], "");
            EXPECT_EQ(alerts.alerts.first().captions[2], "Don't Save");
        }
        EXPECT_EQ(view.calls, c.calls);
        // Whichever way the question was answered, the view must have nothing left to save; where
        // nothing was asked this is not checked.
        EXPECT_FALSE(view.checkSave() && c.asked);
    }
}

// One save question at a time: asked again while it is up (a window closing, a quit), it is
// the question still waiting; and its answer is about the text it named, so a view given
// another file meanwhile is neither saved nor dropped.
TEST_F(TextsaverTest, TheSaveQuestionIsNeverAskedInsideItself)
{
    const FolderItem item = file("notes.txt", "text");
    const FolderItem other = file("other.txt", "other");
    FakeTextView view;
    view.item = item;
    view.window = &window;
    Textmodul::ECurrEditOrWastefield = &view;
    auto clear = qScopeGuard([] { Textmodul::ECurrEditOrWastefield = nullptr; });
    // In the first case a second request comes while the question is up and must return without
    // asking, so the text is saved once. In the second the view shows another file when the answer
    // arrives, and neither "save" nor "null" may reach it.
    const struct {
        const char* name;
        std::function<void()> whileUp;
        QStringList calls;
    } cases[] = {
        {"asked again", [] { Textmodul::checktextchanged(); }, {"save"}},
        {"the view given another file", [&] { view.item = other; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The item is set again in each round, because a case may have given the view another file
        // while its question was up.
        view.item = item;
        view.unsaved = true;
        view.calls.clear();
        alerts.alerts.clear();
        // Two answers are laid ready although one question is expected, so that a second one would
        // be answered too and show up in the count below.
        alerts.answers = {1, 1};
        // Runs the case's action while the question is still on the screen, before its answer
        // counts.
        alerts.whileShown = [&](AlertRequest&) { c.whileUp(); };
        Textmodul::checktextchanged();
        alerts.whileShown = {};
        EXPECT_EQ(alerts.alerts.size(), 1);
        EXPECT_EQ(view.calls, c.calls);
    }
}

namespace {

// A view whose save returns the code a test gives it, so that msaveTExt can be tried with every
// outcome without writing a file.
class AnsweringView : public FakeTextView {
public:
    int save() override
    {
        calls << "save";
        return result;
    }
    int result = 0;
};

}

TEST(MsaveTExtTest, StampsTheItemOnlyWhenSomethingWentIntoTheFile)
{
    const struct {
        const char* name;
        int result;
        bool stamped;
    } cases[] = {
        {"saved", Textsaver::kSaved, true},
        {"the text without its styles", Textsaver::kTextOnly, true},
        {"writing failed", Textsaver::kNotSaved, false},
        {"refused", Textsaver::kRefused, false},
        {"may not be written", Textsaver::kToldUser, false},
        {"reloaded as ASCII", Textsaver::kReloadAscii, false},
    };
    // The item is stamped once for the two codes after which the file holds the new text, with or
    // without its styles. The others leave the file as it was, so its stamp must stay too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTextShell app;
        AnsweringView view;
        view.result = c.result;
        Textmodul::ECurrEditOrWastefield = &view;
        // Besides protecting against a pointer to a dead view, this leaves no current view after
        // the loop, which the last check relies on.
        auto clear = qScopeGuard([] { Textmodul::ECurrEditOrWastefield = nullptr; });
        Textmodul::msaveTExt();
        EXPECT_EQ(view.calls, QStringList{"save"});
        EXPECT_EQ(app.lastUpdates, c.stamped ? 1 : 0);
    }
    RecordingTextShell app;
    // With no current view the command must do nothing, and it must not crash on the null pointer.
    Textmodul::msaveTExt();
    EXPECT_EQ(app.lastUpdates, 0);
}
