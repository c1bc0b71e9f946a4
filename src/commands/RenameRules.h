#pragma once

#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QString>

// The rename engine the batch job asks for a new name: the template's rule groups applied to a
// name without its extension (index numbers the item within the run), then its case rule. The
// batch renamer above installs its engine; until then a template changes no name.
class RenameRules : public Installable<RenameRules> {
public:
    virtual ~RenameRules() = default;
    virtual QString Renamer(const QString& name, const QString& renameTemplate, int index)
    {
        Q_UNUSED(renameTemplate) Q_UNUSED(index)
        return name;
    }
    virtual QString CheckCase(const QString& name, const QString& renameTemplate)
    {
        Q_UNUSED(renameTemplate)
        return name;
    }

    static RenameRules& standard();

    // The whole road of one name, the same for the batch, the dialog's example and the name
    // canvas: the rules on base, the item's variables (item may be nil), ":" "/" and NUL to
    // "-", the case rule, then the extension back. "" with error -750897 when nothing valid is
    // left ("", "." or ".."); -37 when the name is longer than 255 bytes of UTF-8.
    static QString newName(const FolderItem& item, const QString& base, const QString& extension,
                           const QString& renameTemplate, int index, int& error);
    // The same for an item on disk, split into name and extension as the file system layer
    // splits it; its error when the split fails.
    static QString newName(const FolderItem& item, const QString& renameTemplate, int index, int& error);
};
