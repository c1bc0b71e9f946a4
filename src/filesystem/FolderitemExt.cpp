/*
 * Translates between colon paths, FSSpec records and items, and reads file content. Going down,
 * walk hands a short path over whole and takes a long one name by name; going up, hfsPath climbs
 * the parents, and the path writers build on it. FolderitemToFSSpec also registers the parent
 * folder in FileReferences, where the way back looks it up by ID. Exceptions stop at this layer:
 * they are logged and answered with nil, an empty value or a code.
 */
#include "filesystem/FolderitemExt.h"

#include "filesystem/FSSpecName.h"
#include "filesystem/FolderitemExt2.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/TextUtilitiesModul.h"
#include "items/FileReferences.h"

namespace FolderitemExt {

namespace {

constexpr qsizetype kLongPath = 255;

FolderItem walk(const QString& path, bool resolveAliases)
{
    if (path.size() < kLongPath)
        return resolveAliases ? FolderItem::GetFolderItem(path) : FolderItem::GetTrueFolderItem(path);
    // Long paths are walked name by name: "A:B:C" and "A:B:C:" name the same item.
    const QStringList fields = path.split(QLatin1Char(':'));
    // n counts the fields as if the path ended in ":". "A:B:C" has 3 fields plus 1, "A:B:C:" has 4
    // with the last one empty, so n is 4 for both and the loop visits B and C.
    const qsizetype n = fields.size() + (path.endsWith(QLatin1Char(':')) ? 0 : 1);
    // The first name goes through MGetTrueFolderitem even when resolveAliases is set; aliases are
    // followed from the second name on.
    FolderItem item = MGetTrueFolderitem(fields.first() + QLatin1Char(':'));
    for (qsizetype i = 1; i < n - 1 && !item.isNil(); ++i) {
        QString name = fields[i];
        // Inside a colon path a "/" stands for the ":" of the name on disk; hfsPath makes the
        // opposite swap.
        name.replace(QLatin1Char('/'), QLatin1Char(':'));
        item = resolveAliases ? item.Child(name) : item.TrueChild(name);
    }
    // A folder on the way is missing: no item, as for a short path.
    return item;
}

void failedRead(const FolderItem& item, std::exception_ptr error)
{
    // Calling an empty std::function throws, so the hook is tested first.
    if (Beep)
        Beep();
    Exc::Merrr(error, QStringLiteral("MD_GetFileContentTEXT"), item.path());
}

// Prepending while climbing puts the volume first. A file gets a final ":" just as a folder does,
// and nil gives an empty string.
QString hfsPath(const FolderItem& item)
{
    QString path;
    for (FolderItem current = item; !current.isNil(); current = current.Parent()) {
        QString name = current.DisplayName();
        name.replace(QLatin1Char(':'), QLatin1Char('/'));
        path.prepend(name + QLatin1Char(':'));
    }
    return path;
}

}

FolderItem MGetTrueFolderitem(const QString& path)
{
    try {
        return walk(path, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MGetTrueFolderitem"));
        return {};
    }
}

FolderItem MGetFolderitem(const QString& path)
{
    try {
        return walk(path, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MGetFolderitem"));
        return {};
    }
}

QString Mabsolutepath(const FolderItem& item)
{
    try {
        // Each name through Mac Roman and back: what it cannot write becomes "?".
        return TextUtilitiesModul::decodeAs(TextUtilitiesModul::ConvertFname(hfsPath(item)), QStringLiteral("macintosh"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Mabsolutepath"));
        return {};
    }
}

QString MabsoluteDisppath(const FolderItem& item)
{
    try {
        return hfsPath(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MabsoluteDisppath"));
        return {};
    }
}

QString MabsolutepathUTF8(const FolderItem& item)
{
    return MabsoluteDisppath(item);
}

// location is assigned only after the whole record is built, so on failure the caller's block
// keeps its old content.
int FolderitemToFSSpec(const FolderItem& item, MemoryBlock& location)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return ResultCodes::kFileNotFound;
        MemoryBlock block(FSSpecName::kSpecSize);
        const bool volume = item.isVolume();
        block.setInt16Value(0, static_cast<std::int16_t>(item.MacVRefNum()));
        // The ID is stored as 32 bits and read back as unsigned by GetFolderitemFromFSSpec, so
        // values above 2147483647 survive the signed field.
        block.setInt32Value(FSSpecName::kParIDAt, static_cast<std::int32_t>(item.MacDirID()));
        block.setPString(FSSpecName::kNameAt, FSSpecName::of(item), FSSpecName::kMaxName);
        // The folder is found again by its ID when the FSSpec comes back.
        if (!volume)
            FileReferences::remember(item.Parent());
        location = block;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemToFSSpec"));
        return ResultCodes::kFileNotFound;
    }
}

// nil covers several cases alike: an empty name, a nil folder, a child that is absent or lies
// elsewhere, and an exception.
FolderItem McheckDirForFileExists(const FolderItem& folder, const QString& name)
{
    try {
        if (name.isEmpty() || folder.isNil())
            return {};
        const FolderItem child = folder.TrueChild(name);
        if (!FolderitemExt2::FSExists(child))
            return {};
        // A child that reports the folder's own place lies beside it, not in it.
        if (child.MacVRefNum() == folder.MacVRefNum() && child.MacDirID() == folder.MacDirID())
            return {};
        return child;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("McheckDirForFileExists"));
        return {};
    }
}

// Bytes that are not valid UTF-8 turn into replacement characters here; use MD_GetFileContentBytes
// where the exact data matters.
QString MD_GetFileContentTEXT(const FolderItem& item)
{
    return QString::fromUtf8(MD_GetFileContentBytes(item));
}

QByteArray MD_GetFileContentBytes(const FolderItem& item)
{
    try {
        int error = 0;
        auto stream = item.OpenAsBinaryFile(false, &error);
        if (!stream) {
            // A file that cannot be opened is no exception: beeped and logged with no error class.
            failedRead(item, std::exception_ptr());
            return {};
        }
        // The length is asked once and read in one call, so the whole file is held in memory.
        const QByteArray bytes = stream->Read(stream->Length());
        stream->Close();
        return bytes;
    } catch (...) {
        failedRead(item, std::current_exception());
        return {};
    }
}

// Failing to open is silent here, without the beep and log entry of MD_GetFileContentBytes; only
// an exception is logged. QImage recognises the format from the bytes and gives a null image when
// it cannot.
QImage MD_GetFileContentPICT(const FolderItem& item)
{
    try {
        if (item.isNil() || item.Directory())
            return {};
        int error = 0;
        auto stream = item.OpenAsBinaryFile(false, &error);
        if (!stream)
            return {};
        const QByteArray bytes = stream->Read(stream->Length());
        stream->Close();
        return QImage::fromData(bytes);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MD_GetFileContentPICT"));
        return {};
    }
}

bool MisPDF(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists())
            return false;
        // The type is compared with its trailing space, since Mac types have four characters. The
        // suffix is consulted only when the type does not match, so a file named "report" of type
        // "PDF " still counts.
        if (item.MacType().compare(QLatin1String("PDF "), Qt::CaseInsensitive) == 0)
            return true;
        return FileTypes::suffixOf(item).compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MisPDF"));
        return false;
    }
}

}
