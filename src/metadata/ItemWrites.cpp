/*
 * Builds an item's new data from a list of pieces and puts resources into its fork. Both
 * replaceData forms run through streamAndCheck, which writes the pieces in plan order, measures
 * and reads back the result, asks the caller's check and only then commits. A nonzero code from
 * any of these steps comes back to replaceData, which discards the temporary file. The fork
 * functions stand apart: openOrCreateFork hands out the fork that putResource then works on.
 */
#include "metadata/ItemWrites.h"

#include "formats/ResultCodes.h"

namespace ItemWrites {

namespace {

// Large enough that the kernel copies at full speed, small enough that a cancel is seen soon.
constexpr qint64 kChunk = qint64(8) << 20;

// The last two bytes the plan gives.
int plannedTail(FileReplacement& replacement, const SplicePlan& plan, QByteArray& tail)
{
    tail.clear();
    // Walks from the back because the last piece may hold fewer than two bytes. If it is one data
    // byte and the piece before it copies 50 bytes from offset 100, the second pass wants one byte
    // and reads it at 149. A plan shorter than two bytes gives a shorter tail.
    for (auto piece = plan.rbegin(); piece != plan.rend() && tail.size() < 2; ++piece) {
        const qint64 want = qMin<qint64>(2 - tail.size(), piece->length);
        QByteArray part;
        if (!piece->isCopy())
            part = piece->bytes.right(want);
        else if (const int err = replacement.readOriginal(piece->from + piece->length - want, want, part); err != 0)
            return err;
        tail.prepend(part);
    }
    return 0;
}

}

int replaceData(FileReplacement& replacement, const QByteArray& bytes)
{
    return replaceData(replacement, SplicePlan{SplicePiece::data(bytes)}, {}, [] { return false; });
}

namespace {

int streamAndCheck(FileReplacement& replacement, const SplicePlan& plan, const NewDataCheck& check,
                   const std::function<bool()>& cancelled)
{
    for (const SplicePiece& piece : plan) {
        if (!piece.isCopy()) {
            // Data pieces go out in one write and do not ask for a cancel; only copied chunks do.
            if (const int err = replacement.write(piece.bytes); err != 0)
                return err;
            continue;
        }
        for (qint64 done = 0; done < piece.length;) {
            // A stretch of 20 MiB goes as 8, 8 and 4. The cancel is asked after the last chunk
            // too, so a fully copied stretch can still end in kCancelled.
            const qint64 chunk = qMin(kChunk, piece.length - done);
            if (const int err = replacement.copyFromOriginal(piece.from + done, chunk); err != 0)
                return err;
            done += chunk;
            if (cancelled())
                return kCancelled;
        }
    }
    // Nothing written makes no file: an empty plan still gets its (empty) temporary file.
    if (plan.empty()) {
        if (const int err = replacement.write({}); err != 0)
            return err;
    }
    const qint64 planned = splicedLength(plan);
    qint64 length = 0;
    if (const int err = replacement.newLength(length); err != 0)
        return err;
    // Compared before the tail is read, because the offset of that read is counted back from
    // length.
    if (length != planned)
        return kLengthDiffers;
    QByteArray wanted;
    QByteArray tail;
    if (const int err = plannedTail(replacement, plan, wanted); err != 0)
        return err;
    if (const int err = replacement.readNew(length - wanted.size(), wanted.size(), tail); err != 0)
        return err;
    if (tail != wanted)
        return kTailDiffers;
    if (check) {
        const NewDataReader read = [&replacement](qint64 offset, qint64 size, QByteArray& out) {
            return replacement.readNew(offset, size, out);
        };
        if (const int err = check(read, length); err != 0)
            return err;
    }
    // A failed commit is returned like any earlier failure, so the caller discards after it as
    // well.
    return replacement.commit();
}

}

int replaceData(FileReplacement& replacement, const SplicePlan& plan, const NewDataCheck& check,
                const std::function<bool()>& cancelled)
{
    const int err = streamAndCheck(replacement, plan, check, cancelled);
    // The temporary file goes now, not when the replacement does: a failed write leaves nothing.
    if (err != 0)
        replacement.discard();
    return err;
}

int openOrCreateFork(const FolderItem& item, const QString& type, std::unique_ptr<ItemResourceFork>& fork)
{
    int err = 0;
    if (item.ResourceForkLength() > 0) {
        fork = item.OpenResourceFork(&err);
        // A null fork with no error code still gets a code, so 0 always comes with a usable fork.
        if (!fork)
            return err != 0 ? err : ResultCodes::kDamagedFork;
        return 0;
    }
    fork = item.CreateResourceFork(type, &err);
    if (!fork)
        return err != 0 ? err : ResultCodes::kIOError;
    return 0;
}

int putResource(ItemResourceFork& fork, const QString& type, int id, const QByteArray& data)
{
    return fork.hasResource(type, id) ? fork.ReplaceResource(data, type, id, QString())
                                      : fork.AddResource(data, type, id, QString());
}

}
