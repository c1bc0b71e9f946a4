/*
 * Turns the tag directories of a TIFF structure into display texts. MgetEXIF checks the header,
 * then has a Walk read directory 0, the raw directory and, on request, the EXIF directory; the
 * order matters because the raw directory's facts replace those of directory 0. Walk gets its
 * texts from ExifGetTag, and both raise the same needed counter when a region lies beyond the
 * bytes. finish runs last, since it combines facts from several directories, and then the facts go
 * back to the caller.
 */
#include "formats/ExifReader.h"

#include "formats/ExifValueTexts.h"
#include "formats/ResultCodes.h"

#include <QList>
#include <QSet>

#include <algorithm>

#include <array>
#include <cmath>
#include <limits>

using namespace ExifValueTexts;

namespace {

// Both bytes are equal, so the mark reads the same in either byte order and can be tested before
// the order is known.
constexpr std::uint16_t kLittleEndianMark = 0x4949;
constexpr qint64 kDirectoryEntrySize = 12;

// A type code not listed here has no layout, and its value reads as empty text.
enum Type : std::uint16_t {
    kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7, kSLong = 9, kSRational = 10,
};

// How wide one value of a type is and how many of them fit in the entry itself.
struct TypeLayout {
    std::uint16_t type;
    int width;
    // The entry's value field has 4 bytes, so two SHORTs fit and a rational does not. With 0 here,
    // one rational already counts as stored at an offset.
    std::uint32_t inEntry;
};
constexpr std::array<TypeLayout, 8> kTypes{{
    {kByte, 1, 4}, {kAscii, 1, 4}, {kShort, 2, 2}, {kLong, 4, 1},
    {kRational, 8, 0}, {kUndefined, 1, 4}, {kSLong, 4, 1}, {kSRational, 8, 0},
}};

const TypeLayout* layoutOf(std::uint16_t type)
{
    for (const TypeLayout& layout : kTypes) {
        if (layout.type == type)
            return &layout;
    }
    return nullptr;
}

// Whole numbers without decimals, fractions with theirs, and the program's texts for a
// quotient that is no number.
QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN(000)");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Below 1e15 a whole double converts to qint64 exactly, so 72.0 becomes "72"; larger values
    // take the 15-digit form below.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

double quotient(double numerator, double denominator)
{
    // Zero denominators are handled apart because C++ leaves division by zero undefined; 5/0 gives
    // infinity and 0/0 NaN, for which numberText has texts.
    if (denominator == 0) {
        if (numerator == 0)
            return std::numeric_limits<double>::quiet_NaN();
        return numerator > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    return numerator / denominator;
}

// A number in a display pattern: decimals digits after the point, the whole part written
// when it is not 0 or when the pattern has a 0 before the point ("######.00" writes .33).
QString patternText(double value, int decimals, bool leadingZero)
{
    if (!std::isfinite(value))
        return numberText(value);
    QString text = QString::number(value, 'f', decimals);
    // The sign comes off first so that the "0." test sees the digits. Without a leading zero and
    // with 2 decimals, -0.333 goes from "-0.33" over "0.33" and ".33" to "-.33", while -0.001 ends
    // as ".00".
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    if (!leadingZero && text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    // A value rounding to 0 is written without its sign.
    const bool zero = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    return negative && !zero ? u'-' + text : text;
}

// Bytes taken as they stand: text as UTF-8 when they are, else one character per byte.
QString bytesText(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    // fromUtf8 puts the replacement character where bytes are not valid UTF-8; a single one makes
    // the whole run be read again as Latin-1.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    return text;
}

// The state of one MgetEXIF call. It holds a view of the bytes, a reference to the facts and a
// pointer to the counter, so these must outlive it; the counter may be null.
class Walk {
public:
    Walk(QByteArrayView tiff, ByteOrder order, ExifFacts& facts, qint64* needed)
        : m_tiff(tiff), m_order(order), m_facts(facts), m_needed(needed)
    {
    }

    // The entries of the directory at offset; false when its count does not lie in the
    // bytes. Entries past the end of the bytes are left out.
    bool entries(qint64 offset, int& count, QList<ExifReader::Entry>& out)
    {
        out.clear();
        if (!fits(offset, 2))
            return false;
        ByteReader reader(m_tiff, m_order);
        reader.seek(qsizetype(offset));
        count = reader.i16();
        // An overlong directory also returns true, with an empty list, so a caller has to check
        // count before it trusts the entries.
        if (count > ExifReader::kLongestDirectory)
            return true;
        for (int i = 0; i < count; ++i) {
            // Entries start after the 2-byte count: in a directory at 8, entry 2 lies at 8 + 2 +
            // 24 = 34.
            const qint64 at = offset + 2 + kDirectoryEntrySize * i;
            if (!fits(at, kDirectoryEntrySize))
                break;
            reader.seek(qsizetype(at));
            ExifReader::Entry entry;
            entry.tag = reader.u16();
            entry.type = reader.u16();
            entry.count = reader.u32();
            // The position is kept before the field is read as a u32, because short values must be
            // decoded from the field's first byte. A big-endian SHORT 6 is stored as 00 06 00 00;
            // as a u32 that is 393216, while a u16 read at valueAt gives 6.
            entry.valueAt = reader.position();
            entry.value = reader.u32();
            out.append(entry);
        }
        return true;
    }

    QString text(const ExifReader::Entry& entry) { return ExifReader::ExifGetTag(m_tiff, m_order, entry, nullptr, m_needed); }

    // The text of an entry's first value alone: a raw file may list several sub-directories,
    // the first being the full-size image.
    QString firstValueText(const ExifReader::Entry& entry)
    {
        ExifReader::Entry one = entry;
        one.count = std::min<std::uint32_t>(entry.count, 1);
        // Cutting count to 1 can make an offset look like a value held in the entry. For two LONGs
        // at 500, ExifGetTag would then read the field itself and answer "500"; pointing valueAt
        // at 500 makes it read the first LONG there.
        if (const TypeLayout* layout = layoutOf(entry.type); layout && entry.count > layout->inEntry)
            one.valueAt = qsizetype(entry.value);
        return text(one);
    }

    // True when a region of length bytes at offset lies in the bytes; else notes how far a
    // read would have needed.
    bool fits(qint64 offset, qint64 length)
    {
        // The length is compared with what remains after offset, and the offset is tested first so
        // that the remainder is not negative.
        if (offset >= 0 && length >= 0 && offset <= m_tiff.size() && length <= m_tiff.size() - offset)
            return true;
        // The counter keeps the largest end seen, so several failed reads in one walk end in a
        // single figure.
        if (m_needed && offset >= 0 && length >= 0)
            *m_needed = std::max(*m_needed, offset + length);
        return false;
    }

    // Directory 0 and the raw image's directory share their tags; the raw one keeps bits per
    // sample as read and ignores the pointers.
    void imageTag(const ExifReader::Entry& entry, bool rawDirectory, QString& compression, QString& unit,
                  QString& photometric)
    {
        ExifFacts& f = m_facts;
        switch (entry.tag) {
        case 256: f.SDwidth = text(entry); break;
        case 257: f.SDheight = text(entry); break;
        case 258: {
            // Samples are joined without separator, so three channels of 8 bits arrive as "888"
            // and four as "8888"; equal depths are folded into one number.
            QString bits = text(entry);
            if (!rawDirectory) {
                if (bits == QLatin1StringView("888") || bits == QLatin1StringView("8888"))
                    bits = QStringLiteral("8");
                else if (bits == QLatin1StringView("161616") || bits == QLatin1StringView("16161616"))
                    bits = QStringLiteral("16");
            }
            f.SDbitdepth = bits;
            break;
        }
        // Compression, photometric and unit stay raw codes here; finish turns them into texts once
        // both image directories have been read.
        case 259: compression = text(entry); break;
        case 262: photometric = text(entry); break;
        case 270: f.SDTitle = text(entry); break;
        case 271: f.SDMake = text(entry); break;
        case 272: f.SDModel = text(entry); break;
        case 274: f.SDorientation = Uorientation(text(entry)); break;
        case 282: f.SDXresolution = text(entry); break;
        case 283: f.SDYresolution = text(entry); break;
        case 296: unit = text(entry); break;
        case 297: f.SDPageNumber = text(entry); break;
        case 305: f.SDSoftware = text(entry); break;
        case 306: f.SDCreationDate = text(entry); break;
        case 315: f.SDArtist = text(entry); break;
        case 316: f.SDHostComputer = text(entry); break;
        case 337: f.SDTargetPrinter = text(entry); break;
        default: break;
        }
    }

    void exifTag(const ExifReader::Entry& entry)
    {
        // Plain values are stored as read, while coded ones pass through a lookup from
        // ExifValueTexts first. Exposure time, F-number, brightness and the version texts are raw
        // at this point and are reshaped by finish.
        ExifFacts& f = m_facts;
        switch (entry.tag) {
        case 33434: f.SDExposuretime = text(entry); break;
        case 33437: f.SDFNumber = text(entry); break;
        case 34850: f.SDExposureProgramm = UExposureProgram(text(entry)); break;
        case 34855: f.SDISOspeedrating = text(entry); break;
        case 36864: f.SDExifversion = text(entry); break;
        case 36867: f.SDdateTimeOriginal = text(entry); break;
        case 36868: f.SDdateTimedigitized = text(entry); break;
        case 37377: f.SDShutterspeed = text(entry); break;
        case 37378: f.SDAperture = text(entry); break;
        case 37379: f.SDBrightness = text(entry); break;
        // A bias of 1/3 is read as "0.333333333333333" and shown as ".33".
        case 37380: f.SDExposureBias = patternText(leadingNumber(text(entry)), 2, false); break;
        case 37382: f.SDSubjectDistance = text(entry); break;
        case 37383: f.SDMeteringMode = Umeteringmode(text(entry)); break;
        case 37384: f.SDLightsource = Ulightsource(text(entry)); break;
        case 37385: f.SDFlash = Uflash(text(entry)); break;
        case 37386: {
            const QString length = text(entry);
            // An empty length stays empty, so the unit does not stand alone; 50/1 becomes "50.00
            // mm".
            f.SDLensfocalLenght = length.isEmpty() ? length : patternText(leadingNumber(length), 2, true) + QStringLiteral(" mm");
            break;
        }
        case 40960: f.SDFlashpixversion = text(entry); break;
        case 40962: f.SDImagewidth = text(entry); break;
        case 40963: f.SDImageheight = text(entry); break;
        case 41493: f.SDExposureIndex = text(entry); break;
        case 41495: f.SDSensingMethod = Usensingmethod(text(entry)); break;
        case 41985: f.SDcustomimageprocessing = Ucustomimageprocessing(text(entry)); break;
        case 41986: f.SDExposuremode = uExposuremode(text(entry)); break;
        case 41987: f.SDWhiteBallance = uwhiteballance(text(entry)); break;
        case 41988: f.SDdigitalzoomration = udigitalzoomration(text(entry)); break;
        case 41989: f.SDfocallenghtin35mm = ufocallenghtin35mm(text(entry)); break;
        case 41990: f.SDsceencapturetype = usceencapturetype(text(entry)); break;
        case 41991: f.SDgaincontrol = ugaincontrol(text(entry)); break;
        case 41992: f.SDcontrast = ucontrast(text(entry)); break;
        case 41993: f.SDsaturation = usaturation(text(entry)); break;
        // EXIF gives sharpness the same codes as contrast (normal, soft, hard), so one lookup
        // serves both.
        case 41994: f.SDsharpness = ucontrast(text(entry)); break;
        case 41996: f.SDsubjectdistancerange = usubjectdistancerange(text(entry)); break;
        default: break;
        }
    }

    QByteArrayView bytes() const { return m_tiff; }

private:
    QByteArrayView m_tiff;
    ByteOrder m_order;
    ExifFacts& m_facts;
    qint64* m_needed;
};

QString factText(const ExifFacts::Fact& fact)
{
    // A fact that is unset and one that is set but empty look the same to the callers of this
    // helper.
    return fact.value_or(QString());
}

// The codes are texts because they are matched against what ExifGetTag returns, so the match is
// exact.
constexpr std::array<std::pair<const char*, const char*>, 9> kCompressions{{
    {"1", "uncompressed"}, {"2", "CCITT 1D"}, {"3", "Group 3 Fax"}, {"4", "Group 4 Fax"}, {"5", "LZW"},
    {"6", "JPEG"}, {"7", "JPEG"}, {"8", "ZIP"}, {"32773", "PackBits"},
}};

constexpr std::array<std::pair<const char*, const char*>, 8> kPhotometrics{{
    {"0", "WhiteIsZero"}, {"1", "BlackIsZero"}, {"2", "RGB"}, {"3", "RGB Palette"}, {"4", "Transparency mask"},
    {"5", "CMYK"}, {"6", "YCBCR"}, {"8", "CIELab"},
}};

// The shown texts built from what the walk read, in their order.
void finish(ExifFacts& f, const QString& compression, const QString& unit, const QString& photometric)
{
    const double flashpix = std::trunc(leadingNumber(factText(f.SDFlashpixversion)));
    const double exif = std::trunc(leadingNumber(factText(f.SDExifversion)));
    // The version tags hold four digits, hundredths once read as a number: "0220" is 220, then
    // 2.2, and "0100" becomes 1.0. Together they give "Exif: 2.2 (Flash Pix: 1.0)", led by the
    // artist in place of "Exif: " when there is one.
    if (flashpix > 0 || exif > 0) {
        const QString flashpixText = patternText(flashpix / 100, 1, true);
        const QString version = patternText(exif / 100, 1, true);
        f.SDFlashpixversion = flashpixText;
        // ASCII values have lost their NUL bytes already, but an artist stored as UNDEFINED or as
        // BYTE at an offset still carries them.
        const QString artist = factText(f.SDArtist).replace(QChar(0), u' ');
        const QString lead = artist.isEmpty() ? QStringLiteral("Exif: ") : artist + QStringLiteral(", ");
        f.SDExifversion = lead + version + QStringLiteral(" (Flash Pix: ") + flashpixText + u')';
    }

    // The separators stay when a part is missing, so with none of the three facts the text is
    // still the two slashes and their blanks.
    const QString maker = factText(f.SDModel) + QStringLiteral(" / ") + factText(f.SDMake) + QStringLiteral(" / ")
                          + factText(f.SDSoftware);
    f.SDExifmakerstring = maker;
    f.SDCreator = maker;

    if (const QString time = factText(f.SDExposuretime); !time.isEmpty()) {
        const double t = leadingNumber(time);
        // Times up to one second become a fraction: 1/60 was read as 0.0166666666666667, whose
        // inverse is only close to 60, hence the rounding to "1/60 sec". A time above 1 keeps the
        // text as read.
        if (!(t > 1))
            f.SDExposuretime = QStringLiteral("1/") + numberText(std::round(quotient(1, t))) + QStringLiteral(" sec");
    } else if (const QString shutter = factText(f.SDShutterspeed); !shutter.isEmpty()) {
        // The shutter speed is a base-2 logarithm and stands in when the exposure time is missing:
        // 6 gives 2^-6, shown as "1/64", and -1 gives "2".
        const double t = std::pow(2.0, -leadingNumber(shutter));
        f.SDExposuretime = t > 1 ? numberText(t) : QStringLiteral("1/") + numberText(std::round(quotient(1, t)));
    }

    // The aperture value is logarithmic too, two steps per doubling of the F-number: 4 gives 4.0
    // and 5 gives 5.7. A stored F-number takes precedence.
    if (factText(f.SDFNumber).isEmpty() && !factText(f.SDAperture).isEmpty())
        f.SDFNumber = patternText(std::pow(2.0, leadingNumber(*f.SDAperture) / 2), 1, true);

    if (!factText(f.SDBrightness).isEmpty())
        f.SDBrightness = patternText(leadingNumber(*f.SDBrightness), 2, true);

    // A distance of 0/0 becomes a set but empty fact, which differs from an unset one: the record
    // does not keep its old text.
    if (factText(f.SDSubjectDistance) == QLatin1StringView("NAN(000)"))
        f.SDSubjectDistance = QString();

    // "-1" is the start value from MgetEXIF and means that tag 259 was not met. A code outside the
    // table is shown with its number, as in "unknown: 9".
    if (compression != QLatin1StringView("-1")) {
        QString shown = QStringLiteral("unknown: ") + compression;
        for (const auto& [code, text] : kCompressions) {
            if (compression == QLatin1StringView(code))
                shown = QString::fromLatin1(text);
        }
        f.SDCompression = shown;
    }

    // Compared as texts, as the program always did: "10" counts as not above "2".
    if (unit.compare(QLatin1StringView("2")) <= 0)
        f.SDResolutionunit = QStringLiteral("dpi");
    else if (unit == QLatin1StringView("3"))
        f.SDResolutionunit = QStringLiteral("dpcm");

    // Unlike compression, a code outside the table leaves this fact as it was.
    if (photometric != QLatin1StringView("-1")) {
        for (const auto& [code, text] : kPhotometrics) {
            if (photometric == QLatin1StringView(code))
                f.SDPhotometricInterpretation = QString::fromLatin1(text);
        }
    }
}

}

ByteOrder ExifReader::headerOrder(QByteArrayView tiff)
{
    ByteReader reader(tiff);
    return reader.u16() == kLittleEndianMark ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

QString ExifReader::ExifGetTag(QByteArrayView tiff, ByteOrder order, const Entry& entry, qint64* length, qint64* needed)
{
    const TypeLayout* layout = layoutOf(entry.type);
    if (!layout)
        return {};
    // 64 bits: a count of 2^32-1 values of 8 bytes does not wrap.
    const qint64 size = qint64(entry.count) * layout->width;
    if (length)
        *length = size;
    // Decides what the entry's last field means: two SHORTs lie in the field itself, three make it
    // an offset.
    const bool inEntry = entry.count <= layout->inEntry;
    const qint64 at = inEntry ? qint64(entry.valueAt) : qint64(entry.value);
    // Subtracting from the size after at has been tested keeps the comparison valid for damaged
    // counts. It also protects the slice below, since sliced requires its range to lie within the
    // view.
    if (at < 0 || at > tiff.size() || size > tiff.size() - at) {
        if (needed)
            *needed = std::max(*needed, at + size);
        return {};
    }
    ByteReader reader(tiff, order);
    reader.seek(qsizetype(at));
    const QByteArrayView run = QByteArrayView(tiff).sliced(qsizetype(at), qsizetype(size));
    switch (entry.type) {
    case kAscii: {
        // The view is read-only, so the bytes are copied before the NULs are replaced; a
        // terminating NUL becomes a trailing blank.
        QByteArray bytes = run.toByteArray();
        bytes.replace('\0', ' ');
        return bytesText(bytes);
    }
    // BYTE values held in the entry go on to the number loop, so 2, 3 is written "23"; longer runs
    // are taken as text.
    case kByte:
        if (!inEntry)
            return bytesText(run);
        break;
    case kUndefined:
        return bytesText(run);
    default:
        break;
    }
    QString text;
    // The size check above bounds this loop, as count values of the type's width are known to lie
    // in tiff. The reader moves on with each read, so the order of reads is the order of values.
    for (std::uint32_t i = 0; i < entry.count; ++i) {
        switch (entry.type) {
        case kByte: text += QString::number(reader.u8()); break;
        case kShort: text += QString::number(reader.u16()); break;
        case kLong: text += QString::number(reader.u32()); break;
        case kSLong: text += QString::number(reader.i32()); break;
        case kRational: {
            // The numerator is read in its own statement because C++ does not fix the order in
            // which function arguments are evaluated; two reads in one call could swap the parts.
            const double numerator = reader.u32();
            text += numberText(quotient(numerator, reader.u32()));
            break;
        }
        case kSRational: {
            const double numerator = reader.i32();
            text += numberText(quotient(numerator, reader.i32()));
            break;
        }
        default: break;
        }
    }
    return text;
}

int ExifReader::MgetEXIF(QByteArrayView tiff, bool followNext, ExifFacts& facts, QByteArray& irb, qint64* needed)
{
    // Cleared first because later reads raise it to a maximum and do not overwrite it.
    if (needed)
        *needed = 0;
    ByteReader header(tiff);
    const ByteOrder order = headerOrder(tiff);
    header.setOrder(order);
    header.skip(2);
    const std::uint16_t magic = header.u16();
    const std::uint32_t first = header.u32();
    if (!header.ok()) {
        // The header takes 8 bytes: mark 2, number 2, offset 4.
        if (needed)
            *needed = 8;
        return ResultCodes::kDamagedFork;
    }
    if (magic != 42)
        return kNotTiff;

    // The walk writes into its own copy, so a directory that turns out damaged or too long
    // leaves the facts as they were.
    ExifFacts found = facts;
    Walk walk(tiff, order, found, needed);
    QString compression = QStringLiteral("-1");
    QString photometric = QStringLiteral("-1");
    // Stays empty when tag 296 is missing. Empty text sorts before "2" in the comparison finish
    // makes, so the resolution is then given as dpi.
    QString unit;
    // Offset 0 is the header itself, so it can mean no raw directory; the EXIF pointer uses -1 for
    // that.
    qint64 rawDirectory = 0;
    qint64 exifDirectory = -1;
    // Directory 0 is entered from the start, so a pointer back to it is not followed. If both
    // pointers name one directory, it is read as the raw one and skipped as EXIF.
    QSet<qint64> visited{first};

    int count = 0;
    QList<Entry> entries;
    if (!walk.entries(first, count, entries))
        return ResultCodes::kDamagedFork;
    if (count > kLongestDirectory)
        return kDirectoryTooLong;
    for (const Entry& entry : entries) {
        switch (entry.tag) {
        case 330: rawDirectory = qint64(leadingNumber(walk.firstValueText(entry))); break;
        case 34377:
            // UNDEFINED and BYTE values are one byte wide, so count is the length in bytes and up
            // to 4 of them lie in the entry. irb is the caller's own array, not a copy like found.
            if (entry.type == 7 || entry.type == 1) {
                const qint64 at = entry.count <= 4 ? qint64(entry.valueAt) : qint64(entry.value);
                if (walk.fits(at, entry.count))
                    irb = tiff.sliced(qsizetype(at), qsizetype(entry.count)).toByteArray();
            }
            break;
        case 34665: exifDirectory = qint64(entry.value); break;
        default: walk.imageTag(entry, false, compression, unit, photometric); break;
        }
    }

    if (rawDirectory != 0 && !visited.contains(rawDirectory)) {
        visited.insert(rawDirectory);
        QList<Entry> raw;
        if (walk.entries(rawDirectory, count, raw) && count <= kLongestDirectory) {
            for (const Entry& entry : raw)
                walk.imageTag(entry, true, compression, unit, photometric);
        }
    }

    if (followNext && exifDirectory >= 0 && !visited.contains(exifDirectory)) {
        visited.insert(exifDirectory);
        QList<Entry> exif;
        // An EXIF directory beyond the bytes is no error: the walk still finishes and returns 0,
        // and needed tells how far to read for another try.
        if (walk.entries(exifDirectory, count, exif)) {
            if (count > kLongestDirectory) {
                facts = found;
                return kExifTooLong;
            }
            for (const Entry& entry : exif)
                walk.exifTag(entry);
        }
    }

    // Must follow the directory reads, since the maker line draws on directory 0 and the exposure
    // texts on the EXIF directory.
    finish(found, compression, unit, photometric);
    facts = found;
    return 0;
}
