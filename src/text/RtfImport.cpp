#include "text/RtfImport.h"

#include "formats/RtfReader.h"
#include "text/RtfEditField.h"
#include "text/RtfKeptObjects.h"

#include <QPen>
#include <QTextBlock>

#include <optional>

namespace {

// What a run's paragraph format gives the paragraphs it touches, besides the alignment.
constexpr int kParagraphProperties[] = {
    QTextFormat::BlockLeftMargin, QTextFormat::TextIndent,    QTextFormat::BlockRightMargin, QTextFormat::BlockTopMargin,
    QTextFormat::BlockBottomMargin, QTextFormat::LineHeight, QTextFormat::LineHeightType,
};

// The length of the character text ends with, or begins with: a surrogate pair is one.
qsizetype lastCharacter(const QString& text)
{
    return text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate() ? 2 : 1;
}

qsizetype firstCharacter(const QString& text)
{
    return text.size() >= 2 && text.front().isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

// Gathers the reader's text while its format stays the same. What came last, a run of text or
// an object, is held back until something follows it: a group that takes no room rides on it.
class ImportRuns : public RtfTarget {
public:
    explicit ImportRuns(RtfRunSink& sink) : m_sink(sink) {}

    int Preprocess() override { return 0; }
    int Postprocess(qint64) override
    {
        m_complete = true;
        return 0;
    }
    void SetState(const RtfState& state) override
    {
        const QTextCharFormat format = RtfImport::charFormat(state);
        const QTextBlockFormat block = RtfImport::blockFormat(state);
        if (format == m_format && block == m_block)
            return;
        flush();
        m_format = format;
        m_block = block;
    }
    bool Write(const QString& text) override
    {
        // A paragraph mark of the document is a new paragraph of the field.
        QString converted = text;
        converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_text += converted;
        if (m_text.size() >= RtfImport::kMaxRunChars)
            flush();
        return true;
    }
    void UnknownCommandfound(bool flag) override { m_unknown = flag; }
    // A group shown as a picture or a frame is an object, pictures decoded here, off the
    // window's thread; another rides on the character before it, or on the first one to come
    // when none came before.
    void Keep(const RtfKept& group) override
    {
        flush();
        if (!RtfKeptObjects::takesRoom(group)) {
            if (m_held)
                m_held->after.append(group);
            else
                m_before.append(group);
            return;
        }
        release();
        Held object{QString(QChar::ObjectReplacementCharacter), {}, m_block, {}, std::exchange(m_before, {}), {}, true};
        object.format = RtfKeptObjects::objectFormat(group, m_format, object.picture);
        m_held = std::move(object);
    }

    // The text so far, held back in its turn.
    void flush()
    {
        if (m_text.isEmpty())
            return;
        release();
        m_held = Held{std::exchange(m_text, QString()), m_format, m_block, {}, std::exchange(m_before, {}), {}, false};
    }
    // At the end of the read. Groups of a document without a character to ride on stay as
    // object characters that take no room.
    void flushAll()
    {
        flush();
        release();
        for (const RtfKept& group : std::exchange(m_before, {})) {
            QImage none;
            m_sink.object(RtfKeptObjects::objectFormat(group, m_format, none), m_block, none);
        }
    }
    bool unknown() const { return m_unknown; }
    bool complete() const { return m_complete; }

private:
    // The run or object held back, with the groups that ride on its first and last character.
    struct Held {
        QString text;
        QTextCharFormat format;
        QTextBlockFormat block;
        QImage picture;
        QList<RtfKept> before;
        QList<RtfKept> after;
        bool object = false;
    };
    // The held run goes: groups before it on its first character, those after it on its last.
    void release()
    {
        if (!m_held)
            return;
        Held held = std::move(*m_held);
        m_held.reset();
        const bool carries = !held.before.isEmpty() || !held.after.isEmpty();
        if (held.object) {
            m_sink.object(carries ? RtfKeptObjects::withHidden(held.format, held.before, held.after) : held.format,
                          held.block, held.picture);
            return;
        }
        QString text = held.text;
        const qsizetype first = firstCharacter(text);
        if (!carries || text.size() == first) {
            m_sink.run(text, carries ? RtfKeptObjects::withHidden(held.format, held.before, held.after) : held.format,
                       held.block);
            return;
        }
        if (!held.before.isEmpty()) {
            m_sink.run(text.first(first), RtfKeptObjects::withHidden(held.format, held.before, {}), held.block);
            text.remove(0, first);
        }
        const qsizetype last = held.after.isEmpty() ? 0 : lastCharacter(text);
        if (text.size() > last)
            m_sink.run(text.first(text.size() - last), held.format, held.block);
        if (last > 0)
            m_sink.run(text.right(last), RtfKeptObjects::withHidden(held.format, {}, held.after), held.block);
    }

    RtfRunSink& m_sink;
    std::optional<Held> m_held;
    QList<RtfKept> m_before;   // groups that came before anything shown
    QTextCharFormat m_format = RtfImport::charFormat(RtfState());
    QTextBlockFormat m_block = RtfImport::blockFormat(RtfState());
    QString m_text;
    bool m_unknown = false;
    bool m_complete = false;
};

// Notes where the reader stood when it met the first thing the field shows.
class HeaderProbe : public RtfTarget {
public:
    explicit HeaderProbe(const RtfInput& input) : m_input(input) {}
    int Preprocess() override { return 0; }
    int Postprocess(qint64) override { return 0; }
    // After every word and group end: text that comes next begins here.
    void SetState(const RtfState&) override { m_next = m_input.position; }
    bool Write(const QString& text) override
    {
        if (!text.isEmpty())
            m_found = m_next;
        return m_found < 0;
    }
    void UnknownCommandfound(bool) override {}
    void Keep(const RtfKept& group) override
    {
        if (RtfKeptObjects::takesRoom(group) && m_found < 0)
            m_found = m_next;
    }
    qint64 found() const { return m_found; }

private:
    const RtfInput& m_input;
    qint64 m_next = 0;
    qint64 m_found = -1;
};

}

qint64 RtfImport::headerLength(QByteArrayView bytes)
{
    RtfInput input{bytes, 0};
    HeaderProbe probe(input);
    RtfReader reader({});
    reader.Parse(input, probe, [&probe] { return probe.found() >= 0; });
    return probe.found();
}

void RtfImport::Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped)
{
    m_unknown = false;
    m_complete = false;
    RtfInput bytes;
    bytes.data = QByteArrayView(input.m).first(qBound<qint64>(0, input.length, input.m.size()));
    bytes.position = input.position;
    ImportRuns runs(target);
    RtfReader reader(m_installed);
    reader.Parse(bytes, runs, stopped);
    runs.flushAll();
    input.position = bytes.position;
    m_unknown = runs.unknown();
    m_complete = runs.complete();
}

QTextCharFormat RtfImport::charFormat(const RtfState& state)
{
    QTextCharFormat format;
    const bool own = state.font.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
    if (!own)
        format.setFontFamilies({state.font});
    if (!state.fontname.isEmpty()) {
        format.setProperty(RtfEditField::kFontNameProperty, state.fontname);
        format.setProperty(RtfEditField::kFontFaceProperty, own ? QString() : state.font);
    }
    if (state.textsize > 0)
        format.setFontPointSize(state.textsize);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setForeground(state.foregroundcolor);
    format.setTextOutline(state.outline ? QPen(state.foregroundcolor, 0.5) : QPen(Qt::NoPen));
    format.setProperty(RtfEditField::kShadowProperty, state.shadow);
    format.setFontStretch(state.expanded < 0   ? int(QFont::Condensed)
                          : state.expanded > 0 ? int(QFont::Expanded)
                                               : int(QFont::Unstretched));
    format.setFontCapitalization(state.capitals        ? QFont::AllUppercase
                                 : state.smallcapitals ? QFont::SmallCaps
                                                       : QFont::MixedCase);
    return format;
}

QTextBlockFormat RtfImport::blockFormat(const RtfState& state)
{
    QTextBlockFormat block;
    switch (state.alignment) {
    case RtfState::kRight: block.setAlignment(Qt::AlignRight); break;
    case RtfState::kCentred: block.setAlignment(Qt::AlignHCenter); break;
    case RtfState::kJustified: block.setAlignment(Qt::AlignJustify); break;
    case RtfState::kLeft: block.setAlignment(Qt::AlignLeft); break;
    default: break;
    }
    if (state.leftindent != 0)
        block.setLeftMargin(state.leftindent / kTwipsPerPixel);
    if (state.firstindent != 0)
        block.setTextIndent(state.firstindent / kTwipsPerPixel);
    if (state.rightindent != 0)
        block.setRightMargin(state.rightindent / kTwipsPerPixel);
    if (state.spacebefore != 0)
        block.setTopMargin(state.spacebefore / kTwipsPerPixel);
    if (state.spaceafter != 0)
        block.setBottomMargin(state.spaceafter / kTwipsPerPixel);
    if (state.linespacing < 0)
        block.setLineHeight(-double(state.linespacing) / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    else if (state.linespacing > 0 && state.linemultiple)
        block.setLineHeight(state.linespacing * 100.0 / kSingleLineSpacing, QTextBlockFormat::ProportionalHeight);
    else if (state.linespacing > 0)
        block.setLineHeight(state.linespacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
    return block;
}

void RtfImport::insertRun(QTextCursor& cursor, const TextRun& run)
{
    const int first = cursor.blockNumber();
    QTextDocument* document = cursor.document();
    if (!run.picture.isNull()) {
        QTextImageFormat image = run.format.toImageFormat();
        image.setName(RtfKeptObjects::newPictureName());
        document->addResource(QTextDocument::ImageResource, QUrl(image.name()), run.picture);
        cursor.insertText(run.text, image);
    } else {
        if (run.format.objectType() == RtfKeptObjects::kObjectType)
            RtfKeptObjects::drawIn(*document);
        cursor.insertText(run.text, run.format);
    }
    const int last = cursor.blockNumber();
    for (int number = first; number <= last; ++number) {
        const QTextBlock block = document->findBlockByNumber(number);
        QTextBlockFormat format = block.blockFormat();
        if (run.block.hasProperty(QTextFormat::BlockAlignment))
            format.setAlignment(run.block.alignment());
        else
            format.clearProperty(QTextFormat::BlockAlignment);
        for (const int property : kParagraphProperties) {
            if (run.block.hasProperty(property))
                format.setProperty(property, run.block.property(property));
            else
                format.clearProperty(property);
        }
        if (format != block.blockFormat()) {
            QTextCursor paragraph(block);
            paragraph.setBlockFormat(format);
        }
    }
}

std::unique_ptr<RtfParser> makeRtfParser(const QStringList& installed)
{
    return std::make_unique<RtfImport>(installed);
}
