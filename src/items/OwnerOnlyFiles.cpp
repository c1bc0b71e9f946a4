/*
 * Makes folders private to the effective user, and checks that a file and the folders above it
 * belong to that user or root and are not writable by group or others. The check climbs from the
 * file to top, or to "/" when top is not above it.
 */
#include "items/OwnerOnlyFiles.h"

#include "formats/ResultCodes.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace OwnerOnlyFiles {

namespace {

bool ownedSafely(const struct stat& info)
{
    const bool owner = info.st_uid == ::geteuid() || info.st_uid == 0;
    return owner && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray withoutTrailingSlash(QByteArray path)
{
    // A slash left at the end would make lstat follow a link there and would spoil the comparisons
    // with folder names.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

}

int makeFolder(const QByteArray& folder)
{
    if (folder.isEmpty() || !folder.startsWith('/'))
        return ResultCodes::kParamErr;
    // An existing entry is judged below; lstat does not follow links, so a link to a folder is
    // refused.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return ResultCodes::fromErrno(errno);
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0)
        return ResultCodes::fromErrno(errno);
    if (!S_ISDIR(info.st_mode))
        return ResultCodes::kNotAFile;
    if (info.st_uid != ::geteuid())
        return kNotOwnerOnly;
    if ((info.st_mode & 077) != 0 && ::chmod(folder.constData(), 0700) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

int checkFile(const QByteArray& file, const QByteArray& top)
{
    if (file.isEmpty() || !file.startsWith('/'))
        return ResultCodes::kParamErr;
    const QByteArray path = withoutTrailingSlash(file);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return ResultCodes::fromErrno(errno);
    if (!S_ISREG(info.st_mode) || !ownedSafely(info))
        return kNotOwnerOnly;
    const QByteArray last = withoutTrailingSlash(top);
    // The added slash matches whole names only: /a/b is above /a/b/f but not /a/bc/f.
    const bool topAbove = !last.isEmpty() && (last == "/" || path.startsWith(last + '/'));
    QByteArray folder = parentOf(path);
    for (;;) {
        if (::lstat(folder.constData(), &info) != 0)
            return ResultCodes::fromErrno(errno);
        if (!S_ISDIR(info.st_mode) || !ownedSafely(info))
            return kNotOwnerOnly;
        // Tested after the checks, so top itself is covered too.
        if ((topAbove && folder == last) || folder == "/")
            return 0;
        folder = parentOf(folder);
    }
}

}
