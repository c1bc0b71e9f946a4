#include "text/RtfExport.h"

#include "text/RtfEditField.h"
#include "text/RtfImport.h"
#include "text/RtfKeptObjects.h"

#include <QHash>
#include <QSet>
#include <QTextBlock>

#include <cmath>
#include <optional>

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

// What a walk through the document meets, in text order.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void state(const RtfState& state) = 0;
    virtual void text(const QString& text) = 0;
    virtual void group(const RtfKept& group) = 0;
};

// Text in which object characters stand for kept groups: each goes as its group; an object that
// carries none (a picture pasted in) goes nowhere.
void visitText(const QString& text, const QTextFormat& format, Visitor& visit)
{
    const std::optional<RtfKept> kept = RtfKeptObjects::group(format);
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != QChar::ObjectReplacementCharacter)
            continue;
        if (at > from)
            visit.text(text.mid(from, at - from));
        from = at + 1;
        if (at < text.size() && kept)
            visit.group(*kept);
    }
}

// The document in text order: the state of each fragment, its text and the kept groups, those
// that take no room where their character stands. Text typed next to a character that carries
// such groups took its format: they go once, around the first stretch in it, so what was typed
// after the character stays before the groups that came after it.
void walk(const QTextDocument& document, Visitor& visit)
{
    QSet<int> placed;
    const auto hiddenOf = [&placed](const QTextFormat& format) {
        std::optional<RtfKeptObjects::Hidden> hidden = RtfKeptObjects::hidden(format);
        if (hidden && placed.contains(hidden->number))
            hidden.reset();
        if (hidden)
            placed.insert(hidden->number);
        return hidden;
    };
    const auto groups = [&visit](const QList<RtfKept>& kept) {
        for (const RtfKept& group : kept)
            visit.group(group);
    };
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        bool wrote = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            visit.state(stateFor(format, blockFormat, defaultFont));
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, QLatin1Char('\r'));
            const std::optional<RtfKeptObjects::Hidden> hidden = hiddenOf(format);
            if (hidden)
                groups(hidden->before);
            visitText(text, format, visit);
            if (hidden)
                groups(hidden->after);
            wrote = true;
        }
        const QTextBlock next = block.next();
        if (!next.isValid())
            continue;
        // An empty paragraph still carries its alignment.
        if (!wrote)
            visit.state(stateFor(block.charFormat(), blockFormat, defaultFont));
        // The paragraph's end is the next paragraph's character format, and what rides on it.
        const std::optional<RtfKeptObjects::Hidden> hidden = hiddenOf(next.charFormat());
        if (hidden)
            groups(hidden->before);
        visit.text(QStringLiteral("\r"));
        if (hidden)
            groups(hidden->after);
    }
}

// Where the kept pieces of each field stand: a field goes out only with both of them, its start
// first, so a field whose end the user deleted does not run on to the end of the document.
class FieldPieces : public Visitor {
public:
    explicit FieldPieces(const QTextDocument& document) { walk(document, *this); }
    bool whole(int field) const
    {
        return m_starts.contains(field) && m_ends.contains(field) && m_starts.value(field) < m_ends.value(field);
    }
    void state(const RtfState&) override {}
    void text(const QString&) override {}
    void group(const RtfKept& group) override
    {
        ++m_place;
        if (group.kind == RtfKept::Kind::Group)
            return;
        QHash<int, int>& places = group.kind == RtfKept::Kind::FieldStart ? m_starts : m_ends;
        if (!places.contains(group.field))
            places.insert(group.field, m_place);
    }

private:
    int m_place = 0;
    QHash<int, int> m_starts;
    QHash<int, int> m_ends;
};

// Hands the walk on to the target: a state only when it differs in something the target
// writes, a field's pieces only when the field is whole.
class Feed : public Visitor {
public:
    Feed(RtfTarget& target, const FieldPieces& fields) : m_target(target), m_fields(fields) {}
    void state(const RtfState& state) override
    {
        if (m_sent && same(*m_sent, state))
            return;
        m_target.SetState(state);
        m_sent = state;
    }
    void text(const QString& text) override { m_target.Write(text); }
    void group(const RtfKept& group) override
    {
        if (group.kind != RtfKept::Kind::Group && !m_fields.whole(group.field))
            return;
        m_target.Keep(group);
        // The target's state changed on its own: the next state goes whatever it is.
        if (group.kind == RtfKept::Kind::FieldEnd)
            m_sent.reset();
    }

private:
    static bool same(const RtfState& a, const RtfState& b)
    {
        return a.alignment == b.alignment && a.leftindent == b.leftindent && a.firstindent == b.firstindent
               && a.rightindent == b.rightindent && a.spacebefore == b.spacebefore && a.spaceafter == b.spaceafter
               && a.linespacing == b.linespacing && a.linemultiple == b.linemultiple && a.font == b.font
               && a.textsize == b.textsize && a.foregroundcolor.rgb() == b.foregroundcolor.rgb() && a.bold == b.bold
               && a.italic == b.italic && a.underline == b.underline && a.expanded == b.expanded
               && a.outline == b.outline && a.shadow == b.shadow;
    }
    RtfTarget& m_target;
    const FieldPieces& m_fields;
    std::optional<RtfState> m_sent;
};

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
    const FieldPieces fields(document);
    Feed feed(target, fields);
    walk(document, feed);
    return target.Postprocess(0);
}

}
