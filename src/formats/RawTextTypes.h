#pragma once

#include <QList>
#include <QString>

// The raw-text type list: one entry a line, "$" type or suffix "-" application "$" CR. The
// item-kind test searches the string for "$type" and "suffix-", so a type never holds "-" or
// "$", and no cell holds a line end or a "$".
namespace RawTextTypes {

struct Entry {
    QString type;          // a Mac file type (four characters, blanks kept) or a suffix with its dot
    QString application;   // for the user's reference only
    bool operator==(const Entry&) const = default;
};

// Every line with a type: the text between the leading "$" and the first "-" is the type, the
// rest up to the closing "$" the application. Lines without a type are passed over.
QList<Entry> parse(const QString& list);
// The list of the entries in order; an entry whose type is empty once cleaned is left out.
QString serialise(const QList<Entry>& entries);

// A cell as it can be written: line ends and "$" removed, and "-" too from a type.
QString cleanType(const QString& cell);
QString cleanApplication(const QString& cell);

}
