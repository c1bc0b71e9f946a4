#include "text/RtfImport.h"

#include "formats/RtfReader.h"
#include "text/RtfEditField.h"
#include "text/RtfKeptObjects.h"

#include <QPen>
#include <QTextBlock>

namespace {

// What a run's paragraph format gives the paragraphs it touches, besides the alignment.
constexpr int kParagraphProperties[] = {
    QTextFormat::BlockLeftMargin, QTextFormat::TextIndent,    QTextFormat::BlockRightMargin, QTextFormat::BlockTopMargin,
    QTextFormat::BlockBottomMargin, QTextFormat::LineHeight, QTextFormat::LineHeightType,
};

// Gathers the reader's text while its format stays the same.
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
        placeUnseen();
        m_text += converted;
        if (m_text.size() >= RtfImport::kMaxRunChars)
            flush();
        return true;
    }
    void UnknownCommandfound(bool flag) override { m_unknown = flag; }
    // A group the field does not show as text goes as an object, pictures decoded here, off the
    // window's thread. One that takes no room waits for the text after it and takes its format,
    // so what is typed next to it looks like that text.
    void Keep(const RtfKept& group) override
    {
        flush();
        if (!RtfKeptObjects::takesRoom(group)) {
            m_unseen.append(group);
            return;
        }
        placeUnseen();
        place(group);
    }

    void flush()
    {
        if (!m_text.isEmpty())
            m_sink.run(std::exchange(m_text, QString()), m_format, m_block);
    }
    // At the end of the read.
    void flushAll()
    {
        flush();
        placeUnseen();
    }
    bool unknown() const { return m_unknown; }
    bool complete() const { return m_complete; }

private:
    void place(const RtfKept& group)
    {
        QImage picture;
        const QTextCharFormat format = RtfKeptObjects::objectFormat(group, m_format, picture);
        m_sink.object(format, m_block, picture);
    }
    void placeUnseen()
    {
        for (const RtfKept& group : std::exchange(m_unseen, {}))
            place(group);
    }

    RtfRunSink& m_sink;
    QList<RtfKept> m_unseen;
    QTextCharFormat m_format = RtfImport::charFormat(RtfState());
    QTextBlockFormat m_block = RtfImport::blockFormat(RtfState());
    QString m_text;
    bool m_unknown = false;
    bool m_complete = false;
};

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
