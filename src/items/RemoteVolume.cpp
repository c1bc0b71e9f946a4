#include "items/RemoteVolume.h"

#include <sys/statfs.h>

namespace RemoteVolume {

bool isNetworkType(long fileSystemType)
{
    switch (static_cast<unsigned long>(fileSystemType) & 0xFFFFFFFFUL) {
    case 0x6969UL:        // NFS
    case 0x517BUL:        // SMB
    case 0xFF534D42UL:    // CIFS
    case 0xFE534D42UL:    // SMB2
    case 0x73757245UL:    // Coda
    case 0x5346414FUL:    // AFS
    case 0x6B414653UL:    // kAFS
    case 0x564C:          // NCP
    case 0x00C36400UL:    // Ceph
    case 0x47504653UL:    // GPFS
    case 0x01021997UL:    // 9p
        return true;
    default:
        return false;
    }
}

bool holds(const FolderItem& item)
{
    if (item.isNil())
        return false;
    // statfs follows a final link; the folder holding a link lies on the link's own volume.
    const FolderItem where = item.Alias() ? item.Parent() : item;
    struct statfs volume {};
    if (::statfs(where.nativePath().constData(), &volume) != 0)
        return false;
    return isNetworkType(static_cast<long>(volume.f_type));
}

}
