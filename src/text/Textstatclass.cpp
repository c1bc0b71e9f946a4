#include "text/Textstatclass.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

int countMatches(const QRegularExpression& pattern, const QString& text)
{
    int count = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

bool endsSentence(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('?') || c == QLatin1Char('!') || c == QChar(0x2026);
}

}

Textstatclass::Textstatclass(const QString& s)
    : s(s)
{
    // Code points: a character outside the basic plane is one, not its two UTF-16 halves.
    for (const QChar c : s) {
        if (!c.isLowSurrogate())
            ++charactercount;
    }
    countwords();
    sentencescount();
    paragraphscount();
}

void Textstatclass::countwords()
{
    // Hyphens, ASCII letters and digits and U+00C0 to U+0153 (the Latin-1 letters, the
    // multiplication and division signs among them, and Latin Extended-A up to œ).
    static const QRegularExpression word(QStringLiteral("[-a-zA-Z0-9\\x{00C0}-\\x{0153}]+"));
    wordcount = countMatches(word, s);
}

void Textstatclass::sentencescount()
{
    // A sentence ends in a terminator followed by a blank or a line end; the last one may end
    // the text instead.
    static const QRegularExpression end(QStringLiteral("(?<=[.?!\\x{2026}])[ \\r\\n]"));
    sentences = countMatches(end, s);
    if (!s.isEmpty() && endsSentence(s.back()))
        ++sentences;
}

void Textstatclass::paragraphscount()
{
    // CR LF is one line end; an empty line is a paragraph, so is a last line without a line end.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    paragraphs = 0;
    qsizetype afterLast = 0;
    for (QRegularExpressionMatchIterator it = lineEnd.globalMatch(s); it.hasNext();) {
        afterLast = it.next().capturedEnd();
        ++paragraphs;
    }
    if (afterLast < s.size())
        ++paragraphs;
}

QString Textstatclass::Linebreaktype() const
{
    const qsizetype at = s.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (at < 0 || (s.at(at) == QLatin1Char('\r') && s.mid(at + 1, 1) != QLatin1String("\n")))
        return QStringLiteral("Mac");
    return s.at(at) == QLatin1Char('\r') ? QStringLiteral("Dos") : QStringLiteral("Unix");
}

QString Textstatclass::labels()
{
    return QStringList{QStringLiteral("Characters"), QStringLiteral("Words"), QStringLiteral("Sentences"),
                       QStringLiteral("Paragraphs"), QStringLiteral("Line Break")}
        .join(QLatin1Char('\n'));
}

QString Textstatclass::values() const
{
    return QStringList{QString::number(charactercount), QString::number(wordcount), QString::number(sentences),
                       QString::number(paragraphs), Linebreaktype()}
        .join(QLatin1Char('\n'));
}
