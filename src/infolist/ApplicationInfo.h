#pragma once

#include "items/FolderItem.h"

#include <QString>

// The version and identity texts of one item for the Info area's Version and Type/Creator
// rows: from its 'vers' resources, or for a package from its Info.plist; a file without
// either may describe itself the Linux way, as a launcher entry or an ELF program's build id.
// Made anew for every display; nothing is kept between items.
class ApplicationInfo {
public:
    const QString& name() const { return m_name; }  // the item's kind, not its file name
    const QString& version() const { return m_version; }  // the long version text(s)
    const QString& Type() const { return m_Type; }
    const QString& Creator() const { return m_Creator; }
    const QString& fullstring() const { return m_fullstring; }  // what the Version row shows, lines ended by CR
    const QString& art() const { return m_art; }  // "Native application" or empty

    // The package path for a package, the resource path for everything else.
    void applicationinfo(const FolderItem& item);
    // Resource path: 'vers' 2 and 1 from the item's resource fork, type, creator and kind; then,
    // when they gave no version, the launcher entry or ELF build id of a file.
    void Appl_info(const FolderItem& item);
    // Package path: the information dictionary's strings.
    void App_info(const FolderItem& item);

private:
    QString m_name;
    QString m_version;
    QString m_Executable;   // a launcher entry's Exec line
    QString m_Developmentregion;
    QString m_Type;
    QString m_Creator;
    QString m_shortversion;
    QString m_buildversion;
    QString m_minsysvers;
    QString m_applescript;
    QString m_gclass;
    QString m_fullstring;
    QString m_art;
};
