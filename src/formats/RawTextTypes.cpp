/*
 * Turns the raw-text type list from its stored string into entries and back. Both directions clean
 * the cells with the same two functions, so a type that parse gives comes through serialise
 * unchanged, and an entry whose type cleans to nothing is dropped either way.
 */
#include "formats/RawTextTypes.h"

namespace RawTextTypes {

namespace {

QString without(QString text, const QString& characters)
{
    text.removeIf([&characters](QChar c) { return characters.contains(c); });
    return text;
}

}

QString cleanType(const QString& cell) { return without(cell, QStringLiteral("\r\n$-")); }

QString cleanApplication(const QString& cell) { return without(cell, QStringLiteral("\r\n$")); }

QList<Entry> parse(const QString& list)
{
    QList<Entry> entries;
    for (const QStringView line : QStringView(list).tokenize(u'\r')) {
        // A file edited elsewhere may end its lines with LF too.
        for (QStringView field : line.tokenize(u'\n')) {
            if (field.startsWith(u'$'))
                field = field.mid(1);
            // Only the first "-" splits: "$TEXT-My-Editor$" gives type "TEXT" and application
            // "My-Editor". Without a dash the whole field is the type, and cleaning takes off a
            // closing "$".
            const qsizetype dash = field.indexOf(u'-');
            const QString type = cleanType((dash < 0 ? field : field.left(dash)).toString());
            if (type.isEmpty())
                continue;
            const QString application = dash < 0 ? QString() : cleanApplication(field.mid(dash + 1).toString());
            entries.append({type, application});
        }
    }
    return entries;
}

QString serialise(const QList<Entry>& entries)
{
    QString list;
    for (const Entry& entry : entries) {
        const QString type = cleanType(entry.type);
        if (type.isEmpty())
            continue;
        list += u'$' + type + u'-' + cleanApplication(entry.application) + QStringLiteral("$\r");
    }
    return list;
}

}
