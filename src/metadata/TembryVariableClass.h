#pragma once

#include "items/FolderItem.h"

#include <QString>

// Replaces the "<$...>" variables of name patterns, templates and pick-list entries by their
// values for one item. "<$No Value>" alone and any text holding "<$Remove Extension>" are
// markers for the callers and come back untouched.
class TembryVariableClass {
public:
    QString Mcheckforvariables(const FolderItem& item, const QString& text) const;
    // Every occurrence of variable, in any letter case, replaced by value.
    QString myreplaceAll(const QString& text, const QString& variable, const QString& value) const;
};
