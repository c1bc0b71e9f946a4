#include "commands/TembryBatchClass.h"

#include "commands/JPEGClass.h"
#include "commands/RenameRules.h"
#include "controls/ProgressModul.h"
#include "filesystem/Applications.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/ItemIcons.h"
#include "filesystem/ItemRights.h"
#include "filesystem/LongNames.h"
#include "filesystem/SFolderitem.h"
#include "filesystem/SFolderitemManager.h"
#include "filesystem/TembryAEModul.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/ByteWriter.h"
#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "inspector/XZelmoArray.h"
#include "metadata/MetaData.h"
#include "metadata/MetaPropertyClass.h"
#include "metadata/MetaVariablesClass.h"
#include "metadata/QTUDGlobal.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"
#include "metadata/TembryVariableClass.h"
#include "platform/ExecutableMode.h"
#include "platform/GroupProcess.h"
#include "platform/KeyTracker.h"
#include "platform/MacMetadata.h"
#include "platform/PrivilegedLauncher.h"
#include "platform/TempFile.h"
#include "windows/AppCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <exception>
#include <utility>

namespace {

constexpr int kBatchInvisibleQuestion = -7600456;   // "Are you shure you want to make the item '<name>' invisible?"
constexpr int kBatchItemIsApplication = -7600021;
constexpr int kBatchPlainFolder = -7600022;
constexpr int kBatchNoValidName = -750897;          // "because the rename script doesn't have a valid result."
constexpr int kBatchNoIconFamily = -10002548;
constexpr int kBatchCannotContainIptc = -7785458;
constexpr int kIptcSource = 20;                     // "The IPTC data couldn't be saved to the item '<name>', "
constexpr int kBatchCannotContainQtud = -7785451;
constexpr int kQtudSource = 56;                     // "The user data of the item '<name>' couldn't be saved, "
constexpr int kQtudTemplateSource = 59;             // "The Template couldn't be read, "
constexpr int kQtudDeleteSource = 60;               // "The user data of the item '<name>' couldn't be deleted, "
constexpr int kQtudNoMovie = -77777;                // the movie or its user data did not open

constexpr int kBatchLaunchSource = 11;             // "The item '<name>' couldn't be launched, "
constexpr qsizetype kShellDirectiveBytes = 200;
constexpr qsizetype kShellOutputBytes = 200;
constexpr qsizetype kShellShortestOutput = 5;       // less is a stray line end, not a message
constexpr int kShellWaitSliceMs = 50;               // as often as the stop keys are looked at

const char* const kOverrideType = "usro";
const char* const kOverrideName = "userdefined Override";
const char* const kPackageOverride = ".LSOverride";

// Only the window's drawing: a click or key taken here could start a second job inside this one.
void batchYield()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QByteArray batchFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

}

enum class TembryBatchClass::Handler : int {
    None, ShellScript, Lock, Stationery, CustomIconFlag, Invisible, ExtensionVisible, Label, CreationDate,
    ModificationDate, AttributeDate, AccessDate, BackupDate, FileType, Creator, OpenWith, AddIcon, RemoveIcon,
    DeletePreviews, Rename, Extension, Jpeg, IptcTemplate, IptcEncoding, QtudTemplate,
};

struct TembryBatchClass::Row {
    const char* text;
    Handler handler;
    int source;          // the opening sentence of the failure alert
    Outcome outcome;
};

const TembryBatchClass::Row* TembryBatchClass::rowFor(const QString& command)
{
    // In the order the command texts are compared.
    static const Row kRows[] = {
        {"Shell Scripts", Handler::ShellScript, 0, Outcome::Finder},
        {"Delete Previews", Handler::DeletePreviews, 6753857, Outcome::Finder},
        {"Rename Objects", Handler::Rename, 421, Outcome::Replaced},
        {"Extension", Handler::Extension, 201, Outcome::Replaced},
        {"Add custom icon", Handler::AddIcon, 101, Outcome::FinderStamp},
        {"Add icon from scrap", Handler::AddIcon, 101, Outcome::FinderStamp},
        {"Remove Custom Icon", Handler::RemoveIcon, 101, Outcome::FinderStamp},
        {"Extension visible", Handler::ExtensionVisible, 101, Outcome::FinderStamp},
        {"Set stationary", Handler::Stationery, 101, Outcome::FinderStamp},
        {"Lock", Handler::Lock, 101, Outcome::FinderStamp},
        {"Custom icon", Handler::CustomIconFlag, 101, Outcome::FinderStamp},
        {"Invisible", Handler::Invisible, 101, Outcome::FinderStamp},
        {"Change label", Handler::Label, 101, Outcome::FinderStamp},
        {"Change creation date", Handler::CreationDate, 101, Outcome::Finder},
        {"Change modification date", Handler::ModificationDate, 101, Outcome::Finder},
        {"Change attribute modification date", Handler::AttributeDate, 101, Outcome::Finder},
        {"Change access date", Handler::AccessDate, 101, Outcome::Finder},
        {"Change Backupdate", Handler::BackupDate, 101, Outcome::Finder},
        {"Change file type", Handler::FileType, 101, Outcome::FinderStamp},
        {"Change creator", Handler::Creator, 101, Outcome::FinderStamp},
        {"Change Permission", Handler::None, 0, Outcome::Finder},
        {"Set Application to open with...", Handler::OpenWith, 101, Outcome::FinderStamp},
        {"Reduce to Grayscale", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Rotate 90º Clockwise", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Rotate 180º", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Rotate 90º Counterclockwise", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Mirror Horizontal", Handler::Jpeg, 763512, Outcome::Quiet},
        {"MIrror Vertical", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Transpose", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Transverse", Handler::Jpeg, 763512, Outcome::Quiet},
        {"Set IPTC from Template", Handler::IptcTemplate, 20, Outcome::Metadata},
        {"Change IPTC Encoding", Handler::IptcEncoding, 20, Outcome::Metadata},
        {"Set QT Userdata from Template", Handler::QtudTemplate, 56, Outcome::Metadata},
    };
    for (const Row& row : kRows) {
        if (command.compare(QString::fromUtf8(row.text), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

int TembryBatchClass::BatchExe()
{
    try {
        m_changedAny = false;
        m_canceled = false;
        if (!ZelmoGlobals::XXcurrFarr)
            return cleanUp(-1);
        if (pcom.size() == 1 && pcom.front().compare(QLatin1String("Show in Finder"), Qt::CaseInsensitive) == 0) {
            FileExeWOReturn();
            return cleanUp(0);
        }
        if (!shellf.isNil())
            prepareShellScript();
        return ZelmoGlobals::XXcurrFarr->groupinfo() ? groupRun() : loneRun();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.BatchExe"));
        ProgressModul::PRDeleteProgress();
        return ResultCodes::kIOError;   // a caught failure must not read as success
    }
}

int TembryBatchClass::loneRun()
{
    XZelmoArray& set = *ZelmoGlobals::XXcurrFarr;
    FolderItem item = set.currF();
    if (item.isNil() || !item.Exists())
        return cleanUp(ResultCodes::kFileNotFound);
    planNames({item}, {0});
    const FolderItem before = item;
    const int r = FileExe(item, 1, 0, 0);
    m_changedAny = m_itemChanged;
    if (r == 0 && activateInFinder)
        TembryAEModul::AESelectinFinder(item, 2);
    if (item != before)
        set.setCurrF(item);
    if (r == 2 || m_canceled)
        return cleanUp(TembryBatchClass::kUserCanceled);
    return cleanUp(m_itemFailure);
}

int TembryBatchClass::groupRun()
{
    XZelmoArray& set = *ZelmoGlobals::XXcurrFarr;
    // The run works on the items as they stood when it began; what a window does meanwhile
    // cannot pull them from under it.
    const QList<FolderItem> items = set.arr();
    const int lastIndex = int(items.size()) - 1;
    if (lastIndex > 0)
        ini(lastIndex);
    QList<int> indexes;
    for (int i = 0; i <= lastIndex; ++i)
        indexes << i;
    planNames(items, indexes);
    int remaining = lastIndex + 1;
    int lastFailure = 0;
    for (int index = 0; index <= lastIndex; ++index) {
        if (globalrunning::GCancel(false)) {
            m_canceled = true;
            break;
        }
        FolderItem item = items.at(index);
        if (!item.isNil() && item.Exists()) {
            const int r = FileExe(item, remaining, index, lastIndex);
            m_changedAny = m_changedAny || m_itemChanged;
            if (m_itemFailure != 0)
                lastFailure = m_itemFailure;
            if (item != items.at(index))
                set.setItemAt(index, items.at(index), item);
            if (r == 2) {
                m_canceled = true;
                break;
            }
        }
        --remaining;
        if (lastIndex > 0)
            update(index);
        batchYield();
        if (m_canceled)
            break;
    }
    if (activateInFinder)
        TembryAEModul::AESelectinFinderARR(set.arr(), 2);
    return cleanUp(m_canceled ? TembryBatchClass::kUserCanceled : lastFailure);
}

int TembryBatchClass::FileExe(FolderItem& item, int remaining, int index, int lastIndex)
{
    Q_UNUSED(lastIndex)   // the per-command progress of a lone item belongs to the preview commands
    singleprogresscount = 0;
    m_itemChanged = false;
    m_itemFailure = 0;
    try {
        FolderItem work = item;
        if (!nopermcheck && FolderitemExt::MPermission(work, FolderitemExt::kWrite) == 0) {
            m_itemFailure = ResultCodes::kAccessDenied;
            return reportFailure(ResultCodes::kAccessDenied, 0, work, remaining) == 2 ? 2 : -1;
        }
        if (!Nolockcheck && work.Locked()) {
            m_itemFailure = ResultCodes::kFileLocked;
            return reportFailure(ResultCodes::kFileLocked, 0, work, remaining) == 2 ? 2 : -1;
        }
        bool stamp = false;
        const int lastCommandIndex = int(pcom.size()) - 1;
        for (int commandIndex = 0; commandIndex <= lastCommandIndex; ++commandIndex) {
            const QString& command = pcom.at(commandIndex);
            const Row* row = rowFor(command);
            if (row && row->handler == Handler::Jpeg)
                Showoneitemprogress(lastIndex, commandIndex, lastCommandIndex);
            if (row && row->handler == Handler::ShellScript) {
                const int answer = shellScriptOn(work, remaining);
                if (answer == 2)
                    return 2;
                if (answer == 1)
                    break;   // its output was shown: the item is done
            } else if (row && row->outcome == Outcome::Metadata) {
                int endResult = 0;
                const MetaStep step = row->handler == Handler::QtudTemplate
                    ? cQTUDtemplate(work, remaining, endResult)
                    : cIPTCtemplate(work, remaining, row->handler == Handler::IptcTemplate);
                if (step == MetaStep::Stop)
                    return 2;
                if (step == MetaStep::EndItem) {
                    if (endResult != 0)
                        m_itemFailure = endResult;
                    return endResult;
                }
            } else if (row) {
                bool quiet = false;   // "Continue" in the invisibility question: no report, no mark
                if (row->handler == Handler::Invisible && askInvisible && isinvisble
                    && !KeyTracker::current().optionKey()) {
                    const QString question = MacErrors::MreturnTextForErrNumber(kBatchInvisibleQuestion, 0, work);
                    const int answer = remaining <= 1
                        ? MacErrors::Mdialog2(question, QStringLiteral("Cancel"), QStringLiteral("OK"), QString())
                        : MacErrors::Mdialog2(question, QStringLiteral("Cancel"), QStringLiteral("OK"),
                                              QStringLiteral("Continue"));
                    if (answer != 2 && answer != 3) {
                        m_itemFailure = TembryBatchClass::kUserCanceled;
                        return 1;
                    }
                    quiet = answer == 3;
                }
                const int r = run(*row, work, index);
                if (quiet) {
                    if (r == 0)
                        m_itemChanged = true;
                    else
                        m_itemFailure = r;
                } else if (r != 0) {
                    m_itemFailure = r;
                    if (reportFailure(r, row->source, work, remaining) == 2)
                        return 2;
                    break;   // the item's other commands are skipped; it counts as done
                } else {
                    if (row->handler != Handler::None)
                        m_itemChanged = true;
                    if (row->outcome == Outcome::Replaced)
                        item = work;
                    if (row->outcome != Outcome::Quiet)
                        Finderupdate(work);
                    stamp = stamp || row->outcome == Outcome::FinderStamp;
                }
            }
            if (m_canceled || globalrunning::GCancel(false)) {
                m_canceled = true;
                break;
            }
            batchYield();
        }
        if (stamp)
            csetAttributechanged(work);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.FileExe"));
        m_itemFailure = ResultCodes::kIOError;
        return 0;
    }
}

int TembryBatchClass::run(const Row& row, FolderItem& item, int index)
{
    switch (row.handler) {
    case Handler::None:
    case Handler::ShellScript: return 0;
    case Handler::Lock: return csetlocked(item);
    case Handler::Stationery: return csetstationary(item);
    case Handler::CustomIconFlag: return csetcustomicon(item);
    case Handler::Invisible: return csetinvisble(item);
    case Handler::ExtensionVisible: return csetExtensionvisible(item);
    case Handler::Label: return cSetFinderLabel(item);
    case Handler::CreationDate: return ccreationdate(item);
    case Handler::ModificationDate: return cmodificationdate(item);
    case Handler::AttributeDate: return cattributedate(item);
    case Handler::AccessDate: return caccessdate(item);
    case Handler::BackupDate: return cbackupdate(item);
    case Handler::FileType: return cSetFileType(item);
    case Handler::Creator: return csetcreator(item);
    case Handler::OpenWith: return csetCustomapp(item);
    case Handler::AddIcon: return caddcustomicon3(item);
    case Handler::RemoveIcon: return cremoveCustomIcon(item);
    case Handler::DeletePreviews: return cdeleteallpreviews(item);
    case Handler::Rename: return cfilerename(item, index);
    case Handler::Extension: return cchangesuffix(item);
    case Handler::IptcTemplate:
    case Handler::IptcEncoding:
    case Handler::QtudTemplate: return 0;   // FileExe runs them: they answer more than a code
    case Handler::Jpeg: {
        const QString text = QString::fromUtf8(row.text);
        const int rotation = text == QStringLiteral("Rotate 90º Clockwise") ? 90
            : text == QStringLiteral("Rotate 180º")                         ? 180
            : text == QStringLiteral("Rotate 90º Counterclockwise")         ? 270
                                                                            : 0;
        return cjpegtransformation(item, rotation, text == QStringLiteral("Mirror Horizontal"),
                                   text == QStringLiteral("MIrror Vertical"), text == QStringLiteral("Transpose"),
                                   text == QStringLiteral("Transverse"), text == QStringLiteral("Reduce to Grayscale"));
    }
    }
    return 0;
}

int TembryBatchClass::reportFailure(int error, int source, const FolderItem& item, int remaining)
{
    const QString text = MacErrors::MreturnTextForErrNumber(error, source, item);
    if (remaining <= 1)
        return MacErrors::Mdialog2(true, text, QStringLiteral("OK"), QString(), QString());
    return MacErrors::Mdialog2(true, text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString());
}

void TembryBatchClass::FileExeWOReturn()
{
    XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
    if (!set)
        return;
    if (set->Realgroupinfo()) {
        TembryAEModul::AESelectinFinderARR(set->arr(), 2);
        return;
    }
    const FolderItem item = set->currF();
    if (!item.isNil())
        TembryAEModul::AESelectinFinder(item, 2);
}

int TembryBatchClass::cleanUp(int result)
{
    ProgressModul::PRDeleteProgress();
    if (!FinderupdateArr.isEmpty())
        FolderitemExt::MAEUpdateFilesAndParent(FinderupdateArr);
    return result;
}

void TembryBatchClass::ini(int lastIndex)
{
    ProgressModul::PRStartProgress(lastIndex + 1);
}

void TembryBatchClass::update(int index)
{
    ProgressModul::PRUpdateProgress(index + 1);
}

void TembryBatchClass::Showoneitemprogress(int lastIndex, int commandIndex, int lastCommandIndex)
{
    if (lastIndex != 0)
        return;
    if (singleprogresscount == 0) {
        singleprogresscount = 1;
        ini(lastCommandIndex + 1);
    }
    update(commandIndex);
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

TembryBatchClass::MetaStep TembryBatchClass::cIPTCtemplate(const FolderItem& item, int remaining, bool withVariables)
{
    try {
        if (!MetaData::isIPTCwritableFile(item)) {
            if (KeyTracker::current().optionKey())
                return MetaStep::EndItem;
            // "Continue" still tries: the record then goes into the resource fork.
            if (reportFailure(kBatchCannotContainIptc, kIptcSource, item, remaining) == 2)
                return MetaStep::Stop;
        }
        // Every item starts from the job's template, never from what the last item made of it.
        QByteArray record = iptcstring;
        QByteArray url = urlstring;
        if (withVariables)
            MetaVariablesClass().ReplaceAllVariables(item, record, url);
        int r = MetaPropertyClass().Replace(item, record, url, properties);
        if (r == 0) {
            const QString type = item.MacType();
            const QString suffix = FileTypes::suffixOf(item);
            const bool inData = FileTypes::isJpeg(type, suffix) || FileTypes::is8BPS(type, suffix)
                                || FileTypes::isTiff(type, suffix);
            r = inData ? MetaData::ZwriteIPTCDataSub(item, record, url)
                       : MetaData::XwriteIPTCandURLResources(item, record, url);
        }
        if (r != 0) {
            m_itemFailure = r;
            return reportFailure(r, kIptcSource, item, remaining) == 2 ? MetaStep::Stop : MetaStep::GoOn;
        }
        m_itemChanged = true;
        return MetaStep::GoOn;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.cIPTCtemplate"));
        m_itemFailure = ResultCodes::kIOError;
        return MetaStep::GoOn;
    }
}

TembryBatchClass::MetaStep TembryBatchClass::cQTUDtemplate(const FolderItem& item, int remaining, int& endResult)
{
    endResult = 0;
    try {
        if (!QTUDGlobal::isQTUDwritableFile(item)) {
            if (KeyTracker::current().optionKey())
                return MetaStep::EndItem;
            // "Continue" still tries: a file that holds a movie under another name takes it.
            if (reportFailure(kBatchCannotContainQtud, kQtudSource, item, remaining) == 2)
                return MetaStep::Stop;
        }
        const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(item);
        TembryUserData* data = movie ? movie->userdata() : nullptr;
        if (!data) {
            AppCommands::current().beep();
            endResult = kQtudNoMovie;
            return MetaStep::EndItem;
        }
        int r = 0;
        int source = kQtudSource;
        if (QTUDDeleteallfields) {
            r = data->DeleteAllUserdata(item, QTUDLanguage);
            source = kQtudDeleteSource;
        } else {
            vantryFolders folders;
            const FolderItem folder = folders.QTuserdatafolder();
            // No support folder to look in: the item is passed over with a beep.
            if (folder.isNil()) {
                AppCommands::current().beep();
                return MetaStep::EndItem;
            }
            // A name is one file of the folder: a path in it could reach any file.
            const bool plainName = !QTUDTemplateName.isEmpty() && !QTUDTemplateName.contains(QLatin1Char('/'))
                                   && QTUDTemplateName != QLatin1String(".") && QTUDTemplateName != QLatin1String("..");
            const FolderItem templateFile = plainName ? folder.TrueChild(QTUDTemplateName) : FolderItem();
            if (templateFile.isNil() || !templateFile.Exists()) {
                MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(ResultCodes::kFileNotFound, kQtudTemplateSource, item),
                                    QStringLiteral("OK"), QString(), QString());
                endResult = ResultCodes::kFileNotFound;
                return MetaStep::EndItem;
            }
            r = data->CopyUserData(item, templateFile);
        }
        if (r != 0) {
            m_itemFailure = r;
            return reportFailure(r, source, item, remaining) == 2 ? MetaStep::Stop : MetaStep::GoOn;
        }
        m_itemChanged = true;
        return MetaStep::GoOn;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.cQTUDtemplate"));
        m_itemFailure = ResultCodes::kIOError;
        return MetaStep::GoOn;
    }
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
        AppCommands::current().beep();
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
    RenameRules& rules = RenameRules::current();
    QString name = rules.Renamer(base, RenamerString, index);
    name = TembryVariableClass().Mcheckforvariables(item, name);
    // ":" is the Mac's separator, "/" and NUL are ours: none may end up in a name. The text
    // stays as it is otherwise; it is UTF-8 already and is not converted a second time.
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QChar(0), QLatin1Char('-'));
    name = rules.CheckCase(name, RenamerString);
    if (name.isEmpty()) {
        error = kBatchNoValidName;
        return {};
    }
    name += extension;
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        error = kBatchNoValidName;
        return {};
    }
    return name;
}

void TembryBatchClass::planNames(const QList<FolderItem>& items, const QList<int>& indexes)
{
    m_plan.clear();
    const Row* first = nullptr;
    for (const QString& command : std::as_const(pcom)) {
        const Row* row = rowFor(command);
        if (row && (row->handler == Handler::Rename || row->handler == Handler::Extension)) {
            first = row;
            break;
        }
    }
    if (!first)
        return;
    // Every new name first, so that two items given one name, or a name another item already
    // has, are refused before anything is renamed; the others go ahead.
    QHash<QByteArray, QByteArray> targetOf;
    QHash<QByteArray, int> claims;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const FolderItem& item = items.at(i);
        if (item.isNil() || !item.Exists() || m_plan.contains(item.nativePath()))
            continue;
        int error = 0;
        const QString name = newNameFor(item, first->handler == Handler::Rename, indexes.value(i), error);
        m_plan.insert(item.nativePath(), {name, error});
        if (error != 0)
            continue;
        const QByteArray target = batchFolderOf(item.nativePath()) + '/' + QFile::encodeName(name);
        targetOf.insert(item.nativePath(), target);
        ++claims[target];
    }
    for (auto it = targetOf.cbegin(); it != targetOf.cend(); ++it) {
        if (it.value() == it.key())
            continue;   // the name it has: nothing to do
        if (claims.value(it.value()) > 1 || FolderItem::fromNativePath(it.value()).Exists())
            m_plan[it.key()].error = ResultCodes::kDuplicateName;
    }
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
    if (error == 0)
        item = renamed;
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

QString TembryBatchClass::getAutherr(int err)
{
    if (err == PrivilegedLauncher::kCanceled)
        return QStringLiteral("The authorization couldn't take place. (%1)").arg(err);
    return QStringLiteral("The authorization couldn't take place,  (%1)").arg(err);
}

QString TembryBatchClass::cdoshellscript(const FolderItem& item, bool useAuth)
{
    m_scriptRan = false;
    try {
        // The script's own path is the program and the item's path its only argument: no shell
        // reads either, so no name can become a command.
        const QList<QByteArray> arguments{item.nativePath()};
        GroupProcess process(kShellOutputBytes);
        if (useAuth) {
            const int refused = vantryFolders().checkPrivilegedFile(shellf);
            if (refused == ResultCodes::kFileNotFound) {
                m_itemFailure = refused;
                return MacErrors::MreturnTextForErrNumber(refused, kBatchLaunchSource, shellf);
            }
            // Anyone else who can change the script could have it run as root.
            if (refused != 0) {
                m_itemFailure = refused;
                return getAutherr(refused);
            }
            PrivilegedLauncher& launcher = PrivilegedLauncher::current();
            if (const int error = launcher.start(process, shellf.nativePath(), arguments); error != 0) {
                m_itemFailure = error;
                return getAutherr(error);
            }
            m_scriptRan = true;
            waitForScript(process);
            if (m_canceled)
                return {};
            if (const int error = launcher.authorization(process); error != 0) {
                m_itemFailure = error;
                return getAutherr(error);
            }
            return QString::fromUtf8(process.output());
        }
        if (const int error = shellf.isNil() ? ResultCodes::kFileNotFound : process.start(shellf.nativePath(), arguments);
            error != 0) {
            m_itemFailure = error;
            return MacErrors::MreturnTextForErrNumber(error, kBatchLaunchSource, shellf);
        }
        m_scriptRan = true;
        waitForScript(process);
        if (m_canceled || process.output().size() < kShellShortestOutput)
            return {};
        return QString::fromUtf8(process.output());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryBatchClass.cdoshellscript"));
        m_itemFailure = ResultCodes::kIOError;
        return {};
    }
}

void TembryBatchClass::waitForScript(GroupProcess& process)
{
    // The window keeps drawing between the slices, and the stop keys are read as between items.
    while (!process.wait(kShellWaitSliceMs)) {
        if (!process.ending() && globalrunning::GCancel(false)) {
            m_canceled = true;
            process.endGroup();
        }
        batchYield();
    }
}

int TembryBatchClass::shellScriptOn(const FolderItem& item, int remaining)
{
    const bool useAuth = shelluseAuth || KeyTracker::current().optionKey();
    const QString output = cdoshellscript(item, useAuth);
    Finderupdate(item);
    // What a script did to the item is not known: it is shown again whenever one ran.
    m_itemChanged = m_itemChanged || m_scriptRan;
    if (output.isEmpty())
        return 0;
    const QString title = shellNobeep ? QStringLiteral("Shell result:") : QStringLiteral("Shell error:");
    const bool last = remaining <= 1;
    const QString first = last ? QStringLiteral("OK") : QStringLiteral("Continue");
    const QString second = last ? QString() : QStringLiteral("Stop");
    const int answer = shellusetextoutput
        ? MacErrors::Mdialog3(!shellNobeep, title, output, first, second, QString())
        : MacErrors::Mdialog2(!shellNobeep, title + QLatin1Char('\r') + output, first, second, QString());
    return answer == 2 ? 2 : 1;
}
