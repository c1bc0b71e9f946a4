/*
 * Lists the attribute names on the source descriptor, then reads and sets the accepted ones one by
 * one, so a failure midway leaves the earlier ones on the destination. The two reading helpers
 * return raw errno values, which copy turns into result codes. Working on open descriptors means a
 * rename meanwhile cannot switch the files.
 */
#include "items/ExtendedAttributes.h"

#include "formats/ResultCodes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <sys/xattr.h>

namespace ExtendedAttributes {

namespace {

// Other namespaces (security, trusted) are the system's own business, not the file's.
bool isCopiedAttribute(const QByteArray& name)
{
    return name.startsWith("user.") || name == "system.posix_acl_access" || name == "system.posix_acl_default";
}

bool attributesNotKept(int error)
{
    return error == EOPNOTSUPP;   // ENOTSUP too, on Linux
}

// The names, or an errno. The list can grow between the two calls: ask again then.
int attributeNamesOf(int fd, QList<QByteArray>& names)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        // A source file system without attribute support counts as having no names, so the copy
        // succeeds.
        if (size < 0)
            return attributesNotKept(errno) ? 0 : errno;
        QByteArray list(size, '\0');
        // A zero size would make the call report the length again instead of filling the buffer.
        const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return errno;
        list.truncate(got);
        // Each name ends in a zero byte: "user.a\0user.b\0" splits into two names and an empty
        // tail.
        for (const QByteArray& name : list.split('\0')) {
            if (!name.isEmpty())
                names.append(name);
        }
        return 0;
    }
}

int attributeValueOf(int fd, const QByteArray& name, QByteArray& value)
{
    // ERANGE means the value grew after its size was asked; one that shrank is cut by the
    // truncate.
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (size < 0)
            return errno;
        value = QByteArray(size, '\0');
        const ssize_t got = size == 0 ? 0 : ::fgetxattr(fd, name.constData(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return errno;
        value.truncate(got);
        return 0;
    }
}

}

int copy(int fromFd, int toFd)
{
    QList<QByteArray> names;
    if (const int error = attributeNamesOf(fromFd, names); error != 0)
        return ResultCodes::fromErrno(error);
    for (const QByteArray& name : names) {
        if (!isCopiedAttribute(name))
            continue;
        QByteArray value;
        if (const int error = attributeValueOf(fromFd, name, value); error != 0) {
            if (error == ENODATA)
                continue;   // removed while we listed
            return ResultCodes::fromErrno(error);
        }
        if (::fsetxattr(toFd, name.constData(), value.constData(), value.size(), 0) != 0 && !attributesNotKept(errno))
            return ResultCodes::fromErrno(errno);
    }
    return 0;
}

}
