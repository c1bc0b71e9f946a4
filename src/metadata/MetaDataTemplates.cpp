// IPTC templates: small files in "Meta data iptc" whose resource fork holds the record, the
// URL and the field rules; and the names of the stored templates of either kind.
#include "metadata/MetaDataTemplates.h"

#include "filesystem/FinderCommands.h"
#include "filesystem/ItemRights.h"
#include "formats/MacRoman.h"
#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"
#include "items/ItemCreation.h"
#include "items/ItemResourceFork.h"
#include "items/MacMetadata.h"
#include "settings/Masse.h"

#include <QCoreApplication>

#include <memory>

namespace MetaData {

namespace {

const QString kIptcKind = QStringLiteral("iptc");
const QString kQtudKind = QStringLiteral("qtud");
const QString kPhotoshopType = QStringLiteral("8BIM");
const QString kRulesType = QStringLiteral("PROP");
constexpr std::int16_t kRecordId = 1028;
constexpr std::int16_t kUrlId = 1035;

// A template's sidecar: its type, the program's creator and the three resources.
int templateMetadata(const QByteArray& iim, const QByteArray& url, const QByteArray& props, MacMetadata& out)
{
    // The creator must be exactly four MacRoman bytes that decode to the same text. A five-letter
    // code, or one with a character MacRoman cannot hold, ends here with kParamErr.
    const QByteArray creator = MacRoman::encode(Masse::EmyCreatorCode);
    if (creator.size() != 4 || MacRoman::decode(creator) != Masse::EmyCreatorCode)
        return ResultCodes::kParamErr;
    // The entries hold references, so the resource data is not copied into the table. They refer
    // to the parameters and to constants of this file, which outlive the loop.
    const struct {
        const QString& type;
        std::int16_t id;
        const QByteArray& data;
    } resources[] = {{kPhotoshopType, kUrlId, url}, {kPhotoshopType, kRecordId, iim}, {kRulesType, 0, props}};
    ResourceForkCodec fork;
    for (const auto& resource : resources) {
        if (const int err = fork.add({MacRoman::encode(resource.type), resource.id, {}, false, 0, resource.data}); err != 0)
            return err;
    }
    QByteArray bytes;
    if (const int err = fork.encode(bytes); err != 0)
        return err;
    // `out` is touched only after the fork has been encoded, so a failure above leaves it as it
    // was. The reset comes before the setters because it would wipe what they store.
    out = MacMetadata();
    out.sidecar().setResourceFork(bytes);
    out.setType(MacRoman::encode(kTemplateType));
    out.setCreator(creator);
    return 0;
}

// The folder of a kind of template; nil for any other kind, and for a folder that cannot be had.
FolderItem folderOf(vantryFolders& folders, const QString& kind)
{
    // The caller's `folders` object is used rather than a local one, so its state stays available
    // to the caller after the lookup.
    if (kind.compare(kIptcKind, Qt::CaseInsensitive) == 0)
        return folders.IPTCMetadatafolder();
    if (kind.compare(kQtudKind, Qt::CaseInsensitive) == 0)
        return folders.QTuserdatafolder();
    return FolderItem();
}

}

// Writing, reading and lookup all pass names through here, so a name leads to the same file in
// each. "a/b" becomes "a:b", and "a/.." becomes the single name "a:..", which is no path; only a
// name that is exactly "." or ".." needs refusing.
QString templateFileName(const QString& name)
{
    // A name never leads out of its folder: "/" is what the Finder shows for ":".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
        return QString();
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char(':'));
    return fileName;
}

// Everything that can be refused is checked first, and the fork is built in memory, before the
// disk is touched by a single create call.
int XwriteIPTCStore(const QString& name, const QByteArray& iim, const QByteArray& url, const QByteArray& props)
{
    try {
        vantryFolders folders;
        const FolderItem folder = folders.IPTCMetadatafolder();
        // Lasterror belongs to the folder call just made. It is tested before the folder itself,
        // so that a specific code wins over the general kNoTemplateFolder.
        if (folders.Lasterror != 0)
            return folders.Lasterror;
        if (folder.isNil() || !folder.Exists())
            return kNoTemplateFolder;
        const QString fileName = templateFileName(name);
        if (fileName.isEmpty())
            return ResultCodes::kParamErr;
        const FolderItem entry = folder.TrueChild(fileName);
        if (entry.isNil())
            return ResultCodes::kParamErr;
        // This answers the usual case before any work is done. It cannot rule out a file made in
        // the meantime, so the create call below reports that as kDuplicateName, which becomes the
        // same kTemplateNameTaken.
        if (entry.Exists())
            return kTemplateNameTaken;
        MacMetadata metadata;
        if (templateMetadata(iim, url, props, metadata) != 0)
            return kTemplateNotCreated;
        // The empty data fork and its sidecar go in as one, never over a file made meanwhile: a
        // reader finds the template whole or not at all, and a start after a kill keeps a
        // finished one and takes away one cut short.
        ItemCreation::Contents contents;
        // Only the sidecar is filled in: all of a template's content is in its resource fork, type
        // and creator.
        contents.sidecar = metadata.sidecar().encode();
        if (const int err = ItemCreation::create(entry.nativePath(), contents); err != 0)
            return err == ResultCodes::kDuplicateName ? kTemplateNameTaken : kTemplateNotCreated;
        // Reached only when the template exists; it is the folder that is updated, since its list
        // of entries has changed.
        FolderitemExt2::FSFinderupdateWOR(folder);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.XwriteIPTCStore"));
        return ResultCodes::kIOError;
    }
}

// The three results are assigned last, after every check, so an early return leaves the caller's
// arrays untouched.
int XreadIPTCStore(const QString& name, QByteArray& iim, QByteArray& url, QByteArray& props)
{
    try {
        vantryFolders folders;
        const FolderItem folder = folders.IPTCMetadatafolder();
        if (folders.Lasterror != 0)
            return folders.Lasterror;
        if (folder.isNil() || !folder.Exists())
            return kNoTemplateFolder;
        const QString fileName = templateFileName(name);
        // A name that can name no file is turned into a nil item, so ".." gives the same
        // kFileNotFound as a template that does not exist.
        const FolderItem entry = fileName.isEmpty() ? FolderItem() : folder.TrueChild(fileName);
        if (entry.isNil() || !entry.Exists())
            return ResultCodes::kFileNotFound;
        int err = 0;
        // The fork is opened before the type is tested, so a file with no usable fork gives
        // kTemplateForkUnreadable whatever its type. The detailed code in `err` is not passed on.
        const std::unique_ptr<ItemResourceFork> fork = entry.OpenResourceFork(&err);
        if (!fork)
            return kTemplateForkUnreadable;
        const QString type = entry.MacType();
        // Letter case is ignored, so "xtip" and "iptc" are accepted too.
        if (type.compare(kTemplateType, Qt::CaseInsensitive) != 0 && type.compare(QLatin1String("IPTC"), Qt::CaseInsensitive) != 0)
            return kNotATemplate;
        iim = fork->GetResource(kPhotoshopType, kRecordId);
        url = fork->GetResource(kPhotoshopType, kUrlId);
        props = fork->GetResource(kRulesType, 0);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.XreadIPTCStore"));
        return ResultCodes::kIOError;
    }
}

// Names are added behind those already in the list, which is not cleared. An unknown kind or a
// missing folder adds nothing and still gives 0.
int Xgetstoredstrings(const QString& kind, QStringList& names)
{
    try {
        vantryFolders folders;
        const FolderItem folder = folderOf(folders, kind);
        if (folder.isNil() || !folder.Exists())
            return 0;
        // Positions start at 1, and the count is taken once. Events run between entries, so the
        // folder may change during the loop; the nil and Exists tests skip an entry that has gone
        // since.
        const int count = folder.Count();
        for (int index = 1; index <= count; ++index) {
            const FolderItem entry = folder.TrueItem(index);
            if (!entry.isNil() && entry.Exists() && FolderitemExt::Mvisible(entry))
                names.append(entry.Name());
            // Keeps the program responsive in a long folder. Other handlers may run here, so
            // callers must expect their own state to change during this call.
            QCoreApplication::processEvents();
        }
        return 0;
    } catch (...) {
        // Names added before the exception stay in the list, and the result is 0 here as well.
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.Xgetstoredstrings"));
        return 0;
    }
}

// The result is 0 on every path, so a caller learns the outcome from `item` alone: it should pass
// in a nil item and then test it for nil and existence.
int Xgetstoreditem(const QString& kind, const QString& name, FolderItem& item)
{
    try {
        vantryFolders folders;
        const FolderItem folder = folderOf(folders, kind);
        const QString fileName = templateFileName(name);
        if (folder.isNil() || !folder.Exists() || fileName.isEmpty())
            return 0;
        item = folder.TrueChild(fileName);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.Xgetstoreditem"));
        return 0;
    }
}

}
