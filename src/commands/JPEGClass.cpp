#include "commands/JPEGClass.h"

#include "commands/JPEGModul.h"
#include "filesystem/ForkExchange.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/ItemIcons.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "platform/Date.h"
#include "items/FileWrites.h"
#include "items/ItemIdentity.h"
#include "items/ItemResourceFork.h"
#include "multimedia/JpegLosslessTransform.h"
#include "items/TemporaryFileJournal.h"

#include <cmath>
#include <memory>

#include <sys/stat.h>

namespace {

const QString kPhotoshopType = QStringLiteral("8BIM");
const QString kIptcType = QStringLiteral("ANPA");
constexpr int kIptcID = 10000;
constexpr int kPhotoshopIptcID = 1028;
// Photoshop's thumbnails show the old image; the program makes new previews itself.
constexpr int kPhotoshopThumbnailIDs[] = {1033, 1036};

void logCleanUp(const QString& what, const FolderItem& item, int error)
{
    globalrunning::WriteToConsoleSub(QStringLiteral("JPEG transformation of ") + item.path() + QStringLiteral(": ")
                                     + what + QStringLiteral(" failed (") + QString::number(error)
                                     + QStringLiteral("); the image is transformed"));
}

int removeThumbnails(const FolderItem& item)
{
    int error = 0;
    const std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork(&error);
    if (!fork)
        return 0;
    bool found = false;
    for (const int id : kPhotoshopThumbnailIDs) {
        if (fork->hasResource(kPhotoshopType, id)) {
            fork->RemoveResource(kPhotoshopType, id);
            found = true;
        }
    }
    return found ? fork->Close() : 0;
}

}

QByteArray JPEGClass::journalPath()
{
    const FolderItem support = vantryFolders().OstrelPrefs();
    if (support.isNil())
        return {};
    return support.nativePath() + "/JPEG temporary files";
}

int JPEGClass::sweepTemporaryFiles()
{
    try {
        const QByteArray path = journalPath();
        if (path.isEmpty())
            return 0;
        return TemporaryFileJournal(path).sweep();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("JPEGClass.sweepTemporaryFiles"));
        return ResultCodes::kIOError;
    }
}

void JPEGClass::null()
{
    LastError = 0;
    LastErrorMessage.clear();
}

FolderItem JPEGClass::GetTempFile(const FolderItem& item) const
{
    const Date now;
    if (item.isNil())
        return {};
    const FolderItem parent = item.Parent();
    if (parent.isNil())
        return {};
    const qint64 seconds = static_cast<qint64>(std::trunc(now.TotalSeconds()));
    return parent.TrueChild(QStringLiteral("JPEGTEMP-") + QString::number(seconds));
}

int JPEGClass::JPEGTransform(const FolderItem& given, int rotation, bool mirrorHorizontal, bool mirrorVertical,
                             bool transpose, bool transverse, bool greyscale)
{
    try {
        null();
        if (given.isNil() || !given.Exists()) {
            LastError = ResultCodes::kFileNotFound;
            return LastError;
        }
        // A job's item is the one picked: a file swapped for a link since is refused, never
        // followed to a file outside the selection.
        const ItemIdentity& picked = given.picked();
        if (picked.isKnown() && !picked.standsFor(ItemIdentity::of(given.nativePath()))) {
            LastError = ResultCodes::kFileBusy;
            return LastError;
        }
        if (!FileTypes::isJPEG(given))
            return kNotJpeg;
        // An alias stays as it is: the image it leads to is turned, where it lies.
        const bool throughLink = picked.isKnown() ? picked.isLink() : given.Alias();
        const FolderItem item = throughLink ? given.Parent().Child(given.Name()) : given;
        if (item.isNil() || !item.Exists()) {
            LastError = ResultCodes::kFileNotFound;
            return LastError;
        }
        const FolderItem tempFile = GetTempFile(item);
        if (tempFile.isNil()) {
            LastError = kNoParentFolder;
            return LastError;
        }
        const QByteArray journalFile = journalPath();
        if (journalFile.isEmpty()) {
            LastError = vantryFolders::kNoSupportFolder;
            return LastError;
        }
        TemporaryFileJournal journal(journalFile);

        JpegLosslessTransform transformer;
        transformer.setInputFile(item.nativePath());
        if (!throughLink)
            transformer.setInputPicked(picked);
        transformer.setOutputFile(tempFile.nativePath());
        transformer.setJournal(&journal);
        transformer.CopyOption(copyoption);
        transformer.DebugLevel(JPEGModul::EJPEGDebuglevel);
        transformer.Grayscale(greyscale);
        transformer.OptimizeCoding(optimizecoding);
        if (transverse)
            transformer.Transverse(true);
        else if (transpose)
            transformer.Transpose(true);
        transformer.Progressive(progressive);
        transformer.Trim(trim);
        if (rotation == 90)
            transformer.Rotate90(true);
        else if (rotation == 180)
            transformer.Rotate180(true);
        else if (rotation == 270)
            transformer.Rotate270(true);
        if (mirrorHorizontal)
            transformer.MirrorHorizonal(true);
        else if (mirrorVertical)
            transformer.MirrorVertical(true);

        transformer.Transform();
        LastError = transformer.errorNumber();
        LastErrorMessage = transformer.errorMessage();
        if (LastError < -1)
            return LastError;   // nothing of ours is left at the temporary name

        // A new image without the item's resource fork would lose its IPTC record: no exchange.
        if (const int copied = copyiptcres(item, tempFile); copied != 0)
            LastError = copied;
        // The exchange puts the item's present file at the temporary name: recorded first,
        // so that a crash before its removal leaves nothing a later start does not remove.
        journal.recordFileAt(tempFile.nativePath(), item.nativePath());
        // The last look, right before the exchange: another file put at the item's name, or a
        // write to it, since it was read leaves the new image of what is no longer there, and
        // the exchange would throw away what is.
        struct stat made {};
        if (!transformer.inputUnchanged() || ::lstat(tempFile.nativePath().constData(), &made) != 0)
            LastError = ResultCodes::kFileBusy;
        if (LastError == 0) {
            LastError = SwapFiles(item, tempFile);
            if (LastError == 0)
                ItemIdentity::replaced(transformer.inputStatus(), made);
        }
        if (LastError != 0) {
            // The item is untouched: the new image goes.
            tempFile.Delete();
            journal.forget(tempFile.nativePath());
        }
        LastErrorMessage.clear();
        return LastError;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("JPEGClass.JPEGTransform"));
        LastError = ResultCodes::kIOError;
        return LastError;
    }
}

int JPEGClass::SwapFiles(const FolderItem& item, const FolderItem& tempFile)
{
    try {
        if (const int error = FolderitemExt::FSExchangeFiles(tempFile, item, false); error != 0)
            return error;
        // From here the item holds the new image: what fails now is logged, never answered.
        const int removed = tempFile.Delete();
        // One sync makes the new file's name, the exchange and the removal last together,
        // before the journal lets go of the temporary name.
        if (const int error = FileWrites::syncFolder(item.Parent().nativePath()); error != 0)
            logCleanUp(QStringLiteral("syncing the folder"), item, error);
        if (removed != 0)
            logCleanUp(QStringLiteral("removing ") + tempFile.Name(), item, removed);
        else if (const QByteArray journalFile = journalPath(); !journalFile.isEmpty())
            TemporaryFileJournal(journalFile).forget(tempFile.nativePath());
        DeletePreview(item);
        if (const int error = DeleteIcon(item); error != 0)
            logCleanUp(QStringLiteral("removing the custom icon"), item, error);
        if (const int error = removeThumbnails(item); error != 0)
            logCleanUp(QStringLiteral("removing the thumbnails"), item, error);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("JPEGClass.SwapFiles"));
        return ResultCodes::kIOError;
    }
}

int JPEGClass::DeletePreview(const FolderItem& item)
{
    return SFolderitemManager::SFdeleteAllPreviews(item);
}

int JPEGClass::DeleteIcon(const FolderItem& item)
{
    return FolderitemExt2::ICDeleteCustomIcon(item);
}

int JPEGClass::copyiptcres(const FolderItem& item, const FolderItem& tempFile)
{
    try {
        int error = 0;
        std::unique_ptr<ItemResourceFork> from = item.OpenResourceFork(&error);
        if (!from)
            return 0;
        const QString type = tempFile.MacType();
        const QString creator = tempFile.MacCreator();
        std::unique_ptr<ItemResourceFork> to = tempFile.CreateResourceFork(QStringLiteral("any"), &error);
        // A fork that cannot be carried over fails the transformation: the item keeps its own.
        if (!to)
            return error != 0 ? error : ResultCodes::kIOError;
        for (int t = 0; t < from->TypeCount(); ++t) {
            const QString resType = from->ResourceType(t);
            for (int r = 0; r < from->ResourceCount(resType); ++r) {
                const int id = from->ResourceID(resType, r);
                to->AddResource(from->GetResource(resType, id), resType, id, from->ResourceName(resType, r));
            }
        }
        QByteArray iptc = from->GetResource(kIptcType, kIptcID);
        if (iptc.isEmpty())
            iptc = from->GetResource(kPhotoshopType, kPhotoshopIptcID);
        if (!iptc.isEmpty()) {
            to->RemoveResource(kIptcType, kIptcID);
            to->RemoveResource(kPhotoshopType, kPhotoshopIptcID);
            to->AddResource(iptc, kIptcType, kIptcID, QString());
            to->AddResource(iptc, kPhotoshopType, kPhotoshopIptcID, QString());
        }
        for (const int id : kPhotoshopThumbnailIDs)
            to->RemoveResource(kPhotoshopType, id);
        if (const int closed = to->Close(); closed != 0)
            return closed;
        // The stored previews and the custom icon, as the file layer knows them.
        SFolderitemManager::SFdeleteAllPreviews(tempFile);
        FolderitemExt2::ICDeleteCustomIcon(tempFile);
        if (tempFile.MacType() != type)
            tempFile.setMacType(type);
        if (tempFile.MacCreator() != creator)
            tempFile.setMacCreator(creator);
        from->Close();
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("JPEGClass.copyiptcres"));
        return ResultCodes::kIOError;
    }
}
