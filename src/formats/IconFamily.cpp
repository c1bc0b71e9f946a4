/*
 * Reads, writes, builds and draws icon families held as a list of typed byte blocks. That list,
 * m_elements, is what the methods share: decode fills it, fromImage and setDeepMember put encoded
 * pictures into it, encode writes it out, and image, member, bestImage and composed decode pixels
 * from it anew at each call. kMembers ties a type to its size and depth for both directions, so
 * reading and writing agree on the layout. Elements of unknown type are kept and written back but
 * not drawn. When reading pixels, image, member and composed turn an exception into a null image.
 */
#include "formats/IconFamily.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <QPainter>

#include <array>
#include <climits>

namespace {

// How a member's bytes are laid out, not just how deep it is: Bits1 holds an icon and its mask
// together, Mask8 holds opacity alone, and Png is a whole picture file.
enum class Depth { Bits1, Bits4, Bits8, Rgb, Mask8, Png };

struct MemberLayout {
    const char* type;
    // Side of the square, in pixels.
    int size;
    Depth depth;
    bool written;               // fromImage makes it
};

// In the order fromImage writes them: small to large, depth by depth.
constexpr MemberLayout kMembers[] = {
    {"ics#", 16, Depth::Bits1, true}, {"ics4", 16, Depth::Bits4, true}, {"ics8", 16, Depth::Bits8, true},
    {"is32", 16, Depth::Rgb, true},   {"s8mk", 16, Depth::Mask8, true},
    {"ICN#", 32, Depth::Bits1, true}, {"icl4", 32, Depth::Bits4, true}, {"icl8", 32, Depth::Bits8, true},
    {"il32", 32, Depth::Rgb, true},   {"l8mk", 32, Depth::Mask8, true},
    {"ich#", 48, Depth::Bits1, true}, {"ich4", 48, Depth::Bits4, true}, {"ich8", 48, Depth::Bits8, true},
    {"ih32", 48, Depth::Rgb, true},   {"h8mk", 48, Depth::Mask8, true},
    {"it32", 128, Depth::Rgb, true},  {"t8mk", 128, Depth::Mask8, true},
    {"icp4", 16, Depth::Png, false},  {"icp5", 32, Depth::Png, false},  {"ic11", 32, Depth::Png, false},
    {"icp6", 64, Depth::Png, false},  {"ic12", 64, Depth::Png, false},  {"ic07", 128, Depth::Png, false},
    {"ic08", 256, Depth::Png, false}, {"ic13", 256, Depth::Png, false}, {"ic09", 512, Depth::Png, false},
    {"ic14", 512, Depth::Png, false}, {"ic10", 1024, Depth::Png, false},
};

// The family and its elements start alike: a four-byte type, then a four-byte length that counts
// these 8 bytes too.
constexpr int kFamilyHeaderSize = 8;
// An element can be as short as its header, so the file size alone would allow a very long list;
// decode refuses more than this.
constexpr int kMostElements = 1024;

// The 16-colour system palette.
constexpr std::array<QRgb, 16> kPalette4 = {
    0xFFFFFF, 0xFCF305, 0xFF6402, 0xDD0806, 0xF20884, 0x4600A5, 0x0000D4, 0x02ABEA,
    0x1FB714, 0x006411, 0x562C05, 0x90713A, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
};

// The 256-colour system palette: the 6x6x6 cube from white down (black left out), ramps of
// red, green, blue and grey in the steps the cube lacks, then black.
constexpr std::array<QRgb, 256> makePalette8()
{
    // The counts must fill the table exactly: 215 cube colours, 40 ramp colours and black make
    // 256. Entries carry no alpha, so decodeMember adds it.
    std::array<QRgb, 256> palette{};
    constexpr unsigned cube[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    constexpr unsigned ramp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    std::size_t i = 0;
    // Blue changes fastest: index 0 is FFFFFF, 1 is FFFFCC and 6 is FFCCFF. The order fixes the
    // meaning of stored pixel bytes, so it must not change.
    for (unsigned r : cube)
        for (unsigned g : cube)
            for (unsigned b : cube)
                if (r != 0 || g != 0 || b != 0)
                    palette[i++] = (r << 16) | (g << 8) | b;
    // Red takes indexes 215 to 224, green 225 to 234 and blue 235 to 244.
    for (unsigned shift : {16U, 8U, 0U})
        for (unsigned v : ramp)
            palette[i++] = v << shift;
    // The multiplication repeats the byte in the three channels: 0xEE gives EEEEEE.
    for (unsigned v : ramp)
        palette[i++] = v * 0x010101;
    palette[i] = 0;
    return palette;
}
constexpr std::array<QRgb, 256> kPalette8 = makePalette8();

// Null for a type the table does not know, which callers take as an element they cannot draw.
const MemberLayout* memberOf(const QByteArray& type)
{
    for (const MemberLayout& member : kMembers)
        if (type == member.type)
            return &member;
    return nullptr;
}

// Gives the first match only. Two PNG rows can share a size, so image searches the table itself
// instead of calling this for them.
const MemberLayout* memberAt(int size, Depth depth)
{
    for (const MemberLayout& member : kMembers)
        if (member.size == size && member.depth == depth)
            return &member;
    return nullptr;
}

// The least data a member needs. At size 32 that is 256 bytes for Bits1, 512 for Bits4, 1024 for
// Bits8 and Mask8, and 4096 for Rgb; a PNG has no fixed length and gives 0.
int bytesFor(int size, Depth depth)
{
    const int pixels = size * size;
    switch (depth) {
    case Depth::Bits1: return pixels / 4;          // icon and mask, one bit a pixel each
    case Depth::Bits4: return pixels / 2;
    case Depth::Bits8:
    case Depth::Mask8: return pixels;
    case Depth::Rgb: return pixels * 4;            // unpacked: a pad byte and R, G, B
    case Depth::Png: return 0;
    }
    return 0;
}

// Bits run from the high end of a byte: index 10 is in byte 1, shifted down by 5. The length is
// not checked here, so callers compare it with bytesFor first.
bool bitAt(const QByteArray& bits, int offset, int index)
{
    return (static_cast<unsigned char>(bits[offset + index / 8]) >> (7 - index % 8)) & 1;
}

// The 24-bit colours: unpacked, or each channel packed in turn. A run or a literal may not
// cross the end of its channel.
bool unpackRgb(QByteArrayView data, int size, std::array<QByteArray, 3>& channels)
{
    const qsizetype pixels = qsizetype(size) * size;
    // Nothing in the data says whether it is packed; the exact unpacked length, 1024 bytes at size
    // 16, decides it.
    if (data.size() == pixels * 4) {
        for (int c = 0; c < 3; ++c) {
            channels[c].resize(pixels);
            // The 1 steps over the pad byte ahead of red.
            for (qsizetype i = 0; i < pixels; ++i)
                channels[c][i] = data[i * 4 + 1 + c];
        }
        return true;
    }
    qsizetype pos = 0;
    for (int c = 0; c < 3; ++c) {
        QByteArray& channel = channels[c];
        channel.reserve(pixels);
        while (channel.size() < pixels) {
            if (pos >= data.size())
                return false;
            const auto control = static_cast<unsigned char>(data[pos++]);
            const qsizetype left = pixels - channel.size();
            // A set high bit means one byte repeated 3 to 130 times: 0x80 stands for 3 and 0xFF
            // for 130. Both the room left in the channel and the presence of the byte are checked
            // before anything is appended.
            if (control & 0x80) {
                const qsizetype count = control - 0x80 + 3;
                if (count > left || pos >= data.size())
                    return false;
                channel.append(count, data[pos++]);
            } else {
                // A literal of 1 to 128 bytes: control 0x00 copies one and 0x7F copies 128.
                const qsizetype count = control + 1;
                if (count > left || count > data.size() - pos)
                    return false;
                channel.append(data.sliced(pos, count));
                pos += count;
            }
        }
    }
    // Bytes left over after the third channel are ignored.
    return true;
}

// The reverse of the packed form in unpackRgb. At each position it takes a run if three or more
// bytes are equal, else gathers a literal up to the next such run.
QByteArray packChannel(const QByteArray& channel)
{
    QByteArray out;
    const qsizetype n = channel.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype run = 1;
        while (i + run < n && run < 130 && channel[i + run] == channel[i])
            ++run;
        // Two equal bytes cost two bytes as a run as well, so they stay in the literal.
        if (run >= 3) {
            // A run of 3 is written as 0x80 and the longest, 130, as 0xFF, which just fits the
            // byte.
            out.append(char(0x80 + run - 3)).append(channel[i]);
            i += run;
            continue;
        }
        // The literal holds at least one byte: three equal bytes at its start would have been
        // taken as a run above, so the break cannot come at once. That keeps the outer loop moving
        // and the length byte from going negative.
        const qsizetype start = i;
        while (i < n && i - start < 128) {
            if (i + 2 < n && channel[i] == channel[i + 1] && channel[i] == channel[i + 2])
                break;
            ++i;
        }
        out.append(char(i - start - 1)).append(channel.sliced(start, i - start));
    }
    return out;
}

// A member's pixels (opaque) or its mask (in the alpha channel); null when the data is short.
QImage decodeMember(const MemberLayout& member, const QByteArray& data)
{
    const int size = member.size;
    if (member.depth == Depth::Png) {
        // Data of another format gives a null image, which lets image try the next member of that
        // size.
        if (!data.startsWith("\x89PNG"))
            return {};
        // The picture keeps its own dimensions, which may differ from member.size; image rescales
        // it when they do.
        QImage png = QImage::fromData(data, "PNG");
        return png.isNull() ? png : png.convertToFormat(QImage::Format_ARGB32);
    }
    QImage image(size, size, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    if (member.depth == Depth::Rgb) {
        // 'it32' data starts with four bytes of zero.
        QByteArrayView packed(data);
        // The four bytes are dropped unless the length is exactly that of unpacked data, 65536 at
        // size 128. Data shorter than four bytes becomes an empty view, which unpackRgb then
        // rejects.
        if (qstrcmp(member.type, "it32") == 0 && packed.size() != qsizetype(size) * size * 4)
            packed = packed.size() >= 4 ? packed.sliced(4) : QByteArrayView();
        std::array<QByteArray, 3> channels;
        if (!unpackRgb(packed, size, channels))
            return {};
        for (int i = 0; i < size * size; ++i)
            image.setPixel(i % size, i / size,
                           qRgb(static_cast<unsigned char>(channels[0][i]), static_cast<unsigned char>(channels[1][i]),
                                static_cast<unsigned char>(channels[2][i])));
        return image;
    }
    // Extra bytes are accepted; too few would make the loop below read past the end.
    if (data.size() < bytesFor(size, member.depth))
        return {};
    for (int i = 0; i < size * size; ++i) {
        QRgb pixel = 0;
        switch (member.depth) {
        // In the icon half a set bit is black and a clear one white; the mask half is left to
        // applyBitMask.
        case Depth::Bits1: pixel = bitAt(data, 0, i) ? 0xFF000000 : 0xFFFFFFFF; break;
        case Depth::Bits4: {
            const auto byte = static_cast<unsigned char>(data[i / 2]);
            // The left pixel of a pair is the high half of the byte: 0x3F gives colours 3 and 15.
            pixel = 0xFF000000 | kPalette4[i % 2 == 0 ? byte >> 4 : byte & 0x0F];
            break;
        }
        case Depth::Bits8: pixel = 0xFF000000 | kPalette8[static_cast<unsigned char>(data[i])]; break;
        // The opacity goes into alpha over black. image copies it from there, and member turns it
        // into grey.
        case Depth::Mask8: pixel = qRgba(0, 0, 0, static_cast<unsigned char>(data[i])); break;
        default: break;
        }
        image.setPixel(i % size, i / size, pixel);
    }
    return image;
}

// The 1-bit mask kept in the second half of a '#' member.
bool applyBitMask(QImage& image, const QByteArray& member, int size)
{
    // Without a full second half the image is left as it was, opaque; image ignores the result for
    // that reason.
    if (member.size() < bytesFor(size, Depth::Bits1))
        return false;
    // The icon half comes first: at size 32 the mask starts at byte 128.
    const int offset = size * size / 8;
    for (int i = 0; i < size * size; ++i) {
        if (!bitAt(member, offset, i))
            image.setPixel(i % size, i / size, 0);
    }
    return true;
}

// Compares squared distances, at most 195075, so an int is enough. Of equally near colours the
// lowest index wins, because a later one must be strictly closer.
int nearestIndex(QRgb colour, const QRgb* palette, int count)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < count; ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Old readers draw these members without alpha: their colours are composed over white.
QRgb overWhite(QRgb pixel)
{
    const int a = qAlpha(pixel);
    // Alpha 0 gives white and alpha 255 the colour itself; black at alpha 128 becomes 127.
    auto blend = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

// Expects an image already scaled to member.size, since it reads pixels by that size without
// checking. fromImage and setDeepMember both scale first.
QByteArray encodeMember(const MemberLayout& member, const QImage& image)
{
    const int size = member.size;
    const int pixels = size * size;
    QByteArray out;
    switch (member.depth) {
    case Depth::Rgb: {
        // decodeMember drops these four bytes again; without them it would cut into the packed red
        // channel.
        if (qstrcmp(member.type, "it32") == 0)
            out = QByteArray(4, '\0');
        // Red, green and blue in that order, as unpackRgb expects. Colours are stored as they are,
        // not over white, because the opacity goes into the separate 8-bit mask.
        for (int shift : {16, 8, 0}) {
            QByteArray channel(pixels, '\0');
            for (int i = 0; i < pixels; ++i)
                channel[i] = char((image.pixel(i % size, i / size) >> shift) & 0xFF);
            out += packChannel(channel);
        }
        return out;
    }
    case Depth::Mask8:
        out.resize(pixels);
        for (int i = 0; i < pixels; ++i)
            out[i] = char(qAlpha(image.pixel(i % size, i / size)));
        return out;
    case Depth::Bits8:
    case Depth::Bits4: {
        const bool eight = member.depth == Depth::Bits8;
        // Must start as zeros: at 4 bits two pixels are combined into one byte with OR.
        out = QByteArray(bytesFor(size, member.depth), '\0');
        for (int i = 0; i < pixels; ++i) {
            const QRgb colour = overWhite(image.pixel(i % size, i / size));
            const int index = eight ? nearestIndex(colour, kPalette8.data(), 256) : nearestIndex(colour, kPalette4.data(), 16);
            if (eight)
                out[i] = char(index);
            else
                out[i / 2] = char(out[i / 2] | (i % 2 == 0 ? index << 4 : index));
        }
        return out;
    }
    case Depth::Bits1: {
        out = QByteArray(bytesFor(size, member.depth), '\0');
        // One pass fills both halves. The icon bit is set for dark pixels and the mask bit from
        // half opacity up, so a fully transparent pixel counts as white and leaves both clear.
        for (int i = 0; i < pixels; ++i) {
            const QRgb pixel = image.pixel(i % size, i / size);
            const char bit = char(0x80 >> (i % 8));
            if (qGray(overWhite(pixel)) < 128)
                out[i / 8] = char(out[i / 8] | bit);
            if (qAlpha(pixel) >= 128)
                out[pixels / 8 + i / 8] = char(out[pixels / 8 + i / 8] | bit);
        }
        return out;
    }
    case Depth::Png: break;
    }
    return out;
}

}

int IconFamily::decode(const QByteArray& bytes, IconFamily& result)
{
    try {
        // Filled aside, so damage leaves the caller's family empty rather than half read.
        result = IconFamily();
        IconFamily out;
        ByteReader in(bytes);
        const QByteArrayView magic = in.view(4);
        const quint32 total = in.u32();
        if (!in.ok() || magic != "icns")
            return ResultCodes::kDamagedFork;
        // A total below the real size is accepted and the bytes after it are ignored; one beyond
        // the data is refused.
        if (total < kFamilyHeaderSize || total > quint32(bytes.size()))
            return ResultCodes::kDamagedFork;
        // Only the bytes the family says it holds.
        ByteReader elements(QByteArrayView(bytes).first(total));
        elements.seek(kFamilyHeaderSize);
        while (!elements.atEnd()) {
            // Kept because the length is measured from the type, not from where the reader stands
            // after the header.
            const qsizetype start = elements.position();
            const QByteArray type = elements.bytes(4);
            const quint32 length = elements.u32();
            if (!elements.ok() || out.m_elements.size() >= kMostElements)
                return ResultCodes::kDamagedFork;
            // The length counts the element's own header: less would point into itself.
            if (length < kFamilyHeaderSize || length > quint64(elements.size() - start))
                return ResultCodes::kDamagedFork;
            // A length of 8 gives an element with empty data, which is kept.
            out.m_elements.append({type, elements.bytes(length - kFamilyHeaderSize)});
        }
        // Reached only once the walk has ended without damage.
        result = out;
        return 0;
    } catch (...) {
        result = IconFamily();
        return ResultCodes::kDamagedFork;
    }
}

QByteArray IconFamily::encode() const
{
    QByteArray out;
    ByteWriter writer(out);
    // The total is not known yet; the zero holds its place until patchU32 fills it in at offset 4.
    writer.bytes("icns").u32(0);
    // Types are padded or cut to four bytes, since a different length would shift what follows.
    for (const Element& element : m_elements)
        writer.bytes(element.type.leftJustified(4, '\0', true))
            .u32(quint32(element.data.size() + kFamilyHeaderSize))
            .bytes(element.data);
    writer.patchU32(4, quint32(out.size()));
    return out;
}

// A null image gives a family with no elements; otherwise the rows marked as written are encoded
// in table order.
IconFamily IconFamily::fromImage(const QImage& image)
{
    IconFamily family;
    if (image.isNull())
        return family;
    int scaledSize = 0;
    QImage scaled;
    for (const MemberLayout& member : kMembers) {
        if (!member.written)
            continue;
        // Rows of one size stand together, so the picture is scaled once for each of the four
        // sizes. Each scaling starts from the original, so no loss builds up.
        if (member.size != scaledSize) {
            scaledSize = member.size;
            scaled = image.scaled(scaledSize, scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
        }
        family.m_elements.append({member.type, encodeMember(member, scaled)});
    }
    return family;
}

// The first element of the type counts. A missing element and one without data look the same to
// the caller.
QByteArray IconFamily::element(const QByteArray& type) const
{
    for (const Element& element : m_elements)
        if (element.type == type)
            return element.data;
    return {};
}

// A replaced element keeps its place in the file; a new type goes to the end. If a type occurs
// twice, the first one is changed, the same one element returns.
void IconFamily::setElement(const QByteArray& type, const QByteArray& data)
{
    for (Element& element : m_elements) {
        if (element.type == type) {
            element.data = data;
            return;
        }
    }
    m_elements.append({type, data});
}

QImage IconFamily::image(int size) const
{
    try {
        // Newer files may hold two PNG members of one size ('icp5' and 'ic11' at 32).
        auto decoded = [this, size](Depth depth) -> QImage {
            for (const MemberLayout& member : kMembers) {
                if (member.size != size || member.depth != depth)
                    continue;
                // A member that is absent, empty or damaged does not end the search: the next row
                // of the same size and depth is tried.
                if (const QByteArray data = element(member.type); !data.isEmpty())
                    if (QImage image = decodeMember(member, data); !image.isNull())
                        return image;
            }
            return {};
        };
        // Sizes without a '#' member leave bits empty; applyBitMask then does nothing and the
        // picture stays opaque.
        const MemberLayout* bitsMember = memberAt(size, Depth::Bits1);
        const QByteArray bits = bitsMember != nullptr ? element(bitsMember->type) : QByteArray();
        // The deepest colours first; the 8-bit mask, else the 1-bit one, cuts them out.
        for (Depth depth : {Depth::Rgb, Depth::Png, Depth::Bits8, Depth::Bits4, Depth::Bits1}) {
            QImage image = decoded(depth);
            if (image.isNull())
                continue;
            // A PNG brings its own alpha, so no mask is applied.
            if (depth == Depth::Png)
                return image.width() == size && image.height() == size ? image : image.scaled(size, size);
            // Only the 24-bit colours look for an 8-bit mask; the shallower depths go straight to
            // the 1-bit one.
            const QImage mask = depth == Depth::Rgb ? decoded(Depth::Mask8) : QImage();
            if (!mask.isNull()) {
                // Colour comes from the image and alpha from the mask. Both were decoded at the
                // same size, so the pixels match one to one.
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        image.setPixel(x, y, (image.pixel(x, y) & 0x00FFFFFF) | (mask.pixel(x, y) & 0xFF000000));
            } else {
                applyBitMask(image, bits, size);
            }
            return image;
        }
        return {};
    } catch (...) {
        return {};
    }
}

// Asks whether something can really be drawn, not just whether a known type is present: image has
// to decode it. Masks of 8 bits do not count, as they hold no picture.
bool IconFamily::isValid() const
{
    for (const Element& element : m_elements) {
        const MemberLayout* member = memberOf(element.type);
        if (member != nullptr && member->depth != Depth::Mask8 && !image(member->size).isNull())
            return true;
    }
    return false;
}

QImage IconFamily::bestImage(int size) const
{
    if (QImage exact = image(size); !exact.isNull())
        return exact;
    // The smallest member above size, else the largest below it.
    auto distance = [size](int got) { return got >= size ? got - size : (1 << 20) + size - got; };
    // The large constant puts smaller members behind bigger ones. For size 32, a 48 member is at
    // distance 16, a 128 member at 96 and a 16 member at 1048592.
    QImage best;
    // best.width() can stand for the member's size because image returns a square of the size it
    // was asked for.
    for (const Element& element : m_elements) {
        const MemberLayout* member = memberOf(element.type);
        if (member == nullptr || member->depth == Depth::Mask8
            || (!best.isNull() && distance(member->size) >= distance(best.width())))
            continue;
        // best changes only when decoding works, so a damaged member does not shut out one further
        // away.
        if (QImage candidate = image(member->size); !candidate.isNull())
            best = candidate;
    }
    return best.isNull() ? best : best.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// What to take from an element: its picture, an 8-bit mask, or the mask half of a '#' element.
enum class Part { Data, Mask8, BitMask };

struct MemberView {
    IconFamily::Member member;
    const char* type;
    Part part;
};

// Each member and the element it lives in; a '#' element holds 1-bit data and 1-bit mask.
constexpr MemberView kMemberViews[] = {
    {IconFamily::Member::Thumbnail32BitData, "it32", Part::Data},
    {IconFamily::Member::Thumbnail8BitMask, "t8mk", Part::Mask8},
    {IconFamily::Member::Huge32BitData, "ih32", Part::Data},
    {IconFamily::Member::Huge8BitData, "ich8", Part::Data},
    {IconFamily::Member::Huge4BitData, "ich4", Part::Data},
    {IconFamily::Member::Huge1BitData, "ich#", Part::Data},
    {IconFamily::Member::Huge8BitMask, "h8mk", Part::Mask8},
    {IconFamily::Member::Huge1BitMask, "ich#", Part::BitMask},
    {IconFamily::Member::Large32BitData, "il32", Part::Data},
    {IconFamily::Member::Large8BitData, "icl8", Part::Data},
    {IconFamily::Member::Large4BitData, "icl4", Part::Data},
    {IconFamily::Member::Large1BitData, "ICN#", Part::Data},
    {IconFamily::Member::Large8BitMask, "l8mk", Part::Mask8},
    {IconFamily::Member::Large1BitMask, "ICN#", Part::BitMask},
    {IconFamily::Member::Small32BitData, "is32", Part::Data},
    {IconFamily::Member::Small8BitData, "ics8", Part::Data},
    {IconFamily::Member::Small4BitData, "ics4", Part::Data},
    {IconFamily::Member::Small1BitData, "ics#", Part::Data},
    {IconFamily::Member::Small8BitMask, "s8mk", Part::Mask8},
    {IconFamily::Member::Small1BitMask, "ics#", Part::BitMask},
};
// This checks the count, not the order. viewOf uses the enum value as an index, so rows must stand
// in the order of IconFamily::Member.
static_assert(std::size(kMemberViews) == IconFamily::kMemberCount);

const MemberView& viewOf(IconFamily::Member member)
{
    return kMemberViews[static_cast<int>(member)];
}

}

// The result of memberOf is not tested: the types in kMemberViews all have a row in kMembers, and
// a new view needs one too.
int IconFamily::memberSize(Member member)
{
    return memberOf(viewOf(member).type)->size;
}

// Gives one part by itself, with no mask applied to the colours. Both kinds of mask come out as
// pictures in which black is opaque and white is clear, which compose relies on.
QImage IconFamily::member(Member which) const
{
    try {
        const MemberView& view = viewOf(which);
        const MemberLayout* codec = memberOf(view.type);
        const QByteArray data = element(view.type);
        if (codec == nullptr || data.isEmpty())
            return {};
        const int size = codec->size;
        if (view.part == Part::BitMask) {
            // The mask is the second half, so an element with just the icon half has none.
            if (data.size() < bytesFor(size, Depth::Bits1))
                return {};
            QImage mask(size, size, QImage::Format_ARGB32);
            const int offset = size * size / 8;
            for (int i = 0; i < size * size; ++i)
                mask.setPixel(i % size, i / size, bitAt(data, offset, i) ? 0xFF000000 : 0xFFFFFFFF);
            return mask;
        }
        QImage image = decodeMember(*codec, data);
        if (image.isNull() || view.part == Part::Data)
            return image;
        // The codec keeps an 8-bit mask in the alpha channel; shown, it is grey.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Alpha is turned round to match the 1-bit masks: 255 becomes black, 0 white and
                // 64 a light grey of 191.
                const int clear = 255 - qAlpha(image.pixel(x, y));
                image.setPixel(x, y, qRgb(clear, clear, clear));
            }
        return image;
    } catch (...) {
        return {};
    }
}

// Sizes without both a 24-bit and an 8-bit mask row are ignored; 16, 32, 48 and 128 have them. The
// shallower members of that size are left as they were.
void IconFamily::setDeepMember(int size, const QImage& image)
{
    const MemberLayout* data = memberAt(size, Depth::Rgb);
    const MemberLayout* mask = memberAt(size, Depth::Mask8);
    if (data == nullptr || mask == nullptr || image.isNull())
        return;
    // Scaled once for both members, so that colours and mask agree at the edges.
    const QImage scaled = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    setElement(data->type, encodeMember(*data, scaled));
    setElement(mask->type, encodeMember(*mask, scaled));
}

namespace {

using Member = IconFamily::Member;

// Deepest first; choose stops at the first that decodes.
constexpr Member kLargeData[] = {Member::Large32BitData, Member::Large8BitData, Member::Large4BitData,
                                 Member::Large1BitData};

// The data and mask a composition takes, in its order of preference.
void choose(const IconFamily& family, QImage& data, QImage& mask)
{
    data = family.member(Member::Thumbnail32BitData);
    mask = family.member(Member::Thumbnail8BitMask);
    // The thumbnail is used only as a pair: with either half missing, both give way to the large
    // members.
    if (!data.isNull() && !mask.isNull())
        return;
    data = QImage();
    for (Member member : kLargeData) {
        data = family.member(member);
        if (!data.isNull())
            break;
    }
    if (!data.isNull()) {
        mask = family.member(Member::Large8BitMask);
        // If neither large mask is there, mask stays null and compose draws the member opaque.
        if (mask.isNull())
            mask = family.member(Member::Large1BitMask);
        return;
    }
    // The last resort; either may be null, and compose gives up when data is.
    data = family.member(Member::Small8BitData);
    mask = family.member(Member::Small8BitMask);
}

QImage compose(const IconFamily& family, int size)
{
    // A size of 0 or less is refused before images are made from it.
    if (size <= 0 || !family.isValid())
        return {};
    QImage data;
    QImage mask;
    choose(family, data, mask);
    if (data.isNull())
        return {};
    // Small members keep their size, centred; the others fill the square.
    const QRect target = data.width() < size
        ? QRect((size - data.width()) / 2, (size - data.height()) / 2, data.width(), data.height())
        : QRect(0, 0, size, size);
    // Colour and opacity are drawn on separate canvases and joined at the end. The smoothing then
    // scales the colours without mixing in the mask. A 16-pixel member at size 32 lands at 8, 8.
    QImage colours(size, size, QImage::Format_RGB32);
    colours.fill(Qt::white);
    QImage opacity(size, size, QImage::Format_Grayscale8);
    // What lies outside target stays transparent.
    opacity.fill(0);
    {
        // The inner scope ends the painter before the pixels are read below.
        QPainter painter(&colours);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, data, data.rect());
    }
    {
        QPainter painter(&opacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (mask.isNull()) {
            // No mask: the member is drawn opaque rather than vanishing.
            painter.fillRect(target, Qt::white);
        } else {
            // Masks arrive with black as opaque, while alpha needs 255 there, so the greys are
            // inverted.
            QImage inverted = mask.convertToFormat(QImage::Format_Grayscale8);
            inverted.invertPixels();
            // data.size() serves as the mask's source area because choose pairs data and mask of
            // the same size.
            painter.drawImage(target, inverted, QRect(QPoint(0, 0), data.size()));
        }
    }
    QImage out(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const auto* rgb = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        const uchar* alpha = opacity.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The grey level becomes the top byte: opacity 0x80 over white gives 0x80FFFFFF.
        for (int x = 0; x < size; ++x)
            line[x] = (rgb[x] & 0x00FFFFFF) | (QRgb(alpha[x]) << 24);
    }
    return out;
}

}

// compose lets exceptions through; they are caught here and become a null image.
QImage IconFamily::composed(int size) const
{
    try {
        return compose(*this, size);
    } catch (...) {
        return {};
    }
}
