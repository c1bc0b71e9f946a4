/*
 * Keeps a document's font table in four parallel lists and a hash from font number to first entry.
 * The table is filled by parse() from RTF or by addfont() from the writer, and getstring() turns
 * it back into RTF. getfont() maps a number to an installed font, going from the name to the
 * family and then to a fixed default. Code that adds an entry must append to all four lists and
 * then call remember(), or lookups by number miss it.
 */
#include "formats/RtfFont.h"

#include <array>

namespace {

struct FamilyFont {
    const char* family;
    const char* font;
};

// The font a family stands for when the named font is not installed.
constexpr std::array<FamilyFont, 6> kFamilyFonts{{
    {"froman", "Times"},
    {"fswiss", "Helvetica"},
    {"fmodern", "Courier"},
    {"fscript", "Script"},
    {"fdecor", "Zapf Chancery"},
    {"ftech", "Symbol"},
}};

// The family the writer gives a font it adds.
constexpr std::array<FamilyFont, 3> kAddedFamilies{{
    {"froman", "Times"},
    {"fswiss", "Helvetica"},
    {"fmodern", "Courier"},
}};

constexpr std::array<const char*, 7> kFamilyWords{"froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fnil"};

}

RtfFont::RtfFont()
{
    // Entry 0 is not passed to remember(), so indexOf() can use 0 for an unknown number.
    name.append(QString());
    id.append(0);
    family.append(QByteArray());
    charset.append(0);
}

bool RtfFont::parse(RtfInput& input)
{
    // Depth 1 is the table's group and 2 a font's own group.
    int depth = 1;
    qsizetype current = 0;
    QByteArray word;
    int parameter = 0;
    while (!input.eof()) {
        const int c = input.get();
        if (c == '{') {
            ++depth;
            if (depth > 2) {
                // Anything nested inside a font's group is dropped. The call consumes the closing
                // brace as well, so the depth goes straight back to 2.
                RtfModule::RtfIgnoreGroup(input);
                depth = 2;
            }
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, parameter);
            if (word.compare("f", Qt::CaseInsensitive) == 0) {
                name.append(QString());
                id.append(parameter);
                family.append(QByteArray());
                charset.append(-1);
                // The words and the name that follow belong to this entry; before the first f word
                // they land on the placeholder.
                current = name.size() - 1;
                remember(current);
            } else if (word.compare("fcharset", Qt::CaseInsensitive) == 0) {
                charset[current] = parameter;
            } else {
                for (const char* familyWord : kFamilyWords) {
                    if (word.compare(familyWord, Qt::CaseInsensitive) == 0)
                        family[current] = QByteArray(familyWord);
                }
            }
        } else if (c != '\r' && c != '\n') {
            // The byte just read is the name's first letter, so it goes back before the label is
            // read up to its semicolon.
            input.putBack();
            name[current] = QString::fromLatin1(RtfModule::RtfParseLabel(input));
        }
        if (depth == 0)
            return true;
    }
    return false;
}

QString RtfFont::getfont(int number, const QStringList& installed) const
{
    if (const qsizetype i = indexOf(number); i > 0) {
        const QString match = checkfont(name[i], installed);
        if (!match.isEmpty())
            return match;
        // Stays the choice for a font whose family has no row, such as fnil.
        QString generic = QStringLiteral("Geneva");
        for (const FamilyFont& row : kFamilyFonts) {
            if (family[i] == row.family)
                generic = QString::fromLatin1(row.font);
        }
        return installed.contains(generic, Qt::CaseInsensitive) ? generic : QStringLiteral("System");
    }
    return QStringLiteral("System");
}

int RtfFont::getcharset(int number) const
{
    const qsizetype i = indexOf(number);
    return i > 0 ? charset[i] : 0;
}

QString RtfFont::getname(int number) const
{
    const qsizetype i = indexOf(number);
    return i > 0 ? name[i] : QString();
}

int RtfFont::getid(const QString& fontName) const
{
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (name[i].compare(fontName, Qt::CaseInsensitive) == 0)
            return id[i];
    }
    return 0;
}

void RtfFont::addfont(const QString& fontName)
{
    QByteArray added = QByteArrayLiteral("fnil");
    for (const FamilyFont& row : kAddedFamilies) {
        if (fontName.compare(QLatin1String(row.font), Qt::CaseInsensitive) == 0)
            added = row.family;
    }
    // Must come before the name is appended, because count() is taken from the name list: with the
    // placeholder alone, the first font gets number 1.
    id.append(count() + 1);
    name.append(fontName);
    family.append(added);
    charset.append(0);
    remember(name.size() - 1);
}

QByteArray RtfFont::getstring() const
{
    QByteArray out = QByteArrayLiteral("{\\fonttbl");
    for (qsizetype i = 1; i < name.size(); ++i) {
        out += "{\\f" + QByteArray::number(id[i]);
        // Leaves out both 0 and the -1 of an entry that gave no character set.
        if (charset[i] > 0)
            out += "\\fcharset" + QByteArray::number(charset[i]);
        if (!family[i].isEmpty())
            out += '\\' + family[i];
        out += ' ' + name[i].toLatin1() + ";}";
    }
    return out + '}';
}

QString RtfFont::checkfont(const QString& fontName, const QStringList& installed)
{
    QString key = fontName;
    // "Times-Roman" becomes "TimesRoman", which starts with the installed "Times". Installed names
    // lose their spaces alone.
    key.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    QString best;
    for (const QString& candidate : installed) {
        QString bare = candidate;
        bare.remove(QLatin1Char(' '));
        // The empty check matters because every string starts with an empty one. Of two candidates
        // of equal length the earlier stays.
        if (!bare.isEmpty() && key.startsWith(bare, Qt::CaseInsensitive) && candidate.size() > best.size())
            best = candidate;
    }
    return best;
}
