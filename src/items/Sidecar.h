#pragma once

#include "items/MacMetadata.h"

#include <QByteArray>

#include <cstdint>

// Where an item's sidecar lives ("._name" beside it) and how it is read and replaced. A
// missing sidecar reads as empty metadata; writing empty metadata removes the sidecar.
namespace Sidecar {

// "" for a path that has no folder to hold a sidecar ("/").
QByteArray pathOf(const QByteArray& itemPath);
bool isSidecarName(QByteArrayView name);
// Whether a sidecar can stand beside the item: "._" and its name within the 255 bytes a name
// may have. An item whose name leaves no room has none, and reads as having empty metadata.
bool fitsBeside(const QByteArray& itemPath);

// 0, or the result code of reading; kDamagedFork when "._name" is no sidecar we can read (a
// caller must then not write one over it).
int read(const QByteArray& itemPath, MacMetadata& out);
// The same for the sidecar at sidecarPath relative to the open folder dirFd; knownSize as for
// BinaryStream::readWhole.
int readAt(int dirFd, const QByteArray& sidecarPath, MacMetadata& out, qint64 knownSize = -1);
// The length of the resource fork in the sidecar at sidecarPath (relative to dirFd, never
// followed should it be a link), reading only its header: 0 without one, and 0 for what read
// would not take as a sidecar. knownSize as for readAt.
std::uint64_t resourceForkLengthAt(int dirFd, const QByteArray& sidecarPath, qint64 knownSize = -1);
// Written whole through a temporary file; removed when nothing is left in it. kBadName where
// no sidecar fits beside the item and something is to be kept.
int write(const QByteArray& itemPath, const MacMetadata& metadata);

}
