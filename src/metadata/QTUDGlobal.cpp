#include "metadata/QTUDGlobal.h"

#include "filesystem/ItemRights.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"

namespace {

enum class Carrier { None, Template, Movie };

Carrier carrierOf(const FolderItem& item)
{
    const QString type = item.MacType();
    if (type == QLatin1String("QTUD") || type == QLatin1String("XTqt"))
        return Carrier::Template;
    const bool movie = type == QLatin1String("MooV")
                       || FileTypes::suffixOf(item).compare(QLatin1String(".mov"), Qt::CaseInsensitive) == 0;
    return movie && !item.Directory() ? Carrier::Movie : Carrier::None;
}

}

bool QTUDGlobal::zisQTUDwritingAllowed(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists() || FolderitemExt::MPermission(item, FolderitemExt::kWrite) != 1)
            return false;
        const Carrier carrier = carrierOf(item);
        return carrier == Carrier::Template || (carrier == Carrier::Movie && !item.Locked());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTUDGlobal.zisQTUDwritingAllowed"));
        return false;
    }
}

bool QTUDGlobal::isQTUDwritableFile(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists())
            return false;
        return carrierOf(item) != Carrier::None;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTUDGlobal.isQTUDwritableFile"));
        return false;
    }
}
