/*
 * Gives a rewritten file its resources and then its place, in two independent steps that share no
 * state. The copy moves resources one at a time between two open forks, while the exchange swaps
 * file data and merges metadata read beforehand. A fork meant to survive the exchange must already
 * be on a, because b's new fork is taken from a's sidecar. Both functions answer 0 for success and
 * turn an exception into kIOError after passing it to Exc::MR.
 */
#include "filesystem/ForkExchange.h"

#include "filesystem/FolderitemExt2.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "items/ItemResourceFork.h"
#include "items/MacMetadata.h"

#include <QCoreApplication>

namespace FolderitemExt {

int CopyResourceForkNative(const FolderItem& source, const FolderItem& destination)
{
    try {
        if (!FolderitemExt2::FSExists(source))
            return kForkSourceMissing;
        if (!FolderitemExt2::FSExists(destination))
            return kForkDestinationMissing;
        MacMetadata metadata;
        if (const int error = source.readMetadata(metadata); error != 0)
            return error;   // a damaged sidecar is not an empty fork
        // Tested before the busy check, so a source without resources succeeds even while its fork
        // is open, and the destination's fork stays untouched.
        if (metadata.sidecar().resourceFork().isEmpty())
            return 0;
        if (source.isResourceForkOpen())
            return ResultCodes::kFileBusy;
        int error = 0;
        const std::unique_ptr<ItemResourceFork> from = source.OpenResourceFork(&error);
        // A null fork with error still 0 would read as success to the caller, hence the substitute
        // code.
        if (!from)
            return error != 0 ? error : ResultCodes::kDamagedFork;
        const std::unique_ptr<ItemResourceFork> to = destination.CreateResourceFork(QStringLiteral("TEXT"), &error);
        if (!to) {
            from->Close();
            return kForkNotCreated;
        }
        // The logged count is the last index, not the total: three types log 2.
        globalrunning::ccc(QStringLiteral("REsourceforklen ") + QString::number(destination.ResourceForkLength())
                           + QStringLiteral("count") + QString::number(from->TypeCount() - 1));
        for (int t = 0; t < from->TypeCount(); ++t) {
            const QString type = from->ResourceType(t);
            globalrunning::ccc(QStringLiteral("resourcenanzahl=") + QString::number(from->ResourceCount(type) - 1));
            for (int r = 0; r < from->ResourceCount(type); ++r) {
                const int id = from->ResourceID(type, r);
                error = to->AddResource(from->GetResource(type, id), type, id, from->ResourceName(type, r));
                if (error != 0) {
                    from->Close();
                    return error;
                }
                // Timers and other queued events can run here while both forks are open; user
                // input stays queued.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
        from->Close();
        // The result of closing the destination decides the outcome, so a failure at this point
        // still reaches the caller.
        return to->Close();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CopyResourceForkNative"));
        return ResultCodes::kIOError;
    }
}

int FSExchangeFiles(const FolderItem& a, const FolderItem& b, bool deleteA)
{
    try {
        if (!FolderitemExt2::FSExists(a) || !FolderitemExt2::FSExists(b))
            return kExchangeItemMissing;
        if (a.Locked() || b.Locked())
            return ResultCodes::kFileLocked;
        MacMetadata fromA;
        MacMetadata fromB;
        // An unreadable sidecar would be swapped away and deleted: refuse before anything moves.
        if (const int error = a.readMetadata(fromA); error != 0)
            return error;
        if (const int error = b.readMetadata(fromB); error != 0)
            return error;
        // Only the contents change places: b's sidecar never leaves b's name, so a kill at any
        // moment leaves b with its own comment and label, whatever happens to a.
        if (const int error = a.exchangeDataWith(b); error != 0) {
            globalrunning::ccc(QStringLiteral("-99234 couldn'T exchange object"));
            return error;
        }
        // b keeps what it was: only new contents, and a fork and codes a brought, replace its own.
        MacMetadata kept = fromB;
        // Each part is judged separately: if a has type TEXT but no creator, b becomes TEXT and
        // keeps its own creator.
        if (!fromA.sidecar().resourceFork().isEmpty())
            kept.sidecar().setResourceFork(fromA.sidecar().resourceFork());
        if (!fromA.type().isEmpty())
            kept.setType(fromA.type());
        if (!fromA.creator().isEmpty())
            kept.setCreator(fromA.creator());
        if (const int error = b.writeMetadata(kept); error != 0) {
            // The data has already moved, so a second exchange reverses the first; the caller gets
            // the write's code.
            a.exchangeDataWith(b);
            return error;
        }
        // Deletion comes last because a now holds b's old contents, which the reversal above
        // needs. If it fails, the exchange still stands despite the non-zero code.
        if (deleteA) {
            if (const int error = a.Delete(); error != 0) {
                globalrunning::ccc(QStringLiteral("-99233 couldn'T delete object"));
                return error;
            }
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSExchangeFiles"));
        return ResultCodes::kIOError;
    }
}

}
