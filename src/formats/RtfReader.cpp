/*
 * Reads an RTF document from memory and feeds an RtfTarget with decoded text, formatting states
 * and the raw bytes of parts it does not show. Parse() runs the loop: braces push and pop states,
 * text runs are decoded with the current state, and control words go through the vocabulary table
 * to DoCommandwoS(). Font, colour and style tables are read by their own classes and kept for
 * later words. Handlers share the input, the target and the start of the current word through
 * members set by Parse(), so they depend on a running read.
 */
#include "formats/RtfReader.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

namespace {

// Each value has its case in DoCommandwoS(). Keep has no row in the vocabulary; find() supplies it
// for the destinations in kKept.
enum class Effect {
    Version, Encoding, CodePage, DefaultFont, FontTable, Stylesheet, Style, ColourTable, ParagraphDefault, Align,
    Indent, Spacing, Plain, Face, UnderlineOn, UnderlineOff, Expand, Font, FontSize, Foreground, Background, Nothing, LongDate,
    ShortDate, ShortTime, Break, Tab, Character, KeepMarked, Keep, Field, Literal, Hex, Unicode, SubstituteCount,
};

struct Word {
    const char* word;
    Effect effect;
    int value;   // what the effect needs besides the parameter
};

// These three enums fill the value column and pick the field of the state that a shared effect
// changes.
enum Face { kBold, kItalic, kUnderline, kOutline, kShadow, kCaps, kSmallCaps };
enum Indent { kLeftIndent, kFirstIndent, kRightIndent };
enum Spacing { kSpaceBefore, kSpaceAfter, kLineSpacing, kLineMultiple };

// The vocabulary: what each word does.
constexpr auto kWords = std::to_array<Word>({
    {"rtf", Effect::Version, 0},
    {"ansi", Effect::Encoding, 0},
    {"pc", Effect::Encoding, 0},
    {"pca", Effect::Encoding, 0},
    {"mac", Effect::Encoding, 0},
    {"deflang", Effect::Nothing, 0},
    {"ansicpg", Effect::CodePage, 0},
    {"deff", Effect::DefaultFont, 0},
    {"fonttbl", Effect::FontTable, 0},
    {"stylesheet", Effect::Stylesheet, 0},
    {"s", Effect::Style, 0},
    {"colortbl", Effect::ColourTable, 0},
    {"pard", Effect::ParagraphDefault, 0},
    {"ql", Effect::Align, RtfState::kLeft},
    {"qr", Effect::Align, RtfState::kRight},
    {"qc", Effect::Align, RtfState::kCentred},
    {"qj", Effect::Align, RtfState::kJustified},
    {"li", Effect::Indent, kLeftIndent},
    {"fi", Effect::Indent, kFirstIndent},
    {"ri", Effect::Indent, kRightIndent},
    {"sb", Effect::Spacing, kSpaceBefore},
    {"sa", Effect::Spacing, kSpaceAfter},
    {"sl", Effect::Spacing, kLineSpacing},
    {"slmult", Effect::Spacing, kLineMultiple},
    {"plain", Effect::Plain, 0},
    {"b", Effect::Face, kBold},
    {"i", Effect::Face, kItalic},
    {"ul", Effect::Face, kUnderline},
    {"outl", Effect::Face, kOutline},
    {"shad", Effect::Face, kShadow},
    {"caps", Effect::Face, kCaps},
    {"smcaps", Effect::Face, kSmallCaps},
    {"uld", Effect::UnderlineOn, 0},
    {"uldb", Effect::UnderlineOn, 0},
    {"ulw", Effect::UnderlineOn, 0},
    {"ulnone", Effect::UnderlineOff, 0},
    {"expnd", Effect::Expand, 0},
    {"f", Effect::Font, 0},
    {"fs", Effect::FontSize, 0},
    {"cf", Effect::Foreground, 0},
    {"cb", Effect::Background, 0},
    {"revised", Effect::Nothing, 0},
    {"strike", Effect::Nothing, 0},
    {"chdate", Effect::LongDate, 0},
    {"chdpl", Effect::LongDate, 0},
    {"chdpa", Effect::ShortDate, 0},
    {"chtime", Effect::ShortTime, 0},
    {"par", Effect::Break, 0},
    {"line", Effect::Break, 0},
    {"tab", Effect::Tab, 0},
    {"emdash", Effect::Character, 0x2014},
    {"endash", Effect::Character, 0x2013},
    {"bullet", Effect::Character, 0x2022},
    {"lquote", Effect::Character, 0x2018},
    {"rquote", Effect::Character, 0x2019},
    {"ldblquote", Effect::Character, 0x201C},
    {"rdblquote", Effect::Character, 0x201D},
    {"*", Effect::KeepMarked, 0},
    {"field", Effect::Field, 0},
    {"{", Effect::Literal, 0},
    {"}", Effect::Literal, 0},
    {"\\", Effect::Literal, 0},
    {"'", Effect::Hex, 0},
    {"\r", Effect::Break, 0},
    {"\n", Effect::Break, 0},
    {"\x03", Effect::Break, 0},
    {"u", Effect::Unicode, 0},
    {"uc", Effect::SubstituteCount, 0},
});

// Destinations whose content is not shown: kept as they stand.
constexpr auto kKept = std::to_array<const char*>({
    "pict", "nonshppict", "object", "macpict", "pmmetafile", "wmetafile", "dibitmap", "wbitmap", "header", "headerl",
    "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "xe", "tc", "info",
});

// Style words replayed on the state: they change it and read nothing more.
constexpr auto kReplayed = std::to_array<Effect>({
    Effect::ParagraphDefault, Effect::Align, Effect::Indent, Effect::Spacing, Effect::Plain, Effect::Face, Effect::UnderlineOn,
    Effect::UnderlineOff, Effect::Expand, Effect::Font, Effect::FontSize, Effect::Foreground, Effect::Background,
    Effect::SubstituteCount,
});

// The longest substitute a Unicode escape may declare.
constexpr int kMaxSubstitute = 16;

// The match ignores case and tries the vocabulary before the kept destinations. The result points
// at static data, so callers may hold it; null means an unknown word.
const Word* find(const QByteArray& word)
{
    for (const Word& row : kWords) {
        if (word.compare(row.word, Qt::CaseInsensitive) == 0)
            return &row;
    }
    for (const char* kept : kKept) {
        if (word.compare(kept, Qt::CaseInsensitive) == 0) {
            static constexpr Word kKeep{"", Effect::Keep, 0};
            return &kKeep;
        }
    }
    return nullptr;
}

bool* faceField(RtfState& state, int face)
{
    switch (face) {
    case kBold: return &state.bold;
    case kItalic: return &state.italic;
    case kUnderline: return &state.underline;
    case kOutline: return &state.outline;
    case kShadow: return &state.shadow;
    case kCaps: return &state.capitals;
    default: return &state.smallcapitals;
    }
}

// The stop bytes of a text run.
bool isStopByte(char c)
{
    // Unescaped line breaks and the byte 3 end a run here and are then dropped by Parse(), which
    // has no branch for them. Behind a backslash the same bytes are Break words.
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\x03';
}

// The control word input stands before, read on a copy; empty when none.
QByteArray nextWord(RtfInput input)
{
    // The input is passed by value, so the caller's position does not move.
    if (input.get() != '\\')
        return {};
    QByteArray word;
    int parameter = 0;
    RtfModule::RtfParseCommand(input, word, parameter);
    return word.toLower();
}

// Where a field's result lies: a group right inside the field that begins with fldrslt. The end
// of the data closes what it cuts off.
struct FieldLayout {
    qint64 resultStart = -1;   // the result's content, behind the word and its delimiter
    qint64 resultEnd = -1;     // the result's closing brace, or the end of the data
    qint64 fieldEnd = -1;      // behind the field's closing brace, or the end of the data
    int missing = 0;           // braces the end of the data left open, the result's and after it
    bool resultWordEnded = true;   // a space ends the word fldrslt
};

// Reads a copy of input, which stands inside the field's group after the word field.
FieldLayout layoutOfField(RtfInput input)
{
    FieldLayout layout;
    qint64 depth = 1;
    bool childOpened = false;   // the last byte opened a group right inside the field
    QByteArray word;
    int parameter = 0;
    while (depth > 0 && !input.eof()) {
        // Noted before the byte is read, so that resultEnd is the place of the brace itself and
        // not the byte behind it.
        const qint64 at = input.position;
        const int c = input.get();
        const bool opened = childOpened;
        childOpened = false;
        if (c == '{') {
            ++depth;
            // Once a result has been found no later group is considered, so the first fldrslt
            // wins.
            childOpened = depth == 2 && layout.resultStart < 0;
        } else if (c == '}') {
            --depth;
            // Depth 1 means that the brace closed a direct child of the field; groups nested in
            // the result close at 2 or deeper.
            if (depth == 1 && layout.resultStart >= 0 && layout.resultEnd < 0)
                layout.resultEnd = at;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, parameter);
            if (word.compare("bin", Qt::CaseInsensitive) == 0) {
                input.skip(parameter);
            } else if (opened && word.compare("fldrslt", Qt::CaseInsensitive) == 0) {
                layout.resultStart = input.position;
                // RtfParseCommand() consumes a space behind the word but puts any other byte back,
                // so the byte before the position tells which of the two happened.
                layout.resultWordEnded = input.data[input.position - 1] == ' ';
            }
        } else if (c == '\r' || c == '\n') {
            // A line break between the brace and the word does not stop the group from being the
            // result.
            childOpened = opened;
        }
    }
    layout.fieldEnd = input.position;
    if (layout.resultStart >= 0 && layout.resultEnd < 0) {
        // Only the result's group and the field's: the text of the result is written anew.
        layout.resultEnd = input.position;
        layout.missing = 2;
    } else {
        layout.missing = static_cast<int>(qMin<qint64>(depth, std::numeric_limits<int>::max()));
    }
    return layout;
}

}

RtfReader::RtfReader(QStringList installed) : m_installed(std::move(installed))
{
    // The state outside all groups. Neither closeGroup() nor closeField() removes it, so there is
    // a current state even after surplus closing braces.
    m_state.emplace_back();
}

bool RtfReader::Write(const QString& text)
{
    // False without a target or when the target refuses the text. Parse() ends the read when this
    // happens to a text run; the control words ignore the answer.
    return m_target && m_target->Write(text);
}

void RtfReader::openGroup()
{
    // Past the limit a group is merely counted, which bounds the memory for states. Such groups
    // share the deepest stored state, so their formatting changes outlast their braces.
    if (static_cast<int>(m_state.size()) > kMaxDepth)
        ++m_uncountedDepth;
    else
        m_state.push_back(current().Clone());
}

bool RtfReader::closeGroup()
{
    // Counted groups are the innermost ones, so they must close before a stored state is popped.
    if (m_uncountedDepth > 0) {
        --m_uncountedDepth;
        return true;
    }
    if (m_state.size() <= 1)
        return false;
    m_state.pop_back();
    return true;
}

// For groups whose closing brace was consumed by a table reader or by keepGroup(). Parse() pushed
// a state at the opening brace but will not see the closing one, so the state is popped here.
void RtfReader::endGroupScope()
{
    closeGroup();
}

void RtfReader::keepGroup(QByteArray destination)
{
    RtfInput& input = *m_input;
    // The words already read are recovered through m_wordStart, the place of the backslash Parse()
    // noted before it read the word.
    const qint64 open = RtfModule::RtfIgnoreGroup(input);
    RtfKept group;
    group.destination = std::move(destination);
    // From the brace, also when words of the group came before the destination's; a group the
    // data ends in is closed.
    group.bytes = '{' + input.data.sliced(m_wordStart, input.position - m_wordStart).toByteArray() + QByteArray(open, '}');
    if (m_target)
        m_target->Keep(group);
    endGroupScope();
}

// The field's instruction and whatever else comes before its result are kept, the result is read
// as text in a group of its own, and what follows the result is kept again when the read gets
// there. A field without result is kept whole.
void RtfReader::readField()
{
    // Works on a copy, so the input still stands behind the word field and keepGroup() can take
    // the whole group from there.
    const FieldLayout layout = layoutOfField(*m_input);
    if (layout.resultStart < 0) {
        keepGroup(QByteArrayLiteral("field"));
        return;
    }
    RtfKept start;
    start.kind = RtfKept::Kind::FieldStart;
    start.destination = QByteArrayLiteral("field");
    start.field = ++m_fieldCount;
    // For {\field{\*\fldinst X}{\fldrslt Y}} the start holds everything up to and including
    // "\fldrslt ", Y is read as text, and closeField() keeps the two closing braces as the end.
    start.bytes = '{' + m_input->data.sliced(m_wordStart, layout.resultStart - m_wordStart).toByteArray();
    // Whatever the result begins with, the start ends with a whole word.
    if (!layout.resultWordEnded)
        start.bytes += ' ';
    if (m_target)
        m_target->Keep(start);
    // Recorded before openGroup(), so the saved depth includes the field's own state but not the
    // result's. closeField() relies on this when it takes one off.
    m_fields.push_back(
        {layout.resultEnd, layout.fieldEnd, layout.missing, start.field, m_state.size(), m_uncountedDepth});
    m_input->position = layout.resultStart;
    // Stands in for the result's opening brace, which the jump has passed over.
    openGroup();
}

void RtfReader::closeField()
{
    const OpenField field = m_fields.back();
    m_fields.pop_back();
    RtfKept end;
    end.kind = RtfKept::Kind::FieldEnd;
    end.destination = QByteArrayLiteral("field");
    end.field = field.number;
    // The slice runs from the result's closing brace to behind the field's. Where the data was cut
    // off, the missing braces are added so that start and end balance again.
    end.bytes = m_input->data.sliced(field.resultEnd, field.fieldEnd - field.resultEnd).toByteArray()
                + QByteArray(field.missing, '}');
    if (m_target)
        m_target->Keep(end);
    // The state from before the field's brace, however the result was nested.
    if (field.uncounted > 0) {
        // The field's own brace was one of the counted groups, so taking one off restores the
        // count from before it.
        m_uncountedDepth = field.uncounted - 1;
        m_state.resize(std::min(m_state.size(), field.depth));
    } else {
        m_uncountedDepth = 0;
        // Drops the field's own state as well, but keeps at least the bottom one. With a saved
        // depth of 3, two states remain.
        m_state.resize(std::min(m_state.size(), std::max<std::size_t>(1, field.depth - 1)));
    }
    // Passes over what followed the result, which is now part of the kept end, and never moves
    // backwards.
    m_input->position = std::max(m_input->position, field.fieldEnd);
    if (m_target)
        m_target->SetState(current().Clone());
}

void RtfReader::Parse(RtfInput& input, RtfTarget& target, const std::function<bool()>& stopped)
{
    // Lets each read report unknown words once.
    m_unknowncomm = false;
    m_input = &input;
    m_target = &target;
    m_stopped = &stopped;
    // A non-zero answer from the target cancels the read before any byte is taken, and
    // Postprocess() is not called.
    if (target.Preprocess() != 0)
        return;
    QByteArray word;
    int parameter = 1;
    for (;;) {
        // Tested before the end of the data, because a result that was cut off ends exactly there
        // and its field must still be closed before Postprocess(). The continue lets an enclosing
        // field that ends at the same place close next. It also keeps the result's brace from
        // reaching the brace branch below.
        if (!m_fields.empty() && input.position >= m_fields.back().resultEnd) {
            closeField();
            continue;
        }
        if (input.eof()) {
            target.Postprocess(input.data.size());
            return;
        }
        // Like a refused text run or a surplus closing brace, a stop leaves without Postprocess(),
        // so the target hears of completion only when the data was read to its end.
        if (stopRequested())
            return;
        const QByteArrayView rest = input.data.sliced(input.position);
        const auto stop = std::find_if(rest.begin(), rest.end(), isStopByte);
        // A whole run goes out in one call. It cannot cross the end of a field's result, since
        // that is a brace or the end of the data.
        const qint64 run = stop - rest.begin();
        if (run > 0) {
            input.position += run;
            if (!Write(current().DecodeBytes(rest.first(run))))
                return;
            continue;
        }
        const int c = input.get();
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            // A brace that closes nothing ends the document; whatever follows it is not read.
            if (!closeGroup())
                return;
            target.SetState(current().Clone());
        } else if (c == '\\') {
            // The place of the backslash, from which keepGroup() and readField() cut the raw
            // bytes. It must be set before the word is parsed.
            m_wordStart = input.position - 1;
            RtfModule::RtfParseCommand(input, word, parameter);
            // Handled here because the count refers to bytes of the input; the data is dropped,
            // not passed to the target.
            if (word.compare("bin", Qt::CaseInsensitive) == 0)
                input.skip(parameter);
            else
                DoCommandwoS(word, parameter);
        }
    }
}

// Carries out one control word on the current state or the input. Branches that break end by
// sending the target a copy of the state; those that return have dropped the word. DoCommand()
// also calls this with no target to replay a style's words.
void RtfReader::DoCommandwoS(const QByteArray& word, int parameter)
{
    const Word* row = find(word);
    if (!row) {
        uns();
        if (m_target)
            m_target->SetState(current().Clone());
        return;
    }
    // Branches that push or pop states must not use this reference afterwards, as it may no longer
    // be valid. The closing SetState() therefore asks for current() again.
    RtfState& state = current();
    switch (row->effect) {
    case Effect::Version:
        rtfversion = parameter;
        break;
    case Effect::Encoding:
        state.SetEncoding(word, 0);
        // Remembered beside the state so that selectFont() can return to it after a font with a
        // character set of its own.
        m_documentEncoding = state.encoding;
        break;
    case Effect::CodePage:
        state.SetEncoding(word, parameter);
        m_documentEncoding = state.encoding;
        break;
    case Effect::DefaultFont:
        defaultfontid = parameter;
        break;
    case Effect::FontTable: {
        auto table = std::make_unique<RtfFont>();
        const bool whole = table->parse(*m_input);
        // The table's reader has consumed the closing brace. The state must be popped before
        // selectFont(), or the default font would be set on the table's group and lost with it.
        endGroupScope();
        if (!whole) {
            // The data ended inside the table. An earlier table goes as well, and later font words
            // then have no effect.
            m_fonttable.reset();
            return;
        }
        m_fonttable = std::move(table);
        // The cached names were looked up in the table just replaced.
        m_fontNames.clear();
        selectFont(defaultfontid);
        break;
    }
    case Effect::Stylesheet:
        ParseStylesheet();
        endGroupScope();
        break;
    case Effect::Style:
        ApplyStyle(parameter);
        break;
    case Effect::ColourTable: {
        auto table = std::make_unique<RtfColor>();
        table->parse(*m_input);
        // Replaces any earlier table; colours already set in a state are values and stay as they
        // are.
        m_colortable = std::move(table);
        endGroupScope();
        break;
    }
    case Effect::ParagraphDefault:
        state.alignment = RtfState::kDefault;
        state.leftindent = state.firstindent = state.rightindent = 0;
        state.spacebefore = state.spaceafter = state.linespacing = 0;
        state.linemultiple = false;
        break;
    case Effect::Align:
        state.alignment = row->value;
        break;
    case Effect::Indent:
        (row->value == kLeftIndent    ? state.leftindent
         : row->value == kFirstIndent ? state.firstindent
                                      : state.rightindent) = parameter;
        break;
    case Effect::Spacing:
        switch (row->value) {
        case kSpaceBefore: state.spacebefore = parameter; break;
        case kSpaceAfter: state.spaceafter = parameter; break;
        case kLineSpacing: state.linespacing = parameter; break;
        default: state.linemultiple = parameter != 0; break;
        }
        break;
    case Effect::Plain:
        state.SetPlain();
        break;
    // A word without a number arrives with parameter 1, so \b turns the face on and \b0 turns it
    // off.
    case Effect::Face:
        *faceField(state, row->value) = parameter == 1;
        break;
    case Effect::UnderlineOn:
        state.underline = true;
        break;
    case Effect::UnderlineOff:
        state.underline = false;
        break;
    case Effect::Expand:
        // The parameter counts quarter points: 6 gives 1.5.
        state.expanded = parameter / 4.0;
        break;
    case Effect::Font:
        // Without a font table the number cannot be resolved, so the font stays; the unchanged
        // state is still sent.
        if (!m_fonttable)
            break;
        selectFont(parameter);
        break;
    case Effect::FontSize:
        // The parameter counts half points: \fs24 gives 12.
        state.textsize = parameter / 2.0;
        break;
    case Effect::Foreground:
    case Effect::Background:
        // Without a colour table the word is dropped, and so is its state.
        if (!m_colortable)
            return;
        (row->effect == Effect::Foreground ? state.foregroundcolor : state.backgroundcolor) = m_colortable->getcolor(parameter);
        break;
    case Effect::Nothing:
        break;
    case Effect::LongDate:
        Write(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
        break;
    case Effect::ShortDate:
        Write(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        break;
    case Effect::ShortTime:
        Write(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
        break;
    case Effect::Break:
        // Paragraph and line breaks both reach the target as a carriage return.
        Write(QStringLiteral("\r"));
        break;
    case Effect::Tab:
        Write(QStringLiteral("\t"));
        break;
    case Effect::Character:
        Write(QString(QChar(static_cast<char16_t>(row->value))));
        break;
    case Effect::KeepMarked:
        // The marked group is kept under the name of the word behind the star, or under an empty
        // name when no word follows directly.
        keepGroup(nextWord(*m_input));
        break;
    case Effect::Keep:
        keepGroup(word.toLower());
        break;
    case Effect::Field:
        readField();
        break;
    case Effect::Literal:
        Write(QString::fromLatin1(word));
        break;
    case Effect::Hex:
        writeHexEscape(parameter);
        break;
    case Effect::Unicode:
        Write(RtfState::DecodeUnicode(parameter));
        skipSubstitute();
        break;
    case Effect::SubstituteCount:
        // A negative count becomes 0 and one above the limit becomes 16, so a large count cannot
        // swallow the text behind an escape.
        state.uc = qBound(0, parameter, kMaxSubstitute);
        break;
    }
    if (m_target)
        m_target->SetState(current().Clone());
}

// Sets the font, its name in the document and the encoding of the current state from a font
// number. It serves both the font word and the default font of a newly read table.
void RtfReader::selectFont(int number)
{
    if (!m_fonttable)
        return;
    RtfState& state = current();
    // Matching a name against all installed fonts is done once for each number and table; later
    // uses take the cached result.
    auto known = m_fontNames.constFind(number);
    if (known == m_fontNames.constEnd())
        known = m_fontNames.insert(number, m_fonttable->getfont(number, m_installed));
    const QString font = *known;
    if (!font.isEmpty())
        state.font = font;
    // The name as the document gives it, while state.font is the installed font standing in for
    // it. It becomes empty for a number the table lacks.
    state.fontname = m_fonttable->getname(number);
    // A font's character set decides how its escaped bytes read; 0 and 1 are the document's own.
    const int charset = m_fonttable->getcharset(number);
    if (charset <= 1) {
        // Undoes the encoding of a previous font; nothing is set when the document's encoding is
        // already in force.
        if (state.encoding != m_documentEncoding)
            state.setEncodingNumber(m_documentEncoding);
    } else {
        state.SetEncoding("fcharset", charset);
    }
}

void RtfReader::writeHexEscape(int code)
{
    RtfState& state = current();
    // A two-byte character written as two escapes is one character.
    if (state.isLeadByte(code) && m_input->position + 4 <= m_input->data.size()
        && m_input->data[m_input->position] == '\\' && m_input->data[m_input->position + 1] == '\'') {
        // Steps over the backslash, since RtfParseCommand() starts at the quote. With \'82\'a0 and
        // 0x82 a lead byte, the bytes 0x82 and 0xA0 are decoded together. The four bytes checked
        // for are the backslash, the quote and two digits.
        m_input->position += 1;
        QByteArray word;
        int trail = 0;
        RtfModule::RtfParseCommand(*m_input, word, trail);
        const std::array<char, 2> pair{static_cast<char>(code), static_cast<char>(trail)};
        Write(state.DecodeBytes(QByteArrayView(pair.data(), 2)));
        return;
    }
    Write(state.Decode(code));
}

// After a Unicode escape, the characters written for readers without Unicode: as many as the
// group's \uc says, each a byte, an escape or a control word; a brace ends them early.
void RtfReader::skipSubstitute()
{
    RtfInput& input = *m_input;
    QByteArray word;
    int parameter = 0;
    int left = current().uc;
    while (left > 0 && !input.eof()) {
        const int c = input.get();
        if (c == '{' || c == '}') {
            // The brace must remain for Parse(), which opens or closes the group with it.
            input.putBack();
            return;
        }
        // Line breaks in the source are no characters and do not use up the count.
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, parameter);
            // The word and its raw data together count as one character.
            if (word.compare("bin", Qt::CaseInsensitive) == 0)
                input.skip(parameter);
        }
        --left;
    }
}

void RtfReader::ParseStylesheet()
{
    RtfInput& input = *m_input;
    // Stands for the stylesheet's own group. The opening brace of a style is not added, so the
    // count holds as long as style.Parse() reads through that style's closing brace.
    int depth = 1;
    while (depth > 0 && !input.eof() && !stopRequested()) {
        const int c = input.get();
        if (c == '{') {
            RtfStylesheet style;
            style.Parse(input);
            // The first style with an id is the one ApplyStyle() finds; later ones are stored
            // without an index entry. The index is the size before the append, which is the new
            // style's place.
            if (!m_styleIndex.contains(style.id))
                m_styleIndex.insert(style.id, m_stylesheets.size());
            m_stylesheets.push_back(std::move(style));
        } else if (c == '}') {
            --depth;
        }
    }
}

// The style n after the styles it is based on, each style at most once, so a chain that
// returns to an earlier style ends.
void RtfReader::ApplyStyle(int n)
{
    std::vector<const RtfStylesheet*> chain;
    std::unordered_set<int> seen;
    int wanted = n;
    // insert() fails for a style already in the chain, which ends a circle such as 1 based on 2
    // based on 1. The length limit also bounds long chains without one.
    while (static_cast<int>(chain.size()) < kMaxStyleChain && seen.insert(wanted).second) {
        if (stopRequested())
            return;
        const auto index = m_styleIndex.constFind(wanted);
        // A base that was never defined ends the chain; the styles found so far are still applied.
        if (index == m_styleIndex.constEnd())
            break;
        // The pointers stay valid during the replay, because DoCommand() lets no word through that
        // could add a style.
        const RtfStylesheet* found = &m_stylesheets[*index];
        chain.push_back(found);
        if (found->sbasedon == RtfStylesheet::kNone)
            break;
        wanted = found->sbasedon;
    }
    // Runs from the base to the style itself, so that the more specific setting wins. If style 2
    // is based on 1, the chain is 2, 1 and the words of 1 run first.
    for (auto style = chain.rbegin(); style != chain.rend(); ++style) {
        for (qsizetype i = 0; i < (*style)->commands.size(); ++i)
            DoCommand((*style)->commands[i], (*style)->parameters[i]);
    }
}

void RtfReader::DoCommand(const QByteArray& word, int parameter)
{
    // Words that would write text, read input or replace a table are ignored here: a style's words
    // come from storage, and the input stands at an unrelated place in the document.
    const Word* row = find(word);
    if (!row || std::find(kReplayed.begin(), kReplayed.end(), row->effect) == kReplayed.end())
        return;
    // The state goes to the target once, after the style's words.
    RtfTarget* target = std::exchange(m_target, nullptr);
    DoCommandwoS(word, parameter);
    // Put back after each word. The caller's own SetState() in DoCommandwoS() then needs it to
    // announce the finished style.
    m_target = target;
}

// Tells the target about unknown control words the first time one turns up in a read; the flag
// silences the rest until Parse() clears it.
void RtfReader::uns()
{
    if (m_unknowncomm)
        return;
    m_unknowncomm = true;
    if (m_target)
        m_target->UnknownCommandfound(true);
}
