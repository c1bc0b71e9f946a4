/*
 * Works on pick lists as plain text and keeps no state. decode checks the bytes and has entriesOf
 * pick the entries out of the lines. tagText is the one place that searches for tags; hasTag,
 * kindOf and shownText build on it, and shownText chooses its text by the kind that kindOf finds.
 */
#include "formats/PickListText.h"

#include "formats/ResultCodes.h"

#include <QStringDecoder>

namespace PickListText {

namespace {

constexpr qsizetype kShownLength = 40;
constexpr qsizetype kLongestFileName = 255;

}

int decode(QByteArrayView bytes, QString& whole, QStringList& entries)
{
    // A byte-order mark stays a character, so the text goes back out as the bytes it came from.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    // Encoding the text again and comparing catches whatever would not come back as the same
    // bytes, even where the decoder reports no error.
    if (utf8.hasError() || text.toUtf8() != bytes)
        return ResultCodes::kDamagedFork;
    // Must stand before the move below, which leaves text without its content.
    entries += entriesOf(text);
    whole = std::move(text);
    return 0;
}

QStringList entriesOf(const QString& whole)
{
    QStringList entries;
    for (const QString& line : whole.split(QChar(13))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1String("//")))
            entries.append(line);
    }
    return entries;
}

QString appended(const QString& whole, const QString& entry)
{
    // With an empty whole the result starts with a carriage return; the empty line before it is no
    // entry.
    return entry.startsWith(QChar(13)) ? whole + entry : whole + QChar(13) + entry;
}

QString startTag(const QString& tag)
{
    return QLatin1Char('<') + tag + QLatin1Char('>');
}

QString endTag(const QString& tag)
{
    return QLatin1String("</") + tag + QLatin1Char('>');
}

QString tagText(const QString& line, const QString& tag, bool& found)
{
    found = false;
    if (line.isEmpty() || tag.isEmpty())
        return {};
    const QString start = startTag(tag);
    const qsizetype open = line.indexOf(start, 0, Qt::CaseInsensitive);
    if (open < 0)
        return {};
    const qsizetype textAt = open + start.size();
    // Searched from behind the start tag, so an end tag standing earlier in the line is passed
    // over. "<t></t>" is found, with empty text.
    const qsizetype close = line.indexOf(endTag(tag), textAt, Qt::CaseInsensitive);
    if (close < 0)
        return {};
    found = true;
    return line.mid(textAt, close - textAt);
}

bool hasTag(const QString& line, const QString& tag)
{
    bool found = false;
    tagText(line, tag, found);
    return found;
}

Kind kindOf(const QString& line, bool namedEntries)
{
    // The tag's ">" is part of the search, so "<Sub Menu>" does not match within "<Sub Menu End>".
    // A line holding both pairs counts as a start.
    if (hasTag(line, QLatin1String(kSubMenu)))
        return Kind::SubmenuStart;
    if (hasTag(line, QLatin1String(kSubMenuEnd)))
        return Kind::SubmenuEnd;
    if (namedEntries) {
        bool found = false;
        // A pair of tags with nothing between them is no named entry and falls through to the
        // tests below.
        if (!tagText(line, QLatin1String(kNamedEntry), found).isEmpty())
            return Kind::Named;
    }
    if (line.startsWith(QLatin1String("<$")) && line.endsWith(QLatin1Char('>')))
        return Kind::Variable;
    return Kind::Plain;
}

QString shownText(const QString& line, bool namedEntries)
{
    QString text;
    switch (kindOf(line, namedEntries)) {
    case Kind::Named: {
        bool found = false;
        return tagText(line, QLatin1String(kNamedEntry), found);
    }
    case Kind::Variable:
        // Drops two characters in front and one behind: "<$Date>" has 7, so 4 are taken from
        // position 2, "Date". The shortest variable, "<$>", gives an empty text.
        text = line.mid(2, line.size() - 3);
        break;
    default:
        text = line;
        break;
    }
    if (text.size() > kShownLength)
        text = text.left(kShownLength) + QLatin1String("...");
    return text;
}

QByteArray fileName(const QString& listName, int fieldId)
{
    if (listName.isEmpty() || listName == QLatin1String(".") || listName == QLatin1String("..")
        || listName.contains(QChar(0)))
        return {};
    QString name = listName;
    name.replace(QLatin1Char('/'), QLatin1Char(':'));
    const QByteArray file = (name + QLatin1Char('_') + QString::number(fieldId) + QLatin1String(".vtme")).toUtf8();
    // Measured in UTF-8 bytes with the suffix included, so accented names reach the limit with
    // fewer characters. "A/B" with id 12 becomes "A:B_12.vtme".
    return file.size() > kLongestFileName ? QByteArray() : file;
}

QString urgencyList()
{
    return QStringLiteral("1-High\r2\r3\r4\r5-Normal\r6\r7\r8-Low");
}

}
