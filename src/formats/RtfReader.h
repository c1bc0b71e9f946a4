#pragma once

#include "formats/RtfColor.h"
#include "formats/RtfFont.h"
#include "formats/RtfModule.h"
#include "formats/RtfState.h"
#include "formats/RtfStylesheet.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Reads one RTF document from memory into a target: its text, and after every control word and
// group end the character and paragraph state in force. One reader serves one read.
class RtfReader {
public:
    // Groups nested deeper than this share the state of the deepest; their braces are only
    // counted, so a hostile nesting costs no memory.
    static constexpr int kMaxDepth = 256;
    // Styles applied for one style word, the named one and those it is based on.
    static constexpr int kMaxStyleChain = 16;

    // installed: the names of the installed fonts, onto which the document's fonts are mapped.
    explicit RtfReader(QStringList installed);

    // Reads to the end of the data unless stopped answers true (asked once per step), the
    // target refuses text or an unbalanced brace ends the document. Postprocess is called only
    // at the end of the data.
    void Parse(RtfInput& input, RtfTarget& target, const std::function<bool()>& stopped);

    // Carries out one control word (bin excepted) on the current state.
    void DoCommandwoS(const QByteArray& word, int parameter);

    int rtfversion = 0;
    int defaultfontid = 0;
    const std::vector<RtfStylesheet>& stylesheets() const { return m_stylesheets; }

private:
    RtfState& current() { return m_state.back(); }
    bool Write(const QString& text);
    void openGroup();
    // false when the brace closes the document's outermost group.
    bool closeGroup();
    void endGroupScope();
    // Hands the rest of the group the word at m_wordStart stands in to the target as it stands.
    void keepGroup(QByteArray destination);
    void readField();
    void closeField();
    void ParseStylesheet();
    void ApplyStyle(int n);
    // Replays a style's word when it only changes the state.
    void DoCommand(const QByteArray& word, int parameter);
    void uns();
    void writeHexEscape(int code);
    void skipSubstitute();
    void selectFont(int number);
    bool stopRequested() const { return m_stopped && (*m_stopped)(); }

    QStringList m_installed;
    std::vector<RtfState> m_state;
    int m_uncountedDepth = 0;   // braces opened beyond kMaxDepth
    qint64 m_wordStart = 0;     // the backslash of the word being carried out
    // A field whose result is being read: where the result ends, where the field ends, the braces
    // the end of the data left open, its number, and the states and uncounted braces inside the
    // field's own group.
    struct OpenField {
        qint64 resultEnd;
        qint64 fieldEnd;
        int missing;
        int number;
        std::size_t depth;
        int uncounted;
    };
    std::vector<OpenField> m_fields;
    int m_fieldCount = 0;
    int m_documentEncoding = RtfState::kMacRoman;
    RtfInput* m_input = nullptr;
    RtfTarget* m_target = nullptr;
    const std::function<bool()>* m_stopped = nullptr;
    std::vector<RtfStylesheet> m_stylesheets;
    QHash<int, std::size_t> m_styleIndex;   // the first style of a number
    QHash<int, QString> m_fontNames;        // installed font of a font number, once looked up
    std::unique_ptr<RtfColor> m_colortable;
    std::unique_ptr<RtfFont> m_fonttable;
    bool m_unknowncomm = false;
};
