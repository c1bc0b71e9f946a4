/*
 * Drives previewfieldclass through real files in a temporary home: loading, typing, restyling,
 * searching and saving. A typical test writes a file, perhaps with a "._" sidecar of resources,
 * loads it with LoadstyledText, edits through the field, calls save() and then compares the bytes
 * on disk. Results are often judged by outside tools such as cmp, sha256sum and python3, so that
 * an error shared by the loading and saving code does not cancel itself out. Loading has to come
 * before editing, because save() writes back to the file that was loaded.
 */
#include "text/previewfieldclass.h"

#include "desktop/AlertPresenter.h"
#include "items/FolderItem.h"
#include "items/ItemResourceFork.h"
#include "multimedia/SystemBeep.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/Textsaver.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PreviewFieldTest : public TempHomeTest {
protected:
    // A sidecar holding the given resources, written by the outside script.
    void attachResources(const QString& file, const QJsonArray& resources)
    {
        // An ASSERT that fails in here ends this helper, not the test that called it; the test
        // goes on with the failure recorded.
        ASSERT_TRUE(Fixtures::writeFile(workPath("fork.json"), QJsonDocument(QJsonObject{{"resources", resources}}).toJson()));
        const QString script = Fixtures::sourceDir() + "/tests/platform/support/appledouble.py";
        const QString sidecar = QFileInfo(file).absolutePath() + "/._" + QFileInfo(file).fileName();
        ASSERT_EQ(Fixtures::runTool("python3", {script, "write", workPath("fork.json"), sidecar}).exitCode, 0);
    }
    static QJsonObject resource(const char* type, int id, const QByteArray& data)
    {
        // The data travels as base64 because JSON strings cannot carry arbitrary bytes.
        return {{"type", QString::fromLatin1(type)}, {"id", id}, {"data", QString::fromLatin1(data.toBase64())}};
    }
    static QByteArray sha256(const QString& path)
    {
        // sha256sum prints 64 hex digits and then the file name; the name is cut off.
        return Fixtures::runTool("sha256sum", {path}).out.left(64);
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // A file that does not open gives the same empty result as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void typeAtEnd(const QString& text)
    {
        // textCursor() hands out a copy, so the moved cursor must be set again before the text is
        // inserted there.
        QTextCursor cursor = field.textEdit()->textCursor();
        cursor.movePosition(QTextCursor::End);
        field.textEdit()->setTextCursor(cursor);
        field.textEdit()->insertPlainText(text);
    }

    // Must stay above field, which is given its address: members are built in this order and
    // destroyed in reverse, so window outlives field.
    QWidget window;
    previewfieldclass field{&window};
    // Tests put the button to answer with in answers and read the messages shown from alerts.
    RecordingAlertPresenter alerts;
};

}

TEST_F(PreviewFieldTest, SavesEachFileWithTheLineEndsItWasLoadedWith)
{
    // The expected bytes differ from the loaded ones by the final "!" alone, so a converted line
    // end, a changed encoding or a lost byte-order mark shows up. The lone byte 8E is not valid
    // UTF-8, which makes the Mac Roman row a test of the encoding as well.
    const struct { const char* name; QByteArray bytes; QByteArray expected; } cases[] = {
        {"LF", "one\ntwo\n", "one\ntwo\n!"},
        {"CR", "one\rtwo\r", "one\rtwo\r!"},
        {"CRLF", "one\r\ntwo\r\n", "one\r\ntwo\r\n!"},
        {"Mac Roman", "Caf\x8E\r", "Caf\x8E\r!"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFone\n", "\xEF\xBB\xBFone\n!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QStringLiteral("lines-%1.txt").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        ASSERT_TRUE(Fixtures::writeFile(path, c.bytes));
        ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
        // CR LF is one line end.
        const int lineEnds = int(c.bytes.count('\r') + c.bytes.count('\n') - c.bytes.count("\r\n"));
        // A final line end leaves an empty last block, hence one more: "one\r\ntwo\r\n" has 2 + 2
        // - 2 = 2 line ends and 3 blocks.
        EXPECT_EQ(field.textEdit()->document()->blockCount(), lineEnds + 1);
        typeAtEnd("!");
        EXPECT_TRUE(field.checkSave());
        ASSERT_EQ(field.save(), 0);
        EXPECT_FALSE(field.checkSave());
        const QString expected = path + ".expected";
        ASSERT_TRUE(Fixtures::writeFile(expected, c.expected));
        EXPECT_EQ(Fixtures::runTool("cmp", {path, expected}).exitCode, 0);
    }
}

// A text another program appended to after it was shown is not saved over unasked; kept, the
// edit stays in the field, and saved anyway, it replaces the file.
TEST_F(PreviewFieldTest, AnEditIsSavedOverAnotherProgramsChangeOnlyWhenTheUserSaysSo)
{
    const QString path = workPath("notes.txt");
    ASSERT_TRUE(Fixtures::writeFile(path, "one\n"));
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
    typeAtEnd("edited");
    {
        // The inner block destroys this QFile, which flushes and closes it, so the added line is
        // on disk before save() looks.
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::Append));
        other.write("another program's line\n");
    }
    // Answer 2 keeps the file as the other program left it; answer 1, further down, writes over
    // it.
    alerts.answers = {2};
    EXPECT_EQ(field.save(), Textsaver::kRefused);
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_TRUE(alerts.alerts.first().message.contains("was changed on disk"));
    EXPECT_EQ(contents(path), "one\nanother program's line\n");
    EXPECT_TRUE(field.checkSave());
    EXPECT_EQ(field.textEdit()->toPlainText(), "one\nedited");

    alerts.answers = {1};
    EXPECT_EQ(field.save(), 0);
    // The field's text replaces the whole file; the other program's line is not merged in.
    EXPECT_EQ(contents(path), "one\nedited");
    EXPECT_FALSE(field.checkSave());
}

TEST_F(PreviewFieldTest, ClippingsAndWebLocationsShowTheirResourceAndKeepTheirDataFork)
{
    // The third row has an empty "TEXT" resource, so the address must be taken from "url "
    // instead. The blank belongs to that type, as resource types are four characters long.
    const struct { const char* name; QJsonArray resources; const char* shown; } cases[] = {
        {"note.textclipping", {resource("TEXT", 256, "clipped text")}, "clipped text"},
        {"site.webloc", {resource("TEXT", 256, "https://example.org/a")}, "https://example.org/a"},
        {"bare.webloc", {resource("TEXT", 256, ""), resource("url ", 256, "https://example.org/b")},
         "https://example.org/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QString::fromLatin1(c.name));
        ASSERT_TRUE(Fixtures::writeFile(path, "data fork bytes"));
        attachResources(path, c.resources);
        // The resources live in the sidecar, a file of its own, so this hash covers the data fork
        // and must survive the save.
        const QByteArray before = sha256(path);
        ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
        EXPECT_EQ(field.Text(), QString::fromLatin1(c.shown));
        typeAtEnd("!");
        ASSERT_EQ(field.save(), 0);
        EXPECT_EQ(sha256(path), before);
        {
            // The text, the address of a web location, and the styles, each under 256.
            auto fork = FolderItem::fromPath(path).OpenResourceFork();
            ASSERT_TRUE(fork);
            const QByteArray text = QByteArray(c.shown) + "!";
            // Holds for bare.webloc too: its "TEXT" was empty before and receives the edited
            // address along with "url ".
            EXPECT_EQ(fork->GetResource("TEXT", 256), text);
            if (QByteArray(c.name).endsWith(".webloc")) {
                EXPECT_EQ(fork->GetResource("url ", 256), text);
            }
            EXPECT_EQ(fork->ResourceCount("styl"), 1);
            const QByteArray styl = fork->GetResource("styl", 256);
            // Guards the two index accesses below; those bytes are the big-endian number of style
            // runs.
            ASSERT_GE(styl.size(), 2);
            EXPECT_GE((static_cast<uchar>(styl[0]) << 8) | static_cast<uchar>(styl[1]), 1);
        }
        // Loads from disk again, so the text compared is what was stored and not what the field
        // still held.
        ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
        EXPECT_EQ(field.Text(), QString::fromLatin1(c.shown) + "!");
    }
}

TEST_F(PreviewFieldTest, NeverSavesAPartOrWhatDidNotOpen)
{
    const QString path = workPath("long.txt");
    const QByteArray bytes(5000, 'x');
    ASSERT_TRUE(Fixtures::writeFile(path, bytes));
    // Styles off with a limit: the beginning, read-only, never saved over the whole.
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 2, 1024, 2), 0);
    EXPECT_EQ(field.Text().size(), 1024);
    EXPECT_TRUE(field.textEdit()->isReadOnly());
    // The 1024 characters shown are not the whole text; writing them back would cut off the other
    // 3976 bytes.
    EXPECT_EQ(field.save(), -1);
    EXPECT_EQ(contents(path), bytes);

    // A limit below -1 is the whole file.
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 2, -5, 2), 0);
    EXPECT_EQ(field.Text().size(), 5000);

    // A data fork that does not open: an error, a read-only empty view, and no save.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    // Root may open a file whatever its mode, so the failure cannot be provoked when the tests run
    // as root.
    if (::geteuid() != 0) {
        EXPECT_NE(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
        EXPECT_TRUE(field.textEdit()->isReadOnly());
        // The 5000 characters of the previous load must be gone, or they would pass for this
        // file's contents.
        EXPECT_TRUE(field.Text().isEmpty());
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // The file is writable again by now, so the refusal has to come from the failed load and
        // not from the mode.
        EXPECT_NE(field.save(), 0);
        EXPECT_EQ(contents(path), bytes);
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
}

TEST_F(PreviewFieldTest, StyleRunsComeBackAsTheyWereAndFollowARestyle)
{
    // Runs packed by python3's struct: offsets in the file's bytes ("é" is two bytes in UTF-8).
    const QString program = QStringLiteral(
        "import struct,sys\n"
        "runs=[(0,12,10,3,0,9,(0,0,0)),(7,16,13,21,1,14,(0xFFFF,0,0)),(13,12,10,4,0x22,0,(0,0,0x8000))]\n"
        "out=struct.pack('>H',len(runs))\n"
        "for start,height,ascent,font,face,size,rgb in runs:\n"
        "    out+=struct.pack('>IhhhBBh3H',start,height,ascent,font,face,0,size,*rgb)\n"
        "sys.stdout.buffer.write(out)\n");
    const QByteArray styl = Fixtures::runTool("python3", {"-c", program}).out;
    // A count of 2 bytes and three runs of 20 bytes each: 2 + 3 * 20 = 62.
    ASSERT_EQ(styl.size(), 62);
    const QString path = workPath("styled.txt");
    // "Bold" starts at byte 7 and "rest" at byte 13, matching the runs. In the field they start at
    // positions 5 and 10, since "é" and each CR LF take one position there.
    ASSERT_TRUE(Fixtures::writeFile(path, QByteArray("Caf\xC3\xA9\r\nBold\r\nrest")));
    attachResources(path, {resource("styl", 128, styl)});
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
    QTextCursor cursor(field.textEdit()->document());
    cursor.setPosition(6);     // inside "Bold", the sixth character
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // Saved unchanged: the same text and the same 'styl' bytes.
    field.haschanged();
    ASSERT_EQ(field.save(), 0);
    EXPECT_EQ(contents(path), QByteArray("Caf\xC3\xA9\r\nBold\r\nrest"));
    {
        auto fork = FolderItem::fromPath(path).OpenResourceFork();
        ASSERT_TRUE(fork);
        // The resource is found under 128, the number it was attached with. Hex strings make a
        // mismatch readable in the test output.
        EXPECT_EQ(fork->GetResource("styl", 128).toHex().toStdString(), styl.toHex().toStdString());
    }
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
    cursor = QTextCursor(field.textEdit()->document());
    cursor.setPosition(12);    // inside "rest": italic and condensed
    EXPECT_TRUE(cursor.charFormat().fontItalic());
    EXPECT_EQ(cursor.charFormat().fontStretch(), int(QFont::Condensed));

    // The styles cannot go in (the sidecar grew past what may be written): the new text is in
    // the file, the message says only it was saved, and the field still counts as changed.
    attachResources(path, {resource("styl", 128, styl), resource("PICT", 128, QByteArray(64 * 1024, 'p'))});
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
    // The first save stores what the sidecar keeps of the old file; the limit then stops only it.
    typeAtEnd("?");
    ASSERT_EQ(field.save(), 0);
    typeAtEnd("!");
    {
        // The 64 KiB picture puts the sidecar above this limit while the text stays far below it,
        // so writing the text succeeds and writing the styles fails. The limit is confined to this
        // block.
        FileSizeLimit limit(32 * 1024);
        EXPECT_EQ(field.save(), Textsaver::kTextOnly);
    }
    // Both marks are there: "?" from the first save and "!" from the one under the limit.
    EXPECT_EQ(contents(path), QByteArray("Caf\xC3\xA9\r\nBold\r\nrest?!"));
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(alerts.alerts.first().message,
              "Only the text was saved: its styles could not be saved beside it. Maybe the file is locked or in use.");
    EXPECT_TRUE(field.checkSave());
}

TEST_F(PreviewFieldTest, SearchesWrapAfterAFailureAndReplaceAllHonoursCase)
{
    const QString path = workPath("find.txt");
    ASSERT_TRUE(Fixtures::writeFile(path, "abc ABC abc"));
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
    CountingBeep beeps;
    field.setSelection(0, 0);
    // The steps depend on their order, as each search goes on from the selection the one before
    // left. After the third fails, the selection stays at 8, and the fourth can wrap to 0.
    const struct { bool caseSensitive; bool wrap; bool found; int start; } steps[] = {
        {true, false, true, 0},     // "abc" at 0
        {true, false, true, 8},     // skips "ABC"
        {true, true, false, 8},     // fails at the end
        {true, true, true, 0},      // wraps after the failure
        {false, false, true, 4},    // "ABC" when case does not matter
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.start);
        EXPECT_EQ(field.F_findnext("abc", "", false, false, step.caseSensitive, false, false, step.wrap), step.found);
        EXPECT_EQ(field.SelStart(), step.start);
    }
    // The one beep belongs to the third step, the only search that finds nothing.
    EXPECT_EQ(beeps.count, 1);

    // Replace + Find never finds inside its own replacement, and answers false.
    field.setSelection(0, 3);
    // The text becomes "abcabc ABC abc". The "abc" at 3 lies inside the replacement and is passed
    // over, "ABC" at 7 differs in case, and so the selection lands at 11.
    EXPECT_FALSE(field.F_findnext("abc", "abcabc", true, false, true, false, false, false));
    EXPECT_EQ(field.Text(), "abcabc ABC abc");
    EXPECT_EQ(field.SelStart(), 11);

    field.setSelection(0, 0);
    // The fourth argument decides about case: true leaves "ABC" alone here, false lets the next
    // call replace it.
    field.F_replaceAll("abc", "x", false, true, false);
    EXPECT_EQ(field.Text(), "xx ABC x");
    field.F_replaceAll("abc", "y", false, false, false);
    EXPECT_EQ(field.Text(), "xx y x");
}

TEST_F(PreviewFieldTest, RestyledTextSavesItsRunsWhereOutsideToolsReadThem)
{
    const QString path = workPath("plain.txt");
    ASSERT_TRUE(Fixtures::writeFile(path, "\xC3\xA9t\xC3\xA9 two three"));
    ASSERT_EQ(field.LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
    // The arguments are start and length, in characters. "two" is at character 4 but at byte 6,
    // because both "é" before it take two bytes.
    field.setSelection(4, 3);      // "two", after two characters of two bytes each
    field.mtogglebold();
    field.setcolor(QColor(255, 0, 0));
    field.setSelection(8, 5);
    // Changes the letters themselves and not their style, so "Three" gets no run of its own below.
    field.setcase("Titlecase");
    EXPECT_EQ(field.SelStart(), 8);
    EXPECT_EQ(field.SelLength(), 5);
    field.haschanged();
    ASSERT_EQ(field.save(), 0);
    EXPECT_EQ(contents(path), QByteArray("\xC3\xA9t\xC3\xA9 two Three"));

    // The runs as python3's struct reads them from the sidecar: start, face, red.
    const QString program = QStringLiteral(
        "import base64,json,struct,subprocess,sys\n"
        "info=json.loads(subprocess.run([sys.executable,sys.argv[1],'read',sys.argv[2]],capture_output=True).stdout)\n"
        "styl=[r for r in info['resources'] if r['type']=='styl'][0]\n"
        "data=base64.b64decode(styl['data'])\n"
        "for i in range(struct.unpack_from('>H',data,0)[0]):\n"
        "    start,h,a,font,face,f,size,r,g,b=struct.unpack_from('>IhhhBBh3H',data,2+20*i)\n"
        "    print(start,face,r)\n");
    const QString sidecar = workPath("._plain.txt");
    // After -c, python3 puts the script in sys.argv[1] and the sidecar in sys.argv[2]. No
    // resources were attached in this test, so the sidecar comes from save().
    const Fixtures::ToolResult runs = Fixtures::runTool(
        "python3", {"-c", program, Fixtures::sourceDir() + "/tests/platform/support/appledouble.py", sidecar});
    ASSERT_EQ(runs.exitCode, 0) << runs.err.constData();
    // Bold red runs from byte 6 up to byte 9, where a plain run has to end it. Red 255 is stored
    // as 65535, since the file keeps 16 bits per colour.
    EXPECT_EQ(runs.out, QByteArray("0 0 0\n6 1 65535\n9 0 0\n"));
}
