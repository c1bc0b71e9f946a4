/*
 * Checks loading of a plain text file whose styles sit beside it as a 'styl' resource, and how
 * damaged style data is handled. A test writes the text, has packRuns build the resource bytes,
 * and calls attachStyl to put them in a sidecar file next to the text. StyledTextFile::load then
 * fills a QTextDocument, which formatAt inspects character by character. One test skips the files
 * and applies packed runs straight to a document.
 */
#include "text/StyledTextFile.h"

#include "formats/ResultCodes.h"
#include "items/FolderItem.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

class StyledTextFileTest : public TempHomeTest {
protected:
    // Style runs packed by python3's struct, so the layout is not our own reading of it.
    QByteArray packRuns(const QString& runsLiteral)
    {
        // The layout is big-endian: a 2-byte count, then 20 bytes for each run, beginning with its
        // 4-byte start. The argument is pasted in as Python source, so it may use hex numbers.
        const QString program = QStringLiteral(
            "import struct,sys\n"
            "runs=%1\n"
            "out=struct.pack('>H',len(runs))\n"
            "for start,font,face,size,rgb in runs:\n"
            "    out+=struct.pack('>IhhhBBh3H',start,12,10,font,face,0,size,*rgb)\n"
            "sys.stdout.buffer.write(out)\n").arg(runsLiteral);
        const Fixtures::ToolResult result = Fixtures::runTool("python3", {"-c", program});
        // A function that returns a value can't use ASSERT, so a failed run of the tool is noted
        // here and the test goes on with whatever came out.
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return result.out;
    }

    void attachStyl(const QString& file, const QByteArray& styl)
    {
        const QJsonObject description{{"resources", QJsonArray{QJsonValue(QJsonObject{
            {"type", "styl"}, {"id", 128}, {"data", QString::fromLatin1(styl.toBase64())}})}}};
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Fixtures::writeFile(workPath("styl.json"), QJsonDocument(description).toJson()));
        const QString script = Fixtures::sourceDir() + "/tests/platform/support/appledouble.py";
        // The AppleDouble convention keeps a file's resource fork in the same folder under the
        // same name with "._" in front, so the sidecar must follow the text file's name exactly.
        const QString sidecar = QFileInfo(file).absolutePath() + "/._" + QFileInfo(file).fileName();
        ASSERT_EQ(Fixtures::runTool("python3", {script, "write", workPath("styl.json"), sidecar}).exitCode, 0);
    }

    static QTextCharFormat formatAt(QTextDocument& document, int position)
    {
        QTextCursor cursor(&document);
        // The position must not be that of a paragraph mark: the cursor would then stand at the
        // start of the next paragraph and report that one's format.
        cursor.setPosition(position + 1);   // the format of the character before the cursor
        return cursor.charFormat();
    }
};

TEST_F(StyledTextFileTest, LoadsSystemEncodedTextWithItsStyleRuns)
{
    // "Caf\x8E" is "Café" in Mac OS Roman; CR ends the first paragraph.
    ASSERT_TRUE(Fixtures::writeFile(workPath("DiscT_0"), QByteArray("Caf\x8E\rBold red\rplain")));
    // Starts count characters, with the CR as one: "Bold red" begins at 5 and "plain" at 14. Face
    // 1 is bold and 6 is italic plus underline (2 + 4). Colours have 16 bits a channel, so 0xFFFF
    // becomes 255 and 0x8000 becomes 0x80.
    attachStyl(workPath("DiscT_0"),
               packRuns("[(0,3,0,9,(0,0,0)),(5,21,1,14,(0xFFFF,0,0)),(14,4,6,10,(0,0,0x8000))]"));

    QTextDocument document;
    ASSERT_EQ(StyledTextFile::load(FolderItem::fromPath(workPath("DiscT_0")), document), 0);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8("Café\nBold red\nplain"));
    EXPECT_EQ(document.blockCount(), 3);

    const QTextCharFormat first = formatAt(document, 0);
    EXPECT_EQ(first.fontPointSize(), 9);
    EXPECT_NE(first.fontWeight(), QFont::Bold);

    const QTextCharFormat bold = formatAt(document, 5);
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    EXPECT_EQ(bold.fontPointSize(), 14);
    EXPECT_EQ(bold.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(document, 12).fontPointSize(), 14);   // the run ends where the next begins

    const QTextCharFormat last = formatAt(document, 14);
    EXPECT_TRUE(last.fontItalic());
    EXPECT_TRUE(last.fontUnderline());
    EXPECT_EQ(last.foreground().color(), QColor(0, 0, 0x80));
}

TEST_F(StyledTextFileTest, DamagedOrMissingStylesLeaveTheTextReadable)
{
    struct Case {
        const char* name;
        QString runs;          // empty: no resource fork at all
        int truncateTo;        // cut the packed runs to this many bytes; -1 keeps them whole
    };
    // Two runs take 2 + 20 + 20 = 42 bytes, so cutting at 25 leaves one whole run and 3 bytes of
    // the second. Cutting at 2 leaves a count of one with no run behind it. In the second case a
    // run starts at 4000 in a text of five characters.
    const Case cases[] = {
        {"no fork", {}, -1},
        {"runs past the text", "[(0,0,0,12,(0,0,0)),(4000,0,1,30,(0,0,0))]", -1},
        {"cut short", "[(0,0,1,12,(0,0,0)),(2,0,1,30,(0,0,0))]", 25},
        {"count only", "[(0,0,1,12,(0,0,0))]", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so a sidecar written for one is not picked up by the
        // next.
        const QString path = workPath(QString("file_%1").arg(c.name).replace(' ', '_'));
        ASSERT_TRUE(Fixtures::writeFile(path, "hello"));
        if (!c.runs.isEmpty()) {
            QByteArray styl = packRuns(c.runs);
            if (c.truncateTo >= 0)
                styl.truncate(c.truncateTo);
            attachStyl(path, styl);
        }
        QTextDocument document;
        ASSERT_EQ(StyledTextFile::load(FolderItem::fromPath(path), document), 0);
        EXPECT_EQ(document.toPlainText(), "hello");
    }
}

TEST_F(StyledTextFileTest, StartsBeyondTwoGigabytesArePastTheText)
{
    // Read as signed numbers these starts were negative: the first run ended before it began
    // and the second styled the whole text from wherever the cursor stood.
    QTextDocument document;
    document.setPlainText("hello");
    // The first run reaches up to the second one's start, far past the end, so all five letters
    // are bold. The second, italic run must touch none of them.
    StyledTextFile::applyStyleRuns(packRuns("[(0,0,1,12,(0,0,0)),(0x80000000,0,2,30,(0,0,0))]"), document);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(formatAt(document, i).fontWeight(), QFont::Bold);
        EXPECT_FALSE(formatAt(document, i).fontItalic());
    }
}

TEST_F(StyledTextFileTest, AMissingFileLeavesTheDocumentAlone)
{
    // The document holds text beforehand to show that load does not clear it when the file can't
    // be found, so a caller can keep what it was showing.
    QTextDocument document;
    document.setPlainText("disclaimer");
    EXPECT_EQ(StyledTextFile::load(FolderItem::fromPath(workPath("absent")), document),
              ResultCodes::kFileNotFound);
    EXPECT_EQ(document.toPlainText(), "disclaimer");
}

}
