#pragma once

#include "items/FolderItem.h"

#include <QString>

#include <cstdint>

// The version and identity texts of one item for the Info area's Version and Type/Creator
// rows: from its 'vers' resources, or for a package from its Info.plist; a file without
// either may describe itself the Linux way, as a launcher entry or an ELF program's build id.
// Made anew for every display; nothing is kept between items.
class ApplicationInfo {
public:
    QString name;                      // the item's kind, not its file name
    QString version;                   // the long version text(s)
    QString Executable;                // a launcher entry's Exec line
    QString identifier;
    QString infoDictionaryVersion;
    QString Developmentregion;
    QString Type;
    QString Creator;
    QString ResourceFolder;
    QString Supportfolder;
    QString Frameworksfolder;
    QString PrivateFrameworksfolder;
    QString PluginsFolder;
    std::int32_t Lasterr = 0;
    QString shortversion;
    QString buildversion;
    QString minsysvers;
    QString applescript;
    QString gclass;
    QString fullstring;                // what the Version row shows, lines ended by CR
    QString art;                       // "Native application" or empty

    // The package path for a package, the resource path for everything else.
    void applicationinfo(const FolderItem& item);
    // Resource path: 'vers' 2 and 1 from the item's resource fork, type, creator and kind; then,
    // when they gave no version, the launcher entry or ELF build id of a file.
    void Appl_info(const FolderItem& item);
    // Package path: the information dictionary's strings.
    void App_info(const FolderItem& item);
};
