// The document-structuring comments of an EPS file: "%%Keyword: value" lines up to
// "%%EndComments", "%%+ value" lines continuing the one before, and a trailer from "%%Trailer"
// on for values the head deferred with "(atend)".
#include "formats/EpsDocument.h"

#include "formats/ByteReader.h"
#include "formats/MacRoman.h"

#include <QList>
#include <QStringDecoder>

#include <cmath>

namespace EpsDocument {
namespace {

constexpr qint64 kPlainStart = 4;
// How many bytes after the image keyword are split into words, so that a missing line end does not
// pull in the whole head.
constexpr qsizetype kImageLineLength = 100;

// Comment texts come from Mac and Windows programs alike: UTF-8 when they decode as such.
QString text(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this conversion to QString, so hasError() must be asked after it. A
    // lone byte 8E, for instance, is no valid UTF-8 and sends the whole text to MacRoman.
    QString decoded = utf8(bytes);
    return utf8.hasError() ? MacRoman::decode(bytes) : decoded;
}

bool containsNoCase(QByteArrayView bytes, QByteArrayView what)
{
    return bytes.toByteArray().toLower().contains(what.toByteArray().toLower());
}

// The blank-separated words of a value; runs of blanks separate once.
QList<QByteArray> words(QByteArrayView value)
{
    QList<QByteArray> out;
    // Tabs become blanks first, so that one split handles both; the empty pieces between
    // neighbouring blanks are dropped.
    for (const QByteArray& word : value.toByteArray().replace('\t', ' ').split(' '))
        if (!word.isEmpty())
            out.append(word);
    return out;
}

// Word n (from 0) as a number; 0 when missing or malformed.
double number(const QList<QByteArray>& fields, qsizetype n)
{
    bool ok = false;
    const double value = n < fields.size() ? fields[n].toDouble(&ok) : 0;
    return ok && std::isfinite(value) ? value : 0;
}

QString rounded(double value)
{
    // Halves round away from zero. The test below is negated so that NaN, which fails any
    // comparison, also avoids the integer cast; its limit lies just under 2^63, the end of qint64.
    const double whole = std::round(value);
    // A box of hostile size is beyond what an integer holds: its digits as they are.
    if (!(std::fabs(whole) < 9.2e18))
        return QString::number(whole, 'f', 0);
    return QString::number(static_cast<qint64>(whole));
}

// Turns a bounding box of left, bottom, right and top in points (72 to the inch) into millimetres:
// "0 0 595 842" gives 595 / 72 * 25.4 = 209.9 and 297.04, hence "210 x 297 mm". Missing words
// count as 0.
QString pageSize(QByteArrayView value)
{
    const QList<QByteArray> box = words(value);
    const double width = (number(box, 2) - number(box, 0)) / 72 * 25.4;
    const double height = (number(box, 3) - number(box, 1)) / 72 * 25.4;
    return rounded(width) + QStringLiteral(" x ") + rounded(height) + QStringLiteral(" mm");
}

// Four fractions become percentages, followed by the fifth word: "0 0.5 1 0 (Gold)" gives
// "0-50-100-0 (Gold)".
QString customColour(QByteArrayView value)
{
    const QList<QByteArray> fields = words(value);
    QStringList parts;
    for (qsizetype n = 0; n < 4; ++n)
        parts.append(rounded(number(fields, n) * 100));
    return parts.join(QLatin1Char('-')) + QLatin1Char(' ') + (fields.size() > 4 ? text(fields[4]) : QString());
}

// The line separator a text uses: CR without any LF, else CR LF or LF CR by the first LF's
// neighbours, else LF.
QByteArray separator(QByteArrayView comments)
{
    // Only the first LF is looked at, so one separator is taken to hold for the whole text. CR LF
    // must be tested before LF CR: in "a\r\n\r\nb" the first LF has a CR on both sides.
    const qsizetype lf = comments.indexOf('\n');
    if (lf < 0)
        return "\r";
    if (lf > 0 && comments[lf - 1] == '\r')
        return "\r\n";
    if (lf + 1 < comments.size() && comments[lf + 1] == '\r')
        return "\n\r";
    return "\n";
}

QList<QByteArrayView> lines(QByteArrayView comments, QByteArrayView sep)
{
    // The result has at least one element, since the rest after the last separator is added even
    // when empty; readComments relies on that for constFirst(). The views point into comments, not
    // into sep. sep must not be empty, or the search would never advance.
    QList<QByteArrayView> out;
    qsizetype from = 0;
    for (qsizetype at = comments.indexOf(sep); at >= 0; at = comments.indexOf(sep, from)) {
        out.append(comments.sliced(from, at - from));
        from = at + sep.size();
    }
    out.append(comments.sliced(from));
    return out;
}

// Set replaces what the field held, so a later line wins. Append adds the joiner and the value to
// it.
enum class Action { Set, Append };
struct Keyword {
    const char* name;           // lower case, colon included
    QString Comments::* field;  // nullptr: kept for the data format
    Action action;
};

// What one read of the comments keeps beside the record: the data format is built from them
// once all passes are done.
struct Pass {
    Comments& out;
    QByteArray languageLevel, documentData, imageEncoding;
    // Set by an image line with a known encoding; it decides between "Image-EPS" and "Vector-EPS".
    bool imageEps = false;
    // Some value was "(atend)", which makes readComments fetch the tail.
    bool deferred = false;
    bool placedImages = false, embeddedDocument = false;
};

// Names are compared with a keyword already in lower case, so an entry with a capital would never
// match. Comments that need more than a copied text are handled in apply after this table.
const Keyword kKeywords[] = {
    {"%%title:", &Comments::title, Action::Set},
    {"%%creationdate:", &Comments::creationDate, Action::Set},
    {"%%pageorder:", &Comments::pageOrder, Action::Set},
    {"%%orientation:", &Comments::orientation, Action::Set},
    {"%%for:", &Comments::forWhom, Action::Set},
    {"%%pages:", &Comments::pages, Action::Set},
    {"%%aldpages:", &Comments::pages, Action::Set},
    {"%%creator:", &Comments::creator, Action::Set},
    {"%%documentfonts:", &Comments::fonts, Action::Append},
    {"%%documentneededfonts:", &Comments::neededFonts, Action::Append},
    {"%%documentsuppliedfonts:", &Comments::suppliedFonts, Action::Append},
    {"%%documentprocesscolors:", &Comments::processColours, Action::Append},
    {"%%documentcustomcolors:", &Comments::customColours, Action::Append},
    {"%%documentresources:", &Comments::resources, Action::Append},
    {"%%documentneededresources:", &Comments::neededResources, Action::Append},
    {"%%documentsuppliedresources:", &Comments::suppliedResources, Action::Append},
};

// Stores one value under its keyword; an unknown or empty keyword stores nothing. joiner is empty
// on the keyword's own line and ", " on a continuation, so "(Gold)" followed by "%%+ (Silver)"
// becomes "(Gold), (Silver)".
void apply(Pass& pass, const QByteArray& keyword, QByteArrayView line, QByteArrayView value, const QString& joiner)
{
    Comments& out = pass.out;
    // Tested before the table, so the placeholder itself never ends up in a field and the
    // trailer's value finds it untouched.
    if (value == QByteArrayView("(atend)")) {
        pass.deferred = true;
        return;
    }
    for (const Keyword& k : kKeywords) {
        if (keyword != k.name)
            continue;
        QString& field = out.*k.field;
        field = k.action == Action::Set ? text(value) : field + joiner + text(value);
        return;
    }
    if (keyword == "%%boundingbox:") {
        out.width = pageSize(value);
    } else if (keyword == "%%languagelevel:") {
        pass.languageLevel = value.toByteArray();
    } else if (keyword == "%%documentdata:") {
        pass.documentData = value.toByteArray();
    } else if (keyword == "%%cmykcustomcolor:") {
        out.cmykCustomColour += joiner + customColour(value);
    } else if (keyword == "%%platefile:") {
        // The phrases are searched in the whole line, not just in the value; with neither present
        // dcs stays as it was.
        if (containsNoCase(line, "EPS Local"))
            out.dcs = QStringLiteral("splitted DCS ");
        else if (containsNoCase(line, "EPS #"))
            out.dcs = QStringLiteral("Singel DCS");
    } else if (keyword == "%%documentfiles:") {
        // Must come before the names, which are cut from the end of this list: "Disk:Art:logo.eps"
        // adds "logo.eps", the part after the last colon.
        out.documentFiles += joiner + text(value);
        out.documentFileNames += joiner + out.documentFiles.mid(out.documentFiles.lastIndexOf(QLatin1Char(':')) + 1);
    }
}

void readLines(Pass& pass, QByteArrayView comments)
{
    // Lives outside the loop so that "%%+" lines go to the keyword before them. A line without a
    // colon empties it, and continuations after such a line then reach no field.
    QByteArray keyword;
    for (const QByteArrayView line : lines(comments, separator(comments))) {
        const qsizetype blank = line.indexOf(' ');
        if (line.startsWith("%%+")) {
            apply(pass, keyword, line, blank < 0 ? QByteArrayView() : line.sliced(blank + 1), QStringLiteral(", "));
            continue;
        }
        // "%%Title: Cover" splits into the keyword "%%title:" and the value "Cover", which starts
        // after the line's first blank.
        const qsizetype colon = line.indexOf(':');
        keyword = colon < 0 ? QByteArray() : line.first(colon + 1).toByteArray().toLower();
        QByteArrayView value;
        if (line.size() > keyword.size())
            value = blank < 0 ? line : line.sliced(blank + 1);
        apply(pass, keyword, line, value, QString());
    }
}

// Photoshop's "%ImageData: width height depth mode ... encoding" line.
void readImageLine(Pass& pass, QByteArrayView bytes)
{
    // Lowering changes no lengths, so a position found here also holds in bytes, from which the
    // words are taken with their case kept.
    const QByteArray lower = bytes.toByteArray().toLower();
    if (!lower.contains("%imagedata"))
        return;
    const qsizetype at = lower.indexOf("%imagedata: ");
    if (at < 0)
        return;
    // 12 is the length of the search text with its colon and blank.
    const qsizetype from = at + 12;
    const QList<QByteArray> fields = words(bytes.sliced(from, std::min(kImageLineLength, bytes.size() - from)));
    // Words the line lacks give empty strings.
    const auto field = [&](qsizetype n) { return n < fields.size() ? text(fields[n]) : QString(); };
    pass.out.width = field(0);
    pass.out.height = field(1);
    pass.out.bitDepth = field(2);
    const QString encoding = field(6);
    // Only these two encodings make the file an image EPS. The stored text carries its own slash,
    // as it is added to the data format unchanged.
    if (encoding == QLatin1String("1") || encoding == QLatin1String("2")) {
        pass.imageEncoding = encoding == QLatin1String("1") ? "/Binary" : "/Ascii";
        pass.imageEps = true;
    }
}

void readMarkers(Pass& pass, QByteArrayView bytes)
{
    pass.placedImages = containsNoCase(bytes, "AI3_includePlacedImages");
    pass.embeddedDocument = containsNoCase(bytes, "%%BeginAGDEmbeddedDoc");
}

// One letter per process colour named, a dash for each not named, and the custom colours
// that are no process mix.
QString colourUsage(const Comments& out)
{
    // Needs the finished colour lists, so it runs after the trailer has been read. Process colours
    // "Cyan Black" with one custom colour "(Gold)" give "C--K + 1 custom color".
    QString usage;
    const std::pair<const char*, QChar> colours[] = {
        {"Cyan", QLatin1Char('C')}, {"Magenta", QLatin1Char('M')}, {"Yellow", QLatin1Char('Y')}, {"Black", QLatin1Char('K')}};
    for (const auto& [name, letter] : colours)
        usage += out.processColours.contains(QLatin1String(name), Qt::CaseInsensitive) ? letter : QLatin1Char('-');
    int custom = 0;
    // Splitting an empty text would yield one empty entry, which would be counted as a custom
    // colour.
    if (!out.customColours.isEmpty()) {
        // Relies on the ", " that continuation lines are joined with. An entry such as "(50C 20M
        // 0Y 10K)" names all four parts and counts as a mix.
        for (const QString& entry : out.customColours.split(QStringLiteral(", "))) {
            const bool mix = entry.contains(QLatin1String("c "), Qt::CaseInsensitive)
                && entry.contains(QLatin1String("m "), Qt::CaseInsensitive)
                && entry.contains(QLatin1String("y "), Qt::CaseInsensitive)
                && entry.contains(QLatin1String("k"), Qt::CaseInsensitive);
            custom += mix ? 0 : 1;
        }
    }
    if (custom > 0)
        usage += QStringLiteral(" + ") + QString::number(custom) + QStringLiteral(" custom color");
    return usage;
}

} // namespace

// at is written only when the answer is 0.
int commentStart(QByteArrayView first, qint64& at)
{
    if (first.startsWith("%!PS-Adobe")) {
        at = kPlainStart;
        return 0;
    }
    ByteReader r(first, ByteOrder::LittleEndian);
    // The signature bytes C5 D0 D3 C6, read in little-endian order; the four bytes after them are
    // the PostScript offset.
    if (r.u32() != 0xC6D3D0C5)
        return kNotEps;
    const std::uint32_t offset = r.u32();
    if (!r.ok())
        return kNotEps;
    at = offset;
    return 0;
}

// Runs the head through the line, image and marker readers, repeats that on the tail if a value
// was deferred, and builds the combined fields last.
void readComments(QByteArrayView head, const std::function<QByteArray()>& tail, Comments& out)
{
    Pass pass{out, {}, {}, {}};
    head = head.first(std::min<qsizetype>(head.size(), kCommentHeadBytes));
    const qsizetype end = head.indexOf("%%EndComments");
    // Without an end mark no comment line is read, but the image line and the markers are still
    // searched for in the head.
    const QByteArrayView comments = end < 0 ? QByteArrayView() : head.first(end);
    // The EPSF version ends the first line ("%!PS-Adobe-3.0 EPSF-3.0").
    const QByteArrayView firstLine = lines(comments, separator(comments)).constFirst();
    const QString version = text(firstLine.last(std::min<qsizetype>(3, firstLine.size())));
    readLines(pass, comments);
    // After readLines, as both write out.width: the image line's width replaces the page size from
    // the bounding box.
    readImageLine(pass, head);
    readMarkers(pass, head);

    // tail may be an empty function; deferred values then stay empty.
    if (pass.deferred && tail) {
        // Kept in a variable because last and its slices are views into it.
        const QByteArray bytes = tail();
        const QByteArrayView last = QByteArrayView(bytes).last(std::min<qsizetype>(bytes.size(), kCommentTailBytes));
        const qsizetype trailer = last.indexOf("%%Trailer");
        if (trailer >= 0) {
            // The trailer gets a separator of its own and starts with no current keyword.
            readLines(pass, last.sliced(trailer));
            readImageLine(pass, last);
        }
        readMarkers(pass, last);
    }

    out.colourUsage = colourUsage(out);
    if (pass.placedImages)
        out.filesIncluded = QStringLiteral("Yes");
    if (pass.embeddedDocument)
        out.embedded = QStringLiteral("Yes");
    // Assembled from parts that may each be missing. An image line with encoding 1, version 3.0
    // and language level 2 give "Image-EPS 3.0, Level 2/Binary".
    QString format = pass.imageEps ? QStringLiteral("Image-EPS") : QStringLiteral("Vector-EPS");
    if (!version.isEmpty())
        format += QLatin1Char(' ') + version;
    if (!pass.languageLevel.isEmpty())
        format += QStringLiteral(", Level ") + text(pass.languageLevel);
    // A stated data format takes precedence over the image line's encoding.
    if (!pass.documentData.isEmpty())
        format += QLatin1Char('/') + (pass.documentData.compare("Clean7Bit", Qt::CaseInsensitive) == 0
                                          ? QStringLiteral("Ascii") : text(pass.documentData));
    else
        format += text(pass.imageEncoding);
    out.dataFormat = format;
}

}
