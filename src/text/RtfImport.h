#pragma once

#include "formats/RtfState.h"
#include "text/DataloadThread.h"

#include <QStringList>
#include <QTextCursor>

#include <memory>

// The RTF reader as the loader runs it: reads the stream's document and hands its text on as
// runs in the field's character formats, each with its paragraph alignment. Adjacent text in
// one format goes as one run.
class RtfImport : public RtfParser {
public:
    // The longest run handed on at once, so batches keep flowing through a long paragraph.
    static constexpr qsizetype kMaxRunChars = 16384;
    // A document's indents and spacing become the field's margins at the screen's 96 dots an
    // inch; line spacing in 240ths of a line becomes a percentage of the line.
    static constexpr double kTwipsPerPixel = 15.0;
    static constexpr double kSingleLineSpacing = 240.0;

    // installed: the installed font names, listed on the window's thread.
    explicit RtfImport(QStringList installed) : m_installed(std::move(installed)) {}

    void Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped) override;
    // Where the document in bytes shows its first text or picture: the bytes before are its
    // header (tables, styles, information). -1 when bytes end before.
    static qint64 headerLength(QByteArrayView bytes);

    // Whether the last read met content it does not show.
    bool unknownCommandFound() const { return m_unknown; }
    // Whether the last read reached the end of its data.
    bool complete() const { return m_complete; }

    // The field's character format for a state ("System" is the field's own font) and the
    // paragraph format of its alignment, indents and spacing.
    static QTextCharFormat charFormat(const RtfState& state);
    static QTextBlockFormat blockFormat(const RtfState& state);
    // Inserts a run at cursor and gives every paragraph it touches the run's alignment, indents
    // and spacing; those in force at a paragraph's end are the paragraph's. A run's picture becomes a
    // resource of the document its object shows.
    static void insertRun(QTextCursor& cursor, const TextRun& run);

private:
    QStringList m_installed;
    bool m_unknown = false;
    bool m_complete = false;
};

// A reader for the loader; installed as for RtfImport.
std::unique_ptr<RtfParser> makeRtfParser(const QStringList& installed);
