/*
 * Translates a system errno into one of the program's result codes by searching a constant table
 * from the top, with the general I/O error for values the table lacks.
 */
#include "formats/ResultCodes.h"

#include <cerrno>

namespace ResultCodes {

namespace {

struct ErrnoRow {
    int errnoValue;
    int code;
};

constexpr ErrnoRow kErrnoTable[] = {
    {ENOENT, kFileNotFound},
    {EEXIST, kDuplicateName},
    {EACCES, kAccessDenied},
    {EPERM, kAccessDenied},
    {EBUSY, kFileBusy},
    {ENOTEMPTY, kFileBusy},
    {EROFS, kWriteProtected},
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {ENAMETOOLONG, kBadName},
    {EXDEV, kCrossVolume},
    {ENOMEM, kOutOfMemory},
    {ENOTDIR, kDirNotFound},
    {EISDIR, kNotAFile},
};

}

int fromErrno(int errnoValue)
{
    if (errnoValue == 0)
        return kNoErr;
    // The first match wins; ENOTEMPTY, for example, gives kFileBusy, -47.
    for (const ErrnoRow& row : kErrnoTable) {
        if (row.errnoValue == errnoValue)
            return row.code;
    }
    return kIOError;
}

}
