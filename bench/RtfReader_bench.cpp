/*
 * Times RTF parsing and RTF writing without any text field. A generated document is parsed into a
 * target that only counts what it receives, and the write half feeds one short text to a writer
 * again and again, setting a style before each run. Both pass a result to DoNotOptimize, since
 * work whose outcome nobody uses could be dropped.
 */
#include "formats/RtfReader.h"
#include "formats/RtfWriter.h"

#include <benchmark/benchmark.h>

namespace {

// A styled document of about the given size: paragraphs of words in changing faces and
// colours, with escaped and Unicode characters.
QByteArray styledDocument(qsizetype size)
{
    QByteArray bytes = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                       "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\\uc1\n";
    int i = 0;
    // Whole paragraphs are added, so the result runs past the requested size by up to one
    // paragraph and the closing brace.
    while (bytes.size() < size) {
        bytes += "\\pard\\qc\\f" + QByteArray::number(i % 2) + "\\fs24 Plain words and {\\b bold}, {\\i\\cf2 red italic}, "
                 "caf\\'e9 \\u8364\\'80 and more text that runs on for a while.\\par\n";
        ++i;
    }
    return bytes + '}';
}

class Discard : public RtfTarget {
public:
    int Preprocess() override { return 0; }
    int Postprocess(qint64) override { return 0; }
    void SetState(const RtfState& state) override { benchmark::DoNotOptimize(&state); }
    bool Write(const QString& text) override
    {
        characters += text.size();
        return true;
    }
    void UnknownCommandfound(bool) override {}
    void Keep(const RtfKept& group) override { characters += group.bytes.size(); }
    qint64 characters = 0;
};

}

// Reading a document as the loader does, without the field.
static void BM_ReadRtf(benchmark::State& state)
{
    // Built once, outside the timed loop.
    const QByteArray bytes = styledDocument(state.range(0));
    const QStringList installed{QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
    for (auto _ : state) {
        Discard target;
        RtfReader reader(installed);
        RtfInput input{bytes, 0};
        reader.Parse(input, target, [] { return false; });
        benchmark::DoNotOptimize(target.characters);
    }
    // Counts the document's real length, not the size asked for.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadRtf)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Writing a text of one run per style change.
static void BM_WriteRtf(benchmark::State& state)
{
    const QString words = QStringLiteral("Plain words, café € and more text that runs on for a while.\r");
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RtfWriter writer;
        writer.Preprocess();
        RtfState style;
        for (int i = 0; i < runs; ++i) {
            // Bold flips on every run, so no two neighbours share a style; with red on every
            // third, the pattern repeats after six runs.
            style.bold = i % 2 == 0;
            style.foregroundcolor = i % 3 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
            writer.SetState(style);
            writer.Write(words);
        }
        writer.Postprocess(0);
        benchmark::DoNotOptimize(writer.bytes().data());
    }
}
BENCHMARK(BM_WriteRtf)->Arg(16384)->Unit(benchmark::kMillisecond);
