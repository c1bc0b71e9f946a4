/*
 * Loads classic styled text into a document and turns a document's formatting back into 'styl'
 * runs. load puts the decoded text in place first, because applyStyleRuns selects ranges by
 * position in it. Besides the visible formatting, applyStyleRuns stores the run's original font
 * number, metrics and 16-bit colour as custom properties. runOf reads those back, keeping the font
 * number and colour only while they still match what the text shows. styleResourceOf and
 * onlyPlainStyle both judge formatting through runOf, so differences a run cannot hold do not
 * count for either.
 */
#include "text/StyledTextFile.h"

#include "formats/ResultCodes.h"
#include "formats/StyledTextRuns.h"
#include "foundation/Exc.h"
#include "foundation/TextUtilitiesModul.h"
#include "items/BinaryStream.h"
#include "items/FolderItem.h"
#include "items/ItemResourceFork.h"
#include "text/TextBytes.h"

#include <QFont>
#include <QFontDatabase>
#include <QPen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kPreferredStylId = 128;

// Classic font family numbers, mapped to what a Linux desktop has.
QString familyOf(int fontId)
{
    // An unlisted number gives an empty family, which applyStyleRuns leaves unset. Such a number
    // still survives: a run with font 5 has no family, familyOf(5) is empty too, and fontIdOf
    // returns 5.
    switch (fontId) {
    case 2: case 20:
        return QStringLiteral("serif");
    case 4: case 22:
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    case 3: case 21:
        return QStringLiteral("sans-serif");
    default:
        return {};
    }
}

// The classic font number a format stands for: the one it was loaded with while its family
// is still the one that number maps to, else the number of its generic family, else 0.
int fontIdOf(const QTextCharFormat& chars)
{
    // Only the first family of the format decides.
    const QStringList families = chars.fontFamilies().toStringList();
    const QString family = families.value(0);
    if (chars.hasProperty(StyledTextFile::kFontIdProperty)) {
        const int kept = chars.property(StyledTextFile::kFontIdProperty).toInt();
        // Several numbers share a family, so the stored one is preferred. Text loaded with font 2
        // stays 2 while it is serif; changed to sans-serif, it no longer matches and becomes 21
        // below.
        if (familyOf(kept) == family)
            return kept;
    }
    if (family.isEmpty())
        return 0;
    for (const int id : {20, 22, 21})
        if (familyOf(id) == family)
            return id;
    return 0;
}

std::uint8_t faceOf(const QTextCharFormat& chars)
{
    std::uint8_t face = 0;
    // Weights below QFont::Bold, such as demi-bold, are not bold in a run.
    if (chars.fontWeight() >= QFont::Bold)
        face |= StyledTextRuns::kBold;
    if (chars.fontItalic())
        face |= StyledTextRuns::kItalic;
    if (chars.fontUnderline())
        face |= StyledTextRuns::kUnderline;
    // The property alone proves nothing, because applyStyleRuns gives text without an outline a
    // pen of style NoPen.
    if (chars.hasProperty(QTextFormat::TextOutline) && chars.textOutline().style() != Qt::NoPen)
        face |= StyledTextRuns::kOutline;
    if (chars.property(StyledTextFile::kShadowProperty).toBool())
        face |= StyledTextRuns::kShadow;
    // A format without a stretch answers 0, which must count as neither condensed nor extended.
    const int stretch = chars.fontStretch();
    if (stretch > 0 && stretch < QFont::Unstretched)
        face |= StyledTextRuns::kCondense;
    if (stretch > QFont::Unstretched)
        face |= StyledTextRuns::kExtend;
    return face;
}

// A character format as a 'styl' run, its start left at 0.
StyledTextRuns::Run runOf(const QTextCharFormat& chars)
{
    StyledTextRuns::Run run;
    run.lineHeight = static_cast<std::int16_t>(chars.property(StyledTextFile::kLineHeightProperty).toInt());
    run.fontAscent = static_cast<std::int16_t>(chars.property(StyledTextFile::kAscentProperty).toInt());
    run.fontId = static_cast<std::int16_t>(fontIdOf(chars));
    run.face = faceOf(chars);
    // Fractions of a point are rounded, so 12.5 becomes 13. An unset size gives 0, which
    // applyStyleRuns in turn leaves unset.
    run.size = static_cast<std::int16_t>(std::clamp(std::lround(chars.fontPointSize()), 0L, 32767L));
    // Without a foreground brush the text counts as black.
    const QColor colour = chars.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : chars.foreground().color();
    const qulonglong kept = chars.property(StyledTextFile::kRunColourProperty).toULongLong();
    // The stored value packs red from bit 32, green from bit 16 and blue from bit 0. These shifts
    // take the high byte of each, which is the part applyStyleRuns shows.
    const QColor keptColour(int(kept >> 40 & 0xFF), int(kept >> 24 & 0xFF), int(kept >> 8 & 0xFF));
    if (chars.hasProperty(StyledTextFile::kRunColourProperty) && keptColour == colour) {
        // The shown colour is unchanged, so the full 16-bit channels are written back. A red of
        // 0xDD6B shows as 0xDD and returns as 0xDD6B here, where scaling the shown value would
        // give 0xDDDD.
        run.red = static_cast<std::uint16_t>(kept >> 32);
        run.green = static_cast<std::uint16_t>(kept >> 16);
        run.blue = static_cast<std::uint16_t>(kept);
    } else {
        // Multiplying by 257 repeats the byte in both halves, so 0xFF becomes 0xFFFF and 0 stays
        // 0.
        run.red = static_cast<std::uint16_t>(colour.red() * 257);
        run.green = static_cast<std::uint16_t>(colour.green() * 257);
        run.blue = static_cast<std::uint16_t>(colour.blue() * 257);
    }
    return run;
}

QByteArray stylResource(const FolderItem& file)
{
    // An empty result stands both for a file without a resource fork and for a fork without a
    // 'styl' resource.
    auto fork = file.OpenResourceFork();
    if (!fork)
        return {};
    if (fork->hasResource(QStringLiteral("styl"), kPreferredStylId))
        return fork->GetResource(QStringLiteral("styl"), kPreferredStylId);
    // Without the preferred number, the first 'styl' resource at index 0 is taken, whatever its
    // number.
    if (fork->ResourceCount(QStringLiteral("styl")) > 0)
        return fork->GetResource(QStringLiteral("styl"), fork->ResourceID(QStringLiteral("styl"), 0));
    return {};
}

}

namespace StyledTextFile {

void applyStyleRuns(const QByteArray& styl, QTextDocument& document)
{
    // Mac OS Roman: a byte is a character.
    QList<qint64> offsets;
    // The count includes the document's final paragraph separator, so the list gets one entry past
    // the text, as the other overload expects. For "abc" the entries are 0 to 3.
    for (int i = 0; i < document.characterCount(); ++i)
        offsets.append(i);
    applyStyleRuns(styl, document, offsets);
}

void applyStyleRuns(const QByteArray& styl, QTextDocument& document, const QList<qint64>& byteOffsets)
{
    // A damaged resource keeps the runs that were there whole, and those are applied.
    StyledTextRuns decoded;
    StyledTextRuns::decode(styl, decoded);
    const QList<StyledTextRuns::Run>& runs = decoded.runs();
    // Both counts hold one entry more than the text has characters. The smaller one bounds every
    // position used below, should the list and the document differ in length.
    const qint64 textLength = std::min<qint64>(document.characterCount() - 1, byteOffsets.size() - 1);
    if (textLength <= 0)
        return;
    // The character at which a byte offset starts: one that starts inside a character counts
    // from that character.
    auto charAt = [&](qint64 byte) {
        // The search needs ascending offsets. A byte past the last entry gives an index above
        // textLength, which the checks on start and end below deal with.
        const auto found = std::lower_bound(byteOffsets.begin(), byteOffsets.begin() + textLength + 1, byte);
        return qint64(found - byteOffsets.begin());
    };
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const StyledTextRuns::Run& run = runs[i];
        const qint64 start = charAt(run.start);
        // Leaving the loop instead of skipping one run relies on the runs being in ascending order
        // of start.
        if (start >= textLength)
            return;
        // A run stores no length: it ends where the next one starts, and the last one reaches the
        // end of the text.
        const qint64 end = i + 1 < runs.size() ? std::min<qint64>(textLength, charAt(runs[i + 1].start)) : textLength;
        // Of two runs with the same start the earlier one covers nothing, so the later one
        // applies.
        if (end <= start)
            continue;

        QTextCharFormat format;
        const QString family = familyOf(run.fontId);
        if (!family.isEmpty())
            format.setFontFamilies({family});
        format.setFontWeight(run.face & StyledTextRuns::kBold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.face & StyledTextRuns::kItalic);
        format.setFontUnderline(run.face & StyledTextRuns::kUnderline);
        format.setTextOutline(run.face & StyledTextRuns::kOutline ? QPen(QColor(run.red >> 8, run.green >> 8, run.blue >> 8))
                                                                 : QPen(Qt::NoPen));
        format.setProperty(kShadowProperty, bool(run.face & StyledTextRuns::kShadow));
        // A stretch holds one value, so condensed is chosen when a run has both bits set.
        format.setFontStretch(run.face & StyledTextRuns::kCondense  ? int(QFont::Condensed)
                              : run.face & StyledTextRuns::kExtend ? int(QFont::Expanded)
                                                                   : int(QFont::Unstretched));
        if (run.size > 0)
            format.setFontPointSize(run.size);
        format.setForeground(QColor(run.red >> 8, run.green >> 8, run.blue >> 8));
        format.setProperty(kFontIdProperty, int(run.fontId));
        format.setProperty(kLineHeightProperty, int(run.lineHeight));
        format.setProperty(kAscentProperty, int(run.fontAscent));
        // The colour set above holds only the high byte of each channel; this keeps all 48 bits
        // for runOf. The casts to 64 bits must come before the shifts.
        format.setProperty(kRunColourProperty, qulonglong(run.red) << 32 | qulonglong(run.green) << 16 | run.blue);
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        // The run is the whole style: what it leaves out (a size of 0) is the default.
        cursor.setCharFormat(format);
    }
}

QByteArray styleResourceOf(const QTextDocument& document, const TextBytes& format)
{
    // toPlainText gives one character for each document position, so a fragment's position can
    // index the offsets directly.
    const QString text = document.toPlainText();
    const QList<qint64> offsets = format.byteOffsets(text);
    StyledTextRuns runs;
    // Blocks and fragments are walked in document order, so the starts of the appended runs
    // ascend.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.position() >= offsets.size())
                continue;
            StyledTextRuns::Run run = runOf(fragment.charFormat());
            run.start = static_cast<std::uint32_t>(std::min<qint64>(offsets[fragment.position()], UINT32_MAX));
            // Neighbours that look the same are one run.
            if (!runs.runs().isEmpty()) {
                StyledTextRuns::Run previous = runs.runs().last();
                // With the starts made equal, the comparison depends on the style alone. Two
                // adjacent fragments at 0 and 5 in the same style give a single run at 0.
                previous.start = run.start;
                if (previous == run)
                    continue;
            }
            runs.append(run);
        }
    }
    // A document without text fragments gives an empty array instead of an encoded resource
    // holding no runs.
    return runs.runs().isEmpty() ? QByteArray() : runs.encode();
}

bool onlyPlainStyle(const QTextDocument& document, const QTextCharFormat& plain)
{
    // Every run compared here comes from runOf with its start at 0, so position plays no part.
    // Text that mixes unformatted and base-style fragments still counts as plain, and so does an
    // empty document.
    const StyledTextRuns::Run unset = runOf(QTextCharFormat());
    const StyledTextRuns::Run base = runOf(plain);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const StyledTextRuns::Run run = runOf(it.fragment().charFormat());
            if (!(run == unset) && !(run == base))
                return false;
        }
    }
    return true;
}

int load(const FolderItem& file, QTextDocument& document)
{
    try {
        if (file.isNil() || !file.Exists())
            return ResultCodes::kFileNotFound;
        int error = 0;
        auto stream = file.OpenAsBinaryFile(false, &error);
        // A missing stream without an error number must still answer a failure, since 0 means
        // success.
        if (!stream)
            return error ? error : ResultCodes::kIOError;
        QByteArray data = stream->Read(file.Length());
        // Classic styled text is Mac OS Roman: one byte is one character, so the style
        // offsets stay valid.
        QString text = TextUtilitiesModul::decodeAs(data, QStringLiteral("macintosh"));
        // The replacement is one character for one, so the style offsets still hold. Even a CR LF
        // pair stays two characters and becomes two line ends.
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // This replaces the contents together with their formatting, so the runs can only be
        // applied afterwards.
        document.setPlainText(text);
        applyStyleRuns(stylResource(file), document);
        return 0;
    } catch (...) {
        // Any exception ends here: it is reported and answered as an I/O error instead of reaching
        // the caller.
        Exc::MR(std::current_exception(), "StyledTextFile.load");
        return ResultCodes::kIOError;
    }
}

}
