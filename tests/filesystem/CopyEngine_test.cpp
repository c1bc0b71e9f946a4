/*
 * Runs copies, moves, duplicates, alias making and Trash requests on real files, then checks the
 * result code, the questions asked and what the disk holds. The first test is a table:
 * CopyEngineTest::run builds a fresh tree for a row, sets up scripted answers, keys and a fake
 * Trash, calls McopyTo and compares. Loss of data is judged by sha256sum, over contents recorded
 * before the call. The later tests look at what a copy carries along besides data and at a replace
 * whose old item can't be removed entirely.
 */
#include "filesystem/CopyEngine.h"

#include "formats/ResultCodes.h"
#include "foundation/MacErrors.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "items/FakeTrash.h"
#include "multimedia/SystemBeep.h"

#include "filesystem/support/Questions.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Prepare = std::function<void(const QString& root)>;

// One copy-or-move situation: the tree is the standard one below plus what prepare adds; the
// answers are given to the questions in turn; every file's content not listed in lost must
// still be somewhere in the tree afterwards.
struct Case {
    const char* name;
    // Called with the row's tree once the standard files and dst exist; empty when the row needs
    // nothing more.
    Prepare prepare;
    QStringList items;                     // relative to the tree; "@" names the other volume
    QString destination;                   // "" for none
    // Handed to McopyTo. In the rows below 1 moves, 2 copies, 3 makes aliases, 4 duplicates, 5
    // goes to the Trash and 0 leaves the choice to the keys held.
    int mode;
    // Button numbers counted from 1, one for each question. At the replace question 1 is Replace,
    // 2 is Stop and 3 is Not replace.
    QList<int> answers;
    // Decides in mode 0: Option alone copies, Option with Command makes aliases, Command alone
    // moves. Command is Qt::ControlModifier here.
    Qt::KeyboardModifiers keys;
    // Items that were refused or skipped do not always show here: a locked item that is not
    // replaced still gives 0.
    int result;
    // Whole texts in the order asked, which may run against the order of items: for src/F and
    // src/a.txt sent into src/F/sub, the one about a.txt comes first.
    QStringList messages;
    QMap<QString, QByteArray> after;       // a path and its content; an empty content: no item there
    QStringList lost = {};                 // contents the operation was asked to drop
    // Paths relative to the tree, in the order in which the Trash was asked to take them.
    QStringList trashed = {};
    QStringList links = {};                // paths that must be aliases afterwards
    // Presses just the period; the row has to put Qt::ControlModifier into keys as well.
    bool cancel = false;                   // Command-period held
};

// The four contents differ, so a hash found afterwards tells which file's data survived.
const QMap<QString, QByteArray> kStandardTree = {
    {"src/a.txt", "alpha"},
    {"src/b.txt", "bravo"},
    {"src/F/inner.txt", "inner"},
    {"src/F/sub/deep.txt", "deep"},
};

QString replaceText(const QString& name)
{
    // Must match the program's wording to the letter, as run() compares whole texts.
    return QStringLiteral("There is already an object with the name \"%1\" in this spot. Would you like to replace it?").arg(name);
}

void write(const QString& path, const QByteArray& bytes)
{
    // A failed ASSERT leaves this helper but not its caller, so the test goes on after the failure
    // is recorded.
    ASSERT_TRUE(Fixtures::writeFile(path, bytes)) << path.toStdString();
}

void makeFifo(const QString& path)
{
    // The engine refuses to copy a pipe, so putting one deep in a folder makes that folder's copy
    // fail with kParamErr.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

bool isRegularFile(const QString& path)
{
    // lstat looks at the link itself, so an alias to a file is not counted as a file. A path that
    // can't be examined gives false.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Collects regular files at any depth, hidden ones included. Leaving out pipes matters, since the
// callers read the files or hand them to sha256sum, and opening a pipe that has no writer would
// block.
QStringList everyFile(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isRegularFile(path))
            files << path;
    }
    return files;
}

// The hashes of every regular file below the roots, as sha256sum computes them.
QStringList outsideHashes(const QStringList& roots)
{
    QStringList files;
    for (const QString& root : roots)
        files += everyFile(root);
    // Without file names sha256sum would read its standard input instead.
    if (files.isEmpty())
        return {};
    const Fixtures::ToolResult run = Fixtures::runTool(QStringLiteral("sha256sum"), files);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList hashes;
    for (const QByteArray& line : run.out.split('\n')) {
        // A line holds 64 hex digits and then the name. The newline at the very end leaves one
        // empty piece, which is passed over.
        if (!line.isEmpty())
            hashes << QString::fromLatin1(line.left(64));
    }
    return hashes;
}

QString hashOf(const QByteArray& content)
{
    // toHex gives lower case digits, the form sha256sum prints, so the two can be compared as
    // text.
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

// Gives the folders their access back after a row took it away, as with 0555 on src or 0333 on
// dst. Otherwise such a folder could not be listed for the checks or emptied when the temporary
// home is removed.
void openUp(const QString& root)
{
    // Links are left out because chmod follows them and would change the item an alias points to.
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    ::chmod(QFile::encodeName(root).constData(), 0755);
    while (it.hasNext())
        ::chmod(QFile::encodeName(it.next()).constData(), 0755);
}

dev_t deviceOf(const QString& path)
{
    struct stat info {};
    // Two paths with the same device number are on one file system, where a move can be a plain
    // rename. A failed stat gives 0.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

class CopyEngineTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A second volume for the moves that must become copies, when the machine has one.
        m_other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/pendrimory-test-XXXXXX"));
        // On the same device a move would not have to become a copy, so such a folder is no use
        // here. m_other is then left empty, and rows that need it are skipped.
        if (!m_other->isValid() || deviceOf(m_other->path()) == deviceOf(workPath("")))
            m_other.reset();
    }

    QString pathOf(const QString& root, const QString& relative) const
    {
        // Drops just the "@", so "@/v.txt" becomes the other volume's path plus "/v.txt". m_other
        // must not be empty here; run() has returned by then if it is.
        if (relative.startsWith('@'))
            return m_other->path() + relative.mid(1);
        return root + '/' + relative;
    }

    // Plays one row in a folder of its own: builds the tree, notes all contents, calls McopyTo
    // with the fakes in place, then compares code, questions, paths, Trash and hashes. The index
    // only names the folder, which keeps the rows apart.
    void run(const Case& c, int index)
    {
        SCOPED_TRACE(c.name);
        // Only the items are searched, so a row that named the other volume nowhere but in after
        // would not be recognised.
        const bool needsOther = c.items.join(QString()).contains('@');
        if (needsOther && !m_other) {
            std::printf("skipped \"%s\": no second volume\n", c.name);
            return;
        }
        const QString root = workPath(QStringLiteral("case%1").arg(index));
        // What has to survive, kept by content and not by path, since a move changes the path.
        QStringList contents;
        for (auto it = kStandardTree.cbegin(); it != kStandardTree.cend(); ++it) {
            write(root + '/' + it.key(), it.value());
            contents << QString::fromLatin1(it.value());
        }
        ASSERT_TRUE(Fixtures::makeFolder(root + "/dst"));
        if (needsOther) {
            write(m_other->path() + "/v.txt", "victor");
            contents << "victor";
        }
        if (c.prepare)
            c.prepare(root);
        // Read after prepare, so that what it added is guarded too. The standard contents are
        // listed twice by this, which makes no difference to the check.
        for (const QString& file : everyFile(root))
            contents << QString::fromLatin1(Fixtures::readFile(file));

        // The recorders and fakes are made anew for each row, so that nothing asked in one row is
        // counted in the next, and they live until the checks have read them.
        RecordingAlertPresenter alerts;
        alerts.answers = c.answers;
        CountingBeep beep;
        FakeKeyTracker keys;
        keys.setModifiers(c.keys);
        if (c.cancel)
            keys.press(Qt::Key_Period);
        FakeTrash trash;

        QList<FolderItem> items;
        for (const QString& item : c.items)
            items << FolderItem::fromPath(pathOf(root, item));
        // Rows that duplicate or use the Trash have no destination, which is passed on as a nil
        // item.
        const FolderItem destination = c.destination.isEmpty() ? FolderItem() : FolderItem::fromPath(root + '/' + c.destination);
        const int result = FolderitemExt::McopyTo(destination, items, 0, c.mode);
        // Comes before the checks because a row may leave dst at 0333, which can be entered but
        // not listed. As a result this table can't check the modes of folders.
        openUp(root);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(questionTexts(alerts), c.messages);
        // Each question comes with one beep, so a silent question fails the row as well as a stray
        // beep.
        EXPECT_EQ(beep.count, questionTexts(alerts).size());
        for (qsizetype i = 0; i < questionTexts(alerts).size(); ++i) {
            // This order of buttons is what gives the answers 1, 2 and 3 their meaning at the
            // replace question.
            if (questionTexts(alerts)[i].startsWith("There is already")) {
                EXPECT_EQ(questionCaptions(alerts)[i], QStringList({"Replace", "Stop", "Not replace"}));
            }
        }
        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it) {
            const QString path = pathOf(root, it.key());
            if (it.value().isEmpty()) {
                // exists() follows links and is false for a broken one, so the second test is
                // needed to show that nothing is left at the path.
                EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << it.key().toStdString();
            } else {
                EXPECT_EQ(Fixtures::readFile(path), it.value()) << it.key().toStdString();
            }
        }
        for (const QString& link : c.links)
            EXPECT_TRUE(QFileInfo(pathOf(root, link)).isSymLink()) << link.toStdString();
        QStringList trashed;
        // Cuts off the root and the slash behind it, leaving a form like "src/F" to compare with
        // the row.
        for (const FolderItem& item : trash.asked)
            trashed << item.path().mid(root.size() + 1);
        EXPECT_EQ(trashed, c.trashed);

        // The outside witness: nothing the user did not give up is gone.
        QStringList roots{root};
        // A content counts as kept on either volume.
        if (m_other)
            roots << m_other->path();
        const QStringList hashes = outsideHashes(roots);
        for (const QString& content : contents) {
            if (!c.lost.contains(content)) {
                // toLatin1 undoes the fromLatin1 used when the content was noted, byte for byte,
                // so the hash covers the file's original bytes.
                EXPECT_TRUE(hashes.contains(hashOf(content.toLatin1()))) << "lost: " << content.toStdString();
            }
        }
        // Names with this text belong to the engine's own working items, and a finished operation
        // must have cleared them away.
        for (const QString& file : everyFile(root))
            EXPECT_FALSE(file.contains(".pendrimory-")) << "left behind: " << file.toStdString();
        // The rows share m_other, unlike their trees, so its file has to go before the next row.
        if (m_other)
            QFile::remove(m_other->path() + "/v.txt");
    }

    // Empty when there is no second volume. The folder is removed when the fixture is destroyed.
    std::unique_ptr<QTemporaryDir> m_other;
};

void lock(const QString& path)
{
    ASSERT_EQ(FolderItem::fromPath(path).setLocked(true), 0);
}

}

TEST_F(CopyEngineTest, EveryCopyAndMoveSituationAsksAndKeepsTheData)
{
    // Each row follows the order of Case's fields. "a move replaces only after Replace" puts "old
    // alpha" into dst, answers 1 and expects one question, code 0 and "alpha" at dst/a.txt with
    // nothing left at src/a.txt. It lists "old alpha" as lost; without that entry the hash check
    // would report the replaced content as missing.
    const Case cases[] = {
        {"an empty list does nothing", {}, {}, "dst", 1, {}, {}, 0, {}, {}},
        {"a move carries files and folders", {}, {"src/a.txt", "src/F"}, "dst", 1, {}, {}, 0, {},
         {{"dst/a.txt", "alpha"}, {"dst/F/sub/deep.txt", "deep"}, {"src/a.txt", ""}, {"src/F", ""}}},
        {"a move replaces only after Replace", [](const QString& r) { write(r + "/dst/a.txt", "old alpha"); },
         {"src/a.txt"}, "dst", 1, {1}, {}, 0, {replaceText("a.txt")},
         {{"dst/a.txt", "alpha"}, {"src/a.txt", ""}}, {"old alpha"}},
        {"Not replace keeps both", [](const QString& r) { write(r + "/dst/a.txt", "old alpha"); },
         {"src/a.txt"}, "dst", 1, {3}, {}, 0, {replaceText("a.txt")},
         {{"dst/a.txt", "old alpha"}, {"src/a.txt", "alpha"}}},
        {"Stop at the replace question ends everything", [](const QString& r) { write(r + "/dst/b.txt", "old bravo"); },
         {"src/a.txt", "src/b.txt"}, "dst", 1, {2}, {}, FolderitemExt::kUserCanceled, {replaceText("b.txt")},
         {{"dst/b.txt", "old bravo"}, {"src/a.txt", "alpha"}, {"dst/a.txt", ""}}},
        {"a copy replaces only after Replace", [](const QString& r) { write(r + "/dst/a.txt", "old alpha"); },
         {"src/a.txt"}, "dst", 2, {1}, {}, 0, {replaceText("a.txt")},
         {{"dst/a.txt", "alpha"}, {"src/a.txt", "alpha"}}, {"old alpha"}},
        {"a copy that fails leaves the item it was to replace",
         [](const QString& r) {
             write(r + "/dst/F/old.txt", "old inner");
             // Makes the copy of F fail after the user has agreed to replace. The first answer is
             // for that question and the second for the error message; dst/F must then still hold
             // old.txt and nothing of the new folder.
             makeFifo(r + "/src/F/pipe");
         },
         {"src/F"}, "dst", 2, {1, 1}, {}, ResultCodes::kParamErr,
         {replaceText("F"), MacErrors::MreturnTextForErrNumber(ResultCodes::kParamErr, 2, FolderItem::fromPath("/x/F"))},
         {{"dst/F/old.txt", "old inner"}, {"dst/F/inner.txt", ""}, {"src/F/inner.txt", "inner"}}},
        {"a failed copy leaves nothing half made", [](const QString& r) { makeFifo(r + "/src/F/sub/pipe"); },
         {"src/F", "src/a.txt"}, "dst", 2, {1}, {}, ResultCodes::kParamErr,
         {MacErrors::MreturnTextForErrNumber(ResultCodes::kParamErr, 2, FolderItem::fromPath("/x/F"))},
         {{"dst/F", ""}, {"dst/a.txt", "alpha"}}},
        {"a file does not replace a folder", [](const QString& r) { write(r + "/dst/a.txt/kept.txt", "kept"); },
         {"src/a.txt"}, "dst", 1, {1}, {}, 0,
         {"\rThe folder 'a.txt' may not be replaced by a file with the similar name."},
         {{"dst/a.txt/kept.txt", "kept"}, {"src/a.txt", "alpha"}}},
        {"nor in a copy", [](const QString& r) { write(r + "/dst/a.txt/kept.txt", "kept"); },
         {"src/a.txt"}, "dst", 2, {1}, {}, 0,
         {"\rThe folder 'a.txt' may not be replaced by a file with the similar name."},
         {{"dst/a.txt/kept.txt", "kept"}, {"src/a.txt", "alpha"}}},
        {"a folder does not replace a file", [](const QString& r) { write(r + "/dst/F", "a file F"); },
         {"src/F"}, "dst", 1, {1}, {}, 0, {"The file 'F' may not be replaced by a folder with the similar name."},
         {{"dst/F", "a file F"}, {"src/F/inner.txt", "inner"}}},
        {"an alias does not replace a file",
         [](const QString& r) {
             // The link has a real target, so the refusal comes from the item being an alias and
             // not from a broken one.
             ASSERT_TRUE(QFile::link(r + "/src/b.txt", r + "/src/c.txt"));
             write(r + "/dst/c.txt", "charlie");
         },
         {"src/c.txt"}, "dst", 1, {1}, {}, 0, {"The item 'c.txt' may not be replaced by an alias with the similar name."},
         {{"dst/c.txt", "charlie"}}, {}, {}, {"src/c.txt"}},
        {"a locked item is not replaced",
         [](const QString& r) {
             write(r + "/dst/a.txt", "locked alpha");
             // Locked once the content is written, since the lock takes away the write bits.
             lock(r + "/dst/a.txt");
         },
         {"src/a.txt"}, "dst", 1, {1}, {}, 0,
         {"The object 'a.txt' can't be replaced. It is protected or on a protected volume."},
         {{"dst/a.txt", "locked alpha"}, {"src/a.txt", "alpha"}}},
        {"no write permission on the existing item in a copy",
         [](const QString& r) {
             // Here just the mode is changed, without setLocked, and the row expects the text
             // about permission, not the one about protection.
             write(r + "/dst/a.txt", "read-only alpha");
             ::chmod(QFile::encodeName(r + "/dst/a.txt").constData(), 0444);
         },
         {"src/a.txt"}, "dst", 2, {1}, {}, 0,
         {"The item 'a.txt' could not be replaced, because you have not the required permission."},
         {{"dst/a.txt", "read-only alpha"}}},
        {"no read permission on the item to copy",
         [](const QString& r) { ::chmod(QFile::encodeName(r + "/src/a.txt").constData(), 0200); },
         {"src/a.txt"}, "dst", 2, {1}, {}, 0,
         {"The item \"a.txt\" could not be moved, because you have not the required permission."},
         {{"dst/a.txt", ""}}},
        {"a destination inside the items", {}, {"src/F", "src/a.txt"}, "src/F/sub", 1, {1, 1}, {}, -1,
         {"The object 'a.txt' can't be placed in itself.", "The object 'F' can't be placed in itself."},
         {{"src/F/inner.txt", "inner"}, {"src/a.txt", "alpha"}}},
        {"Stop at the first of them", {}, {"src/F", "src/a.txt"}, "src/F/sub", 1, {2}, {}, FolderitemExt::kUserCanceled,
         {"The object 'a.txt' can't be placed in itself."}, {{"src/a.txt", "alpha"}}},
        {"the destination is one of the items", {}, {"src/F"}, "src/F", 1, {}, {}, -1, {}, {{"src/F/inner.txt", "inner"}}},
        {"a move into the folder that holds the items", {}, {"src/a.txt", "src/b.txt"}, "src", 1, {}, {}, -1, {},
         {{"src/a.txt", "alpha"}, {"src/a copy.txt", ""}}},
        {"a copy into that folder makes copies", {}, {"src/a.txt", "src/F"}, "src", 2, {}, {}, 0, {},
         {{"src/a copy.txt", "alpha"}, {"src/F copy/sub/deep.txt", "deep"}, {"src/a.txt", "alpha"}}},
        {"duplicate finds a free name", [](const QString& r) { write(r + "/src/a copy.txt", "older copy"); },
         {"src/a.txt", "src/F"}, "", 4, {}, {}, 0, {},
         {{"src/a copy.txt", "older copy"}, {"src/a copy 2.txt", "alpha"}, {"src/F copy/inner.txt", "inner"}}},
        {"duplicate of a missing item asks", {}, {"src/a.txt", "src/gone.txt"}, "", 4, {1}, {}, 0,
         {"The file 'gone.txt' could not be found. Maybe it was moved."}, {{"src/a copy.txt", "alpha"}}},
        {"duplicate in a locked folder", [](const QString& r) { lock(r + "/src"); }, {"src/a.txt"}, "", 4, {}, {}, -1,
         {"The destination volume is locked"}, {{"src/a copy.txt", ""}}},
        {"duplicate in a folder without write permission",
         [](const QString& r) { ::chmod(QFile::encodeName(r + "/src").constData(), 0555); }, {"src/a.txt"}, "", 4, {},
         {}, -1, {"You have not the required permission for the destination folder."}, {{"src/a copy.txt", ""}}},
        {"a move into a drop box copies",
         [](const QString& r) {
             // Mode 0333 lets dst take new items but not be listed. No question is expected about
             // the a.txt already in it: the new one arrives as "a copy.txt", and the source stays
             // where it was.
             write(r + "/dst/a.txt", "dropped before");
             ::chmod(QFile::encodeName(r + "/dst").constData(), 0333);
         },
         {"src/a.txt"}, "dst", 1, {}, {}, 0, {},
         {{"dst/a.txt", "dropped before"}, {"dst/a copy.txt", "alpha"}, {"src/a.txt", "alpha"}}},
        {"Option copies", {}, {"src/a.txt"}, "dst", 0, {}, Qt::AltModifier, 0, {},
         {{"dst/a.txt", "alpha"}, {"src/a.txt", "alpha"}}},
        {"Option and Command make aliases", {}, {"src/a.txt"}, "dst", 0, {}, Qt::AltModifier | Qt::ControlModifier, 0,
         {}, {{"dst/a.txt alias", "alpha"}, {"src/a.txt", "alpha"}}, {}, {}, {"dst/a.txt alias"}},
        {"Command moves", {}, {"src/a.txt"}, "dst", 0, {}, Qt::ControlModifier, 0, {},
         {{"dst/a.txt", "alpha"}, {"src/a.txt", ""}}},
        {"Command-period stops the move pass", {}, {"src/a.txt", "src/b.txt"}, "dst", 1, {}, Qt::ControlModifier, 0, {},
         {{"src/a.txt", "alpha"}, {"src/b.txt", "bravo"}, {"dst/a.txt", ""}}, {}, {}, {}, true},
        {"aliases into a missing destination", {}, {"src/a.txt"}, "nowhere", 3, {}, {}, -1,
         {"The destination folder could not be located. May be it was deleted or moved. Press 'refresh\" to update the current view."},
         {}},
        {"a folder goes to the Trash with what it holds", {}, {"src/F", "src/F/inner.txt"}, "", 5, {}, {}, 0, {}, {},
         {}, {"src/F"}},
        {"a locked item is asked about before the Trash", [](const QString& r) { lock(r + "/src/a.txt"); },
         {"src/a.txt", "src/b.txt"}, "", 5, {1}, {}, 0,
         {"The item 'a.txt can not be moved to the Trash, because it is locked."}, {}, {}, {"src/b.txt"}},
        {"missing items never reach the Trash", {}, {"src/x", "src/y"}, "", 5, {}, {}, 0, {}, {}},
        {"a move to another volume copies", {}, {"@/v.txt"}, "dst", 1, {}, {}, 0, {},
         {{"dst/v.txt", "victor"}, {"@/v.txt", "victor"}}},
    };
    // A skipped row uses up its number too, so the folder number is the row's position in the
    // table.
    int index = 0;
    for (const Case& c : cases)
        run(c, index++);
}

TEST_F(CopyEngineTest, ACopiedTreeKeepsDataSidecarsModesAndDates)
{
    const QString source = workPath("src/Shoot");
    // Too long for a single read with a usual buffer: with 64 KiB it takes five, as 300000 / 65536
    // is about 4.6.
    write(source + "/raw.nef", QByteArray(300000, 'r'));
    write(source + "/note.txt", "note");
    write(source + "/Frozen/keep.txt", "frozen");
    const FolderItem raw = FolderItem::fromPath(source + "/raw.nef");
    ASSERT_EQ(raw.setMacType("NEF "), 0);
    ASSERT_EQ(raw.setComment("best of the day"), 0);
    ::chmod(QFile::encodeName(source + "/note.txt").constData(), 0640);
    // Has to follow the chmod, which would give the write bit back. The lock turns 0640 into 0440,
    // the mode expected of the copy below.
    lock(source + "/note.txt");
    // Access time first, then modification time. The checks below look for the second one.
    const struct timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
    // Set after the contents are written, because adding an entry renews a folder's modification
    // time. The chmod that follows does not touch that time.
    for (const QString& path : {source + "/raw.nef", source + "/Frozen", source})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    ::chmod(QFile::encodeName(source + "/Frozen").constData(), 0555);
    ASSERT_TRUE(Fixtures::makeFolder(workPath("dst")));

    RecordingAlertPresenter alerts;
    QList<FolderItem> items{FolderItem::fromPath(source)};
    EXPECT_EQ(FolderitemExt::McopyTo(FolderItem::fromPath(workPath("dst")), items, 0, FolderitemExt::kCopyInto), 0);
    EXPECT_TRUE(questionTexts(alerts).isEmpty()) << questionTexts(alerts).join('|').toStdString();

    const QString copy = workPath("dst/Shoot");
    const Fixtures::ToolResult sums = Fixtures::runTool(
        "sha256sum", {source + "/raw.nef", copy + "/raw.nef", source + "/Frozen/keep.txt", copy + "/Frozen/keep.txt"});
    const QList<QByteArray> lines = sums.out.split('\n');
    // Keeps the indexes below within the list if the tool failed and printed less.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0].left(64), lines[1].left(64));
    EXPECT_EQ(lines[2].left(64), lines[3].left(64));
    const FolderItem copied = FolderItem::fromPath(copy + "/raw.nef");
    EXPECT_EQ(copied.MacType(), "NEF ");
    EXPECT_EQ(copied.comment(), "best of the day");
    EXPECT_TRUE(FolderItem::fromPath(copy + "/note.txt").Locked());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(copy + "/note.txt").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0440u);   // the lock's cleared write bits came along
    // A copied folder can get this mode and date only after it is filled: creating keep.txt in it
    // needs write permission and renews the date.
    ASSERT_EQ(::stat(QFile::encodeName(copy + "/Frozen").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0555u);
    EXPECT_EQ(info.st_mtim.tv_sec, 1100000000);
    // The outer folder is checked as well, since its date changes with each entry copied into it.
    for (const QString& path : {copy + "/raw.nef", copy}) {
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, 1100000000) << path.toStdString();
    }
    // Frozen has mode 0555 in the source and in the copy, and files can't be deleted from such a
    // folder when the home is cleared.
    openUp(workPath(""));
}

namespace {

// A non-trivial access list: owner rwx, user 1234 r-x, group r-x, mask r-x, other r-x.
const char kSetAttributes[] = R"(
import os, struct, sys
acl = struct.pack('<I', 2) + b''.join(struct.pack('<HHI', tag, perm, uid) for tag, perm, uid in
    [(1, 7, 0xFFFFFFFF), (2, 5, 1234), (4, 5, 0xFFFFFFFF), (0x10, 5, 0xFFFFFFFF), (0x20, 5, 0xFFFFFFFF)])
for path in sys.argv[1:]:
    os.setxattr(path, 'user.xdg.origin.url', b'https://example.org/' + os.path.basename(path).encode())
    os.setxattr(path, 'system.posix_acl_access', acl)
    if os.path.isdir(path):
        os.setxattr(path, 'system.posix_acl_default', acl)
)";

// Every attribute we copy below each root, as "relative-path attribute hex" lines, sorted; the
// roots' listings are separated by "--" lines.
const char kListAttributes[] = R"(
import os, sys
for root in sys.argv[1:]:
    lines = []
    for folder, dirs, files in os.walk(root):
        for path in [folder] + [os.path.join(folder, f) for f in files]:
            for name in os.listxattr(path, follow_symlinks=False):
                if name.startswith('user.') or name.startswith('system.posix_acl'):
                    lines.append('%s %s %s' % (os.path.relpath(path, root), name, os.getxattr(path, name).hex()))
    print('\n'.join(sorted(lines)))
    print('--')
)";

}

TEST_F(CopyEngineTest, EveryKindOfCopyKeepsLooseDotUnderscoreFilesAndAttributes)
{
    // The ways by which a folder ends up being copied, including two moves that can't be done as
    // moves. A row's position is also its index in packs and the number in its folder's name.
    const struct {
        const char* name;
        bool onOtherVolume;
        int mode;
        QString destination;
        bool existing;      // an older Pack waits at the destination; answered "Replace"
        bool locked;        // a locked item is copied where it would have moved
        QString copy;
    } cases[] = {
        {"copy", false, FolderitemExt::kCopyInto, "dst", false, false, "dst/Pack"},
        {"replace", false, FolderitemExt::kCopyInto, "dst", true, false, "dst/Pack"},
        {"duplicate", false, FolderitemExt::kDuplicate, "", false, false, "src/Pack copy"},
        {"a locked item's move", false, FolderitemExt::kMoveInto, "dst", false, true, "dst/Pack"},
        {"a move to another volume", true, FolderitemExt::kMoveInto, "dst", false, false, "dst/Pack"},
    };
    // Every source is made first, so one outside tool sets and one reads every attribute.
    QStringList packs;
    QStringList attributed;
    for (const auto& c : cases) {
        const qsizetype index = packs.size();
        if (c.onOtherVolume && !m_other) {
            std::printf("skipped \"%s\": no second volume\n", c.name);
            // An empty entry keeps packs in step with cases, as the second loop uses one index for
            // both and passes over it.
            packs << QString();
            continue;
        }
        const QString root = workPath(QStringLiteral("attributes%1").arg(index));
        // The row for the other volume is number 4, so its source is "/4/Pack" there; the rest use
        // src/Pack in their own tree. The folder is called Pack in both places because the
        // expected copy's name follows from it.
        const QString pack = (c.onOtherVolume ? m_other->path() + QStringLiteral("/%1").arg(index) : root + "/src")
            + "/Pack";
        write(pack + "/data.txt", "data");
        write(pack + "/._notes", "notes of nobody");   // no item "notes" beside it
        write(pack + "/._", "a bare name");
        write(pack + "/Sub/._orphan", "deeper orphan");
        // The comment is stored beside the file as ._data.txt, which is why that name is in the
        // list of files to hash although nothing here writes it directly.
        ASSERT_EQ(FolderItem::fromPath(pack + "/data.txt").setComment("sidecar comment"), 0);
        ASSERT_TRUE(Fixtures::makeFolder(root + "/dst"));
        if (c.existing)
            write(root + "/dst/Pack/old.txt", "old");
        packs << pack;
        // Four paths for each source, which is the count looked for in its listing further down.
        // The two folders also get a default access list.
        attributed << pack << pack + "/data.txt" << pack + "/._notes" << pack + "/Sub";
    }
    const Fixtures::ToolResult set = Fixtures::runTool("python3", QStringList{"-c", kSetAttributes} + attributed);
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();

    QStringList compared;   // each source, then its copy
    QStringList sumPairs;
    for (qsizetype index = 0; index < packs.size(); ++index) {
        const auto& c = cases[index];
        const QString& pack = packs[index];
        if (pack.isEmpty())
            continue;
        SCOPED_TRACE(c.name);
        const QString root = workPath(QStringLiteral("attributes%1").arg(index));
        // Locked only after the attributes are set, since writing user attributes needs write
        // permission on the item.
        if (c.locked)
            lock(pack);
        RecordingAlertPresenter alerts;
        alerts.answers = {1};
        QList<FolderItem> items{FolderItem::fromPath(pack)};
        const FolderItem destination = c.destination.isEmpty() ? FolderItem() : FolderItem::fromPath(root + '/' + c.destination);
        EXPECT_EQ(FolderitemExt::McopyTo(destination, items, 0, c.mode), 0);
        const QString copy = root + '/' + c.copy;
        EXPECT_EQ(FolderItem::fromPath(copy + "/data.txt").comment(), "sidecar comment");
        if (c.locked) {
            EXPECT_TRUE(FolderItem::fromPath(copy).Locked());
            // Succeeds only if the source is still there, so the locked item was copied and not
            // moved. Both sides are unlocked alike, because a different mode on one of them could
            // show up as a different access list in the comparison.
            ASSERT_EQ(FolderItem::fromPath(pack).setLocked(false), 0);
            ASSERT_EQ(FolderItem::fromPath(copy).setLocked(false), 0);
        }
        compared << pack << copy;
        // Source and copy stand next to each other in both lists, so the loops below go in steps
        // of two.
        for (const char* name : {"data.txt", "._data.txt", "._notes", "._", "Sub/._orphan"})
            sumPairs << pack + '/' + name << copy + '/' + name;
    }

    const Fixtures::ToolResult sums = Fixtures::runTool("sha256sum", sumPairs);
    EXPECT_EQ(sums.exitCode, 0) << sums.err.toStdString();   // every copy is there
    const QList<QByteArray> lines = sums.out.split('\n');
    // The condition on i + 1 passes over the empty piece after the last newline. Five rows with
    // ten paths each give 51 pieces, and the last pair compared is 48 and 49.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        EXPECT_EQ(lines[i].left(64), lines[i + 1].left(64)) << sumPairs[i].toStdString();
    const Fixtures::ToolResult listed = Fixtures::runTool("python3", QStringList{"-c", kListAttributes} + compared);
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList listings = QString::fromUtf8(listed.out).split(QStringLiteral("--\n"));
    // Each listing ends with its own separator line, so ten folders give eleven pieces, the last
    // one empty.
    ASSERT_EQ(listings.size(), compared.size() + 1);
    for (qsizetype i = 0; i + 1 < compared.size(); i += 2) {
        SCOPED_TRACE(compared[i + 1].toStdString());
        // Without this count two empty listings would pass as equal.
        EXPECT_EQ(listings[i].count("user.xdg.origin.url"), 4);
        EXPECT_EQ(listings[i + 1], listings[i]);
    }
    openUp(workPath(""));
}

namespace {

// Unpins everything below root, so the temporary home can go even after a failed check.
struct UnpinBelow {
    QString root;
    ~UnpinBelow()
    {
        // Starts at the top because a pinned file may have been moved along with its folder to a
        // name not known beforehand. Hidden is needed to get into such a folder, as its name
        // begins with a dot.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            Fixtures::pin(it.next(), false);
    }
};

}

TEST_F(CopyEngineTest, AReplaceAsksOnceAndSaysWhereTheRemainsOfTheOldItemAre)
{
    write(workPath("src/a.txt"), "alpha");
    write(workPath("src/F/inner.txt"), "new inner");
    write(workPath("dst/a.txt"), "old alpha");
    write(workPath("dst/F/stuck.txt"), "old inner");
    // Made before the first pin, so that leaving the test early, even with just one file pinned,
    // still unpins it.
    const UnpinBelow unpin{workPath("")};
    // The immutable flag needs a file system that has it and the privilege to set it. While it is
    // set, a file can't be renamed, changed or deleted.
    if (!Fixtures::pin(workPath("src/a.txt"), true) || !Fixtures::pin(workPath("dst/F/stuck.txt"), true))
        GTEST_SKIP() << "no immutable flag here";

    // The move is refused, so it becomes a copy: the answer given for the move stands.
    RecordingAlertPresenter alerts;
    alerts.answers = {1};
    QList<FolderItem> items{FolderItem::fromPath(workPath("src/a.txt"))};
    EXPECT_EQ(FolderitemExt::McopyTo(FolderItem::fromPath(workPath("dst")), items, 0, FolderitemExt::kMoveInto), 0);
    // Exactly one text: asking again when the move turned into a copy would add a second.
    EXPECT_EQ(questionTexts(alerts), QStringList{replaceText("a.txt")});
    EXPECT_EQ(Fixtures::readFile(workPath("dst/a.txt")), "alpha");
    // The pinned source can't be removed, so it stays beside its copy, and the call still returns
    // 0.
    EXPECT_EQ(Fixtures::readFile(workPath("src/a.txt")), "alpha");

    // The old folder cannot go entirely: the message leads to what is left of it.
    RecordingAlertPresenter second;
    // The first answer is for the replace question, the second for the message about the remains.
    second.answers = {1, 1};
    items = {FolderItem::fromPath(workPath("src/F"))};
    // Still 0, because the new F is in place; the leftover is told in a message and is not a
    // failure of the copy.
    EXPECT_EQ(FolderitemExt::McopyTo(FolderItem::fromPath(workPath("dst")), items, 0, FolderitemExt::kCopyInto), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("dst/F/inner.txt")), "new inner");
    // The old folder was set aside under a name with this beginning. The rest of the name is not
    // fixed, so it is looked up by pattern.
    const QStringList remains = QDir(workPath("dst")).entryList({".pendrimory-old-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(remains.size(), 1);
    const QString remainsPath = workPath("dst/" + remains[0]);
    EXPECT_EQ(Fixtures::readFile(remainsPath + "/stuck.txt"), "old inner");
    ASSERT_EQ(questionTexts(second).size(), 2);
    EXPECT_EQ(questionTexts(second)[0], replaceText("F"));
    // The message must lead to the remains by their full path. It must not name 'F', since that is
    // now the new folder, which the user wants to keep.
    EXPECT_TRUE(questionTexts(second)[1].contains(remainsPath)) << questionTexts(second)[1].toStdString();
    EXPECT_FALSE(questionTexts(second)[1].contains("'F'")) << questionTexts(second)[1].toStdString();
}
