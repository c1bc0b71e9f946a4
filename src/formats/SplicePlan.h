#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// A new file described as stretches of the old one and new bytes, in order, so that it can be
// written without holding either file in memory.
struct SplicePiece {
    qint64 from = -1;       // where the stretch lies in the old file; -1 for bytes
    qint64 length = 0;
    QByteArray bytes;

    static SplicePiece copy(qint64 from, qint64 length) { return {from, length, {}}; }
    static SplicePiece data(const QByteArray& bytes) { return {-1, bytes.size(), bytes}; }
    bool isCopy() const { return from >= 0; }
};

using SplicePlan = std::vector<SplicePiece>;

inline qint64 splicedLength(const SplicePlan& plan)
{
    qint64 length = 0;
    for (const SplicePiece& piece : plan)
        length += piece.length;
    return length;
}
