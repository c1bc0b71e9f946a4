#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

class FolderItem;

// The settings of any length that the preferences file keeps as resources: template names,
// the QuickTime language, search lists, floating window titles, info-list row colours and
// hidden rows, the renamer's rule. Every resource is the bytes of one text; numbers are
// decimal text; list entries have the list index as id, from 0 without gaps.
class PrefsResources {
public:
    struct Resource {
        QByteArray type;                                    // four characters
        int id = 0;
        QByteArray name;
        QByteArray data;
    };

    // Turns a search-folder record into the folder it names; nil when it names none.
    using FolderResolver = std::function<FolderItem(const QByteArray& record)>;

    // The settings as resources, in the order they are written.
    static QList<Resource> collect();

    // Reads the settings from a fork's resources. Lists are read by id from 0 to their count
    // less one; texts and numbers that are missing become empty and 0.
    static void apply(const QList<Resource>& fork, const FolderResolver& resolve);

    // Search-folder records hold the folder's absolute path.
    static FolderItem resolveFolderRecord(const QByteArray& record);
};
