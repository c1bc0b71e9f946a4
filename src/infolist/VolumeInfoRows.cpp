#include "infolist/VolumeInfoRows.h"

#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "items/VolumeInformation.h"

#include <exception>
#include <stdexcept>

namespace VolumeInfoRows {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString countOrEmpty(std::uint64_t count)
{
    return count > 0 ? QString::number(count) : QString();
}

}

QString byteText(double bytes)
{
    return TembryStringTools::Goodsizes(bytes) + QStringLiteral(" (") + StandardInfoRows::groupedNumber(bytes)
           + QStringLiteral(" Bytes)");
}

void MinfoVol(const FolderItem& item, bool Volisopen, StandardInfoRows::Values& EEInfo)
{
    try {
        if (item.isNil() || !item.Exists())
            return;
        VolumeInformation volume;
        if (const int error = VolumeInformation::of(item, volume); error != 0) {
            if (!Volisopen)
                throw std::runtime_error("no volume information");
            return;
        }
        if (!Volisopen) {
            EEInfo[0] = volume.name + QStringLiteral(", ") + TembryStringTools::Goodsizes(volume.Totalbytes())
                        + QStringLiteral(", ") + TembryStringTools::Goodsizes(volume.Freebytes())
                        + QStringLiteral(" av.");
            return;
        }
        EEInfo[0] = volume.name;
        const FolderItem root = volume.root.withSnapshot();
        if (const std::optional<Date> created = root.CreationDate())
            EEInfo[171] = StandardInfoRows::catalogDateText(*created);
        if (const std::optional<Date> modified = root.ModificationDate())
            EEInfo[172] = StandardInfoRows::catalogDateText(*modified);
        // The file system as the mount table names it; Linux volumes carry no signature word.
        EEInfo[173] = QString::fromLocal8Bit(volume.fileSystemType);
        // A read-only mount is the software lock; a write-protected medium shows as one too.
        EEInfo[174] = volume.readOnly ? QStringLiteral("Software") : QStringLiteral("No");
        EEInfo[175] = yesNo(volume.startup);
        EEInfo[176] = byteText(volume.Totalbytes());
        EEInfo[177] = byteText(volume.Totalbytes() - volume.Freebytes());
        EEInfo[178] = byteText(volume.Freebytes());
        // Linux counts no files and folders per volume: both rows stay empty, as for none.
        EEInfo[179].clear();
        EEInfo[180].clear();
        EEInfo[181] = QString::number(item.MacVRefNum());
        EEInfo[183] = QString::number(volume.blockSize);
        EEInfo[184] = countOrEmpty(volume.totalBlocks);       // the mask "#" shows no 0
        EEInfo[185] = countOrEmpty(volume.freeBlocks);
        if (volume.position < 0)
            throw std::runtime_error("the volume is not among the mounted volumes");
        EEInfo[182] = QString::number(volume.position);
        EEInfo[186] = yesNo(volume.largeFiles);
        // No catalog search on Linux file systems.
        EEInfo[187] = yesNo(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MinfoVol"));
    }
}

}
