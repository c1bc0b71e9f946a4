/*
 * Opens single items and web addresses, and makes new folders and empty documents beside the
 * current item. Mfile_launch sorts an item into folder, application, web location or document; web
 * locations may have their address read out and passed to Mfile_launchURL, and the rest goes to
 * the system's opener. Mfile_Makefolder finds the target folder from the run's items, picks a free
 * name, creates the item and has the shell show it. The public calls report exceptions and return
 * an error code, so none leaves them.
 */
#include "commands/FileLaunch.h"

#include "commands/CommandsShell.h"
#include "commands/FileActions.h"
#include "filesystem/AliasesAndVolumes.h"
#include "filesystem/Applications.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt.h"
#include "filesystem/FolderitemExt2.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/PrMProcInfo.h"
#include "foundation/ProcessManager.h"
#include "items/ItemResourceFork.h"
#include "desktop/Launcher.h"
#include "desktop/WebBrowser.h"
#include "windows/WindowShell.h"

#include <QFile>
#include <QUrl>

#include <exception>

namespace FileLaunch {

namespace {

constexpr int kNoBrowser = 0;
constexpr int kBrowserMSIE = 1;
constexpr int kBrowserMOSS = 2;

bool sameCode(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool isApplication(const FolderItem& item)
{
    // Either sign is enough: the type code or the ".app" ending of the name.
    return sameCode(item.MacType(), "APPL") || item.Name().endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

bool isClipping(const QString& type)
{
    return sameCode(type, "ilht") || sameCode(type, "ilfi");
}

bool isWebLocation(const QString& type)
{
    return sameCode(type, "LINK") || sameCode(type, "URL ") || isClipping(type);
}

int browserOf(const QString& creator)
{
    return sameCode(creator, "MSIE") ? kBrowserMSIE : sameCode(creator, "MOSS") ? kBrowserMOSS : kNoBrowser;
}

// The system's opener, then the front check, as a double click would.
int launched(const FolderItem& item)
{
    QString text;
    int err = 0;
    FolderitemExt::MAElaunch(item, {}, text, err);
    // Done whether or not the launch worked; the error is returned afterwards.
    WindowShell::current().M_Frontcheck();
    return err;
}

// A clipping keeps its address in resource 'url ' 256; other web locations are text files.
QString addressOf(const FolderItem& item)
{
    if (isClipping(item.MacType())) {
        const std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork();
        // Without a resource fork the address is empty, which Mfile_launchURL turns down as an
        // invalid one.
        if (!fork)
            return {};
        const QString url = QString::fromUtf8(fork->GetResource(QStringLiteral("url "), 256));
        fork->Close();
        return url;
    }
    QString text = FolderitemExt::MD_GetFileContentTEXT(item);
    // Strips the frame of an Internet shortcut and keeps the rest, line breaks included;
    // Mfile_launchURL trims those at the ends.
    text.remove(QStringLiteral("[InternetShortcut]"));
    text.remove(QStringLiteral("URL="));
    return text;
}

int launchWebLocation(const FolderItem& item)
{
    // The creator code of the front process tells whether a browser is in front. If so, the
    // address is read and sent; otherwise the item itself may go to the system's opener.
    const QString front = ProcessManager::PrMGetFrontProcess().ProcessInfo().maccreator;
    int browser = browserOf(front);
    if (browser == kNoBrowser) {
        // No running browser can be asked for on the desktop: the item's own creator decides.
        const QString creator = item.MacCreator();
        if (browserOf(creator) != kNoBrowser || isClipping(item.MacType()))
            return launched(item);
        return 0;
    }
    const QString url = addressOf(item);
    const int err = browser == kBrowserMSIE ? Mfile_launchURL(url, QStringLiteral("LINK"), QStringLiteral("MSIE"))
                                            : Mfile_launchURL(url, QStringLiteral("URL "), QStringLiteral("MOSS"));
    // The beep is the whole message. Returning 0 keeps openItem from putting up an alert for the
    // same failure.
    if (err != 0)
        WindowShell::current().beep();
    return 0;
}

FolderItem folderForNewItem()
{
    const QList<FolderItem> items = FileActions::runItems();
    // The first item that still exists decides: its parent folder, or the volume itself, which has
    // no folder around it. Nil when no item exists, and Mfile_Makefolder then beeps.
    for (const FolderItem& item : items) {
        if (FolderitemExt2::FSExists(item) && !item.isVolume())
            return item.Parent();
        if (FolderitemExt2::FSExists(item))
            return item;
    }
    return {};
}

// A new file; never replaces one that appeared meanwhile.
int createFile(const FolderItem& file, const QByteArray& bytes)
{
    // NewOnly makes the open fail if the file is already there, which closes the gap between
    // choosing a free name and creating it.
    QFile out(file.path());
    // A file found after the failed open means the name was taken; otherwise the folder did not
    // let it be made.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return out.exists() ? ResultCodes::kDuplicateName : ResultCodes::kAccessDenied;
    // flush brings out write errors that buffering would hide until the close. A half-written file
    // is removed so that none is left behind.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.close();
        out.remove();
        return ResultCodes::kDiskFull;
    }
    out.close();
    return 0;
}

}

// The order of the tests matters, as the first match decides. A missing item or a folder answers
// 0, so the caller shows no alert for it.
int Mfile_launch(const FolderItem& item)
{
    try {
        if (!FolderitemExt2::FSExists(item)) {
            WindowShell::current().beep();
            return 0;
        }
        // Opening folders is left to the caller: openItem sends them to the Finder before it gets
        // here.
        if (FolderitemExt::Mdirectory(item) || FolderitemExt::McheckifAliasFolder(item)) {
            WindowShell::current().M_Frontcheck();
            return 0;
        }
        if (isApplication(item))
            return launched(item);
        if (isWebLocation(item.MacType()))
            return launchWebLocation(item);
        return launched(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mfile_launch"));
        return ResultCodes::kIOError;
    }
}

int Mfile_launchURL(const QString& url, const QString& type, const QString& creator)
{
    Q_UNUSED(type)
    Q_UNUSED(creator)
    try {
        // The address comes out of a file: only what a browser or mail program should get.
        const QUrl address(url.trimmed(), QUrl::StrictMode);
        const QString scheme = address.scheme().toLower();
        // Strict parsing and this short list of schemes keep others, such as "file", from being
        // opened; they answer kParamErr.
        const bool accepted = address.isValid()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
                || scheme == QLatin1String("mailto"));
        if (!accepted)
            return ResultCodes::kParamErr;
        return WebBrowser::current().open(address) ? 0 : Launcher::kNoTool;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mfile_launchURL"));
        return ResultCodes::kIOError;
    }
}

QString freeName(const FolderItem& folder, const QString& base, const QString& extension)
{
    // Counting starts with the bare name: "untitled.txt", then "untitled 2.txt", "untitled 3.txt".
    // At 10000 the name is returned even if taken, so the loop ends; for files createFile then
    // refuses it.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base + extension : QStringLiteral("%1 %2%3").arg(base).arg(n).arg(extension);
        if (!folder.TrueChild(name).Exists() || n >= 10000)
            return name;
    }
}

int Mfile_Makefolder(int kind)
{
    int err = ResultCodes::kParamErr;
    try {
        const FolderItem folder = folderForNewItem();
        // Checked before a name is sought, since freeName needs a real folder to look in.
        if (!FolderitemExt2::FSExists(folder) || kind < 0 || kind > 2) {
            WindowShell::current().beep();
            return ResultCodes::kFileNotFound;
        }
        FolderItem made;
        if (kind == 0) {
            made = folder.TrueChild(freeName(folder, QStringLiteral("untitled folder"), QString()));
            err = made.CreateAsFolder();
        } else if (kind == 1) {
            made = folder.TrueChild(freeName(folder, QStringLiteral("untitled"), QStringLiteral(".txt")));
            // No bytes are written, so the text file starts out empty.
            err = createFile(made, {});
        } else {
            made = folder.TrueChild(freeName(folder, QStringLiteral("untitled"), QStringLiteral(".rtf")));
            err = createFile(made, QByteArray(kEmptyRtf));
        }
        if (err != 0) {
            WindowShell::current().beep();
            return err;
        }
        // Reached only after success, because the new item becomes the whole item set.
        CommandsShell::current().XXListFolder(made);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mfile_Makefolder"));
        return ResultCodes::kIOError;
    }
}

}
