#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A freedesktop `.desktop` entry: the keys of its [Desktop Entry] group, and its Exec line
// turned into argument lists with the field codes filled in. Nothing here runs a program and
// nothing ever goes through a shell: a file name stays one argument whatever it holds.
class DesktopEntry {
public:
    static constexpr int kBadExec = -50;           // no Exec line, or one we will not run

    DesktopEntry() = default;
    // location is where the entry lives (the %k field code).
    static DesktopEntry fromText(const QByteArray& text, const QString& location);
    // 0, or the code of reading the file.
    static int read(const QString& path, DesktopEntry& out);
    static int read(const QByteArray& nativePath, DesktopEntry& out);   // a path that need not be UTF-8

    QString location() const { return m_location; }
    // The value as the entry stores it, escapes (\s \n \t \r \\) undone, translated for the
    // user's language where the entry has a translation; "" when the key is missing.
    QString value(const QString& key) const;
    // Type=Application with an Exec line, and not marked Hidden.
    bool isApplication() const;

    // One argument list per program start, the program first. %f and %u start the program
    // once per document, %F and %U pass every document to one start; an Exec line without
    // any of them gets the documents appended, one start per document. kBadExec when the
    // line cannot be split, holds an unknown field code, or a field code in a word with
    // quotes or escapes (where a file name could end up in a shell's command text). Documents
    // and arguments are the file system's bytes: a name that is no UTF-8 arrives unchanged.
    int launchArguments(const QList<QByteArray>& documents, QList<QList<QByteArray>>& out) const;

private:
    QHash<QString, QString> m_keys;                // raw values, escapes still in
    QString m_location;
};
