#include "text/RtfExport.h"

#include "text/RtfEditField.h"
#include "text/RtfImport.h"
#include "text/RtfKeptObjects.h"

#include <QTextBlock>

#include <cmath>

namespace RtfExport {

namespace {

int alignmentCode(const QTextBlockFormat& block)
{
    if (!block.hasProperty(QTextFormat::BlockAlignment))
        return RtfState::kDefault;
    const Qt::Alignment horizontal = block.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return RtfState::kCentred;
    if (horizontal & Qt::AlignJustify)
        return RtfState::kJustified;
    if (horizontal & Qt::AlignRight)
        return RtfState::kRight;
    return RtfState::kLeft;
}

int twips(qreal pixels)
{
    return static_cast<int>(std::lround(pixels * RtfImport::kTwipsPerPixel));
}

// Sends a state only when it differs in something the target writes.
class StateFeed {
public:
    explicit StateFeed(RtfTarget& target) : m_target(target) {}
    void feed(const RtfState& state)
    {
        if (m_sent && same(*m_sent, state))
            return;
        m_target.SetState(state);
        m_sent = state;
    }
    // The target's state changed on its own: the next state goes whatever it is.
    void forget() { m_sent.reset(); }

private:
    static bool same(const RtfState& a, const RtfState& b)
    {
        return a.alignment == b.alignment && a.leftindent == b.leftindent && a.firstindent == b.firstindent
               && a.rightindent == b.rightindent && a.spacebefore == b.spacebefore && a.spaceafter == b.spaceafter
               && a.linespacing == b.linespacing && a.linemultiple == b.linemultiple && a.font == b.font && a.textsize == b.textsize
               && a.foregroundcolor.rgb() == b.foregroundcolor.rgb() && a.bold == b.bold && a.italic == b.italic
               && a.underline == b.underline && a.expanded == b.expanded && a.outline == b.outline
               && a.shadow == b.shadow;
    }
    RtfTarget& m_target;
    std::optional<RtfState> m_sent;
};

// Where the kept pieces of each field stand: a field goes out only with both of them, its start
// first, so a field whose end the user deleted does not run on to the end of the document.
class FieldPieces {
public:
    explicit FieldPieces(const QTextDocument& document)
    {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // Text typed next to an object takes its format, but only the object is the piece.
                const qsizetype object = it.fragment().text().indexOf(QChar::ObjectReplacementCharacter);
                const std::optional<RtfKept> kept = RtfKeptObjects::group(it.fragment().charFormat());
                if (object < 0 || !kept || kept->kind == RtfKept::Kind::Group)
                    continue;
                QHash<int, int>& places = kept->kind == RtfKept::Kind::FieldStart ? m_starts : m_ends;
                if (!places.contains(kept->field))
                    places.insert(kept->field, it.fragment().position() + static_cast<int>(object));
            }
        }
    }
    bool whole(int field) const
    {
        return m_starts.contains(field) && m_ends.contains(field) && m_starts.value(field) < m_ends.value(field);
    }

private:
    QHash<int, int> m_starts;
    QHash<int, int> m_ends;
};

// Writes text in which object characters stand for kept groups: each group goes back as it came,
// an object that carries none (a picture pasted in) goes nowhere.
void writeText(const QString& text, const std::optional<RtfKept>& kept, const FieldPieces& fields, StateFeed& feed,
               RtfTarget& target)
{
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != QChar::ObjectReplacementCharacter)
            continue;
        if (at > from)
            target.Write(text.mid(from, at - from));
        from = at + 1;
        if (at == text.size() || !kept || (kept->kind != RtfKept::Kind::Group && !fields.whole(kept->field)))
            continue;
        target.Keep(*kept);
        if (kept->kind == RtfKept::Kind::FieldEnd)
            feed.forget();
    }
}

}

RtfState stateFor(const QTextCharFormat& format, const QTextBlockFormat& block, const QFont& defaultFont)
{
    RtfState state;
    const QString family = format.fontFamilies().toStringList().value(0);
    const QString named = format.property(RtfEditField::kFontNameProperty).toString();
    // A font the document named keeps its name while the run is drawn as it was read; a font
    // that stood in for one not installed is no font the document chose.
    if (!named.isEmpty() && family == format.property(RtfEditField::kFontFaceProperty).toString())
        state.font = named;
    else
        state.font = family.isEmpty() ? defaultFont.family() : family;
    const double size = format.fontPointSize();
    state.textsize = size > 0 ? size : defaultFont.pointSizeF();
    state.bold = format.fontWeight() >= QFont::Bold;
    state.italic = format.fontItalic();
    state.underline = format.fontUnderline();
    state.outline = format.fontOverline()
                    || (format.hasProperty(QTextFormat::TextOutline) && format.textOutline().style() != Qt::NoPen);
    state.shadow = format.property(RtfEditField::kShadowProperty).toBool();
    const int stretch = format.fontStretch();
    state.expanded = stretch != 0 && stretch < QFont::Unstretched ? -1 : stretch > QFont::Unstretched ? 1 : 0;
    state.foregroundcolor = format.foreground().style() == Qt::NoBrush ? QColor(0, 0, 0) : format.foreground().color();
    state.alignment = alignmentCode(block);
    state.leftindent = twips(block.leftMargin());
    state.firstindent = twips(block.textIndent());
    state.rightindent = twips(block.rightMargin());
    state.spacebefore = twips(block.topMargin());
    state.spaceafter = twips(block.bottomMargin());
    switch (block.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        state.linespacing = static_cast<int>(std::lround(block.lineHeight() * RtfImport::kSingleLineSpacing / 100));
        state.linemultiple = true;
        break;
    case QTextBlockFormat::FixedHeight: state.linespacing = -twips(block.lineHeight()); break;
    case QTextBlockFormat::MinimumHeight: state.linespacing = twips(block.lineHeight()); break;
    default: break;
    }
    return state;
}

int exportDocument(const QTextDocument& document, RtfTarget& target)
{
    const int prepared = target.Preprocess();
    if (prepared != 0)
        return prepared;
    StateFeed feed(target);
    const FieldPieces fields(document);
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        bool wrote = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            feed.feed(stateFor(format, blockFormat, defaultFont));
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, QLatin1Char('\r'));
            writeText(text, RtfKeptObjects::group(format), fields, feed, target);
            wrote = true;
        }
        if (block.next().isValid()) {
            // An empty paragraph still carries its alignment.
            if (!wrote)
                feed.feed(stateFor(block.charFormat(), blockFormat, defaultFont));
            target.Write(QStringLiteral("\r"));
        }
    }
    return target.Postprocess(0);
}

}
