/*
 * Finds a name borne by two volumes, by gathering the display names into a list and comparing each
 * pair once. The name is written only on a match, and false can also mean that the check threw.
 */
#include "app/App.h"

#include "foundation/Exc.h"

bool App::equalVolumeName(const QStringList& names, QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A volume that could not be read has no name to share.
        if (names[i].isEmpty())
            continue;
        for (qsizetype j = i + 1; j < names.size(); ++j) {
            // For Data, Backup, Data, index 0 meets index 2 and name becomes Data. The comparison
            // is case-sensitive.
            if (names[i] == names[j]) {
                name = names[i];
                return true;
            }
        }
    }
    return false;
}

bool App::MVolumeNameEqualcheck(QString& name)
{
    try {
        const int count = FolderItem::VolumeCount();
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const FolderItem volume = FolderItem::Volume(i);
            // A nil volume still takes its place as an empty text, which equalVolumeName skips, so
            // two of them never count as equal.
            names.append(volume.isNil() ? QString() : volume.DisplayName());
        }
        return equalVolumeName(names, name);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MVolumeNameEqualcheck"));
        return false;
    }
}

bool App::MVolumeNameEqualcheck()
{
    QString ignored;
    return MVolumeNameEqualcheck(ignored);
}
