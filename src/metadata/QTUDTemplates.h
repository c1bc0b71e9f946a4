#pragma once

#include "items/FolderItem.h"

#include <QString>

// QuickTime user-data templates: a movie without media in "Meta data Quicktime" holding a
// copy of a movie's user data, with the field rules (resource 'PROP' 0) beside it.
class QTUDTemplates {
public:
    inline static const QString kTemplateType = QStringLiteral("XTqt");

    // Creates the template name from item's movie, never over an existing file. 0; -77777
    // without the folder or for a name that can name no file;
    // kTemplateNameTaken; the movie's code when item gives no movie; or the code of the write.
    int XwriteQTUDStore(const QString& name, const FolderItem& item);
};
