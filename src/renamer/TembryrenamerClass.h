#pragma once

#include "commands/RenameRules.h"
#include "formats/RenameTemplate.h"

#include <QString>

// The rename engine: a name without its extension and a template in, the new name out, as pure
// functions of (name, template, index). The rules go in a fixed order whatever the template's:
// area, string, characters, sequence, append, prepend; the case rule comes last, after the
// caller's variables and separators (RenameRules::newName is that whole road). A rule that
// cannot apply changes nothing. Positions count characters (code points) from 1.
class TembryrenamerClass : public RenameRules {
public:
    QString Renamer(const QString& name, const QString& renameTemplate, int index) override;
    QString CheckCase(const QString& name, const QString& renameTemplate) override;

    static QString Renamer(const QString& name, const RenameTemplate& rules, int index);
    static QString CheckCase(const QString& name, const RenameTemplate& rules);

    // Occurrence "RNRepAll" or empty, "RNRepFirst", "RNRepLast"; any other leaves the name. An
    // empty search text changes nothing.
    static QString SubRepStringAllCaseSensitive(const QString& name, const QString& search,
                                                const QString& replacement, const QString& occurrence);
    static QString SubRepStringAllCaseinSensitive(const QString& name, const QString& search,
                                                  const QString& replacement, const QString& occurrence);
    static QString SubRepCharAllCaseSensitive(const QString& name, const QString& find, const QString& replacement);
    static QString SubRepCharAllCaseinSensitive(const QString& name, const QString& find, const QString& replacement);
    // Position (from 1, in characters) of the last occurrence, overlapping ones counted; 0 none.
    static int FindLastOcc(const QString& name, const QString& search, bool caseSensitive);
    // As many "0" as the start number text has characters.
    static QString getformatstring(const QString& startNumber);
};
