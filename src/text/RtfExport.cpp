#include "text/RtfExport.h"

#include "text/RtfEditField.h"

#include <QTextBlock>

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

private:
    static bool same(const RtfState& a, const RtfState& b)
    {
        return a.alignment == b.alignment && a.font == b.font && a.textsize == b.textsize
               && a.foregroundcolor.rgb() == b.foregroundcolor.rgb() && a.bold == b.bold && a.italic == b.italic
               && a.underline == b.underline && a.expanded == b.expanded && a.outline == b.outline
               && a.shadow == b.shadow;
    }
    RtfTarget& m_target;
    std::optional<RtfState> m_sent;
};

}

RtfState stateFor(const QTextCharFormat& format, const QTextBlockFormat& block, const QFont& defaultFont)
{
    RtfState state;
    const QString family = format.fontFamilies().toStringList().value(0);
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
    return state;
}

int exportDocument(const QTextDocument& document, RtfTarget& target)
{
    const int prepared = target.Preprocess();
    if (prepared != 0)
        return prepared;
    StateFeed feed(target);
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        bool wrote = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            feed.feed(stateFor(fragment.charFormat(), blockFormat, defaultFont));
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, QLatin1Char('\r'));
            target.Write(text);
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
