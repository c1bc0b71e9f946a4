/*
 * Drives RtfWriter as a reader would and compares the RTF it produces byte for byte. Preprocess
 * comes first, then states, texts and kept groups in order, then Postprocess, after which bytes()
 * is read. The writer remembers the last state: the first one is written out at length, later ones
 * as differences. Fonts and colours are collected on the way and end up in tables ahead of the
 * text.
 */
#include "formats/RtfWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A state with a font that gets \fnil and with no alignment chosen, as the starting point of the
// tests. The first state still writes \ql for it.
RtfState geneva()
{
    RtfState state;
    state.font = QStringLiteral("Geneva");
    state.alignment = RtfState::kDefault;
    return state;
}

// The whole file of an export: states and texts in order, between Preprocess and Postprocess.
QByteArray written(const std::function<void(RtfWriter&)>& feed)
{
    RtfWriter writer;
    EXPECT_EQ(writer.Preprocess(), 0);
    feed(writer);
    EXPECT_EQ(writer.Postprocess(0), 0);
    // Read after Postprocess, because the closing brace and the full font and colour tables belong
    // to the finished file.
    return writer.bytes();
}

TEST(RtfWriterTest, WritesWholeDocumentsOnOneLine)
{
    struct Case {
        const char* name;
        std::function<void(RtfWriter&)> feed;
        QByteArray bytes;
    };
    // The first state writes its faces even when they are off, but leaves out indents that are
    // zero. \fs24 is 12 points in half points. Fonts and colours are numbered from 1; in the
    // colour table the empty entry before the first semicolon takes 0.
    const QList<Case> cases{
        {"empty text without a state", [](RtfWriter&) {}, "{\\rtf1\\mac{\\fonttbl}{\\colortbl;}}"},
        {"empty text with a state", [](RtfWriter& w) { w.SetState(geneva()); },
         "{\\rtf1\\mac{\\fonttbl{\\f1\\fnil Geneva;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 }"},
        {"a line in Geneva",
         [](RtfWriter& w) {
             w.SetState(geneva());
             w.Write(QStringLiteral("Hi\r"));
         },
         "{\\rtf1\\mac{\\fonttbl{\\f1\\fnil Geneva;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 Hi\\par }"},
        {"a hanging paragraph, then one without indents",
         [](RtfWriter& w) {
             RtfState state = geneva();
             state.leftindent = 360;
             state.firstindent = -360;
             w.SetState(state);
             w.Write(QStringLiteral("a\r"));
             // Back to zero after 360 and -360, so this time the zeros must be written as
             // \li0\fi0; left out, the hanging indent would carry on into the next paragraph.
             state.leftindent = state.firstindent = 0;
             w.SetState(state);
             w.Write(QStringLiteral("b"));
         },
         "{\\rtf1\\mac{\\fonttbl{\\f1\\fnil Geneva;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "\\ql\\li360\\fi-360\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 a\\par \\li0\\fi0 b}"},
        {"fonts and colours numbered by first use",
         [](RtfWriter& w) {
             RtfState state = geneva();
             w.SetState(state);
             w.Write(QStringLiteral("a"));
             state.font = QStringLiteral("Times");
             state.foregroundcolor = QColor(255, 0, 0);
             w.SetState(state);
             w.Write(QStringLiteral("b"));
             // Differs from the first font in letter case alone, so it must come back as \f1 and
             // add no third entry to the table. The colour stays red and is not repeated.
             state.font = QStringLiteral("geneva");
             w.SetState(state);
             w.Write(QStringLiteral("c"));
         },
         "{\\rtf1\\mac{\\fonttbl{\\f1\\fnil Geneva;}{\\f2\\froman Times;}}"
         "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
         "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 a\\f2\\cf2 b\\f1 c}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.feed), c.bytes);
    }
}

// The control words one state change adds after a first state in Geneva.
TEST(RtfWriterTest, WritesWhatChangedInTheStatesOrder)
{
    struct Case {
        const char* name;
        std::function<void(RtfState&)> change;
        QByteArray words;
    };
    // Sizes go out in half points, 10.5 as \fs21, and letter spacing in quarter points, 3 as
    // \expnd12. \sl is followed by \slmult even when that is 0. Background and capitals write
    // nothing. A single space ends the last word of a change, and no change writes no space. A
    // move from default to left counts as a change, although both are written \ql.
    const QList<Case> cases{
        {"nothing", [](RtfState&) {}, ""},
        {"background only", [](RtfState& s) { s.backgroundcolor = QColor(9, 9, 9); }, ""},
        {"capitals only", [](RtfState& s) { s.capitals = s.smallcapitals = true; }, ""},
        {"alignment under the same character style", [](RtfState& s) { s.alignment = RtfState::kCentred; }, "\\qc "},
        {"left after default", [](RtfState& s) { s.alignment = RtfState::kLeft; }, "\\ql "},
        {"right and justified", [](RtfState& s) { s.alignment = RtfState::kRight; }, "\\qr "},
        {"justified", [](RtfState& s) { s.alignment = RtfState::kJustified; }, "\\qj "},
        {"half points", [](RtfState& s) { s.textsize = 10.5; }, "\\fs21 "},
        {"quarter points widened", [](RtfState& s) { s.expanded = 3; }, "\\expnd12 "},
        {"quarter points narrowed", [](RtfState& s) { s.expanded = -3; }, "\\expnd-12 "},
        {"every face in order",
         [](RtfState& s) { s.bold = s.italic = s.underline = s.outline = s.shadow = true; },
         "\\b\\i\\ul\\outl\\shad "},
        {"font letter case only", [](RtfState& s) { s.font = QStringLiteral("GENEVA"); }, ""},
        {"indents", [](RtfState& s) { s.leftindent = 360, s.firstindent = -360, s.rightindent = 90; },
         "\\li360\\fi-360\\ri90 "},
        {"paragraph spacing", [](RtfState& s) { s.spacebefore = 240, s.spaceafter = 120; }, "\\sb240\\sa120 "},
        {"lines at least", [](RtfState& s) { s.linespacing = 300; }, "\\sl300\\slmult0 "},
        {"lines exactly", [](RtfState& s) { s.linespacing = -300; }, "\\sl-300\\slmult0 "},
        {"lines one and a half", [](RtfState& s) { s.linespacing = 360, s.linemultiple = true; }, "\\sl360\\slmult1 "},
        {"all at once",
         [](RtfState& s) {
             s.alignment = RtfState::kCentred;
             s.font = QStringLiteral("Courier");
             s.textsize = 9;
             s.foregroundcolor = QColor(0, 0, 255);
             s.bold = true;
         },
         "\\qc\\f2\\fs18\\cf2\\b "},
    };
    // What the first state, geneva(), writes. The test searches for it to find where the words of
    // the second state begin, so it must follow any change in the order or set of words the writer
    // puts out.
    const QByteArray first = "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfWriter writer;
        writer.Preprocess();
        RtfState state = geneva();
        writer.SetState(state);
        // A copy of the state already written, so the difference is exactly what the row's change
        // touches.
        RtfState next = state;
        c.change(next);
        writer.SetState(next);
        writer.Postprocess(0);
        const QByteArray bytes = writer.bytes();
        const qsizetype body = bytes.indexOf(first);
        // indexOf gives -1 when the words are missing, and the cut below would then start at a
        // wrong place and report a confusing difference.
        ASSERT_GE(body, 0);
        // Takes what follows the first state and drops the document's closing brace: from "\fs21
        // }" remains "\fs21 ".
        EXPECT_EQ(bytes.mid(body + first.size()).chopped(1), c.words);
    }
}

TEST(RtfWriterTest, EscapesText)
{
    struct Case {
        const char* name;
        QString text;
        QByteArray body;
    };
    // A \r becomes \par and a \n writes nothing, so \r\n makes one paragraph end. Characters
    // outside Mac Roman are written per UTF-16 unit as a signed 16-bit number with one "?" as
    // substitute: 0xF020 is 61472, minus 65536 is -4064. The emoji is the pair 0xD83D 0xDE00, thus
    // -10179 and -8704.
    const QList<Case> cases{
        {"backslash and braces", QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}"},
        {"line ends", QStringLiteral("x\ry\nz\r\nw"), "x\\par y" "z\\par w"},
        {"Mac Roman above ASCII", QStringLiteral("Café"), "Caf\\'8E"},
        {"Mac Roman 0x80", QStringLiteral("Ä"), "\\'80"},
        {"euro and dotless i are Mac Roman", QStringLiteral("€ı"), "\\'DB\\'F5"},
        {"outside Mac Roman", QStringLiteral("Пи"), "\\uc1\\u1055?\\uc1\\u1080?"},
        {"above 32767 signed", QString(QChar(0xF020)), "\\uc1\\u-4064?"},
        {"outside the basic plane as two halves", QStringLiteral("😀"), "\\uc1\\u-10179?\\uc1\\u-8704?"},
        {"tab and control bytes as they are", QStringLiteral("a\tb"), "a\tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfWriter writer;
        writer.Preprocess();
        EXPECT_FALSE(writer.Write(c.text));
        writer.Postprocess(0);
        // No state was set, so both tables are empty and the body follows them directly.
        EXPECT_EQ(writer.bytes(), "{\\rtf1\\mac{\\fonttbl}{\\colortbl;}" + c.body + "}");
    }
}

// Kept groups go in unchanged where they are fed; after a field's end the state from before the
// field holds in the file, so what changed inside it is written again.
TEST(RtfWriterTest, WritesKeptGroupsWhereTheyStood)
{
    const RtfKept picture{RtfKept::Kind::Group, "{\\*\\shppict{\\pict\\pngblip 8950}}", "shppict", 0};
    const RtfKept start{RtfKept::Kind::FieldStart, "{\\field{\\*\\fldinst X}{\\fldrslt ", "field", 1};
    const RtfKept end{RtfKept::Kind::FieldEnd, "}}", "field", 1};
    const QByteArray bytes = written([&](RtfWriter& w) {
        RtfState state;
        state.bold = true;
        w.SetState(state);
        w.Write(QStringLiteral("a"));
        w.Keep(picture);
        w.Write(QStringLiteral("b"));
        w.Keep(start);
        state.underline = true;
        w.SetState(state);
        w.Write(QStringLiteral("link"));
        w.Keep(end);
        w.SetState(state);
        w.Write(QStringLiteral("c"));
    });
    // 7 is the length of "\shad0 ", the last word of the first state, so body is where the text
    // begins.
    const qsizetype body = bytes.indexOf("\\shad0 ") + 7;
    EXPECT_EQ(bytes.mid(body), "a{\\*\\shppict{\\pict\\pngblip 8950}}b{\\field{\\*\\fldinst X}{\\fldrslt \\ul link}}\\ul c}");
}

}
