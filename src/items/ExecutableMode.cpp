/*
 * Grants a regular file its owner's execute bit, working from one stat that follows links.
 */
#include "items/ExecutableMode.h"

#include "formats/ResultCodes.h"

#include <cerrno>
#include <sys/stat.h>

namespace ExecutableMode {

int addOwnerExecute(const QByteArray& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return path.isEmpty() ? ResultCodes::kParamErr : ResultCodes::fromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return ResultCodes::kNotAFile;
    if ((info.st_mode & S_IXUSR) != 0)
        return 0;
    // The mask carries the set-ID and sticky bits over too: 0644 becomes 0744, 02640 becomes
    // 02740.
    if (::chmod(path.constData(), (info.st_mode & 07777) | S_IXUSR) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}
