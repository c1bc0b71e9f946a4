/*
 * Feeds small RTF documents to RtfReader and compares what its target receives. read() runs a
 * document through Parse with a Recorder as the target; the Recorder logs the calls in order,
 * joins the text, and cuts it into pieces where the look changes, so a table row can state its
 * expectation as a text plus a check on the pieces. Kept groups and reports of unsupported content
 * are collected beside the text. The tables cover control words, character sets, kept groups,
 * fields and malformed input; separate tests cover call order, refusal and stopping.
 */
#include "formats/RtfReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps what a read hands over: the order of the calls, and each text with the state it was
// written in.
class Recorder : public RtfTarget {
public:
    // A run of text whose writes came under the same look; state is the one in force at the first
    // of them.
    struct Piece {
        QString text;
        RtfState state;
    };

    int Preprocess() override
    {
        calls.append(QStringLiteral("pre"));
        // Zero lets the read go on; a test sets this to 1 to see the reader give up before any
        // state or text.
        return preprocessResult;
    }
    int Postprocess(qint64 value) override
    {
        calls.append(QStringLiteral("post %1").arg(value));
        return 0;
    }
    void SetState(const RtfState& next) override
    {
        // Logged without its content, since the order tests compare when states arrive; the
        // content shows up in the pieces.
        calls.append(QStringLiteral("state"));
        state = next;
    }
    bool Write(const QString& text) override
    {
        calls.append(QStringLiteral("write ") + text);
        // Text is split by look and not by call, because the reader may hand over one run in
        // several writes. Two states that differ in nothing sameLook compares therefore end up in
        // one piece.
        if (!pieces.isEmpty() && sameLook(pieces.last().state, state))
            pieces.last().text += text;
        else
            pieces.append({text, state});
        text_ += text;
        // Zero means no refusal, and the short circuit then leaves the counter alone. Otherwise it
        // counts down: with 2 the first write returns true and the second false. The text has been
        // recorded by this point, so a refused write still shows in text_.
        return !refuseAfter || --refuseAfter > 0;
    }
    // Counts calls with a true flag, so a test can tell one report from repeated ones.
    void UnknownCommandfound(bool flag) override { unknown += flag ? 1 : 0; }
    void Keep(const RtfKept& group) override
    {
        calls.append(QStringLiteral("keep ") + QString::fromLatin1(group.bytes));
        kept.append(group);
    }

    // Compares the fields the tests look at; the encoding and the background colour are left out,
    // so a change of character set alone does not start a new piece. A look field missing here
    // goes unnoticed: the texts merge and the piece keeps the state of the first.
    static bool sameLook(const RtfState& a, const RtfState& b)
    {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.font == b.font
               && a.textsize == b.textsize && a.foregroundcolor == b.foregroundcolor && a.alignment == b.alignment
               && a.outline == b.outline && a.shadow == b.shadow && a.expanded == b.expanded
               && a.leftindent == b.leftindent && a.firstindent == b.firstindent && a.rightindent == b.rightindent
               && a.spacebefore == b.spacebefore && a.spaceafter == b.spaceafter && a.linespacing == b.linespacing
               && a.linemultiple == b.linemultiple && a.fontname == b.fontname;
    }

    QStringList calls;
    QList<Piece> pieces;
    QString text_;
    QList<RtfKept> kept;
    RtfState state;
    int unknown = 0;
    int preprocessResult = 0;
    // Number of the write to refuse, counted from 1; 0 refuses none.
    int refuseAfter = 0;
};

// Parses the document from its first byte and returns the filled Recorder. The installed list
// holds the font names the reader may use; with the empty default, fonts named by a document come
// out as "System". By default the read is not interrupted.
Recorder read(const QByteArray& document, const QStringList& installed = {},
              const std::function<bool()>& stopped = [] { return false; })
{
    Recorder recorder;
    RtfReader reader(installed);
    RtfInput input{document, 0};
    reader.Parse(input, recorder, stopped);
    return recorder;
}

TEST(RtfReaderTest, CallsTheTargetInDocumentOrder)
{
    const Recorder hello = read("{\\rtf1 Hello}");
    // The second state comes from the closing brace, which restores what held before the group.
    // The 13 is the length of the document: 1 for the brace, 5 for \rtf1, 1 for the space, 5 for
    // Hello and 1 for the last brace.
    EXPECT_EQ(hello.calls, QStringList({"pre", "state", "write Hello", "state", "post 13"}));

    // An unbalanced brace ends the document: nothing after it, no Postprocess.
    const Recorder extra = read("{\\rtf1 a}} b");
    EXPECT_EQ(extra.calls, QStringList({"pre", "state", "write a", "state"}));

    Recorder refused;
    // A nonzero result from Preprocess must end the read at once, so "pre" stays the sole call.
    refused.preprocessResult = 1;
    RtfReader reader({});
    QByteArray bytes = "{\\rtf1 a}";
    RtfInput input{bytes, 0};
    reader.Parse(input, refused, [] { return false; });
    EXPECT_EQ(refused.calls, QStringList({"pre"}));

    // A target that refuses text stops the read.
    Recorder full;
    // The first write, "a", is the refused one. It is recorded all the same, while the group after
    // it, the "c" and Postprocess must not be reached.
    full.refuseAfter = 1;
    bytes = "{\\rtf1 a{\\b b}c}";
    input = RtfInput{bytes, 0};
    RtfReader second({});
    second.Parse(input, full, [] { return false; });
    EXPECT_EQ(full.text_, "a");
    EXPECT_FALSE(full.calls.last().startsWith("post"));
}

TEST(RtfReaderTest, StopsWhenAskedBetweenSteps)
{
    int asked = 0;
    // Answers no three times and yes from the fourth question on. By then "one" has been written
    // but the \par after it has not, so the expected text has no line end. The result depends on
    // how often the reader asks; asking at other points changes it.
    const Recorder stopped = read("{\\rtf1 one\\par two\\par three}", {}, [&asked] { return ++asked > 3; });
    EXPECT_EQ(stopped.text_, "one");
    EXPECT_FALSE(stopped.calls.last().startsWith("post"));
}

// Texts and the look they were written in.
TEST(RtfReaderTest, AppliesControlWords)
{
    // One document with the text it must give; check looks at the pieces, and is empty where the
    // text says enough.
    struct Case {
        const char* name;
        QByteArray document;
        QString text;
        std::function<void(const QList<Recorder::Piece>&)> check;
    };
    const QList<Case> cases{
        {"group restores the state", "{\\rtf1 {\\b bold} normal}", "bold normal",
         [](const auto& p) {
             // Asserted, so that a wrong count leaves this lambda before p is indexed past its
             // end. The loop over the cases still goes on.
             ASSERT_EQ(p.size(), 2);
             EXPECT_TRUE(p[0].state.bold);
             EXPECT_EQ(p[1].text, " normal");
             EXPECT_FALSE(p[1].state.bold);
         }},
        {"faces on and off", "{\\rtf1\\b a\\b0 b\\i\\ul c\\b d\\b2 e\\ulnone f\\uldb g\\plain h}", "abcdefgh",
         [](const auto& p) {
             ASSERT_EQ(p.size(), 8);
             EXPECT_TRUE(p[0].state.bold);
             EXPECT_FALSE(p[1].state.bold);
             EXPECT_TRUE(p[2].state.italic && p[2].state.underline);
             EXPECT_TRUE(p[3].state.bold);
             // The parameter 2 does not count as on: after \b d is bold, but \b2 turns the face
             // off again for e.
             EXPECT_FALSE(p[4].state.bold);
             EXPECT_FALSE(p[5].state.underline);
             EXPECT_TRUE(p[6].state.underline);
             EXPECT_FALSE(p[7].state.italic || p[7].state.underline);
         }},
        {"sizes and spacing", "{\\rtf1\\fs25\\expnd-2 a}", "a",
         [](const auto& p) {
             // \fs counts half points, so 25 gives 12.5. \expnd counts quarter points, so -2 gives
             // -0.5.
             EXPECT_EQ(p[0].state.textsize, 12.5);
             EXPECT_EQ(p[0].state.expanded, -0.5);
         }},
        {"alignment and pard", "{\\rtf1\\qc a\\par\\pard b\\qr c\\qj d\\ql e}", "a\rbcde",
         [](const auto& p) {
             ASSERT_EQ(p.size(), 5);
             EXPECT_EQ(p[0].state.alignment, RtfState::kCentred);
             // \pard goes back to kDefault, which is distinct from the kLeft that \ql sets. The \r
             // of the \par before it still belongs to the first piece.
             EXPECT_EQ(p[1].state.alignment, RtfState::kDefault);
             EXPECT_EQ(p[2].state.alignment, RtfState::kRight);
             EXPECT_EQ(p[3].state.alignment, RtfState::kJustified);
             EXPECT_EQ(p[4].state.alignment, RtfState::kLeft);
         }},
        {"indents until pard, in styles too",
         "{\\rtf1{\\stylesheet{\\s3\\li720 Quote;}}\\li360\\fi-360\\ri90 a\\par\\pard b\\s3 c}", "a\rbc",
         [](const auto& p) {
             ASSERT_EQ(p.size(), 3);
             EXPECT_EQ(p[0].state.leftindent, 360);
             EXPECT_EQ(p[0].state.firstindent, -360);
             EXPECT_EQ(p[0].state.rightindent, 90);
             EXPECT_EQ(p[1].state.leftindent, 0);
             EXPECT_EQ(p[1].state.firstindent, 0);
             EXPECT_EQ(p[1].state.rightindent, 0);
             // The 720 comes from the style: \s3 applies the words recorded in the style sheet as
             // if they stood here.
             EXPECT_EQ(p[2].state.leftindent, 720);
         }},
        {"paragraph and line spacing until pard, in styles too",
         "{\\rtf1{\\stylesheet{\\s16\\sl276\\slmult1\\sb0\\sa140 Text Body;}}\\sb240\\sa120\\sl-300 a\\par"
         "\\sl360\\slmult1 b\\par\\pard c\\s16 d}",
         "a\rb\rcd",
         [](const auto& p) {
             ASSERT_EQ(p.size(), 4);
             EXPECT_EQ(p[0].state.spacebefore, 240);
             EXPECT_EQ(p[0].state.spaceafter, 120);
             EXPECT_EQ(p[0].state.linespacing, -300);
             EXPECT_FALSE(p[0].state.linemultiple);
             // The second paragraph has no \sb of its own. Paragraph values carry over \par and
             // last until \pard, while \sl360\slmult1 replaces the line spacing alone.
             EXPECT_EQ(p[1].state.spacebefore, 240);
             EXPECT_EQ(p[1].state.linespacing, 360);
             EXPECT_TRUE(p[1].state.linemultiple);
             EXPECT_EQ(p[2].state.spacebefore, 0);
             EXPECT_EQ(p[2].state.spaceafter, 0);
             EXPECT_EQ(p[2].state.linespacing, 0);
             EXPECT_FALSE(p[2].state.linemultiple);
             EXPECT_EQ(p[3].state.linespacing, 276);
             EXPECT_TRUE(p[3].state.linemultiple);
             EXPECT_EQ(p[3].state.spaceafter, 140);
         }},
        {"colours", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 a\\cf0 b\\cf9 c}", "abc",
         [](const auto& p) {
             // Two pieces for three letters: index 0, the empty entry before the first semicolon,
             // and index 9, which the table lacks, both give black, so b and c merge.
             ASSERT_EQ(p.size(), 2);
             EXPECT_EQ(p[0].state.foregroundcolor, QColor(255, 0, 0));
             EXPECT_EQ(p[1].state.foregroundcolor, QColor(0, 0, 0));
         }},
        {"colour without a table", "{\\rtf1\\cf3 a}", "a",
         [](const auto& p) { EXPECT_EQ(p[0].state.foregroundcolor, QColor(0, 0, 0)); }},
        {"fonts by number and default", "{\\rtf1\\deff1{\\fonttbl{\\f0 Times;}{\\f1 Courier New;}}a\\f0 b\\f7 c}", "abc",
         [](const auto& p) {
             ASSERT_EQ(p.size(), 3);
             // \deff1 stands ahead of the font table, so the default can be looked up no sooner
             // than the table has been read.
             EXPECT_EQ(p[0].state.font, "Courier New");
             EXPECT_EQ(p[1].state.font, "Times");
             EXPECT_EQ(p[2].state.font, "System");
             // Number 7 is not in the table, so there is no name to keep. A font that is listed
             // but not installed also shows as "System", yet leaves its name in fontname.
             EXPECT_EQ(p[2].state.fontname, "");
         }},
        {"a font not installed keeps the document's name", "{\\rtf1{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0 a}", "a",
         [](const auto& p) {
             EXPECT_EQ(p[0].state.font, "System");
             EXPECT_EQ(p[0].state.fontname, "Helvetica");
         }},
        {"font before a table", "{\\rtf1\\f2 a}", "a", [](const auto& p) { EXPECT_EQ(p[0].state.font, "System"); }},
        {"characters of words", "{\\rtf1 a\\tab b\\line c\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\{\\}\\\\}",
         QStringLiteral("a\tb\rc—–•‘’“”{}\\"), [](const auto&) {}},
        {"line breaks in the file are not text", "{\\rtf1 a\r\nb\nc\\\nd}", "abc\rd", [](const auto&) {}},
        {"unsupported symbols write nothing", "{\\rtf1 a\\~b\\-c\\_d}", "abcd", [](const auto&) {}},
        {"hex escapes in Mac Roman by default", "{\\rtf1 Caf\\'8e}", QStringLiteral("Café"), [](const auto&) {}},
        {"hex escapes in the code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0}", QStringLiteral("Пр"), [](const auto&) {}},
        {"text runs in the code page", "{\\rtf1\\ansi Caf\xe9}", QStringLiteral("Café"), [](const auto&) {}},
        {"pc is CP437", "{\\rtf1\\pc \\'82}", QStringLiteral("é"), [](const auto&) {}},
        {"pca is CP850", "{\\rtf1\\pca \\'d5}", QStringLiteral("ı"), [](const auto&) {}},
        {"double-byte pair decoded together", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b!}", QStringLiteral("日本!"),
         [](const auto&) {}},
        {"lead byte without its trail", "{\\rtf1\\ansi\\ansicpg932 \\'93x}", QString(QChar::ReplacementCharacter) + "x",
         [](const auto&) {}},
        {"font character set decides", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}{\\f2\\fcharset128 C;}}"
                                       "\\f1\\'cf\\f2\\'93\\'fa\\f0\\'e9}",
         QStringLiteral("П日é"), [](const auto&) {}},
        {"unicode with hex substitute", "{\\rtf1 \\u8364\\'80.}", QStringLiteral("€."), [](const auto&) {}},
        {"unicode substitute as a word", "{\\rtf1 \\u8364\\par x}", QStringLiteral("€x"), [](const auto&) {}},
        {"unicode with question mark", "{\\rtf1 \\u8364?!}", QStringLiteral("€!"), [](const auto&) {}},
        {"unicode negative", "{\\rtf1 \\u-4064?}", QString(QChar(0xF020)), [](const auto&) {}},
        {"uc counts per group", "{\\rtf1\\uc2 \\u26085\\'93\\'fa{\\uc0 \\u26412}\\u35486??x}", QStringLiteral("日本語x"),
         [](const auto&) {}},
        {"uc0 keeps what follows", "{\\rtf1\\uc0\\u233 e}", QStringLiteral("ée"), [](const auto&) {}},
        {"substitute stops at a brace", "{\\rtf1\\uc3 \\u233{x}}", QStringLiteral("éx"), [](const auto&) {}},
        {"star group and header skipped", "{\\rtf1\\b{\\*\\generator X;}a{\\header H}b{\\info{\\title T}}c}", "abc",
         [](const auto& p) {
             // One piece, although two groups stand between the letters: skipping a group must
             // leave the state as it was, here bold.
             ASSERT_EQ(p.size(), 1);
             EXPECT_TRUE(p[0].state.bold);
         }},
        {"raw data skipped", "{\\rtf1 a\\bin5 {}}\\{b}", "ab", [](const auto&) {}},
        {"words in upper case", "{\\rtf1\\B a\\PAR}", "a\r", [](const auto& p) { EXPECT_TRUE(p[0].state.bold); }},
        {"style sheet applied with its base", "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon2\\b One;}"
                                              "{\\s2\\i\\fs40 Two;}}\\s1 a}",
         "a",
         [](const auto& p) {
             // Style 1 brings bold itself and takes italic and the size from style 2, which is
             // defined after it, so bases must be resolved when a style is applied and not when it
             // is read. \fs40 is 20 points.
             EXPECT_TRUE(p[0].state.bold && p[0].state.italic);
             EXPECT_EQ(p[0].state.textsize, 20);
         }},
        {"text after the last stop byte", "{\\rtf1}abc", "abc", [](const auto&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Times and Courier New count as installed, so Helvetica in the table above is the font
        // that has to be replaced.
        const Recorder recorder = read(c.document, {"Times", "Courier New"});
        EXPECT_EQ(recorder.text_, c.text);
        c.check(recorder.pieces);
    }
}

TEST(RtfReaderTest, ReportsUnsupportedContentOnce)
{
    struct Case {
        const char* name;
        QByteArray document;
        int unknown;
    };
    // Two unknown words in one document still make one report. Groups handed to Keep do not count,
    // as nothing in them is lost; a symbol such as \~, which writes nothing, does.
    const QList<Case> cases{
        {"two unknown words", "{\\rtf1\\sectd\\widowctrl a}", 1},
        {"header group kept", "{\\rtf1{\\header x}a}", 0},
        {"picture kept", "{\\rtf1{\\pict\\pngblip 89504e47}a}", 0},
        {"star group only", "{\\rtf1{\\*\\x y}a}", 0},
        {"known words only", "{\\rtf1\\ansi\\b a\\par}", 0},
        {"unsupported symbol", "{\\rtf1 \\~}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.document).unknown, c.unknown);
    }
}

// Builds an expected RtfKept with the common values as defaults. Field 0 marks a group that is no
// part of a numbered field.
RtfKept kept(const char* destination, QByteArray bytes, RtfKept::Kind kind = RtfKept::Kind::Group, int field = 0)
{
    return RtfKept{kind, std::move(bytes), destination, field};
}

// Pictures, objects, fields' instructions and groups marked \* never become text: each comes to
// the target as it stands, at its place between the texts.
TEST(RtfReaderTest, KeepsWhatItDoesNotShowAsItStands)
{
    using Kind = RtfKept::Kind;
    struct Case {
        const char* name;
        QByteArray document;
        QString text;
        QList<RtfKept> kept;
    };
    // A field with a result comes as two parts around its text: the start runs through "\fldrslt "
    // with a space added if the document had none, and the end closes both groups. Start and end
    // share a number, counted from 1 in document order, so a nested field is 2 and ends before 1
    // does. Braces the data lacks are supplied: "{\pict{\*\x 0102" gets two. Words ahead of the
    // destination are dropped, so "{\b\pict 01}" is kept as "{\pict 01}".
    const QList<Case> cases{
        {"picture", "{\\rtf1 a{\\pict\\pngblip\\picw1 89504e47\r\n0d0a}b}", "ab",
         {kept("pict", "{\\pict\\pngblip\\picw1 89504e47\r\n0d0a}")}},
        {"marked picture and its stand-in",
         "{\\rtf1 a{\\*\\shppict{\\pict\\jpegblip ffd8}}{\\nonshppict{\\pict\\wmetafile8 0100}}b}", "ab",
         {kept("shppict", "{\\*\\shppict{\\pict\\jpegblip ffd8}}"),
          kept("nonshppict", "{\\nonshppict{\\pict\\wmetafile8 0100}}")}},
        {"information, header and object", "{\\rtf1{\\info{\\title T}}a{\\header H}b{\\object{\\*\\objdata 01}{\\result x}}c}",
         "abc",
         {kept("info", "{\\info{\\title T}}"), kept("header", "{\\header H}"),
          kept("object", "{\\object{\\*\\objdata 01}{\\result x}}")}},
        {"raw data in a picture", "{\\rtf1 a{\\pict\\bin3 }{}}c}", "ac", {kept("pict", "{\\pict\\bin3 }{}}")}},
        {"a group the data ends in is closed", "{\\rtf1 a{\\pict{\\*\\x 0102", "a", {kept("pict", "{\\pict{\\*\\x 0102}}")}},
        {"destination after other words", "{\\rtf1 a{\\b\\pict 01}b}", "ab", {kept("pict", "{\\pict 01}")}},
        {"field around its result", "{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt {\\ul link}}}b}", "alinkb",
         {kept("field", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt ", Kind::FieldStart, 1),
          kept("field", "}}", Kind::FieldEnd, 1)}},
        {"result word without a space", "{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt\\b 3}}}", "3",
         {kept("field", "{\\field{\\*\\fldinst PAGE}{\\fldrslt ", Kind::FieldStart, 1),
          kept("field", "}}", Kind::FieldEnd, 1)}},
        {"field the data ends in", "{\\rtf1 a{\\field{\\*\\fldinst X}{\\fldrslt b}\n", "ab",
         {kept("field", "{\\field{\\*\\fldinst X}{\\fldrslt ", Kind::FieldStart, 1),
          kept("field", "}\n}", Kind::FieldEnd, 1)}},
        {"result the data ends in", "{\\rtf1{\\field{\\*\\fldinst X}{\\fldrslt {\\ul b", "b",
         {kept("field", "{\\field{\\*\\fldinst X}{\\fldrslt ", Kind::FieldStart, 1),
          kept("field", "}}", Kind::FieldEnd, 1)}},
        {"field without result", "{\\rtf1 a{\\field{\\*\\fldinst PAGE}}b}", "ab",
         {kept("field", "{\\field{\\*\\fldinst PAGE}}")}},
        {"fields in a result", "{\\rtf1{\\field{\\*\\fldinst A}{\\fldrslt x{\\field{\\*\\fldinst B}{\\fldrslt y}}z}}w}", "xyzw",
         {kept("field", "{\\field{\\*\\fldinst A}{\\fldrslt ", Kind::FieldStart, 1),
          kept("field", "{\\field{\\*\\fldinst B}{\\fldrslt ", Kind::FieldStart, 2), kept("field", "}}", Kind::FieldEnd, 2),
          kept("field", "}}", Kind::FieldEnd, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Recorder recorder = read(c.document);
        EXPECT_EQ(recorder.text_, c.text);
        // The counts must match before the loop indexes both lists. In the test body a failed
        // assertion ends the whole test, so the later cases are then not run.
        ASSERT_EQ(recorder.kept.size(), c.kept.size());
        for (qsizetype i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(recorder.kept[i].bytes, c.kept[i].bytes);
            EXPECT_EQ(recorder.kept[i].destination, c.kept[i].destination);
            EXPECT_EQ(recorder.kept[i].kind, c.kept[i].kind);
            EXPECT_EQ(recorder.kept[i].field, c.kept[i].field);
        }
    }

    // A result's look is its own; after the field the look from before it holds again.
    const Recorder link = read("{\\rtf1 a{\\field{\\*\\fldinst X}{\\fldrslt\\ul l{\\b m}}}b}");
    // The start and the end of the field; its instruction is part of the start and makes no call
    // of its own.
    EXPECT_EQ(link.calls.filter(QStringLiteral("keep")).size(), 2);
    // The pieces are a, l, m and b: underline begins inside the result, bold is added in the inner
    // group, and both are gone after the field.
    ASSERT_EQ(link.pieces.size(), 4);
    EXPECT_FALSE(link.pieces[0].state.underline);
    EXPECT_TRUE(link.pieces[1].state.underline);
    EXPECT_TRUE(link.pieces[2].state.bold && link.pieces[2].state.underline);
    EXPECT_EQ(link.pieces[3].text, "b");
    EXPECT_FALSE(link.pieces[3].state.underline || link.pieces[3].state.bold);
}

// Hostile documents end, and in bounded memory.
TEST(RtfReaderTest, EndsOnHostileInput)
{
    struct Case {
        const char* name;
        QByteArray document;
        QString text;
    };
    // The "y" comes after as many closing braces as there were opening ones. It is reached only if
    // levels past the cap are still counted; otherwise a surplus closing brace would end the
    // document before it.
    const QByteArray deep = QByteArray(100000, '{') + "\\b x" + QByteArray(100000, '}') + "y";
    QByteArray cycle = "{\\rtf1{\\stylesheet";
    // Each style is based on the next, and the modulo bases number 199 on 0, which closes the
    // ring. Following the bases without a limit would not end.
    for (int i = 0; i < 200; ++i)
        cycle += "{\\s" + QByteArray::number(i) + "\\sbasedon" + QByteArray::number((i + 1) % 200) + "\\b S;}";
    cycle += "}\\s5 a\\s7 b}";
    const QList<Case> cases{
        {"negative bin", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"huge bin", "{\\rtf1 a\\bin2147483647 b}", "a"},
        {"bin in a skipped group", "{\\rtf1{\\*\\x\\bin-9 y}z}", "z"},
        {"nesting past the cap", deep, "xy"},
        {"based-on cycle", cycle, "ab"},
        {"style based on itself", "{\\rtf1{\\stylesheet{\\s3\\sbasedon3\\b S;}}\\s3 a}", "a"},
        {"long word", "{\\rtf1\\" + QByteArray(100000, 'x') + " a}", "a"},
        {"long parameter", "{\\rtf1\\fs" + QByteArray(100000, '9') + " a}", "a"},
        {"uc beyond reason", "{\\rtf1\\uc2147483647\\u233 abc}", QStringLiteral("é")},
        {"font table cut off", "{\\rtf1{\\fonttbl{\\f0 A", ""},
        {"escape at the end", "{\\rtf1 \\", ""},
        {"hex escape at the end", "{\\rtf1 \\'9", QStringLiteral("\t")},
        {"unicode at the end", "{\\rtf1 \\u233", QStringLiteral("é")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.document).text_, c.text);
    }
}

}
