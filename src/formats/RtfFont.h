#pragma once

#include "formats/RtfModule.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The font table of an RTF document: read from a document, or built by the writer as fonts
// come into use and written back as RTF. Entry 0 is a placeholder no lookup matches.
class RtfFont {
public:
    RtfFont();

    // Reads the table from behind the word fonttbl; false when the data ends before its group.
    bool parse(RtfInput& input);
    int count() const { return static_cast<int>(name.size()) - 1; }
    // The installed font to show a font number in: the best match of its name, else a generic
    // font of its family when installed, else "System".
    QString getfont(int number, const QStringList& installed) const;
    int getcharset(int number) const;
    // The name the table gives a font number; empty for a number it lacks.
    QString getname(int number) const;
    int getid(const QString& fontName) const;
    void addfont(const QString& fontName);
    QByteArray getstring() const;
    // The longest installed name that the given name starts with, spaces, hyphens and
    // underscores aside; empty for none.
    static QString checkfont(const QString& fontName, const QStringList& installed);

    QStringList name;
    QList<int> id;
    QList<QByteArray> family;
    QList<int> charset;   // -1 when the entry gave none

private:
    // The first entry of a number, 0 for none.
    qsizetype indexOf(int number) const { return m_first.value(number, 0); }
    void remember(qsizetype index)
    {
        if (!m_first.contains(id[index]))
            m_first.insert(id[index], index);
    }

    QHash<int, qsizetype> m_first;
};
