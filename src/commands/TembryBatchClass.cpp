#include "commands/TembryBatchClass.h"

#include "commands/BatchRun.h"
#include "commands/BatchShellScript.h"
#include "commands/JPEGClass.h"
#include "commands/RenameRules.h"
#include "filesystem/Applications.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/ItemIcons.h"
#include "filesystem/LongNames.h"
#include "filesystem/SFolderitem.h"
#include "filesystem/SFolderitemManager.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/ByteWriter.h"
#include "formats/QuickTimeMovieAtom.h"
#include "formats/QuickTimeMovieFacts.h"
#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/MacErrors.h"
#include "foundation/vantryFolders.h"
#include "metadata/MetaData.h"
#include "metadata/MetaPropertyClass.h"
#include "metadata/MetaVariablesClass.h"
#include "metadata/QuickTimeMovieFile.h"
#include "metadata/QTUDGlobal.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"
#include "metadata/TembryVariableClass.h"
#include "items/ExecutableMode.h"
#include "items/ItemSnapshot.h"
#include "desktop/KeyTracker.h"
#include "items/MacMetadata.h"
#include "items/NameTexts.h"
#include "items/NativePaths.h"
#include "items/TempFile.h"
#include "preview/TembryPreviews.h"
#include "windows/WindowShell.h"

#include <QFile>
#include <QSet>

#include <exception>
#include <memory>

namespace {

constexpr int kBatchItemIsApplication = -7600021;
constexpr int kBatchPlainFolder = -7600022;
constexpr int kBatchNoIconFamily = -10002548;
constexpr int kBatchCannotContainIptc = -7785458;
constexpr int kIptcSource = 20;                     // "The IPTC data couldn't be saved to the item '<name>', "
constexpr int kBatchCannotContainQtud = -7785451;
constexpr int kQtudSource = 56;                     // "The user data of the item '<name>' couldn't be saved, "
constexpr int kQtudTemplateSource = 59;             // "The Template couldn't be read, "
constexpr int kQtudDeleteSource = 60;               // "The user data of the item '<name>' couldn't be deleted, "
constexpr int kQtudNoMovie = -77777;               // no movie, or its user data did not read
constexpr int kPreviewSource = 3;                   // "The Preview for the item '<name>' couldn't be created, "
constexpr qsizetype kShellDirectiveBytes = 200;

const char* const kOverrideType = "usro";
const char* const kOverrideName = "userdefined Override";
const char* const kPackageOverride = ".LSOverride";

// Movies that read whole but are not written: the user is told why.
bool refusedMovie(int status)
{
    return status == QuickTimeMovieFile::kTwoMovies || status == QuickTimeMovieFacts::kCompressedMovie
           || status == QuickTimeMovieAtom::kMediaInsideMovie;
}

// An item that cannot hold the metadata: passed over at once while the Option key is held, else
// reported; GoOn when the user lets it be tried all the same.
TembryBatchClass::Step unfitItem(int error, int source, const FolderItem& item, int remaining)
{
    if (KeyTracker::current().optionKey())
        return {TembryBatchClass::Step::EndItem};
    return {BatchRun::reportFailure(error, source, item, remaining) == 2 ? TembryBatchClass::Step::Stop
                                                                          : TembryBatchClass::Step::GoOn};
}

}

int TembryBatchClass::BatchExe()
{
    // The run catches what goes wrong in it and answers a code.
    BatchRun run(*this);
    const int result = run.exec();
    m_changedAny = run.someItemChanged();
    return result;
}

int TembryBatchClass::cjpegtransformation(const FolderItem& item, int rotation, bool mirrorHorizontal,
                                          bool mirrorVertical, bool transpose, bool transverse, bool greyscale)
{
    JPEGClass transformer;
    transformer.aricoding = jpegarico;
    transformer.copyoption = jpegcopyoption;
    transformer.optimizecoding = jpegopt;
    transformer.trim = jpegtrim;
    transformer.progressive = jpegpro;
    return transformer.JPEGTransform(item, rotation, mirrorHorizontal, mirrorVertical, transpose, transverse,
                                     greyscale);
}

TembryBatchClass::Step TembryBatchClass::cIPTCtemplate(const FolderItem& item, int remaining, bool withVariables)
{
    try {
        // "Continue" still tries: the record then goes into the resource fork.
        if (!MetaData::isIPTCwritableFile(item)) {
            const Step asked = unfitItem(kBatchCannotContainIptc, kIptcSource, item, remaining);
            if (asked.next != Step::GoOn)
                return asked;
        }
        // Every item starts from the job's template, never from what the last item made of it.
        QByteArray record = iptcstring;
        QByteArray url = urlstring;
        // Variables are replaced in the merge's decoded texts: the record is encoded once.
        // "Change IPTC Encoding" writes every record in the write encoding; a template leaves
        // a record that says it is UTF-8 so.
        const auto output = withVariables ? MetaPropertyClass::Output::ItemsEncoding : MetaPropertyClass::Output::WriteEncoding;
        int r = MetaPropertyClass().Replace(item, record, url, properties, withVariables, output);
        if (r == 0) {
            // The data decide, as they do for the readers and the info list's save.
            const bool inData = MetaData::iptcHolderOf(item) != MetaData::IptcHolder::None;
            r = inData ? MetaData::ZwriteIPTCDataSub(item, record, url)
                       : MetaData::XwriteIPTCandURLResources(item, record, url);
        }
        return afterWrite(r, kIptcSource, item, remaining);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.cIPTCtemplate"));
        Step failed;
        failed.failure = ResultCodes::kIOError;
        return failed;
    }
}

TembryBatchClass::Step TembryBatchClass::cQTUDtemplate(const FolderItem& item, int remaining)
{
    try {
        // "Continue" still tries: a file that holds a movie under another name takes it.
        if (!QTUDGlobal::isQTUDwritableFile(item)) {
            const Step asked = unfitItem(kBatchCannotContainQtud, kQtudSource, item, remaining);
            if (asked.next != Step::GoOn)
                return asked;
        }
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(item);
        TembryUserData* data = movie ? movie->userdata() : nullptr;
        // A movie that reads but is refused is reported by its reason; a file holding no
        // movie, or a damaged one, only beeps.
        if (movie && refusedMovie(movie->status()))
            return afterWrite(movie->status(), QTUDDeleteallfields ? kQtudDeleteSource : kQtudSource, item, remaining);
        if (!data) {
            WindowShell::current().beep();
            return {Step::EndItem, kQtudNoMovie};
        }
        if (QTUDDeleteallfields)
            return afterWrite(data->DeleteAllUserdata(item, QTUDLanguage), kQtudDeleteSource, item, remaining);
        vantryFolders folders;
        const FolderItem folder = folders.QTuserdatafolder();
        // No support folder to look in: the item is passed over with a beep.
        if (folder.isNil()) {
            WindowShell::current().beep();
            return {Step::EndItem};
        }
        // A name is one file of the folder: a path in it could reach any file.
        const bool plainName = !QTUDTemplateName.isEmpty() && !QTUDTemplateName.contains(QLatin1Char('/'))
                               && QTUDTemplateName != QLatin1String(".") && QTUDTemplateName != QLatin1String("..");
        const FolderItem templateFile = plainName ? folder.TrueChild(QTUDTemplateName) : FolderItem();
        if (templateFile.isNil() || !templateFile.Exists()) {
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(ResultCodes::kFileNotFound, kQtudTemplateSource, item),
                                QStringLiteral("OK"), QString(), QString());
            return {Step::EndItem, ResultCodes::kFileNotFound};
        }
        return afterWrite(data->CopyUserData(item, templateFile), kQtudSource, item, remaining);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.cQTUDtemplate"));
        Step failed;
        failed.failure = ResultCodes::kIOError;
        return failed;
    }
}

TembryBatchClass::Step TembryBatchClass::afterWrite(int result, int source, const FolderItem& item, int remaining)
{
    Step step;
    if (result == 0) {
        step.changed = true;
        return step;
    }
    // A reported failure lets the item go on with its next command.
    step.failure = result;
    if (BatchRun::reportFailure(result, source, item, remaining) == 2)
        step.next = Step::Stop;
    return step;
}

void TembryBatchClass::Finderupdate(const FolderItem& item)
{
    if (!item.isNil())
        FinderupdateArr.append(item);
}

// The catalog setters.

int TembryBatchClass::cbackupdate(const FolderItem& item)
{
    return SFolderitem(item).csetBackupdate(backupdate);
}

int TembryBatchClass::cattributedate(const FolderItem& item)
{
    return SFolderitem(item).csetAttributeModDate(attributedate);
}

int TembryBatchClass::caccessdate(const FolderItem& item)
{
    return SFolderitem(item).csetAccessModDate(accessdate);
}

int TembryBatchClass::cmodificationdate(const FolderItem& item)
{
    return SFolderitem(item).csetContentModDate(modificationdate);
}

int TembryBatchClass::ccreationdate(const FolderItem& item)
{
    return SFolderitem(item).csetCreationdate(creationdate);
}

int TembryBatchClass::csetcreator(const FolderItem& item)
{
    return SFolderitem(item).csetCreator(creator);
}

int TembryBatchClass::cSetFileType(const FolderItem& item)
{
    return SFolderitem(item).csetFileType(filetype);
}

int TembryBatchClass::csetinvisble(const FolderItem& item)
{
    return SFolderitem(item).csetinvisible(isinvisble);
}

int TembryBatchClass::csetstationary(const FolderItem& item)
{
    return SFolderitem(item).csetStationary(stationary);
}

int TembryBatchClass::csetcustomicon(const FolderItem& item)
{
    return SFolderitem(item).csetcustomicon(customicon);
}

int TembryBatchClass::csetExtensionvisible(const FolderItem& item)
{
    return SFolderitem(item).csetExtensionVisible(isExtensionVisible);
}

int TembryBatchClass::cSetFinderLabel(const FolderItem& item)
{
    // The label bits hold 0 to 7; anything else would be written back unchanged as if it worked.
    if (label < 0 || label > 7)
        return ResultCodes::kParamErr;
    return SFolderitem(item).csetFinderLabel(label);
}

int TembryBatchClass::csetlocked(const FolderItem& item)
{
    if (item.Directory())
        return 0;
    return locked ? FolderitemExt::FSLock(item) : FolderitemExt::FSUnLock(item);
}

int TembryBatchClass::cremoveCustomIcon(const FolderItem& item)
{
    return FolderitemExt2::ICDeleteCustomIcon(item);
}

int TembryBatchClass::caddcustomicon3(const FolderItem& item)
{
    if (!iconfamily)
        return kBatchNoIconFamily;
    if (!item.Exists()) {
        WindowShell::current().beep();
        return 0;
    }
    const int r = FolderitemExt2::ICAddCustomIconToFile(item, &*iconfamily);
    Finderupdate(item);
    return r;
}

int TembryBatchClass::csetAttributechanged(const FolderItem& item)
{
    return SFolderitemManager::SetAttributeChangedToNow(item);
}

int TembryBatchClass::cdeleteallpreviews(const FolderItem& item)
{
    return SFolderitem(item).cdeleteallpreviews();
}

int TembryBatchClass::csetCustomapp(const FolderItem& item)
{
    try {
        if (!FolderitemExt2::FSExists(Appf))
            return ResultCodes::kFileNotFound;
        if (FolderitemExt::MIsApp(item))
            return kBatchItemIsApplication;
        const QByteArray path = Appf.nativePath();
        if (!item.Directory()) {
            QByteArray data;
            ByteWriter(data).u32(std::uint32_t(path.size())).bytes(path);
            MacMetadata metadata;
            if (const int error = item.readMetadata(metadata); error != 0)
                return error;
            const QByteArray old = metadata.sidecar().resourceFork();
            ResourceForkCodec fork;
            if (const int error = ResourceForkCodec::decode(old, fork); error != 0)
                return error;
            // The name tells an added override from the fork made for it alone.
            const ResourceForkCodec::Resource resource{kOverrideType, 0,
                                                       old.isEmpty() ? QByteArray() : QByteArray(kOverrideName),
                                                       !old.isEmpty(), 0, data};
            const int put = fork.byId(kOverrideType, 0) ? fork.replace(resource) : fork.add(resource);
            if (put != 0)
                return put;
            QByteArray bytes;
            if (const int error = fork.encode(bytes); error != 0)
                return error;
            // One write of the whole sidecar: a failure leaves the old override as it was.
            if (const int error = item.setResourceForkBytes(bytes); error != 0)
                return error;
            ResourceForkCodec back;
            const ResourceForkCodec::Resource* stored = nullptr;
            if (ResourceForkCodec::decode(item.resourceForkBytes(), back) == 0)
                stored = back.byId(kOverrideType, 0);
            return stored && stored->data == data ? 0 : ResultCodes::kIOError;
        }
        if (FolderitemExt::MIsBundle(item)) {
            const FolderItem file = item.TrueChild(QLatin1String(kPackageOverride));
            if (file.isNil())
                return ResultCodes::kAccessDenied;
            TempFile temp(file.nativePath());
            if (temp.status() != 0)
                return temp.status();
            if (const int error = temp.write(path + '\0'); error != 0)
                return error;
            return temp.commit(true);
        }
        return kBatchPlainFolder;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.csetCustomapp"));
        return ResultCodes::kIOError;
    }
}

QString TembryBatchClass::newNameFor(const FolderItem& item, bool byTemplate, int index, int& error)
{
    QString base;
    QString longName;
    QString extension;
    if ((error = SFolderitem(item).cgetLongFileName(base, longName, extension)) != 0)
        return {};
    if (!byTemplate) {
        if (!Newsuffix.isEmpty() && !Newsuffix.startsWith(QLatin1Char('.')))
            Newsuffix.prepend(QLatin1Char('.'));
        return base + Newsuffix;
    }
    return RenameRules::newName(item, base, extension, RenamerString, index, error);
}

void TembryBatchClass::planNames(const QList<FolderItem>& items, bool byTemplate)
{
    m_plan.clear();
    QList<QByteArray> order;
    QHash<QByteArray, int> claims;
    order.reserve(items.size());
    claims.reserve(items.size());
    m_plan.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const FolderItem& item = items.at(i);
        if (item.isNil() || !item.Exists() || m_plan.contains(item.nativePath()))
            continue;
        int error = 0;
        const QString name = newNameFor(item, byTemplate, int(i), error);
        if (error != 0) {
            m_plan.insert(item.nativePath(), {name, {}, error});
            continue;
        }
        const QByteArray target = NativePaths::join(NativePaths::folderOf(item.nativePath()), NameTexts::bytesOf(name));
        m_plan.insert(item.nativePath(), {name, target, 0});
        order << item.nativePath();
        ++claims[target];
    }
    // In the run's order: a name still taken is free only when its holder is an earlier item of
    // the run that goes ahead (b to c before a to b); a later holder, or a ring, is refused.
    QSet<QByteArray> leaving;
    leaving.reserve(order.size());
    for (const QByteArray& path : std::as_const(order)) {
        Planned& planned = m_plan[path];
        if (planned.target == path)
            continue;   // the name it has: nothing to do
        const FolderItem holder = FolderItem::fromNativePath(planned.target);
        // A case-only change finds the item itself under its new name.
        const bool taken = holder.Exists() && !leaving.contains(planned.target)
                           && !holder.isSameEntryAs(FolderItem::fromNativePath(path));
        if (taken) {
            planned.error = ResultCodes::kDuplicateName;
            continue;
        }
        // Two items of the run after one free name: neither gets it, and the message must not
        // send the user looking for a file by that name.
        if (claims.value(planned.target) > 1) {
            planned.error = ResultCodes::kNameTwiceInRun;
            continue;
        }
        leaving.insert(path);
    }
}

qsizetype TembryBatchClass::plannedMoves(const QList<FolderItem>& items, qsizetype first,
                                        QList<TemporaryFileJournal::MoveStep::Planned>& moves) const
{
    // A journal line holds both paths in hex; the journal is read whole at every change.
    constexpr qsizetype kStepItems = 4096;
    constexpr qsizetype kStepBytes = qsizetype(2) << 20;
    moves.clear();
    qsizetype bytes = 0;
    qsizetype i = first;
    for (; i < items.size() && i - first < kStepItems && bytes < kStepBytes; ++i) {
        const QByteArray& path = items.at(i).nativePath();
        const auto it = m_plan.constFind(path);
        if (it == m_plan.cend() || it->error != 0 || it->target == path)
            continue;
        // Nothing goes along with an item whose look found no sidecar and no .hidden line: its
        // one rename needs no record (one that got a sidecar since records its own move).
        const ItemSnapshot* look = items.at(i).currentSnapshot();
        if (look && !look->hasSidecar && !look->listedHidden)
            continue;
        moves.append({path, it->target, look});
        bytes += 2 * (path.size() + it->target.size());
    }
    return i;
}

int TembryBatchClass::plannedRename(FolderItem& item, bool byTemplate, int index)
{
    int error = 0;
    QString name;
    if (const auto it = m_plan.constFind(item.nativePath()); it != m_plan.cend()) {
        error = it->error;
        name = it->name;
        m_plan.erase(it);   // a later rename of the same job computes its own
    } else {
        name = newNameFor(item, byTemplate, index, error);
    }
    if (error != 0)
        return error;
    FolderItem renamed = item;
    error = FolderitemExt::MsetLongFileName(item, name, false, renamed);
    // The same object under its new name: the later commands still check it is what was picked.
    if (error == 0)
        item = renamed.pickedAs(item.picked());
    return error;
}

int TembryBatchClass::cfilerename(FolderItem& item, int index)
{
    return plannedRename(item, true, index);
}

int TembryBatchClass::cchangesuffix(FolderItem& item)
{
    return plannedRename(item, false, 0);
}

// Stored previews and thumbnail icons.

TembryBatchClass::Step TembryBatchClass::cCreateIcon(const FolderItem& item)
{
    Step step;
    if (TembryPreviews().GetThumb(item) == 0) {
        Finderupdate(item);
        step.changed = true;
    }
    return step;
}

TembryBatchClass::Step TembryBatchClass::cCreatePreview(const FolderItem& item, int remaining)
{
    try {
        Step step;
        int r = TembryPreviews().CreatePreviewS(item, false);
        if (r == TembryPreviews::kBigPreviewExists) {
            const QString question = MacErrors::MreturnDialogwithFName(
                QStringLiteral("The file '<name>' already contains a preview. Do you want to replace it?\r"
                               "(For automatic replacing hold option key during progress)"),
                item);
            const bool last = remaining <= 1;
            const int answer = MacErrors::Mdialog2(question, QStringLiteral("OK"),
                                                   last ? QStringLiteral("Cancel") : QStringLiteral("Stop"),
                                                   last ? QString() : QStringLiteral("Skip"));
            if (answer == 2) {
                step.next = Step::Stop;
                return step;
            }
            if (answer == 1)
                r = TembryPreviews().CreatePreviewS(item, true);
        }
        if (r == 0) {
            Finderupdate(item);
            step.changed = true;
            return step;
        }
        if (r == TembryPreviews::kNoPreviewKind || r == TembryPreviews::kBigPreviewExists)
            return step;
        return afterWrite(r, kPreviewSource, item, remaining);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.cCreatePreview"));
        Step failed;
        failed.failure = ResultCodes::kIOError;
        return failed;
    }
}

// Shell scripts.

void TembryBatchClass::prepareShellScript()
{
    // Run as a program, the script needs an execute bit; the owner's is enough, and no one
    // else gets a right to it.
    ExecutableMode::addOwnerExecute(shellf.nativePath());
    checkshellscript();
}

void TembryBatchClass::checkshellscript()
{
    try {
        const std::unique_ptr<BinaryStream> stream = shellf.OpenAsBinaryFile(false);
        if (!stream)
            return;
        const QByteArray head = stream->Read(kShellDirectiveBytes);
        const auto holds = [&](const char* directive) {
            return head.toLower().contains(QByteArray(directive).toLower());
        };
        shelluseAuth = shelluseAuth || holds("$$useAuth");
        shellNobeep = shellNobeep || holds("$$NoBeep");
        shellusetextoutput = shellusetextoutput || holds("$$UseTextoutPut");
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.checkshellscript"));
    }
}

QString TembryBatchClass::cdoshellscript(const FolderItem& item, bool useAuth, Step& step)
{
    BatchShellScript script(shellf);
    const QString text = script.run(item, useAuth);
    if (script.failure() != 0)
        step.failure = script.failure();
    // What a script did to the item is not known: it is shown again whenever one ran.
    step.changed = script.started();
    step.canceled = script.stopped();
    return text;
}

TembryBatchClass::Step TembryBatchClass::shellScriptOn(const FolderItem& item, int remaining)
{
    Step step;
    const bool useAuth = shelluseAuth || KeyTracker::current().optionKey();
    const QString output = cdoshellscript(item, useAuth, step);
    Finderupdate(item);
    if (output.isEmpty())
        return step;
    const QString title = shellNobeep ? QStringLiteral("Shell result:") : QStringLiteral("Shell error:");
    const bool last = remaining <= 1;
    const QString first = last ? QStringLiteral("OK") : QStringLiteral("Continue");
    const QString second = last ? QString() : QStringLiteral("Stop");
    const int answer = shellusetextoutput
        ? MacErrors::Mdialog3(!shellNobeep, title, output, first, second, QString())
        : MacErrors::Mdialog2(!shellNobeep, title + QLatin1Char('\r') + output, first, second, QString());
    // Either way its output was shown: the item is done.
    step.next = answer == 2 ? Step::Stop : Step::Done;
    return step;
}
