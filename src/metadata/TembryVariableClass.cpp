/*
 * Expands the "<$...>" variables in a text with values of an item and of the current time. The
 * text passes through a table of simple variables, then the long forms of the current and the
 * creation date, then a table of the item's other long dates, each step working on the result of
 * the one before. One date is carried through the last three steps and decides whether the final
 * table is used at all.
 */
#include "metadata/TembryVariableClass.h"

#include "foundation/Exc.h"
#include "foundation/parseDateTime.h"
#include "metadata/MetaVariablesClass.h"

#include <functional>
#include <optional>

namespace {

using Value = std::function<QString(const MetaVariablesClass&, const FolderItem&)>;

// The closing bracket is part of each variable, so "<$Creation Date>" does not match inside
// "<$Creation Date, Time>" and the shorter one may stand first.
struct Simple {
    const char* variable;
    Value value;
};

// Replaced in this order, each in the result of the one before.
const Simple kSimple[] = {
    {"<$Current Date Long>", [](const MetaVariablesClass& v, const FolderItem&) { return v.RepDateToday(true); }},
    {"<$Current Date>", [](const MetaVariablesClass& v, const FolderItem&) { return v.RepDateToday(false); }},
    {"<$Current Time -Long>", [](const MetaVariablesClass& v, const FolderItem&) { return v.RepTimeNow(true); }},
    {"<$Current Time>", [](const MetaVariablesClass& v, const FolderItem&) { return v.RepTimeNow(false); }},
    {"<$Creation Date>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepCreated(i, false); }},
    {"<$Creation Date, Time>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepCreated(i, true); }},
    {"<$Modification Date>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepModificated(i, false); }},
    {"<$Modification Date, Time>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepModificated(i, true); }},
    {"<$Extension of First Item>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepSuffix(i); }},
    {"<$File Name With Suffix>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepFileName(i, 1); }},
    {"<$File Name Without Suffix>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepFileName(i, 0); }},
    {"<$File Display Name>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepFileName(i, 2); }},
    {"<$Folder Name>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.RepFolderName(i); }},
    {"<$Size In Kilobyte>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.Repsize(i, QStringLiteral("k")); }},
    {"<$Size In Byte>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.Repsize(i, QStringLiteral("b")); }},
    {"<$Size In Megabyte>", [](const MetaVariablesClass& v, const FolderItem& i) { return v.Repsize(i, QStringLiteral("m")); }},
};

// Kept out of the table below because both work with the shared date that decides whether that
// table is reached.
const QString kCurrentLong = QStringLiteral("<$Current Date, Time -Long>");
const QString kCreationLong = QStringLiteral("<$Creation Date, Time -Long>");

struct ItemDate {
    const char* variable;
    std::optional<Date> (FolderItem::*date)() const;
};

const ItemDate kItemDates[] = {
    {"<$Modification Date, Time -Long>", &FolderItem::ModificationDate},
    {"<$Attribute Modification Date, Time -Long>", &FolderItem::AttributeModificationDate},
    {"<$Access Modification Date, Time -Long>", &FolderItem::AccessDate},
    {"<$Backup Date, Time -Long>", &FolderItem::BackupDate},
};

// Ignores case just as myreplaceAll does, so a variable found here is also replaced there.
bool holds(const QString& text, const QString& variable)
{
    return text.contains(variable, Qt::CaseInsensitive);
}

}

// Replaces every occurrence in one pass; the inserted value is not searched again, so a value
// holding its own variable cannot loop.
QString TembryVariableClass::myreplaceAll(const QString& text, const QString& variable, const QString& value) const
{
    QString result = text;
    return result.replace(variable, value, Qt::CaseInsensitive);
}

QString TembryVariableClass::Mcheckforvariables(const FolderItem& item, const QString& text) const
{
    try {
        // The first marker counts only as the whole text, the second anywhere in it: "<$Remove
        // Extension> <$Folder Name>" comes back with both variables unexpanded.
        if (text.compare(QLatin1String("<$No Value>"), Qt::CaseInsensitive) == 0 ||
            holds(text, QStringLiteral("<$Remove Extension>")))
            return text;
        // Every variable starts so: a text without it has none, and a batch asks for each item.
        if (!text.contains(QLatin1String("<$")))
            return text;
        const MetaVariablesClass values;
        const parseDateTime dates;
        // A value is read only for a variable that is there; the order still lets a value
        // that holds a later variable's text be expanded by that later step.
        QString result = text;
        // Table order matters: a file name value holding "<$Folder Name>" is expanded further on,
        // while a folder name value holding "<$File Name With Suffix>" stays as it is.
        for (const Simple& s : kSimple) {
            const QString variable = QString::fromLatin1(s.variable);
            if (holds(result, variable))
                result = myreplaceAll(result, variable, s.value(values, item));
        }
        // Starts as the current time, so a text that does not ask for the long creation date still
        // reaches the last table.
        std::optional<Date> inUse = Date::fromQDateTime(MetaVariablesClass::now());
        if (holds(result, kCurrentLong))
            result = myreplaceAll(result, kCurrentLong, dates.GetSpecialDateFormat(inUse));
        if (holds(result, kCreationLong)) {
            // A nil item keeps the current time here, so its long creation date shows the present
            // moment.
            if (!item.isNil())
                inUse = item.CreationDate();
            result = myreplaceAll(result, kCreationLong, dates.GetSpecialDateFormat(inUse));
        }
        // Without a creation date the item's other dates are left as they stand.
        if (!inUse)
            return result;
        // For a nil item these variables become empty text, unlike the creation date above.
        for (const ItemDate& d : kItemDates) {
            const QString variable = QString::fromLatin1(d.variable);
            if (holds(result, variable))
                result = myreplaceAll(result, variable,
                                      item.isNil() ? QString() : dates.GetSpecialDateFormat((item.*d.date)()));
        }
        return result;
    } catch (...) {
        // After an exception the caller gets an empty text, not the original or a half-expanded
        // one.
        Exc::MR(std::current_exception(), QStringLiteral("Mcheckforvariables"));
        return QString();
    }
}
