#pragma once

#include <QByteArray>

// Splitting native (byte) paths without touching the disk.
namespace NativePaths {

// The folder part: "/" for an item at the root, "." for a bare name.
inline QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

inline QByteArray baseNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

}
