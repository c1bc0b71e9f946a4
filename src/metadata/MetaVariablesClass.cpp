#include "metadata/MetaVariablesClass.h"

#include "foundation/DateTexts.h"
#include "foundation/FileTypes.h"

#include <QLocale>

namespace {

QString dateText(const std::optional<Date>& date, bool withTime)
{
    if (!date)
        return {};
    const QDateTime moment = date->toQDateTime();
    QString text = DateTexts::shortDate(moment.date());
    if (withTime)
        text += QStringLiteral(", ") + DateTexts::longTime(moment.time());
    return text;
}

// The framework's number patterns: fixed decimals, the locale's decimal mark, no grouping.
QString withDecimals(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

}

QDateTime MetaVariablesClass::now()
{
    return clock ? clock() : QDateTime::currentDateTime();
}

QString MetaVariablesClass::RepDateToday(bool longDate) const
{
    const QDate today = now().date();
    return longDate ? DateTexts::longDate(today) : DateTexts::shortDate(today);
}

QString MetaVariablesClass::RepTimeNow(bool longTime) const
{
    const QTime time = now().time();
    return longTime ? DateTexts::longTime(time) : DateTexts::shortTime(time);
}

QString MetaVariablesClass::RepCreated(const FolderItem& item, bool withTime) const
{
    return item.isNil() ? QString() : dateText(item.CreationDate(), withTime);
}

QString MetaVariablesClass::RepModificated(const FolderItem& item, bool withTime) const
{
    return item.isNil() ? QString() : dateText(item.ModificationDate(), withTime);
}

QString MetaVariablesClass::RepSuffix(const FolderItem& item) const
{
    return FileTypes::suffixOf(item);
}

QString MetaVariablesClass::RepFileName(const FolderItem& item, int kind) const
{
    if (item.isNil())
        return {};
    if (kind == 1)
        return item.Name();
    if (kind == 2)
        return item.DisplayName();
    const QString name = item.Name();
    return name.left(name.size() - FileTypes::suffixOf(item).size());
}

QString MetaVariablesClass::RepFolderName(const FolderItem& item) const
{
    const FolderItem parent = item.isNil() ? FolderItem() : item.Parent();
    return parent.isNil() ? QString() : parent.DisplayName();
}

QString MetaVariablesClass::Repsize(const FolderItem& item, const QString& unit) const
{
    if (item.isNil() || !item.Exists())
        return {};
    const double size = static_cast<double>(item.Length() + item.ResourceForkLength());
    if (unit == QLatin1String("k"))
        return withDecimals(size / 1024, 1);
    if (unit == QLatin1String("b"))
        return withDecimals(size, 0);
    return withDecimals(size / 1024 / 1024, 2);
}
