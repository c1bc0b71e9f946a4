/*
 * Checks the target and the existing link before creating anything, then tries numbered temporary
 * names until one is free and renames that link into place. Failures, exceptions included, come
 * back as result codes.
 */
#include "items/LinkTargets.h"

#include "formats/ResultCodes.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace LinkTargets {

namespace {

constexpr int kNameTries = 100;

QByteArray linkFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

}

int retarget(const QByteArray& linkPath, const QByteArray& target)
{
    try {
        // symlink takes a C string, so a zero byte inside the target would cut it short.
        if (!target.startsWith('/') || target.contains('\0'))
            return ResultCodes::kParamErr;
        struct stat info {};
        if (::lstat(linkPath.constData(), &info) != 0)
            return ResultCodes::fromErrno(errno);
        if (!S_ISLNK(info.st_mode))
            return ResultCodes::kFileNotFound;
        // A hidden name in the same folder, so the rename stays on one file system.
        const QByteArray prefix = linkFolderOf(linkPath) + "/.relink-" + QByteArray::number(::getpid()) + '-';
        for (int attempt = 0; attempt < kNameTries; ++attempt) {
            const QByteArray temp = prefix + QByteArray::number(attempt);
            if (::symlink(target.constData(), temp.constData()) != 0) {
                // A taken name only moves on to the next number, 0 to 99; when all are taken the
                // caller gets EEXIST's code.
                if (errno == EEXIST)
                    continue;
                return ResultCodes::fromErrno(errno);
            }
            if (::rename(temp.constData(), linkPath.constData()) != 0) {
                // Saved first, since unlink may overwrite errno.
                const int error = errno;
                ::unlink(temp.constData());
                return ResultCodes::fromErrno(error);
            }
            return 0;
        }
        return ResultCodes::fromErrno(EEXIST);
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

}
