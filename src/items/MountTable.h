#pragma once

#include <QByteArray>
#include <QList>

// The mounted volumes as /proc/self/mountinfo lists them, less the kernel's pseudo file
// systems and the runtime tmpfs mounts: what a user would call a disk. The startup volume "/"
// comes first, then the others in mount order.
namespace MountTable {

struct Mount {
    int mountId = 0;
    QByteArray mountPoint;     // native path, escapes undone
    QByteArray fileSystemType;
};

// Parses the text of a mountinfo file; lines it cannot read are skipped.
QList<Mount> parse(const QByteArray& mountinfo);
// The volumes of this process's mount namespace; read again only after a mount or unmount.
QList<Mount> volumes();

}
