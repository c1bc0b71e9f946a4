#pragma once

#include "items/FolderItem.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the system tells of the volume (the mount) that holds an item: statvfs for its figures,
// the mount table for its file-system type. One look per call.
struct VolumeInformation {
    FolderItem root;                  // the mount point
    QString name;                     // the root's name as the program shows volumes
    QByteArray fileSystemType;        // as the mount table names it: "ext4", "btrfs", "vfat", ...
    int position = -1;                // among FolderItem::Volume(i); -1 when it is not listed
    bool readOnly = false;            // mounted read-only
    bool startup = false;             // the volume "/"
    bool largeFiles = false;          // files of more than 2 GB fit
    std::uint64_t blockSize = 0;      // the fundamental block (statvfs f_frsize)
    std::uint64_t totalBlocks = 0;
    std::uint64_t freeBlocks = 0;     // available to the user, as free space is shown
    double Totalbytes() const { return static_cast<double>(totalBlocks) * static_cast<double>(blockSize); }
    double Freebytes() const { return static_cast<double>(freeBlocks) * static_cast<double>(blockSize); }

    // 0, or the result code of the look (-43 for a nil or missing item).
    static int of(const FolderItem& item, VolumeInformation& volume);
};
