/*
 * Computes a new name from an old one by the rules of a rename template, without touching a file.
 * Renamer applies the rules in a fixed order, each to the result of the one before: area, strings,
 * characters, sequence number, then the texts put behind and in front. Letter case is a separate
 * call, CheckCase, which Renamer does not make. The overloads that take the template as text read
 * it through a cache of one entry per thread.
 */
#include "renamer/TembryrenamerClass.h"

#include <QChar>

#include <cmath>
#include <string>

namespace {

// Names are worked on as code points, so no rule ever cuts a character outside the BMP in two.
std::u32string codePointsOf(const QString& text)
{
    return text.toStdU32String();
}

QString textOfCodePoints(const std::u32string& points)
{
    return QString::fromStdU32String(points);
}

// The leading decimal number of a text ("12abc" is 12, "-1.5" is -1.5); 0 when it has none.
double leadingNumberOf(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    const qsizetype begin = at;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    qsizetype digits = 0;
    const auto isDigit = [&](qsizetype i) { return i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); };
    while (isDigit(at)) {
        ++at;
        ++digits;
    }
    const bool fraction = at < text.size() && text.at(at) == QLatin1Char('.');
    if (fraction) {
        ++at;
        while (isDigit(at)) {
            ++at;
            ++digits;
        }
    }
    // A lone sign or point has no digits and counts as 0.
    if (digits == 0)
        return 0;
    if (!fraction && digits <= 15) {
        // Whole numbers are exact in a double this short; a batch reads the start and step
        // once an item, and the general conversion is slow.
        const bool negative = text.at(begin) == QLatin1Char('-');
        long long whole = 0;
        // at stands just behind the last digit, so at - digits is the first one, past any sign:
        // for "-12" at is 3 and digits 2, and the loop starts at 1.
        for (qsizetype i = at - digits; i < at; ++i)
            whole = whole * 10 + (text.at(i).unicode() - '0');
        return negative ? -double(whole) : double(whole);
    }
    bool ok = false;
    const double value = text.mid(begin, at - begin).toDouble(&ok);
    return ok ? value : 0;
}

// A position as the area rule reads it: truncated toward zero and kept within int.
qsizetype areaPositionOf(const QString& text)
{
    const double value = std::trunc(leadingNumberOf(text));
    // Clamped before the cast, which is undefined for a double that the integer type cannot hold.
    // A huge number becomes 1e15; a hugely negative one becomes 0, which Renamer turns down as
    // below 1.
    if (!(value >= -1e15 && value <= 1e15))
        return value > 0 ? qsizetype(1e15) : 0;
    return qsizetype(value);
}

// The number rounded to whole, with at least digits digits (zeros in front, after the sign).
QString sequenceNumberText(double number, qsizetype digits)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double whole = std::round(number);
    // From 1e18 on the number is written without padding, since the cast below needs a value that
    // fits a long long.
    if (!(std::fabs(whole) < 1e18))
        return QString::number(whole, 'f', 0);
    const long long value = static_cast<long long>(whole);
    const QString magnitude = QString::number(value < 0 ? -value : value);
    // The sign is not part of the width: -5 with three digits gives "-005".
    return (value < 0 ? QStringLiteral("-") : QString()) + magnitude.rightJustified(digits, QLatin1Char('0'));
}

bool isOccurrence(const QString& occurrence, const char* keyword)
{
    return occurrence.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

QString replaceStrings(const QString& name, const QString& search, const QString& replacement, const QString& occurrence,
                       Qt::CaseSensitivity cs)
{
    // An empty search text would match at every position; here it changes nothing.
    if (search.isEmpty())
        return name;
    QString result = name;
    // No occurrence means all of them; a keyword other than the three tested here leaves the name
    // as it is.
    if (occurrence.isEmpty() || isOccurrence(occurrence, "RNRepAll"))
        return result.replace(search, replacement, cs);
    // The place of the single match to replace: for "-" in "a-b-c" it is 1 with the first
    // occurrence and 3 with the last. It stays negative when nothing matches, and the name is
    // returned unchanged.
    qsizetype at = -1;
    if (isOccurrence(occurrence, "RNRepFirst"))
        at = name.indexOf(search, 0, cs);
    else if (isOccurrence(occurrence, "RNRepLast"))
        at = name.lastIndexOf(search, cs);
    else
        return name;
    return at < 0 ? name : result.replace(at, search.size(), replacement);
}

char32_t foldedPoint(char32_t c)
{
    return QChar::toCaseFolded(c);
}

QString replaceCharacters(const QString& name, const QString& find, const QString& replacement, bool caseSensitive)
{
    std::u32string points = codePointsOf(name);
    const std::u32string finds = codePointsOf(find);
    // The two texts pair up by position, and a find character without a partner is removed: "abc"
    // with "xy" turns "cab" into "cxb", "cxy" and at last "xy".
    const std::u32string replacements = codePointsOf(replacement);
    // One pass per find character: what an earlier pass wrote a later pass may replace again.
    for (size_t i = 0; i < finds.size(); ++i) {
        // Because the passes build on each other, the order of the find characters matters: "ab"
        // with "bc" turns "a" into "b" and then into "c".
        const char32_t wanted = caseSensitive ? finds[i] : foldedPoint(finds[i]);
        std::u32string next;
        next.reserve(points.size());
        for (const char32_t c : points) {
            if ((caseSensitive ? c : foldedPoint(c)) != wanted)
                next.push_back(c);
            else if (i < replacements.size())
                next.push_back(replacements[i]);
        }
        points = std::move(next);
    }
    return textOfCodePoints(points);
}

// A letter begins a word unless it follows a letter, a digit, a combining mark or an apostrophe.
QString titleCased(const QString& name)
{
    std::u32string points = codePointsOf(name);
    bool inWord = false;
    for (char32_t& c : points) {
        // Letters inside a word are lowered, not left alone: "don't STOP 2ND" becomes "Don't Stop
        // 2nd".
        if (QChar::isLetter(c))
            c = inWord ? QChar::toLower(c) : QChar::toTitleCase(c);
        inWord = QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'\'' || c == U'\u2019';
    }
    return textOfCodePoints(points);
}

}

namespace {

// A batch asks with one template for every item, twice each: it is read once.
const RenameTemplate& parsedTemplate(const QString& text)
{
    // lastRules starts as the parse of what lastText starts as, so the pair agrees from the first
    // call. The returned reference shows other rules once this thread asks with another text.
    thread_local QString lastText;
    thread_local RenameTemplate lastRules = RenameTemplate::parse(QString());
    if (text != lastText) {
        lastRules = RenameTemplate::parse(text);
        // Stored only after the parse, so a parse that throws is not remembered as done.
        lastText = text;
    }
    return lastRules;
}

}

QString TembryrenamerClass::Renamer(const QString& name, const QString& renameTemplate, int index)
{
    return Renamer(name, parsedTemplate(renameTemplate), index);
}

QString TembryrenamerClass::CheckCase(const QString& name, const QString& renameTemplate)
{
    return CheckCase(name, parsedTemplate(renameTemplate));
}

QString TembryrenamerClass::Renamer(const QString& name, const RenameTemplate& rules, int index)
{
    QString result = name;
    if (rules.area.on) {
        const qsizetype start = areaPositionOf(rules.area.start);
        const qsizetype end = areaPositionOf(rules.area.end);
        // Positions count from 1 and the end is included: start 2, end 3 and "X" turn "abcd" into
        // "aXd". A start below 1 or an end before the start leaves the name alone.
        if (start >= 1 && end >= start) {
            const std::u32string points = codePointsOf(result);
            const auto length = qsizetype(points.size());
            // A start behind the name keeps it whole and adds the replacement at its end: start 9
            // on "abc" takes min(8, 3), all three characters.
            std::u32string next = points.substr(0, size_t(std::min(start - 1, length)));
            next += codePointsOf(rules.area.replacement);
            // substr throws for a position beyond the text, so the rest is taken only when there
            // is one.
            if (end < length)
                next += points.substr(size_t(end));
            result = textOfCodePoints(next);
        }
    }
    if (rules.strings.on) {
        result = rules.strings.caseSensitive
                     ? SubRepStringAllCaseSensitive(result, rules.strings.search, rules.strings.replacement, rules.strings.occurrence)
                     : SubRepStringAllCaseinSensitive(result, rules.strings.search, rules.strings.replacement,
                                                      rules.strings.occurrence);
    }
    if (rules.characters.on) {
        result = rules.characters.caseSensitive
                     ? SubRepCharAllCaseSensitive(result, rules.characters.find, rules.characters.replacement)
                     : SubRepCharAllCaseinSensitive(result, rules.characters.find, rules.characters.replacement);
    }
    if (rules.sequence.on) {
        // Index 0 gives the start number itself, and the length of the start text sets the width:
        // start "08" and step "1" give "08", "09" and "10" for the indexes 0 to 2.
        const double number = leadingNumberOf(rules.sequence.start) + double(index) * leadingNumberOf(rules.sequence.step);
        const QString sequence = rules.sequence.base
                                 + sequenceNumberText(number, getformatstring(rules.sequence.start).size())
                                 + rules.sequence.after;
        // Replacing drops what the earlier rules made. With a position other than these three the
        // number is not used at all.
        if (isOccurrence(rules.sequence.position, "RNseqrepO"))
            result = sequence;
        else if (isOccurrence(rules.sequence.position, "RNSeqAppS"))
            result += sequence;
        else if (isOccurrence(rules.sequence.position, "RNSeqPre"))
            result.prepend(sequence);
    }
    // These two have no switch and come last, so they also frame a name the sequence has replaced.
    result += rules.append;
    result.prepend(rules.prepend);
    return result;
}

QString TembryrenamerClass::CheckCase(const QString& name, const RenameTemplate& rules)
{
    // The first flag that is set wins: upper case before lower case before capitals.
    if (rules.upperCase)
        return name.toUpper();
    if (rules.lowerCase)
        return name.toLower();
    if (rules.capitalize)
        return titleCased(name);
    return name;
}

QString TembryrenamerClass::SubRepStringAllCaseSensitive(const QString& name, const QString& search,
                                                         const QString& replacement, const QString& occurrence)
{
    return replaceStrings(name, search, replacement, occurrence, Qt::CaseSensitive);
}

QString TembryrenamerClass::SubRepStringAllCaseinSensitive(const QString& name, const QString& search,
                                                           const QString& replacement, const QString& occurrence)
{
    return replaceStrings(name, search, replacement, occurrence, Qt::CaseInsensitive);
}

QString TembryrenamerClass::SubRepCharAllCaseSensitive(const QString& name, const QString& find, const QString& replacement)
{
    return replaceCharacters(name, find, replacement, true);
}

QString TembryrenamerClass::SubRepCharAllCaseinSensitive(const QString& name, const QString& find, const QString& replacement)
{
    return replaceCharacters(name, find, replacement, false);
}

int TembryrenamerClass::FindLastOcc(const QString& name, const QString& search, bool caseSensitive)
{
    if (search.isEmpty())
        return 0;
    const qsizetype at = name.lastIndexOf(search, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    // The result counts from 1 in code points, with 0 for no match: the last "." in "a.b.c" gives
    // 4. QString counts UTF-16 units, so a character outside the BMP before the match would
    // otherwise count twice.
    return int(name.left(at).toStdU32String().size()) + 1;
}

QString TembryrenamerClass::getformatstring(const QString& startNumber)
{
    // One zero for each code point of the start text, whatever it is: "007" gives "000". Renamer
    // uses only the length.
    return QString(qsizetype(startNumber.toStdU32String().size()), QLatin1Char('0'));
}
