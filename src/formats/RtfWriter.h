#pragma once

#include "formats/RtfColor.h"
#include "formats/RtfFont.h"
#include "formats/RtfState.h"

#include <QByteArray>

#include <optional>
#include <vector>

// Writes a styled text as one line of RTF in Mac Roman: states become the control words of what
// changed, fonts and colours are numbered from 1 in the order they are first used. It makes the
// bytes; writing them to a file is the caller's.
class RtfWriter : public RtfTarget {
public:
    // Starts a new document.
    int Preprocess() override;
    // Puts the document together; bytes() holds it from here on.
    int Postprocess(qint64 value) override;
    void SetState(const RtfState& state) override;
    // Appends the text escaped: Mac Roman's characters above ASCII as \'hh, every other one as a
    // Unicode escape with a question mark for readers without Unicode. Answers false, which an
    // export does not look at.
    bool Write(const QString& text) override;
    void UnknownCommandfound(bool) override {}
    // Appends the group's bytes as they stand. A field's result is written inside the field's
    // groups, so its end brings back the state from before the field.
    void Keep(const RtfKept& group) override;

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_body;
    std::optional<RtfState> m_oldState;
    std::vector<std::optional<RtfState>> m_outsideFields;   // the state before each open field
    RtfFont m_fonts;
    RtfColor m_colors;
    QByteArray m_bytes;
};
