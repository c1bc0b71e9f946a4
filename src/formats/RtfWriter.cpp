#include "formats/RtfWriter.h"

#include "formats/MacRoman.h"

#include <cmath>

namespace {

QByteArray alignmentWord(int alignment)
{
    switch (alignment) {
    case RtfState::kDefault:
    case RtfState::kLeft: return QByteArrayLiteral("\\ql");
    case RtfState::kCentred: return QByteArrayLiteral("\\qc");
    case RtfState::kRight: return QByteArrayLiteral("\\qr");
    case RtfState::kJustified: return QByteArrayLiteral("\\qj");
    default: return QByteArray();
    }
}

QByteArray number(double value)
{
    return QByteArray::number(static_cast<qint64>(std::lround(value)));
}

QByteArray toggle(const char* on, const char* off, bool set)
{
    return QByteArray(set ? on : off);
}

}

int RtfWriter::Preprocess()
{
    m_body.clear();
    m_outsideFields.clear();
    m_fonts = RtfFont();
    m_colors = RtfColor();
    m_bytes.clear();
    return 0;
}

int RtfWriter::Postprocess(qint64 value)
{
    Q_UNUSED(value)
    m_bytes = QByteArrayLiteral("{\\rtf1\\mac") + m_fonts.getstring() + m_colors.getstring() + m_body + '}';
    return 0;
}

void RtfWriter::SetState(const RtfState& state)
{
    const RtfState* old = m_oldState ? &*m_oldState : nullptr;
    QByteArray run;
    if (!old || old->alignment != state.alignment)
        run += alignmentWord(state.alignment);
    // Indents are paragraph words a reader starts at 0: only those that differ go out.
    if (state.leftindent != (old ? old->leftindent : 0))
        run += "\\li" + QByteArray::number(state.leftindent);
    if (state.firstindent != (old ? old->firstindent : 0))
        run += "\\fi" + QByteArray::number(state.firstindent);
    if (state.rightindent != (old ? old->rightindent : 0))
        run += "\\ri" + QByteArray::number(state.rightindent);
    if (state.spacebefore != (old ? old->spacebefore : 0))
        run += "\\sb" + QByteArray::number(state.spacebefore);
    if (state.spaceafter != (old ? old->spaceafter : 0))
        run += "\\sa" + QByteArray::number(state.spaceafter);
    // \slmult qualifies the \sl before it: both go whenever either changed.
    if (state.linespacing != (old ? old->linespacing : 0) || state.linemultiple != (old ? old->linemultiple : false))
        run += "\\sl" + QByteArray::number(state.linespacing) + "\\slmult" + QByteArray::number(state.linemultiple ? 1 : 0);
    if (!old || old->font.compare(state.font, Qt::CaseInsensitive) != 0) {
        if (m_fonts.getid(state.font) == 0)
            m_fonts.addfont(state.font);
        run += "\\f" + QByteArray::number(m_fonts.getid(state.font));
    }
    if (!old || old->textsize != state.textsize)
        run += "\\fs" + number(state.textsize * 2);
    if (!old || old->foregroundcolor.rgb() != state.foregroundcolor.rgb()) {
        if (m_colors.getid(state.foregroundcolor) == 0)
            m_colors.addcolor(state.foregroundcolor);
        run += "\\cf" + QByteArray::number(m_colors.getid(state.foregroundcolor));
    }
    if (!old || old->bold != state.bold)
        run += toggle("\\b", "\\b0", state.bold);
    if (!old || old->italic != state.italic)
        run += toggle("\\i", "\\i0", state.italic);
    if (!old || old->underline != state.underline)
        run += toggle("\\ul", "\\ulnone", state.underline);
    if (!old || old->expanded != state.expanded)
        run += "\\expnd" + number(state.expanded * 4);
    if (!old || old->outline != state.outline)
        run += toggle("\\outl", "\\outl0", state.outline);
    if (!old || old->shadow != state.shadow)
        run += toggle("\\shad", "\\shad0", state.shadow);
    if (!run.isEmpty())
        m_body += run + ' ';
    m_oldState = state;
}

bool RtfWriter::Write(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == '\r') {
            m_body += "\\par ";
        } else if (unit == '\n') {
            continue;
        } else if (unit == '\\' || unit == '{' || unit == '}') {
            m_body += '\\';
            m_body += static_cast<char>(unit);
        } else if (unit < 0x80) {
            m_body += static_cast<char>(unit);
        } else {
            const QByteArray mac = MacRoman::encode(QStringView(&ch, 1));
            if (mac.size() == 1 && static_cast<unsigned char>(mac[0]) >= 0x80)
                m_body += "\\'" + QByteArray::number(static_cast<unsigned char>(mac[0]), 16).toUpper();
            else
                m_body += "\\uc1\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
        }
    }
    return false;
}

void RtfWriter::Keep(const RtfKept& group)
{
    m_body += group.bytes;
    if (group.kind == RtfKept::Kind::FieldStart) {
        m_outsideFields.push_back(m_oldState);
    } else if (group.kind == RtfKept::Kind::FieldEnd && m_outsideFields.empty()) {
        // Without its start nothing is known of the state: the next one is written whole.
        m_oldState.reset();
    } else if (group.kind == RtfKept::Kind::FieldEnd) {
        m_oldState = m_outsideFields.back();
        m_outsideFields.pop_back();
    }
}
