/*
 * Holds user data as an editable list of items and turns it back into bytes. decode copies each
 * item's contents and notes how its header was written, the edits work on those contents, and
 * encode computes the sizes anew. Items are addressed by type and a 1-based index among items of
 * that type, resolved by positionOf at each call, so removing an item renumbers the later ones of
 * its type. Text edits replace or cut only the bytes of one text and leave its neighbours as they
 * were.
 */
#include "formats/QuickTimeUserDataList.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include <limits>

namespace {

constexpr int kItemHeader = 8;
constexpr int kTextHeader = 4;

struct TextSpan {
    std::uint16_t region = 0;
    qsizetype at = 0;        // where its length stands in the item
    qsizetype size = 0;      // header included
};

// The texts of an item, in order; false when they do not fill it exactly.
bool spansOf(const QByteArray& contents, QList<TextSpan>& out)
{
    out.clear();
    ByteReader in(contents);
    // Asking for one byte rather than four lets a stray tail of one to three bytes enter the loop
    // and fail there, instead of being passed over.
    while (in.has(1)) {
        const qsizetype at = in.position();
        const std::uint16_t length = in.u16();
        const std::uint16_t region = in.u16();
        in.view(length);
        if (!in.ok())
            return false;
        // A text of length 5 at position 0 has size 9, so the next one starts at 9.
        out.append({region, at, kTextHeader + qsizetype(length)});
    }
    return true;
}

}

int QuickTimeUserDataList::decode(QByteArrayView userData, QuickTimeUserDataList& out)
{
    out = QuickTimeUserDataList();
    QuickTimeUserDataList found;
    qint64 position = 0;
    while (position < userData.size()) {
        const QByteArrayView rest = userData.sliced(position);
        if (rest.size() == 4 && ByteReader(rest).u32() == 0) {
            // Kept as a flag, not an item, so that encode writes the zero after items appended
            // later as well.
            found.m_terminated = true;
            break;
        }
        QuickTimeUserData::AtomHeader header;
        const int err = QuickTimeUserData::readAtomHeader(
            rest.first(qMin<qint64>(rest.size(), QuickTimeUserData::kLongestHeader)), rest.size(), header);
        if (err != 0)
            return err;
        // The wide mark makes encode use the 64-bit header again. An atom whose size was given as
        // 0, up to the end, is not marked and comes back with its size written out.
        found.m_items.append({header.type, rest.sliced(header.headerSize, header.size - header.headerSize).toByteArray(),
                              header.headerSize == QuickTimeUserData::kLongestHeader});
        position += header.size;
    }
    out = found;
    return 0;
}

QByteArray QuickTimeUserDataList::encode() const
{
    QByteArray bytes;
    ByteWriter out(bytes);
    for (const Item& item : m_items) {
        const qint64 size = kItemHeader + item.contents.size();
        // size counts the short header; the wide one is 8 bytes longer. Ten bytes of contents give
        // 18 in the short form and 26 in the wide one.
        if (item.wide || size > std::numeric_limits<std::uint32_t>::max())
            out.u32(1).u32(item.type).u64(std::uint64_t(size + 8));
        else
            out.u32(std::uint32_t(size)).u32(item.type);
        out.bytes(item.contents);
    }
    if (m_terminated)
        out.u32(0);
    return bytes;
}

// The result is also the highest index that finds an item of this type.
int QuickTimeUserDataList::count(std::uint32_t type) const
{
    int n = 0;
    for (const Item& item : m_items) {
        if (item.type == type)
            ++n;
    }
    return n;
}

qsizetype QuickTimeUserDataList::positionOf(std::uint32_t type, int index) const
{
    int n = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // n grows only on a matching type, so for types A, B, A the second A is at position 2. An
        // index of 0 or less matches nothing and gives -1.
        if (m_items.at(i).type == type && ++n == index)
            return i;
    }
    return -1;
}

bool QuickTimeUserDataList::textIn(std::uint32_t type, int index, std::uint16_t region, QByteArray* bytes) const
{
    const qsizetype at = positionOf(type, index);
    if (at < 0)
        return false;
    ByteReader in(m_items.at(at).contents);
    // More lenient than spansOf: a short tail is ignored, and a text ahead of a damaged one is
    // still found. An item can therefore be read here and yet be refused by putText.
    while (in.has(4)) {
        const std::uint16_t length = in.u16();
        const std::uint16_t textRegion = in.u16();
        const QByteArrayView text = in.view(length);
        if (!in.ok())
            return false;
        if (textRegion == region) {
            // With a null pointer the call only asks whether the text exists.
            if (bytes)
                *bytes = text.toByteArray();
            return true;
        }
    }
    return false;
}

bool QuickTimeUserDataList::firstText(std::uint32_t type, int index, Text& out) const
{
    out = Text();
    const qsizetype at = positionOf(type, index);
    if (at < 0)
        return false;
    const QByteArray& contents = m_items.at(at).contents;
    ByteReader in(contents);
    const std::uint16_t length = in.u16();
    const std::uint16_t region = in.u16();
    // The item exists but is too short for a text header: still true, with an empty text. False
    // means there is no such item.
    if (!in.ok())
        return true;
    out.region = region;
    // mid stops at the end of the contents, so a length of 10 with 6 bytes left gives those 6.
    out.bytes = contents.mid(4, length);
    return true;
}

bool QuickTimeUserDataList::remove(std::uint32_t type, int index)
{
    const qsizetype at = positionOf(type, index);
    if (at < 0)
        return false;
    // The next item of this type takes over the index; to remove them all, keep removing index 1.
    m_items.removeAt(at);
    return true;
}

int QuickTimeUserDataList::appendText(std::uint32_t type, std::uint16_t region, const QByteArray& bytes)
{
    // The length is stored in 16 bits, so 65535 bytes is the most a text can hold.
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max())
        return ResultCodes::kParamErr;
    QByteArray contents;
    ByteWriter(contents).u16(std::uint16_t(bytes.size())).u16(region).bytes(bytes);
    m_items.append({type, contents, false});
    return 0;
}

void QuickTimeUserDataList::appendItem(std::uint32_t type, const QByteArray& contents)
{
    // Contents go in unchecked; for a text item they must already carry the length and region of
    // each text.
    m_items.append({type, contents, false});
}

bool QuickTimeUserDataList::itemContents(std::uint32_t type, int index, QByteArray& out) const
{
    const qsizetype at = positionOf(type, index);
    if (at < 0)
        return false;
    out = m_items.at(at).contents;
    return true;
}

int QuickTimeUserDataList::putText(std::uint32_t type, int index, std::uint16_t region, const QByteArray& bytes)
{
    const qsizetype at = positionOf(type, index);
    if (at < 0)
        return kItemNotFound;
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max())
        return ResultCodes::kParamErr;
    QByteArray& contents = m_items[at].contents;
    QList<TextSpan> spans;
    // Checked before any change, so a damaged item stays untouched.
    if (!spansOf(contents, spans))
        return ResultCodes::kDamagedFork;
    QByteArray text;
    ByteWriter(text).u16(std::uint16_t(bytes.size())).u16(region).bytes(bytes);
    for (const TextSpan& span : spans) {
        if (span.region == region) {
            // Later texts shift, which makes the remaining spans stale; returning at once keeps
            // them from being used. Only the first text of the region is replaced.
            contents.replace(span.at, span.size, text);
            return 0;
        }
    }
    // Reached also for an item without contents, which then gets its first text.
    contents.append(text);
    return 0;
}

bool QuickTimeUserDataList::removeText(std::uint32_t type, int index, std::uint16_t region, int* left)
{
    const qsizetype at = positionOf(type, index);
    QList<TextSpan> spans;
    if (at < 0 || !spansOf(m_items.at(at).contents, spans))
        return false;
    for (const TextSpan& span : spans) {
        if (span.region == region) {
            m_items[at].contents.remove(span.at, span.size);
            // The item stays in the list even when this is 0; dropping it is up to the caller,
            // through remove.
            if (left)
                *left = int(spans.size() - 1);
            return true;
        }
    }
    return false;
}
