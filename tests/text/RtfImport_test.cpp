/*
 * Runs RTF bytes through the importer and back out through the exporter, and checks text, formats,
 * pictures and kept groups at each stage. The usual path is importRuns, which parses bytes into a
 * list of runs, then fillDocument, which inserts them into a QTextDocument, then exported, which
 * writes that document as RTF again. keptGroups takes a shorter path and drives the reader alone,
 * to list the groups it hands over unparsed. The last tests go through the threaded loader and the
 * edit field, and through pandoc, unrtf and LibreOffice, which must read the written file alike.
 */
#include "text/RtfExport.h"
#include "text/RtfEditField.h"
#include "text/RtfImport.h"

#include "formats/RtfReader.h"
#include "formats/RtfWriter.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "items/FolderItem.h"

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
    void object(const QTextCharFormat& format, const QTextBlockFormat& block, const QImage& picture) override
    {
        // An object has no text of its own, so it gets the one replacement character that joined
        // counts on. The picture is set on these runs only; text runs leave it at its default.
        runs.append({QString(QChar::ObjectReplacementCharacter), format, block, picture});
    }
    QList<TextRun> runs;
};

QString rtfFixture(const char* name)
{
    return Fixtures::sourceDir() + QStringLiteral("/tests/text/data/rtf/") + QString::fromLatin1(name);
}

// The default for stopped never asks the parser to stop, so a plain call reads the whole input.
// The font list is passed in by the caller, which lets a test with no interest in fonts give an
// empty one.
QList<TextRun> importRuns(const QByteArray& bytes, const QStringList& installed,
                          const std::function<bool()>& stopped = [] { return false; })
{
    FakeBinaryStream stream;
    stream.m = bytes;
    // The fake stream is filled by hand here, so its length has to be set to match the bytes.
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

// The text the runs show, with an object character for each picture or object.
QString joined(const QList<TextRun>& runs)
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

// The run holding the end of needle: the document's first character may be a run of its own,
// carrying the groups that came before it.
TextRun runWith(const QList<TextRun>& runs, const QString& needle)
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    // The search runs over the joined text because a needle may span several runs. With runs "T"
    // and "itle" and the needle "Title", at is 0 and end is 5; the first run reaches only 1, the
    // second reaches 5 and is returned.
    const qsizetype at = text.indexOf(needle);
    if (at < 0) {
        // ADD_FAILURE marks the test as failed but lets it go on, so the caller gets an empty run
        // and its own checks then fail as well.
        ADD_FAILURE() << "no run holds " << needle.toStdString();
        return {};
    }
    const qsizetype end = at + needle.size();
    qsizetype from = 0;
    for (const TextRun& run : runs) {
        if (from + run.text.size() >= end)
            return run;
        from += run.text.size();
    }
    // A non-empty needle that was found ends within the joined text, so the loop has returned
    // before this point; the line satisfies the compiler.
    return {};
}

// The expected font families in the checks below all come from this list, so a family added to a
// check has to be added here too.
const QStringList kInstalledFonts{"DejaVu Serif", "Liberation Sans", "Helvetica", "Courier"};

TEST(RtfImportTest, ReadsDocumentsOtherProgramsWrote)
{
    // Each case gives the whole text of a fixture, compared exactly, and a check for the formats
    // that matter in it. A fixture that is only about text has an empty check.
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
             // alignment() answers left both for a paragraph set to the left and for one with no
             // alignment at all, so this line accepts either.
             EXPECT_EQ(runWith(runs, QStringLiteral("Привет")).block.alignment(), Qt::AlignLeft);
         }},
        {"tabs.rtf", QStringLiteral("Name\tValue\nCafé\t5\n"), [](const QList<TextRun>&) {}},
        {"pandoc-sample.rtf", QStringLiteral("Title\nSome bold and emphasis, café €.\nSecond paragraph with code.\n"),
         [](const QList<TextRun>& runs) {
             const TextRun title = runWith(runs, QStringLiteral("Title"));
             EXPECT_EQ(title.format.fontPointSize(), 18);
             EXPECT_EQ(title.format.fontWeight(), QFont::Bold);
             EXPECT_EQ(runWith(runs, QStringLiteral("bold")).format.fontWeight(), QFont::Bold);
             // The check is "not bold" rather than "normal", so it holds whether the run carries
             // an explicit weight or none.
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
        // Without this stop a fixture that can't be read would show up as a puzzling text
        // difference. ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_FALSE(bytes.isEmpty());
        const QList<TextRun> runs = importRuns(bytes, kInstalledFonts);
        EXPECT_EQ(joined(runs), c.text);
        c.check(runs);
    }
}

// The header of a document, which a first-load limit does not count, ends where the reader
// meets the first text or picture.
TEST(RtfImportTest, TheHeaderEndsWhereTheFirstTextOrPictureBegins)
{
    const QByteArray letter = Fixtures::readFile(rtfFixture("tabs.rtf"));
    // The expected place is given by the bytes that follow it, not by an offset, so a fixture can
    // change its header without changing the case.
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray after;   // what follows the header, blanks aside; empty: no end in the bytes
    };
    // The title "T" inside the info group is made of letters too, yet it must not end the header:
    // only text the document shows does. A picture ends it at the opening brace of its group, and
    // a paragraph mark counts as text. The last case cuts the letter 40 bytes before its first
    // word, so no end can be found.
    const QList<Case> cases{
        {"LibreOffice's letter", letter, "Name\\tab"},
        {"tables and information", "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\info{\\title T}}\\f0 Hello}", "Hello"},
        {"a picture first", "{\\rtf1{\\*\\generator x;}{\\pict\\pngblip 0102} after}", "{\\pict"},
        {"a paragraph mark first", "{\\rtf1{\\info{\\title T}}\\par x}", "\\par"},
        {"cut inside the header", letter.left(letter.indexOf("Name") - 40), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 header = RtfImport::headerLength(c.bytes);
        if (c.after.isEmpty()) {
            // A negative length tells "no text or picture seen yet" apart from 0, which would be a
            // real offset.
            EXPECT_EQ(header, -1);
            continue;
        }
        ASSERT_GE(header, 0);
        // The offset may point at blanks or line ends in front of the text, so they are trimmed
        // before the comparison. On failure the next 40 bytes are printed.
        EXPECT_TRUE(c.bytes.mid(header).trimmed().startsWith(c.after)) << c.bytes.mid(header, 40).toStdString();
    }
}

TEST(RtfImportTest, MergesRunsOfOneFormatAndStopsWhenAsked)
{
    // Turning bold off where it was never on changes nothing, so "c" joins the run before it,
    // group or not, and the paragraph mark is a newline within the same run. Centring changes the
    // block format, which is what starts the second run.
    const QList<TextRun> runs = importRuns("{\\rtf1 a\\par b{\\b0 c}\\qc d}", {});
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, "a\nbc");
    EXPECT_EQ(runs[1].text, "d");
    // A stop condition that is true from the start must yield no runs, not even the "a" at the
    // beginning.
    EXPECT_TRUE(importRuns("{\\rtf1 a\\par b}", {}, [] { return true; }).isEmpty());

    // The stream stands where the read ended.
    FakeBinaryStream stream;
    // The second closing brace has no partner. It is the tenth byte, so a read that ends on it
    // leaves the position at 10, with "xyz" unread, and the parser reports the document as not
    // complete.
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
    // Each paragraph sets its alignment in a different way: set before the text, reset by \pard,
    // set without a reset, and reset then set. The second shows that centring does not leak past
    // \pard.
    fillDocument(document, importRuns("{\\rtf1\\qc one\\par\\pard two\\par\\qr three\\par\\pard\\qj four}", {}));
    ASSERT_EQ(document.blockCount(), 4);
    EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    // After \pard the property must be absent, not set to left. Comparing alignment() could not
    // tell the two apart, since it answers left in both cases.
    EXPECT_FALSE(document.findBlockByNumber(1).blockFormat().hasProperty(QTextFormat::BlockAlignment));
    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignJustify);
}

QByteArray exported(const QTextDocument& document)
{
    RtfWriter writer;
    // A non-zero result fails the test but does not stop it, so the bytes written so far are still
    // returned and compared.
    EXPECT_EQ(RtfExport::exportDocument(document, writer), 0);
    return writer.bytes();
}

TEST(RtfImportTest, ExportsDocumentsAsTheFieldKeepsThem)
{
    QTextDocument document;
    // The plain format below sets no font or size, so the Geneva and the \fs24 in the expected
    // output can only come from this default font.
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
    // Qt's character format has no shadow of its own, so the field keeps it under a custom
    // property, which the exporter has to look up by the same key.
    styled.setProperty(RtfEditField::kShadowProperty, true);
    styled.setFontStretch(QFont::Condensed);
    styled.setForeground(QColor(0, 0, 255));
    cursor.insertText(QStringLiteral("x{y}"), styled);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // This paragraph stays empty, which tests that a paragraph without characters still writes its
    // alignment and its mark.
    cursor.insertBlock(right);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("é€"), plain);

    // The first text is preceded by the full state; after that only what differs is written, so
    // "two" needs nothing but \qc. Sizes are in half-points: 12 becomes \fs24 and 9 becomes \fs18.
    // Fonts are numbered from 1, and so are colours, after the empty first entry of the colour
    // table. Braces in the text are escaped, and é and € become their Mac OS Roman bytes, 8E and
    // DB, to agree with \mac.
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
    // The fixture's own bytes are not compared, since another program laid them out differently.
    // What must be stable is our output: importing it and exporting again has to give the same
    // bytes, so nothing is lost or added in a round trip.
    QTextDocument original;
    fillDocument(original, importRuns(Fixtures::readFile(rtfFixture("pandoc-sample.rtf")), kInstalledFonts));
    const QByteArray bytes = exported(original);
    QTextDocument again;
    fillDocument(again, importRuns(bytes, kInstalledFonts));
    EXPECT_EQ(again.toPlainText(), original.toPlainText());
    EXPECT_EQ(exported(again), bytes);
}

// The groups a read keeps, in order.
class KeptGroups : public RtfTarget {
public:
    int Preprocess() override { return 0; }
    int Postprocess(qint64) override { return 0; }
    void SetState(const RtfState&) override {}
    bool Write(const QString&) override { return true; }
    void UnknownCommandfound(bool) override {}
    // The only callback that records anything; text and state changes are let through without
    // being stored, so a test sees kept groups and nothing else.
    void Keep(const RtfKept& group) override { groups.append(group); }
    QList<RtfKept> groups;
};

QList<RtfKept> keptGroups(const QByteArray& bytes)
{
    KeptGroups target;
    RtfReader reader({});
    RtfInput input{bytes, 0};
    reader.Parse(input, target, [] { return false; });
    return target.groups;
}

// Selects one kind, so that plain groups and the starts of fields can be compared apart from each
// other. The order of the document is preserved.
QByteArrayList keptBytes(const QList<RtfKept>& groups, RtfKept::Kind kind = RtfKept::Kind::Group)
{
    QByteArrayList bytes;
    for (const RtfKept& group : groups) {
        if (group.kind == kind)
            bytes.append(group.bytes);
    }
    return bytes;
}

// The pictures a document shows, in text order.
QList<QImage> shownPictures(const QTextDocument& document)
{
    QList<QImage> pictures;
    // An image is a fragment whose format holds only a name; the pixels are a resource of the
    // document under that name. A name without a resource gives a null image that still counts in
    // the list, so callers check sizes as well as the number.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                pictures.append(document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>());
        }
    }
    return pictures;
}

// Pictures and fields other programs wrote are shown, never turned into text, and written back
// as they came.
TEST(RtfImportTest, PicturesAndFieldsOfOtherProgramsAreShownAndWrittenBackAsTheyCame)
{
    // The double spaces mark where a picture stood between two blanks. Both sides are simplified
    // before they are compared, so the exact blanks and line ends, which may differ between the
    // two fixtures, do not matter.
    const QString shown = QStringLiteral("Before the picture  after it.\nA JPEG  here.\nA link to the example page ends.");
    for (const char* name : {"pictures.rtf", "pictures-pandoc.rtf"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = Fixtures::readFile(rtfFixture(name));
        ASSERT_FALSE(bytes.isEmpty());
        QTextDocument document;
        fillDocument(document, importRuns(bytes, kInstalledFonts));
        const QString text = document.toPlainText().remove(QChar::ObjectReplacementCharacter);
        EXPECT_EQ(text.simplified(), shown.simplified()) << text.toStdString();
        // RTF can carry a picture as hex digits, so a picture group mistaken for text would leave
        // a string like this one in the document.
        EXPECT_FALSE(text.contains(QStringLiteral("89504e47")));

        const QList<QImage> pictures = shownPictures(document);
        ASSERT_EQ(pictures.size(), 2);
        EXPECT_EQ(pictures[0].size(), QSize(8, 6));
        EXPECT_EQ(pictures[0].pixelColor(0, 0), QColor(255, 0, 0));
        EXPECT_EQ(pictures[1].size(), QSize(8, 6));
        // JPEG compression shifts colours a little, so this pixel is tested for being clearly
        // green, while the first picture's pixel is compared exactly.
        EXPECT_EQ(pictures[1].pixelColor(7, 5).green() > 100 && pictures[1].pixelColor(7, 5).red() < 60, true);

        // Every kept group goes back unchanged, in its order, the field around its text.
        const QByteArray written = exported(document);
        // Both sides pass through the same reader, so the comparison is between the groups it
        // finds in the original and those it finds in our output, byte for byte.
        const QList<RtfKept> before = keptGroups(bytes);
        const QList<RtfKept> after = keptGroups(written);
        EXPECT_EQ(keptBytes(after), keptBytes(before));
        EXPECT_EQ(keptBytes(after, RtfKept::Kind::FieldStart), keptBytes(before, RtfKept::Kind::FieldStart));
        // The equality above would also hold if both lists were empty; this proves that the field
        // was really seen.
        EXPECT_EQ(keptBytes(after, RtfKept::Kind::FieldStart).size(), 1);
        QTextDocument again;
        fillDocument(again, importRuns(written, kInstalledFonts));
        EXPECT_EQ(again.toPlainText(), document.toPlainText());
        EXPECT_EQ(shownPictures(again).size(), 2);
        // The link keeps its look, and the text after it its own.
        QTextCursor link = again.find(QStringLiteral("example"));
        ASSERT_FALSE(link.isNull());
        EXPECT_TRUE(link.charFormat().fontUnderline());
        link = again.find(QStringLiteral("ends"));
        ASSERT_FALSE(link.isNull());
        EXPECT_FALSE(link.charFormat().fontUnderline());
    }
}

// What the user deleted is gone, with the groups that rode on it; a field that lost one of its
// ends is written as its text. Text typed next to what carries a group does not bring it twice.
TEST(RtfImportTest, AnEditedDocumentWritesWhatIsLeftOfItsKeptGroups)
{
    // In the document this becomes eight characters: a at 0, the picture at 1, b at 2, the link's
    // four letters at 3 to 6, and c at 7. The field's start and end take no position; they ride on
    // b and on the link's last letter. The selections in the cases count on these positions.
    const QByteArray bytes = "{\\rtf1 a{\\pict\\pngblip 0102}b{\\field{\\*\\fldinst X}{\\fldrslt link}}c}";
    struct Case {
        const char* name;
        std::function<void(QTextCursor&)> edit;   // on a cursor at the start
        QByteArray body;
    };
    const auto select = [](QTextCursor& cursor, int from, int count) {
        cursor.setPosition(from);
        cursor.setPosition(from + count, QTextCursor::KeepAnchor);
    };
    // Deleting b takes the field's start with it, leaving an end without a start, so "link" is
    // written as plain text. Deleting the link's letters takes the end instead, and the start left
    // on b is dropped, giving "bc" without a field.
    const QList<Case> cases{
        {"nothing deleted", [](QTextCursor&) {}, "a{\\pict\\pngblip 0102}b{\\field{\\*\\fldinst X}{\\fldrslt link}}c"},
        {"the picture", [&](QTextCursor& c) { select(c, 1, 1), c.removeSelectedText(); },
         "ab{\\field{\\*\\fldinst X}{\\fldrslt link}}c"},
        {"the letter before the field, its start riding on it",
         [&](QTextCursor& c) { select(c, 2, 1), c.removeSelectedText(); }, "a{\\pict\\pngblip 0102}linkc"},
        {"the link's text, its end riding on it", [&](QTextCursor& c) { select(c, 3, 4), c.removeSelectedText(); },
         "a{\\pict\\pngblip 0102}bc"},
        {"typed after the letter before the field",
         [](QTextCursor& c) {
             // Position 3 lies just after b, and inserted text takes the format of the character
             // before the cursor. X and Y therefore carry the same field start as b, which must be
             // written once, after the last of them.
             c.setPosition(3);
             c.insertText(QStringLiteral("XY"));
         },
         "a{\\pict\\pngblip 0102}bXY{\\field{\\*\\fldinst X}{\\fldrslt link}}c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        fillDocument(document, importRuns(bytes, {}));
        // Only the picture is a character besides the text.
        ASSERT_EQ(document.toPlainText(), QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + "blinkc");
        QTextCursor cursor(&document);
        c.edit(cursor);
        const QByteArray written = exported(document);
        // The header and the first full state are skipped: that state ends with "\shad0 ", which
        // is 7 characters long. The final closing brace is left out below as well, so each case
        // lists only the body.
        const qsizetype start = written.indexOf("\\shad0 ") + 7;
        EXPECT_EQ(written.mid(start, written.size() - 1 - start), c.body);
    }
}

// A group that takes no room is no character of the text, wherever it stood, and goes back there.
TEST(RtfImportTest, GroupsThatTakeNoRoomAreNoTextAndGoBackWhereTheyStood)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        QByteArray written;   // the body after the first state
    };
    // Groups that stood in the header come back after the first state, just before the first text,
    // and so appear in the expected body. The last case has no character for its group to ride on,
    // so a single object character has to carry it and does show in the text.
    const QList<Case> cases{
        {"before the first text", "{\\rtf1{\\*\\generator g;}{\\info{\\title T}}Hello}", "Hello",
         "{\\*\\generator g;}{\\info{\\title T}}Hello"},
        {"within a paragraph", "{\\rtf1 ab{\\*\\bkmkstart m}cd}", "abcd", "ab{\\*\\bkmkstart m}cd"},
        {"after a paragraph mark", "{\\rtf1 a\\par{\\*\\bkmkstart m}b}", "a\nb", "a\\par {\\*\\bkmkstart m}b"},
        {"in an empty paragraph", "{\\rtf1 a\\par{\\*\\bkmkstart m}\\par b}", "a\n\nb",
         "a\\par {\\*\\bkmkstart m}\\par b"},
        {"after the last paragraph mark", "{\\rtf1 a\\par{\\*\\themedata 01}{\\*\\datastore 02}}", "a\n",
         "a\\par {\\*\\themedata 01}{\\*\\datastore 02}"},
        {"a document of nothing else", "{\\rtf1{\\*\\generator g;}}", QString(QChar(QChar::ObjectReplacementCharacter)),
         "{\\*\\generator g;}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        fillDocument(document, importRuns(c.bytes, {}));
        EXPECT_EQ(document.toPlainText(), c.text);
        const QByteArray written = exported(document);
        const qsizetype start = written.indexOf("\\shad0 ") + 7;
        EXPECT_EQ(written.mid(start, written.size() - 1 - start).toStdString(), c.written.toStdString());
    }
}

// The words of a pandoc tree, all of them and those inside both Strong and Emph.
void collectPandocText(const QJsonValue& value, bool strong, bool emph, QString& strongEmph, QString& all)
{
    // Pandoc's JSON is a tree of objects with a type "t" and content "c", and arrays of them. The
    // two flags are passed by value, so being inside Strong or Emph holds for the children of that
    // node and not for its neighbours, while the two strings gather words over the whole walk.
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
    // Only content that is an array is walked further. The content of a Str is a string and was
    // taken above, and bare strings in arrays, such as attributes, turn into empty objects that
    // add nothing.
    if (node.value(QStringLiteral("c")).isArray())
        collectPandocText(node.value(QStringLiteral("c")), strong || type == QLatin1String("Strong"),
                          emph || type == QLatin1String("Emph"), strongEmph, all);
}

class RtfWitnessTest : public TempHomeTest {};

// The loader runs the reader on its own thread and the field takes the runs.
TEST_F(RtfWitnessTest, TheLoaderReadsADocumentIntoTheField)
{
    // Each inserted piece goes before the last brace, which stays the document's closing one. Bold
    // x and plain y differ in format, so they cannot merge, and 400 pieces make some 800 runs.
    QByteArray bytes = Fixtures::readFile(rtfFixture("pandoc-sample.rtf"));
    // Long enough for several batches of runs.
    for (int i = 0; i < 400; ++i)
        bytes.insert(bytes.lastIndexOf('}'), "{\\b x}y");
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("doc.rtf")), bytes));
    auto stream = std::make_unique<FakeBinaryStream>();
    ASSERT_EQ(stream->CreateStream(FolderItem::fromPath(workPath(QStringLiteral("doc.rtf"))), -1), 0);
    RtfEditField field;
    // The spy has to be connected before the import starts, or an early end could be missed.
    // wait() then runs the event loop for up to 20 seconds, which lets results from the reader's
    // thread arrive.
    QSignalSpy ended(&field, &RtfEditField::importEnded);
    field.startImport(std::move(stream), makeRtfParser(kInstalledFonts));
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_TRUE(ended.first().first().toBool());
    const QString text = field.fieldText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Title\nSome bold and emphasis, café €.\n"))) << text.left(80).toStdString();
    // Checking the beginning and the end together shows that the batches arrived in order and that
    // the last one was not lost.
    EXPECT_TRUE(text.endsWith(QStringLiteral("xy").repeated(400)));
    QTextCursor cursor(field.document());
    // charFormat() describes the character before the cursor, so the position is one past the
    // first letter of the word.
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
    // find() leaves the word selected, and inserting would replace it. Moving to its start drops
    // the selection; there, at the beginning of a paragraph, the cursor takes the format of the
    // character after it, so the new text is bold and italic like "Café".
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
    // Equal strings mean that every word, including the inserted one, is both bold and italic.
    EXPECT_EQ(strongEmph, all);

    const Fixtures::ToolResult html = Fixtures::runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    ASSERT_EQ(html.exitCode, 0) << html.err.constData();
    // Lower case makes the checks independent of how the tool writes its tags and hex colours. The
    // accented letter may come as an entity or as itself, and either is accepted.
    const QString page = QString::fromUtf8(html.out).toLower();
    EXPECT_TRUE(page.contains(QStringLiteral("#ff0000"))) << html.out.constData();
    EXPECT_TRUE(page.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<i>")));
    EXPECT_TRUE(page.contains(QStringLiteral("caf&eacute;")) || page.contains(QStringLiteral("café")));

    // A profile of its own keeps LibreOffice away from the user's settings and from an instance
    // already running. The option takes a URL, hence the file prefix.
    const QString profile = QStringLiteral("file://") + workPath(QStringLiteral("office-profile"));
    const Fixtures::ToolResult office = Fixtures::runTool(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), workPath(QStringLiteral("office")), path},
        {}, 300000);
    ASSERT_EQ(office.exitCode, 0) << office.err.constData();
    const QString text = QString::fromUtf8(Fixtures::readFile(workPath(QStringLiteral("office/edited.txt"))));
    // The converted text can start with a byte order mark, which trimming does not remove because
    // it is not a blank.
    EXPECT_EQ(text.trimmed().remove(QChar(0xFEFF)), QStringLiteral("Le Café"));
}

}
