#include "text/RtfExport.h"
#include "text/RtfEditField.h"
#include "text/RtfImport.h"

#include "formats/RtfWriter.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "platform/FolderItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPen>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace std::string_literals;

namespace {

class CollectingSink : public RtfRunSink {
public:
    void run(const QString& text, const QTextCharFormat& format, const QTextBlockFormat& block) override
    {
        runs.append({text, format, block});
    }
    QList<TextRun> runs;
};

QString rtfFixture(const char* name)
{
    return Fixtures::sourceDir() + QStringLiteral("/tests/text/data/rtf/") + QString::fromLatin1(name);
}

QList<TextRun> importRuns(const QByteArray& bytes, const QStringList& installed,
                          const std::function<bool()>& stopped = [] { return false; })
{
    FakeBinaryStream stream;
    stream.m = bytes;
    stream.length = bytes.size();
    CollectingSink sink;
    RtfImport parser(installed);
    parser.Parse(stream, sink, stopped);
    return sink.runs;
}

// The document a field shows after taking the runs.
void fillDocument(QTextDocument& document, const QList<TextRun>& runs)
{
    QTextCursor cursor(&document);
    for (const TextRun& run : runs)
        RtfImport::insertRun(cursor, run);
}

QString joined(const QList<TextRun>& runs)
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

// The run holding needle.
TextRun runWith(const QList<TextRun>& runs, const QString& needle)
{
    for (const TextRun& run : runs) {
        if (run.text.contains(needle))
            return run;
    }
    ADD_FAILURE() << "no run holds " << needle.toStdString();
    return {};
}

const QStringList kInstalledFonts{"DejaVu Serif", "Liberation Sans", "Helvetica", "Courier"};

TEST(RtfImportTest, ReadsDocumentsOtherProgramsWrote)
{
    struct Case {
        const char* file;
        QString text;
        std::function<void(const QList<TextRun>&)> check;
    };
    const QList<Case> cases{
        {"cafe.rtf", QStringLiteral("Café\n"),
         [](const QList<TextRun>& runs) {
             const TextRun cafe = runWith(runs, QStringLiteral("Café"));
             EXPECT_EQ(cafe.format.fontWeight(), QFont::Bold);
             EXPECT_TRUE(cafe.format.fontItalic());
             EXPECT_EQ(cafe.format.foreground().color(), QColor(255, 0, 0));
             EXPECT_EQ(cafe.format.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
             EXPECT_EQ(cafe.block.alignment(), Qt::AlignHCenter);
         }},
        {"scripts.rtf", QStringLiteral("Привет\n日本語\na b\n"),
         [](const QList<TextRun>& runs) {
             EXPECT_EQ(runWith(runs, QStringLiteral("a b")).block.alignment(), Qt::AlignRight);
             EXPECT_EQ(runWith(runs, QStringLiteral("Привет")).block.alignment(), Qt::AlignLeft);
         }},
        {"tabs.rtf", QStringLiteral("Name\tValue\nCafé\t5\n"), [](const QList<TextRun>&) {}},
        {"pandoc-sample.rtf", QStringLiteral("Title\nSome bold and emphasis, café €.\nSecond paragraph with code.\n"),
         [](const QList<TextRun>& runs) {
             const TextRun title = runWith(runs, QStringLiteral("Title"));
             EXPECT_EQ(title.format.fontPointSize(), 18);
             EXPECT_EQ(title.format.fontWeight(), QFont::Bold);
             EXPECT_EQ(runWith(runs, QStringLiteral("bold")).format.fontWeight(), QFont::Bold);
             EXPECT_NE(runWith(runs, QStringLiteral("Some")).format.fontWeight(), QFont::Bold);
             EXPECT_TRUE(runWith(runs, QStringLiteral("emphasis")).format.fontItalic());
             EXPECT_EQ(runWith(runs, QStringLiteral("code")).format.fontFamilies().toStringList(), QStringList{"Courier"});
             EXPECT_EQ(runWith(runs, QStringLiteral("Some")).format.fontFamilies().toStringList(),
                       QStringList{"Helvetica"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = Fixtures::readFile(rtfFixture(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        const QList<TextRun> runs = importRuns(bytes, kInstalledFonts);
        EXPECT_EQ(joined(runs), c.text);
        c.check(runs);
    }
}

TEST(RtfImportTest, MergesRunsOfOneFormatAndStopsWhenAsked)
{
    const QList<TextRun> runs = importRuns("{\\rtf1 a\\par b{\\b0 c}\\qc d}", {});
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, "a\nbc");
    EXPECT_EQ(runs[1].text, "d");
    EXPECT_TRUE(importRuns("{\\rtf1 a\\par b}", {}, [] { return true; }).isEmpty());

    // The stream stands where the read ended.
    FakeBinaryStream stream;
    stream.m = "{\\rtf1 a}}xyz";
    stream.length = stream.m.size();
    CollectingSink sink;
    RtfImport parser({});
    parser.Parse(stream, sink, [] { return false; });
    EXPECT_EQ(stream.position, 10);
    EXPECT_FALSE(parser.complete());
}

TEST(RtfImportTest, ParagraphsTakeTheAlignmentInForceAtTheirEnd)
{
    QTextDocument document;
    fillDocument(document, importRuns("{\\rtf1\\qc one\\par\\pard two\\par\\qr three\\par\\pard\\qj four}", {}));
    ASSERT_EQ(document.blockCount(), 4);
    EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(document.findBlockByNumber(1).blockFormat().hasProperty(QTextFormat::BlockAlignment));
    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignJustify);
}

QByteArray exported(const QTextDocument& document)
{
    RtfWriter writer;
    EXPECT_EQ(RtfExport::exportDocument(document, writer), 0);
    return writer.bytes();
}

TEST(RtfImportTest, ExportsDocumentsAsTheFieldKeepsThem)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Geneva"), 12));
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    cursor.insertText(QStringLiteral("one"), plain);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("two"), plain);
    QTextCharFormat styled;
    styled.setFontFamilies({QStringLiteral("Courier")});
    styled.setFontPointSize(9);
    styled.setFontWeight(QFont::Bold);
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setTextOutline(QPen(Qt::black, 0.5));
    styled.setProperty(RtfEditField::kShadowProperty, true);
    styled.setFontStretch(QFont::Condensed);
    styled.setForeground(QColor(0, 0, 255));
    cursor.insertText(QStringLiteral("x{y}"), styled);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("é€"), plain);

    EXPECT_EQ(exported(document).toStdString(),
              "{\\rtf1\\mac{\\fonttbl{\\f1\\fnil Geneva;}{\\f2\\fmodern Courier;}}"
              "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
              "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 one\\par "
              "\\qc two\\f2\\fs18\\cf2\\b\\i\\ul\\expnd-4\\outl\\shad x\\{y\\}\\par "
              // The empty paragraph keeps the style before it: only its alignment changes.
              "\\qr \\par "
              "\\qc\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 \\'8E\\'DB}"s);
}

// Read back what we wrote: the same runs.
TEST(RtfImportTest, ReadsBackWhatItWrites)
{
    QTextDocument original;
    fillDocument(original, importRuns(Fixtures::readFile(rtfFixture("pandoc-sample.rtf")), kInstalledFonts));
    const QByteArray bytes = exported(original);
    QTextDocument again;
    fillDocument(again, importRuns(bytes, kInstalledFonts));
    EXPECT_EQ(again.toPlainText(), original.toPlainText());
    EXPECT_EQ(exported(again), bytes);
}

// The words of a pandoc tree, all of them and those inside both Strong and Emph.
void collectPandocText(const QJsonValue& value, bool strong, bool emph, QString& strongEmph, QString& all)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectPandocText(item, strong, emph, strongEmph, all);
        return;
    }
    const QJsonObject node = value.toObject();
    const QString type = node.value(QStringLiteral("t")).toString();
    QString words;
    if (type == QLatin1String("Str"))
        words = node.value(QStringLiteral("c")).toString();
    else if (type == QLatin1String("Space"))
        words = QStringLiteral(" ");
    all += words;
    if (strong && emph)
        strongEmph += words;
    if (node.value(QStringLiteral("c")).isArray())
        collectPandocText(node.value(QStringLiteral("c")), strong || type == QLatin1String("Strong"),
                          emph || type == QLatin1String("Emph"), strongEmph, all);
}

class RtfWitnessTest : public TempHomeTest {};

// The loader runs the reader on its own thread and the field takes the runs.
TEST_F(RtfWitnessTest, TheLoaderReadsADocumentIntoTheField)
{
    QByteArray bytes = Fixtures::readFile(rtfFixture("pandoc-sample.rtf"));
    // Long enough for several batches of runs.
    for (int i = 0; i < 400; ++i)
        bytes.insert(bytes.lastIndexOf('}'), "{\\b x}y");
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("doc.rtf")), bytes));
    auto stream = std::make_unique<FakeBinaryStream>();
    ASSERT_EQ(stream->CreateStream(FolderItem::fromPath(workPath(QStringLiteral("doc.rtf"))), -1), 0);
    RtfEditField field;
    QSignalSpy ended(&field, &RtfEditField::importEnded);
    field.startImport(std::move(stream), makeRtfParser(kInstalledFonts));
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_TRUE(ended.first().first().toBool());
    const QString text = field.fieldText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Title\nSome bold and emphasis, café €.\n"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("xy").repeated(400)));
    QTextCursor cursor(field.document());
    cursor.setPosition(text.indexOf(QStringLiteral("bold")) + 1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(text.indexOf(QStringLiteral("Some")) + 1);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

// A document another program wrote, read, edited and written again, reads the same in three
// other programs.
TEST_F(RtfWitnessTest, OtherProgramsReadWhatWeWrite)
{
    QTextDocument document;
    fillDocument(document, importRuns(Fixtures::readFile(rtfFixture("cafe.rtf")), kInstalledFonts));
    QTextCursor cursor = document.find(QStringLiteral("Café"));
    ASSERT_FALSE(cursor.isNull());
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(QStringLiteral("Le "));   // in the style around it
    const QString path = workPath(QStringLiteral("edited.rtf"));
    ASSERT_TRUE(Fixtures::writeFile(path, exported(document)));

    const Fixtures::ToolResult json = Fixtures::runTool(QStringLiteral("pandoc"), {QStringLiteral("-t"), QStringLiteral("json"), path});
    ASSERT_EQ(json.exitCode, 0) << json.err.constData();
    // All of the text inside Strong and Emph, in either nesting.
    QString strongEmph;
    QString all;
    collectPandocText(QJsonDocument::fromJson(json.out).object().value(QStringLiteral("blocks")), false, false,
                      strongEmph, all);
    EXPECT_EQ(all, QStringLiteral("Le Café")) << json.out.constData();
    EXPECT_EQ(strongEmph, all);

    const Fixtures::ToolResult html = Fixtures::runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    ASSERT_EQ(html.exitCode, 0) << html.err.constData();
    const QString page = QString::fromUtf8(html.out).toLower();
    EXPECT_TRUE(page.contains(QStringLiteral("#ff0000"))) << html.out.constData();
    EXPECT_TRUE(page.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<i>")));
    EXPECT_TRUE(page.contains(QStringLiteral("caf&eacute;")) || page.contains(QStringLiteral("café")));

    const QString profile = QStringLiteral("file://") + workPath(QStringLiteral("office-profile"));
    const Fixtures::ToolResult office = Fixtures::runTool(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), workPath(QStringLiteral("office")), path},
        {}, 300000);
    ASSERT_EQ(office.exitCode, 0) << office.err.constData();
    const QString text = QString::fromUtf8(Fixtures::readFile(workPath(QStringLiteral("office/edited.txt"))));
    EXPECT_EQ(text.trimmed().remove(QChar(0xFEFF)), QStringLiteral("Le Café"));
}

}
