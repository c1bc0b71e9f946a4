#include "formats/RtfPicture.h"
#include "formats/RtfReader.h"
#include "formats/RtfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Keeps the text a read hands over, with the state it came in.
class TextKeeper : public RtfTarget {
public:
    int Preprocess() override { return 0; }
    int Postprocess(qint64 value) override
    {
        ++ended;
        length = value;
        return 0;
    }
    void SetState(const RtfState& next) override { state = next; }
    bool Write(const QString& piece) override
    {
        pieces.append({piece, state, std::nullopt});
        text += piece;
        return true;
    }
    void UnknownCommandfound(bool) override { ++unknown; }
    void Keep(const RtfKept& group) override
    {
        pieces.append({QString(), state, group});
        kept.append(group);
        // A picture's data comes from inside its group.
        if (RtfPicture::find(group.bytes).data.size() > group.bytes.size())
            std::abort();
    }

    struct Piece {
        QString text;
        RtfState state;
        std::optional<RtfKept> group;
    };
    QList<RtfKept> kept;
    QList<Piece> pieces;
    QString text;
    RtfState state;
    int ended = 0;
    qint64 length = -1;
    int unknown = 0;
};

}

// An RTF document comes from anywhere: the read must stay inside the bytes and end, report
// unsupported content at most once, and what it read must come back the same through the
// writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RtfInput input{bytes, 0};
    TextKeeper kept;
    RtfReader reader({QStringLiteral("Times"), QStringLiteral("Courier New")});
    reader.Parse(input, kept, [] { return false; });
    if (input.position < 0 || kept.ended > 1 || kept.unknown > 1)
        std::abort();
    if (kept.ended == 1 && (kept.length != qint64(size) || input.position < qint64(size)))
        std::abort();

    RtfWriter writer;
    writer.Preprocess();
    for (const TextKeeper::Piece& piece : kept.pieces) {
        writer.SetState(piece.state);
        if (piece.group)
            writer.Keep(*piece.group);
        else
            writer.Write(piece.text);
    }
    writer.Postprocess(0);
    RtfInput written{writer.bytes(), 0};
    TextKeeper again;
    RtfReader second({QStringLiteral("Times"), QStringLiteral("Courier New")});
    second.Parse(written, again, [] { return false; });
    // Byte 3 and a line feed are line-end bytes of the file, never text.
    QString expected = kept.text;
    expected.remove(QChar(3)).remove(QLatin1Char('\n'));
    if (again.ended != 1 || again.text != expected || again.kept.size() != kept.kept.size())
        std::abort();
    // Kept groups come back as they were; one the data ended in may take the closing braces of
    // its raw data along.
    for (qsizetype i = 0; i < kept.kept.size(); ++i) {
        const RtfKept& first = kept.kept[i];
        const RtfKept& second = again.kept[i];
        if (first.kind != second.kind || first.destination != second.destination || !second.bytes.startsWith(first.bytes))
            std::abort();
    }
    return 0;
}
