/*
 * Changes owner, group and mode of items along two routes. The plain one applies a
 * SetPermRules::Change to one item in this process. The other builds a chmod or chown command,
 * hands all items to the helper in a single launch, and maps its exit status and failure lines
 * back to one code per item. Both routes turn the errno of a failed item into a result code
 * through codeOfErrno.
 */
#include "processes/PermissionChanges.h"

#include "formats/ResultCodes.h"
#include "processes/GroupProcess.h"
#include "processes/PrivilegedLauncher.h"
#include "processes/setperm/SetPermRules.h"

#include <QCoreApplication>

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace PermissionChanges {

namespace {

// Enough for many thousand failure lines of a recursive change; a longer list is cut and the
// items whose lines were lost count as changed.
constexpr qsizetype kKeptOutput = 4 * 1024 * 1024;
constexpr int kWaitSliceMs = 50;

// A recursive change can collect many failures; only the first one's code is returned, and what
// was already changed is not put back.
int applyPlain(const FolderItem& item, const SetPermRules::Change& change)
{
    try {
        if (item.isNil())
            return ResultCodes::kFileNotFound;
        std::vector<SetPermRules::Failure> failures;
        SetPermRules::apply(change, item.nativePath().toStdString(), failures);
        return failures.empty() ? 0 : codeOfErrno(failures.front().error);
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

// The helper takes owner and group by position, so an unchanged one still needs a placeholder: no
// owner and the group staff give "chown - staff".
std::string accountArgument(const QString& name)
{
    return name.isEmpty() ? std::string("-") : name.toStdString();
}

// The added slash keeps neighbours apart: /a/b covers /a/b/c but not /a/bc. A top that already
// ends in a slash, such as /, gets no second one.
bool under(const std::string& path, const QByteArray& item)
{
    const std::string top = item.toStdString();
    if (path == top)
        return true;
    const std::string folder = top.ends_with('/') ? top : top + '/';
    return path.starts_with(folder);
}

int runHelperOnce(const QList<FolderItem>& items, const QList<QByteArray>& command, QList<int>& results,
              const Helper& helper)
{
    results = QList<int>(items.size(), 0);
    // For failures of the whole run: every item gets the code, which is also returned.
    const auto all = [&results](int code) {
        results.fill(code);
        return code;
    };
    for (const FolderItem& item : items) {
        if (item.isNil())
            return all(ResultCodes::kFileNotFound);
    }
    // Checked before the launch, so a missing helper or action ends here as kUnavailable and
    // nothing is started.
    if (::access(helper.program.constData(), X_OK) != 0 || ::access(helper.action.constData(), R_OK) != 0)
        return all(kUnavailable);
    QList<QByteArray> arguments = command;
    arguments << "--";
    for (const FolderItem& item : items)
        arguments << item.nativePath();

    PrivilegedLauncher& launcher = PrivilegedLauncher::current();
    GroupProcess process(kKeptOutput);
    if (const int error = launcher.start(process, helper.program, arguments); error != 0)
        return all(error == ResultCodes::kFileNotFound ? kUnavailable : error);
    // Waits in 50 ms slices and handles events in between, so windows go on painting. User input
    // is held back, so no click can start another change meanwhile.
    while (!process.wait(kWaitSliceMs))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Asked before the exit status is read: when the request was dismissed or refused the helper
    // did not run, and the status says nothing about the items.
    if (const int error = launcher.authorization(process); error != 0)
        return all(error);
    switch (process.exitCode()) {
    case 0: return 0;
    // Some items failed; the failure lines tell which.
    case 1: break;
    case 2: return all(ResultCodes::kParamErr);
    default: return all(ResultCodes::kIOError);
    }
    for (const QByteArray& line : process.output().split('\n')) {
        SetPermRules::Failure failure;
        if (!SetPermRules::parseFailureLine(std::string_view(line.constData(), static_cast<size_t>(line.size())), failure))
            continue;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The failed path may lie deep inside an item, and nested items can both match it. The
            // first failure found for an item stands.
            if (results[i] == 0 && under(failure.path, items[i].nativePath()))
                results[i] = codeOfErrno(failure.error);
        }
    }
    for (const int result : results) {
        if (result != 0)
            return result;
    }
    // Status 1 without a line we can place: the list was cut; say the run failed.
    return ResultCodes::kIOError;
}

int runHelper(const QList<FolderItem>& items, const QList<QByteArray>& command, QList<int>& results,
              const Helper& helper)
{
    try {
        return runHelperOnce(items, command, results, helper);
    } catch (...) {
        results = QList<int>(items.size(), ResultCodes::kIOError);
        return ResultCodes::kIOError;
    }
}

}

int codeOfErrno(int error)
{
    switch (error) {
    case EPERM: return kNotPermitted;
    case EOPNOTSUPP: return kNotSupported;
    case EACCES: return kPermissionDenied;
    default: return ResultCodes::fromErrno(error);
    }
}

int setMode(const FolderItem& item, unsigned mode, bool recursive)
{
    if (mode > 0777)
        return ResultCodes::kParamErr;
    SetPermRules::Change change;
    change.mode = mode;
    change.recursive = recursive;
    return applyPlain(item, change);
}

int setOwner(const FolderItem& item, const QString& owner, const QString& group, bool recursive)
{
    SetPermRules::Change change;
    change.chown = true;
    change.recursive = recursive;
    if (!owner.isEmpty() && !SetPermRules::resolveUser(owner.toStdString(), change.uid))
        return ResultCodes::kParamErr;
    // Both names are resolved before anything is changed, so an unknown group leaves the owner
    // alone too.
    if (!group.isEmpty() && !SetPermRules::resolveGroup(group.toStdString(), change.gid))
        return ResultCodes::kParamErr;
    return applyPlain(item, change);
}

Helper Helper::installed()
{
    return {SetPermRules::installedHelperPath(), SetPermRules::polkitActionPath()};
}

int setModeWithAuth(const QList<FolderItem>& items, unsigned mode, bool recursive, QList<int>& results,
                    const Helper& helper)
{
    if (mode > 0777) {
        results = QList<int>(items.size(), ResultCodes::kParamErr);
        return ResultCodes::kParamErr;
    }
    QList<QByteArray> command{"chmod"};
    if (recursive)
        command << "--recursive";
    // Octal digits, padded to three: 0644 gives "644" and 07 gives "007".
    command << QByteArray::number(mode, 8).rightJustified(3, '0');
    return runHelper(items, command, results, helper);
}

int setOwnerWithAuth(const QList<FolderItem>& items, const QString& owner, const QString& group, bool recursive,
                     QList<int>& results, const Helper& helper)
{
    QList<QByteArray> command{"chown"};
    if (recursive)
        command << "--recursive";
    command << QByteArray::fromStdString(accountArgument(owner)) << QByteArray::fromStdString(accountArgument(group));
    return runHelper(items, command, results, helper);
}

int revokeAuthorization(const QByteArray& pkcheck)
{
    GroupProcess process(4096);
    if (const int error = process.start(pkcheck, {"--revoke-temp"}); error != 0)
        return error == ResultCodes::kFileNotFound ? kUnavailable : error;
    // No events are handled here, unlike in the helper run: the caller blocks until pkcheck ends.
    while (!process.wait(kWaitSliceMs)) {
    }
    return process.exitCode() == 0 ? 0 : ResultCodes::kIOError;
}

}
