#pragma once

#include <QByteArray>

#include <cstring>

// Splitting and joining native (byte) paths, and checking their names, without touching the disk.
namespace NativePaths {

// Where the last "/" is, -1 for none; memrchr, since batches ask several times an item and
// QByteArray::lastIndexOf takes a general road.
inline qsizetype lastSlashOf(QByteArrayView path)
{
    const void* slash = path.isEmpty() ? nullptr : ::memrchr(path.data(), '/', size_t(path.size()));
    return slash ? static_cast<const char*>(slash) - path.data() : -1;
}

// The folder part: "/" for an item at the root, "." for a bare name.
inline QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = lastSlashOf(path);
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

inline QByteArray baseNameOf(const QByteArray& path)
{
    return path.mid(lastSlashOf(path) + 1);
}

inline QByteArray join(const QByteArray& folder, const QByteArray& name)
{
    return folder == "/" ? '/' + name : folder + '/' + name;
}

// A name one entry of a folder can have.
inline bool isLegalName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

}
