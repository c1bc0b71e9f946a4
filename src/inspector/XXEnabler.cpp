/*
 * Finds executable helper files, registers each under the creator code in its header, and runs the
 * one for a given creator to learn which items are selected in that application. XXELoadEnabler
 * must come first, since it fills the list and the creator index that the lookups read. A fetch
 * looks up the creator, checks the file's rights again, runs it under a time limit and turns its
 * output into a result code or items. A refused enabler stays disabled until the next load.
 * Failures are traced through XXEwriteToCon and end as codes, not as exceptions.
 */
#include "inspector/XXEnabler.h"

#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "desktop/AlertPresenter.h"
#include "items/BinaryStream.h"
#include "desktop/FrontApplication.h"
#include "items/OwnerOnlyFiles.h"
#include "processes/Ownership.h"
#include "processes/TimedProcess.h"
#include "settings/ZelmoGlobals.h"

#include <QFileInfo>

#include <algorithm>

namespace XXEnabler {

namespace {

// The header line lies within the first lines; a longer file is not read further.
constexpr qint64 kEnablerHeaderBytes = 8192;

int g_enablerTimeLimitMs = kDefaultTimeLimitMs;
// True from just before an enabler starts until its fetch returns; it keeps a nested fetch from
// starting a second process.
bool g_enablerRunning = false;

const QString kAppNameVariable = QStringLiteral("PENDRIMORY_APP_NAME");
const QString kAppPidVariable = QStringLiteral("PENDRIMORY_APP_PID");

// The creator code an enabler file names, or "" when it is none.
QString enablerCreatorOf(const FolderItem& item)
{
    const auto stream = item.OpenAsBinaryFile(false);
    if (!stream)
        return {};
    const QByteArray head = stream->Read(kEnablerHeaderBytes);
    int lineNumber = 0;
    for (QByteArray line : head.split('\n')) {
        // The count goes up before the test, so with a limit of 10 the tenth line is still
        // examined and the eleventh ends the search.
        if (++lineNumber > kHeaderLines)
            break;
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        // The first matching line decides: "# Enabler-Type: ABCD" gives "ABCD", and a line with
        // nothing after the colon gives "", which the caller takes as no enabler.
        if (text.startsWith(kTypeLine))
            return text.mid(kTypeLine.size()).trimmed();
    }
    return {};
}

// Registers item when it is a plain executable file with a creator code. It dereferences
// XXECreators, so the caller must have given that a list beforehand.
void checkEnablerFile(const FolderItem& item)
{
    // A leading '#' in the name keeps a file out of the registry, whatever its content.
    if (item.Name().startsWith(QLatin1Char('#')) || item.Alias() || item.Directory() || !item.Exists())
        return;
    if (!QFileInfo(item.path()).isExecutable())
        return;
    const QString creator = enablerCreatorOf(item);
    if (creator.isEmpty())
        return;
    XXEf.append(item);
    const int index = static_cast<int>(XXEf.size()) - 1;
    // A creator keeps its place in the list and just changes its index: if files 0 and 3 name the
    // same creator, the entry ends at 3, while file 0 stays in XXEf so that the other indexes
    // remain valid.
    for (auto& entry : *XXECreators) {
        if (entry.first == creator) {
            entry.second = index;
            return;
        }
    }
    XXECreators->append({creator, index});
}

// Who besides the user could change what the item is: "" when nobody.
QString enablerRightsProblem(const FolderItem& item, const QString& what)
{
    if (item.Alias())
        return what + QStringLiteral(" is a symbolic link");
    Ownership::Rights rights;
    if (const int err = Ownership::read(item, rights); err != 0)
        return what + QStringLiteral(" cannot be read (") + QString::number(err) + QLatin1Char(')');
    // Root is accepted as owner besides the current user, which lets enablers installed
    // system-wide run.
    if (rights.uid != 0 && rights.uid != Ownership::currentUserID())
        return what + QStringLiteral(" belongs to user ") + QString::number(rights.uid);
    // Octal 022 is the write bit of group and of others: mode 0755 passes, while 0775 leaves 020
    // and is refused. The text pads the octal number to four digits.
    if ((rights.mode & 022) != 0)
        return what + QStringLiteral(" is writable by group or others (mode ")
               + QString::number(rights.mode, 8).rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
    return {};
}

// Why the enabler may not run: "" when it may. Another user who can change the file or its
// folder could make us run anything.
QString enablerRefusal(const FolderItem& item)
{
    if (!item.Exists())
        return QStringLiteral("it is gone");
    if (item.Directory())
        return QStringLiteral("it is a folder");
    QString why = enablerRightsProblem(item, QStringLiteral("it"));
    // The folder counts as much as the file, because whoever can write to it can swap the file for
    // another. Each test runs only while why is empty, so the first reason found is the one
    // reported.
    if (why.isEmpty())
        why = enablerRightsProblem(item.Parent(), QStringLiteral("its folder"));
    if (why.isEmpty() && !QFileInfo(item.path()).isExecutable())
        why = QStringLiteral("it is not executable");
    if (why.isEmpty()) {
        const int err = OwnerOnlyFiles::checkFile(item.nativePath(), item.Parent().nativePath());
        if (err != 0)
            why = QStringLiteral("the ownership check failed (") + QString::number(err) + QLatin1Char(')');
    }
    return why;
}

// The whole text must equal a code's decimal form, so a code mixed with paths or other words is
// not recognised. 0 stands for "no code" and sends the caller on to read paths.
int enablerCodeOf(const QByteArray& text)
{
    static constexpr int kCodes[] = {ResultCodes::kEnablerNoSelection, ResultCodes::kEnablerTimeout,
                                     ResultCodes::kEnablerNoFileReference, ResultCodes::kEnablerError};
    for (const int code : kCodes) {
        if (text == QByteArray::number(code))
            return code;
    }
    return 0;
}

// Writes the console line for a code the enabler printed itself; the codes runEnabler sets on its
// own are traced where they arise.
void traceEnablerCode(int code)
{
    switch (code) {
    case ResultCodes::kEnablerNoSelection: XXEwriteToCon(QStringLiteral("-900008 no selection ")); break;
    case ResultCodes::kEnablerTimeout: XXEwriteToCon(QStringLiteral("-900009 timeout ")); break;
    case ResultCodes::kEnablerNoFileReference: XXEwriteToCon(QStringLiteral("-900100 no valid reference ")); break;
    case ResultCodes::kEnablerError: XXEwriteToCon(QStringLiteral("-900007 unknown error ")); break;
    default: break;
    }
}

// The printed lines as items: every line an absolute path (native bytes, so any name works).
int appendPrintedItems(const QByteArray& out, QList<FolderItem>& items)
{
    // One existing item is enough for success. Lines that name nothing are traced and skipped, so
    // a partly wrong list still delivers its good entries.
    bool found = false;
    for (QByteArray line : out.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Trimming serves this test alone; the path itself keeps its leading and trailing spaces,
        // which are legal in file names.
        if (line.trimmed().isEmpty())
            continue;
        // A line that is not absolute becomes an empty item and is reported like a missing file,
        // so nothing is resolved against the working directory.
        const FolderItem item = line.startsWith('/') ? FolderItem::fromNativePath(line) : FolderItem();
        if (!item.isNil() && item.Exists()) {
            items.append(item);
            found = true;
        } else {
            XXEwriteToCon(QStringLiteral("path: ") + QString::fromUtf8(line) + QStringLiteral(" err: -43"));
        }
    }
    return found ? ResultCodes::kNoErr : ResultCodes::kEnablerItemsNotFound;
}

// Runs the process and sorts its outcome in a fixed order: how it ended, its exit code, a printed
// result code, no output, and last the paths. items is touched in that last case alone.
int runEnabler(const FolderItem& enabler, const QString& appName, qint64 pid, QList<FolderItem>& items)
{
    const QString pidText = QString::number(pid);
    XXEwriteToCon(QStringLiteral("Application name: ") + appName);
    // Name and process id go in twice, as arguments and as environment variables, so an enabler
    // can read whichever is easier for it.
    const TimedProcess::Result run =
        TimedProcess::run(enabler.path(), {appName, pidText}, {{kAppNameVariable, appName}, {kAppPidVariable, pidText}},
                          g_enablerTimeLimitMs);
    if (!run.err.isEmpty())
        XXEwriteToCon(QStringLiteral("script err: ") + QString::fromUtf8(run.err.trimmed()));
    switch (run.end) {
    case TimedProcess::End::TimedOut:
        XXEwriteToCon(QStringLiteral("Enabler timed out after ") + QString::number(g_enablerTimeLimitMs) + QStringLiteral(" ms"));
        return ResultCodes::kEnablerTimeout;
    case TimedProcess::End::NotStarted:
        XXEwriteToCon(QStringLiteral("Execute enabler script error: not started"));
        return ResultCodes::kEnablerError;
    case TimedProcess::End::Crashed:
        XXEwriteToCon(QStringLiteral("Execute enabler script error: crashed"));
        return ResultCodes::kEnablerError;
    case TimedProcess::End::Exited:
        break;
    }
    // Any exit code but 0 discards the output, even if paths were printed.
    if (run.exitCode != 0) {
        XXEwriteToCon(QStringLiteral("Execute enabler script error ") + QString::number(run.exitCode));
        return ResultCodes::kEnablerError;
    }
    const QByteArray text = run.out.trimmed();
    if (const int code = enablerCodeOf(text); code != 0) {
        traceEnablerCode(code);
        return code;
    }
    if (text.isEmpty()) {
        XXEwriteToCon(QStringLiteral("no result "));
        return ResultCodes::kEnablerNoOutput;
    }
    // The untrimmed output is passed on, since trimming would also cut spaces that belong to the
    // last path's name.
    return appendPrintedItems(run.out, items);
}

}

int XXELoadEnabler()
{
    try {
        // An empty list, not an empty optional: from here on the registry counts as loaded, even
        // if no folder is found. Clearing the disabled set gives refused enablers another chance.
        XXECreators = QList<QPair<QString, int>>();
        XXEf.clear();
        XXEDisabledEnablers.clear();
        const QList<FolderItem> folders = enablerFolders();
        if (folders.isEmpty()) {
            XXEwriteToCon(QStringLiteral("Enabler Err: ") + QString::number(ResultCodes::kFileNotFound));
            return 0;
        }
        for (const FolderItem& folder : folders) {
            // Byte order of the names: the listing's own order is the desktop's and may change.
            QList<FolderItem> children = folder.children();
            // Sorting makes the winner among files with the same creator predictable, because the
            // last one registered takes the entry.
            std::sort(children.begin(), children.end(),
                      [](const FolderItem& a, const FolderItem& b) { return a.nativePath() < b.nativePath(); });
            for (const FolderItem& item : children)
                checkEnablerFile(item);
        }
        XXEwriteToCon(QStringLiteral("Enabler found ") + QString::number(XXEf.size() - 1));
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXEnabler.XXELoadEnabler"));
        return 0;
    }
}

// The tests run from cheap to costly, and the process starts only when all have passed. Each
// failure has its own code, except that a busy enabler reports the same timeout code as one that
// ran too long.
int XXEGetSelectionWithEnabler(const QString& creator, const QString& appName, QList<FolderItem>& items,
                               bool autoscan, qint64 pid)
{
    Q_UNUSED(autoscan)
    try {
        if (appName.isEmpty()) {
            XXEwriteToCon(QStringLiteral("Enabler Err: No Appname"));
            return ResultCodes::kEnablerNoAppName;
        }
        const int index = XXEgetIDforType(creator);
        if (index < 0)
            return ResultCodes::kEnablerNone;
        if (XXEisEnablerdisabled(creator))
            return ResultCodes::kEnablerDisabled;
        // The event loop turns while an enabler runs; a second fetch then waits for nothing.
        if (g_enablerRunning) {
            XXEwriteToCon(QStringLiteral("Enabler busy: ") + creator);
            return ResultCodes::kEnablerTimeout;
        }
        // A copy, because the event loop turns during the run and a reload then would clear XXEf
        // under a reference.
        const FolderItem enabler = XXEf.at(index);
        // Checked at every fetch and not just at load, since owner, mode or the file itself may
        // have changed in between.
        if (const QString why = enablerRefusal(enabler); !why.isEmpty()) {
            XXEwriteToCon(QStringLiteral("Enabler refused: ") + enabler.path() + QStringLiteral(": ") + why);
            XXEDeleteEntry(creator, index);
            return ResultCodes::kEnablerRefused;
        }
        if (pid < 0)
            pid = FrontApplication::current().processId();
        g_enablerRunning = true;
        // The destructor clears the flag on every way out, exceptions included; a flag left set
        // would make all later fetches report busy.
        struct Release {
            ~Release() { g_enablerRunning = false; }
        } release;
        return runEnabler(enabler, appName, pid, items);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXEnabler.XXEGetSelectionWithEnabler"));
        return ResultCodes::kEnablerError;
    }
}

int XXEgetIDforType(const QString& creator)
{
    if (!XXECreators)
        return -1;
    for (const auto& entry : *XXECreators) {
        if (entry.first == creator)
            return entry.second;
    }
    return -1;
}

bool XXEHastype(const QString& creator)
{
    return XXEgetIDforType(creator) >= 0;
}

// Membership alone counts; the stored -1 is not read here.
bool XXEisEnablerdisabled(const QString& creator)
{
    return XXEDisabledEnablers.contains(creator);
}

// The registry entry stays, so XXEgetIDforType still finds the creator; the fetch stops at its
// disabled test instead.
void XXEDeleteEntry(const QString& creator, int index)
{
    Q_UNUSED(index)
    XXEDisabledEnablers.insert(creator, -1);
}

QString XXEMenuName(int index)
{
    try {
        // A file removed since the load gives an empty name, as an index out of range does.
        if (index < 0 || index >= XXEf.size() || !XXEf.at(index).Exists())
            return {};
        QString name = XXEf.at(index).DisplayName();
        // The 8 characters are the space and the word "Enabler": "Mail Enabler.sh" becomes
        // "Mail.sh". The search is case-sensitive.
        const qsizetype at = name.indexOf(QStringLiteral(" Enabler"));
        if (at >= 0)
            name.remove(at, 8);
        return name;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXEnabler.XXEMenuName"));
        return {};
    }
}

void XXEwriteToCon(const QString& text)
{
    if (!XXEDebugmode)
        return;
    globalrunning::WriteToConsoleSub(text);
    globalrunning::qq(text);
}

QStringList XXECreatorKeys()
{
    QStringList keys;
    if (XXECreators) {
        for (const auto& entry : *XXECreators)
            keys.append(entry.first);
    }
    return keys;
}

bool isNonAutoscan(const QString& creator)
{
    return ZelmoGlobals::XXNonAutoscanCreators.split(QLatin1Char('\r')).contains(creator);
}

// Rebuilds the whole list in a local text and stores it at the end, so a refusal leaves the
// setting as it was.
bool setNonAutoscan(const QString& creator, bool listed)
{
    QStringList entries = ZelmoGlobals::XXNonAutoscanCreators.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    const bool wasListed = entries.contains(creator);
    // Taking every copy out before appending keeps the creator unique; one already listed moves to
    // the end.
    entries.removeAll(creator);
    if (listed)
        entries.append(creator);
    QString text;
    for (const QString& entry : entries)
        text += entry + QLatin1Char('\r');
    // An entry costs its bytes plus one for the carriage return: "firefox" needs 8, so it fits
    // after 247 bytes (255) but not after 248 (256). Removing a creator, or listing one already
    // there, is never refused.
    if (listed && !wasListed && text.toUtf8().size() > kNonAutoscanMaxBytes) {
        AlertPresenter::current().inform(
            QStringLiteral("The application could not be excluded: the list of excluded applications is full."));
        return false;
    }
    ZelmoGlobals::XXNonAutoscanCreators = text;
    return true;
}

// Several codes share a text where the user need not tell them apart; the generic enabler error
// shows its number instead.
QString errorText(int code)
{
    switch (code) {
    case ResultCodes::kEnablerDisabled:
    case ResultCodes::kEnablerRefused:
        return QStringLiteral("Enabler disabled because of compile error");
    case ResultCodes::kEnablerNoSelection:
        return QStringLiteral("No selection");
    case ResultCodes::kEnablerTimeout:
    case ResultCodes::kFileManagerTimeout:
        return QStringLiteral("Timeout: application is busy");
    case ResultCodes::kEnablerNoFileReference:
        return QStringLiteral("The object does not have a valid file reference");
    case ResultCodes::kEnablerError:
    case ResultCodes::kEnablerNoOutput:
        return QStringLiteral("Enabler Error (") + QString::number(code) + QLatin1Char(')');
    case ResultCodes::kEnablerItemsNotFound:
        return QStringLiteral("The File couldn't be found");
    default:
        return {};
    }
}

QList<FolderItem> enablerFolders()
{
    QList<FolderItem> folders;
    try {
        const QString appFolder = ApplicationFolder::path();
        if (!appFolder.isEmpty()) {
            const FolderItem beside = FolderItem::fromPath(appFolder).TrueChild(kFolderName);
            // Made when missing and possible: an installed program's folder is read-only.
            if (!beside.Exists())
                beside.CreateAsFolder();
            // Tested after the attempt to create it, so a folder that could not be made is simply
            // left out.
            if (beside.Directory())
                folders.append(beside);
        }
        const FolderItem own = vantryFolders().getfolder(kFolderName);
        if (!own.isNil() && own.Directory())
            folders.append(own);
    } catch (...) {
        // The folders found before the exception are still returned.
        Exc::MR(std::current_exception(), QStringLiteral("XXEnabler.enablerFolders"));
    }
    return folders;
}

void setTimeLimitForTesting(int milliseconds)
{
    g_enablerTimeLimitMs = milliseconds > 0 ? milliseconds : kDefaultTimeLimitMs;
}

}
