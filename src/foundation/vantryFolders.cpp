/*
 * Finds the program's folders and files and makes the support folders on demand. childFolderOf
 * does the shared work of finding or creating; OstrelPrefs and getfolder build on it, so merely
 * asking for a support folder creates it on disk. A failure comes back as a nil item, and the
 * folder functions leave a code in Lasterror. Success does not clear that code, so it means
 * something only after a nil answer. The kind lists are read from "Libs", the permission set goes
 * through one file in "Menus", and the privileged script and its error file take their folder from
 * one function.
 */
#include "foundation/vantryFolders.h"

#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/Types.h"
#include "items/BinaryStream.h"
#include "items/FileUpdate.h"
#include "items/OwnerOnlyFiles.h"
#include "items/TextInputStream.h"

namespace {

// This and the names below are names on disk: with a changed name the program would start from a
// new, empty folder and no longer find what it saved.
const QString kSupportFolder = QStringLiteral("Ostrel Preferences");
const QString kScriptsFolder = QStringLiteral("Scripts");
const QString kLocation = QStringLiteral("vantryFolders");
constexpr int kDragAppEntry = 9;   // "$", the creator code and four more characters

FolderItem applicationFolder()
{
    return FolderItem::fromPath(ApplicationFolder::path());
}

bool exists(const FolderItem& item)
{
    // The nil test comes first, so callers may pass the nil item that a failed lookup gave them.
    return !item.isNil() && item.Exists();
}

}

// Answers the child folder of parent, making it when it is missing. The two codes are the
// caller's, so the same steps can report which level failed: missingParent when the parent is nil
// or not on disk, noChild when no item can be formed for the name, and kNotCreated when the folder
// is still absent after the attempt to make it.
FolderItem vantryFolders::childFolderOf(const FolderItem& parent, const QString& name, int missingParent,
                                        int noChild)
{
    if (parent.isNil() || !exists(parent)) {
        Lasterror = missingParent;
        return {};
    }
    const FolderItem child = parent.Child(name);
    if (child.isNil()) {
        Lasterror = noChild;
        return {};
    }
    if (child.Exists())
        return child;
    // Whether this worked is judged by looking at the disk again, not by an answer of the call.
    child.CreateAsFolder();
    if (child.Exists())
        return child;
    Lasterror = kNotCreated;
    return {};
}

FolderItem vantryFolders::OstrelPrefs()
{
    try {
        return childFolderOf(FolderItem::PreferencesFolder(), kSupportFolder, kNoPreferencesFolder, kNoChild);
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return {};
    }
}

FolderItem vantryFolders::getfolder(const QString& name)
{
    try {
        // When OstrelPrefs fails it has already set Lasterror, but childFolderOf then sees a nil
        // parent and overwrites it. After a failure higher up the caller therefore finds
        // kNoSupportFolder, not the first cause.
        return childFolderOf(OstrelPrefs(), name, kNoSupportFolder, kNoSupportChild);
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return {};
    }
}

FolderItem vantryFolders::Menufolder() { return getfolder(QStringLiteral("Menus")); }
FolderItem vantryFolders::IPTCMetadatafolder() { return getfolder(QStringLiteral("Meta data iptc")); }
FolderItem vantryFolders::QTuserdatafolder() { return getfolder(QStringLiteral("Meta data Quicktime")); }
FolderItem vantryFolders::customiconsfolder() { return getfolder(QStringLiteral("Custom Icons")); }
FolderItem vantryFolders::IPTCTagNamefolder() { return getfolder(QStringLiteral("FieldNames")); }

FolderItem vantryFolders::ZelmoSuppFolder()
{
    try {
        return childFolderOf(OstrelPrefs(), QStringLiteral("Zelmo"), kNoPreferencesFolder, kNoChild);
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return {};
    }
}

FolderItem vantryFolders::IPTCTagNameFile()
{
    try {
        const FolderItem folder = IPTCTagNamefolder();
        return exists(folder) ? folder.Child(QStringLiteral("FieldNames.plist")) : FolderItem();
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return {};
    }
}

FolderItem vantryFolders::shellscripterrfile()
{
    const FolderItem support = OstrelPrefs();
    return support.isNil() ? FolderItem() : support.TrueChild(QStringLiteral("ShellErr"));
}

FolderItem vantryFolders::getZelmoPrefs(int which)
{
    const FolderItem zelmo = ZelmoSuppFolder();
    if (!exists(zelmo))
        return {};
    if (which == 1)
        return zelmo.TrueChild(QStringLiteral("PendrimoryPrefs"));
    if (which == 2)
        return zelmo.TrueChild(QStringLiteral("PendrimoryPrefs2"));
    return {};
}

FolderItem vantryFolders::Libsfolder()
{
    const FolderItem libs = applicationFolder().Child(QStringLiteral("Libs"));
    // A plain file named "Libs" does not count: the callers go on to look for children inside it.
    return libs.Exists() && libs.Directory() ? libs : FolderItem();
}

FolderItem vantryFolders::ShellScriptFolder()
{
    try {
        const FolderItem app = applicationFolder();
        return exists(app) ? app.Child(QStringLiteral("Shell Scripts")) : FolderItem();
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return {};
    }
}

QString vantryFolders::ReadTypesList(const QString& name, bool withCR)
{
    try {
        const FolderItem libs = Libsfolder();
        if (libs.isNil())
            return {};
        const FolderItem file = libs.Child(name);
        if (file.isNil() || !file.Exists() || file.Directory())
            return {};
        const std::unique_ptr<TextInputStream> in = file.OpenAsTextFile();
        if (!in)
            return {};
        QString list;
        // The first line is read before the end is tested, so an empty file with withCR gives a
        // single carriage return. The continue below jumps to the EndOfFile test, not past it, so
        // a "//" line at the very end still stops the loop.
        do {
            const QString line = in->ReadLine();
            if (line.startsWith(QLatin1String("//")))
                continue;
            // Lines are joined with nothing between them: "abc" and "def" become "abcdef", or
            // "abc\rdef\r" with withCR. A list without withCR must carry its own separators within
            // the lines.
            list += line;
            if (withCR)
                list += QLatin1Char('\r');
        } while (!in->EndOfFile());
        in->Close();
        return list;
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return {};
    }
}

QString vantryFolders::kindList(const QString& name, const char* builtIn)
{
    // A missing file, an empty one and one that holds nothing but "//" lines look the same here:
    // all three give the built-in list.
    const QString list = ReadTypesList(name, false);
    // A file that gives anything replaces the built-in list whole; nothing is merged.
    return list.isEmpty() ? QString::fromLatin1(builtIn) : list;
}

QString vantryFolders::TypesImage() { return kindList(QStringLiteral("Identifier_Image.txt"), Types::kDefaultImage); }
QString vantryFolders::TypesMovie() { return kindList(QStringLiteral("Identifier_Movie.txt"), Types::kDefaultMovie); }
QString vantryFolders::TypesAudio() { return kindList(QStringLiteral("Identifier_Audio.txt"), Types::kDefaultAudio); }
QString vantryFolders::TypesRTF() { return kindList(QStringLiteral("Identifier_RTF.txt"), Types::kDefaultRTF); }
QString vantryFolders::TypesText() { return kindList(QStringLiteral("Identifier_Text.txt"), Types::kDefaultText); }
QString vantryFolders::TypesNonText() { return kindList(QStringLiteral("Identifier_Notext.txt"), Types::kDefaultNonText); }
QString vantryFolders::CreatorsNonText()
{
    return kindList(QStringLiteral("CreatorList_Notext.txt"), Types::kDefaultNonTextCreators);
}
QString vantryFolders::TypesRaw() { return ReadTypesList(QStringLiteral("RawTextFileType"), true); }

QString vantryFolders::NonFileDragApps()
{
    const FolderItem libs = Libsfolder();
    const FolderItem file = libs.isNil() ? FolderItem() : libs.TrueChild(QStringLiteral("NonFileDragApps"));
    if (file.isNil() || !file.Exists() || file.Directory())
        return {};
    const std::unique_ptr<TextInputStream> in = file.OpenAsTextFile();
    if (!in)
        return {};
    QString entries;
    while (!in->EndOfFile()) {
        const QString line = in->ReadLine();
        // The entries are run together without a separator, so a reader can count on steps of nine
        // characters only while each "$" line has at least nine; a shorter line is added as it is,
        // without padding.
        if (line.startsWith(QLatin1Char('$')))
            entries += line.left(kDragAppEntry);
    }
    return entries;
}

void vantryFolders::copyLibsToVantrySupp()
{
    try {
        const FolderItem libs = Libsfolder();
        if (libs.isNil())
            return;
        // Pairs each folder name in "Libs" with the method that finds or makes its namesake in the
        // support folder. A new default folder needs an entry here and such a method; the two
        // names have to agree.
        const struct {
            const char* name;
            FolderItem (vantryFolders::*target)();
        } folders[] = {
            {"Menus", &vantryFolders::Menufolder},
            {"Custom Icons", &vantryFolders::customiconsfolder},
            {"Meta data iptc", &vantryFolders::IPTCMetadatafolder},
            {"Meta data Quicktime", &vantryFolders::QTuserdatafolder},
        };
        // The target method runs before copyfolder looks at the source, which is why the support
        // folder appears even when "Libs" has nothing to copy into it.
        for (const auto& f : folders)
            copyfolder(libs.TrueChild(QString::fromLatin1(f.name)), (this->*f.target)());
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
    }
}

void vantryFolders::copyfolder(const FolderItem& source, const FolderItem& target)
{
    try {
        // Both ends must exist: the target is nil when its support folder could not be made, and
        // the source may simply be absent from "Libs". Either case copies nothing and reports
        // nothing.
        if (source.isNil() || !source.Exists() || target.isNil() || !target.Exists())
            return;
        // An item of that name already in the support folder is the user's: never replaced.
        for (const FolderItem& item : source.children()) {
            if (item.Exists())
                item.CopyFileTo(target);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
    }
}

QString vantryFolders::getPermSet()
{
    // Decodes what writePermset stored with toUtf8, so the two must keep the same encoding.
    return QString::fromUtf8(getPermSetBytes());
}

QByteArray vantryFolders::getPermSetBytes()
{
    // Even this read creates the support folder and "Menus" when they are missing. No file, a
    // folder in its place, a failed open and an empty file all give empty bytes.
    const FolderItem menus = Menufolder();
    if (!exists(menus))
        return {};
    const FolderItem file = menus.TrueChild(QStringLiteral("PermissionSets"));
    if (!file.Exists() || file.Directory())
        return {};
    const std::unique_ptr<BinaryStream> in = file.OpenAsBinaryFile(false);
    if (!in)
        return {};
    const QByteArray bytes = in->Read(in->Length());
    in->Close();
    return bytes;
}

int vantryFolders::writePermset(const QString& content)
{
    const FolderItem menus = Menufolder();
    if (!exists(menus))
        return ResultCodes::kFileNotFound;
    const FolderItem file = menus.TrueChild(QStringLiteral("PermissionSets"));
    if (file.isNil())
        return ResultCodes::kFileNotFound;
    // The old file stays until the new one is whole, with its owner, mode, attributes and
    // access lists; a link stays and its file is written.
    if (const int err = FileUpdate::write(file.nativePath(), content.toUtf8()); err != 0)
        return err;
    // The codes are set after the content is in place. A result other than 0 from here therefore
    // does not mean that the old permission set is still there.
    return file.setMacCodes(QStringLiteral("VTME"), QStringLiteral("????"));
}

// Chooses the folder for the script in falling order: "Scripts" in the support folder, the support
// folder itself when "Scripts" cannot be made, and the application's folder when there is no
// support folder. In that last case OstrelPrefs has already left its code in Lasterror although a
// folder is returned, so test the item for nil and not the code.
FolderItem vantryFolders::privilegedFolder()
{
    const FolderItem support = OstrelPrefs();
    if (exists(support)) {
        const FolderItem scripts = support.TrueChild(kScriptsFolder);
        // Made for the owner alone, so no other process can swap the script before it runs.
        if (OwnerOnlyFiles::makeFolder(scripts.nativePath()) == 0)
            return scripts;
        return support;
    }
    const FolderItem app = applicationFolder();
    if (exists(app))
        return app;
    Lasterror = kNoScriptFolder;
    return {};
}

FolderItem vantryFolders::privilegedShellScriptFile()
{
    const FolderItem folder = privilegedFolder();
    // Uses the same choice as shellErrorFile, which keeps the script and its error output in one
    // folder. Each call goes through the choice again, so a folder that comes or goes between the
    // two calls can part them.
    return folder.isNil() ? FolderItem() : folder.TrueChild(QStringLiteral("EFPrivShellScript"));
}

FolderItem vantryFolders::shellErrorFile()
{
    const FolderItem folder = privilegedFolder();
    return folder.isNil() ? FolderItem() : folder.TrueChild(QStringLiteral("EFTempShellErrFile"));
}

int vantryFolders::checkPrivilegedFile(const FolderItem& file)
{
    if (file.isNil())
        return ResultCodes::kFileNotFound;
    // Inside the support folder the check ends there; anywhere else it goes up to "/".
    const FolderItem support = OstrelPrefs();
    const QByteArray top = support.isNil() ? QByteArray("/") : support.nativePath();
    return OwnerOnlyFiles::checkFile(file.nativePath(), top);
}
