#pragma once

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
};
