#include "commands/RenameRules.h"

#include "filesystem/SFolderitem.h"
#include "formats/ResultCodes.h"
#include "metadata/TembryVariableClass.h"
#include "items/NameTexts.h"

namespace {

constexpr int kNoValidName = -750897;   // "because the rename script doesn't have a valid result."
constexpr qsizetype kLongestName = 255;

}

RenameRules& RenameRules::standard()
{
    static RenameRules rules;
    return rules;
}

QString RenameRules::newName(const FolderItem& item, const QString& base, const QString& extension,
                             const QString& renameTemplate, int index, int& error)
{
    error = 0;
    RenameRules& rules = current();
    QString name = rules.Renamer(base, renameTemplate, index);
    name = TembryVariableClass().Mcheckforvariables(item, name);
    // ":" is the Mac's separator, "/" and NUL are ours: none may end up in a name. The text
    // stays as it is otherwise; it is UTF-8 already and is not converted a second time.
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QChar(0), QLatin1Char('-'));
    name = rules.CheckCase(name, renameTemplate);
    if (name.isEmpty()) {
        error = kNoValidName;
        return {};
    }
    name += extension;
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        error = kNoValidName;
        return {};
    }
    if (NameTexts::bytesOf(name).size() > kLongestName) {
        error = ResultCodes::kBadName;
        return {};
    }
    return name;
}

QString RenameRules::newName(const FolderItem& item, const QString& renameTemplate, int index, int& error)
{
    QString base;
    QString longName;
    QString extension;
    if ((error = SFolderitem(item).cgetLongFileName(base, longName, extension)) != 0)
        return {};
    return newName(item, base, extension, renameTemplate, index, error);
}
