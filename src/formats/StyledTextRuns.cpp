/*
 * Converts style runs between their packed bytes and Run values, with decode and encode going
 * through the fields in the same order. A change to the layout has to be made in both and in
 * kRunSize.
 */
#include "formats/StyledTextRuns.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

int StyledTextRuns::decode(QByteArrayView bytes, StyledTextRuns& out)
{
    out = StyledTextRuns();
    ByteReader in(bytes);
    const int count = in.u16();
    if (!in.ok())
        return ResultCodes::kDamagedFork;
    // A start that goes back is only noted, so the loop still collects the runs after it. Equal
    // starts pass.
    bool backwards = false;
    // With a count of 3 and 45 bytes left, two runs are read and the last 5 bytes stay unread; the
    // size test below then reports damage.
    for (int i = 0; i < count && in.has(kRunSize); ++i) {
        Run run;
        run.start = in.u32();
        run.lineHeight = in.i16();
        run.fontAscent = in.i16();
        run.fontId = in.i16();
        run.face = in.u8();
        in.skip(1);                                  // filler
        run.size = in.i16();
        run.red = in.u16();
        run.green = in.u16();
        run.blue = in.u16();
        backwards = backwards || (!out.m_runs.isEmpty() && run.start < out.m_runs.back().start);
        out.m_runs.append(run);
    }
    if (out.m_runs.size() < count || backwards)
        return ResultCodes::kDamagedFork;
    return 0;
}

QByteArray StyledTextRuns::encode() const
{
    QByteArray out;
    ByteWriter writer(out);
    writer.u16(static_cast<std::uint16_t>(m_runs.size()));
    for (const Run& run : m_runs) {
        writer.u32(run.start)
            .i16(run.lineHeight)
            .i16(run.fontAscent)
            .i16(run.fontId)
            .u8(run.face)
            .u8(0)
            .i16(run.size)
            .u16(run.red)
            .u16(run.green)
            .u16(run.blue);
    }
    return out;
}
