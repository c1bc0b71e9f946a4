/*
 * Expands and builds PackBits runs. unpack works in units of one or two bytes and stops once out
 * is full, leaving later packed bytes unread. pack compares single bytes only, so its output has
 * to be unpacked with a unit of 1.
 */
#include "formats/PackBits.h"

#include <algorithm>
#include <cstring>

namespace PackBits {

bool unpack(QByteArrayView packed, int unit, std::uint8_t* out, qsizetype outSize)
{
    qsizetype in = 0;
    qsizetype filled = 0;
    while (filled < outSize) {
        if (in >= packed.size())
            return false;
        const int header = static_cast<std::int8_t>(packed[in++]);
        if (header == -128)
            continue;
        if (header >= 0) {
            const qsizetype count = qsizetype(header + 1) * unit;
            // The whole run must be present in packed, even when out has room for only part of it.
            if (count > packed.size() - in)
                return false;
            const qsizetype taken = std::min(count, outSize - filled);
            std::memcpy(out + filled, packed.data() + in, size_t(taken));
            in += count;
            filled += taken;
        } else {
            if (unit > packed.size() - in)
                return false;
            for (int repeat = 0; repeat < 1 - header && filled < outSize; ++repeat)
                for (int i = 0; i < unit && filled < outSize; ++i)
                    out[filled++] = std::uint8_t(packed[in + i]);
            in += unit;
        }
    }
    return true;
}

QByteArray pack(QByteArrayView bytes)
{
    QByteArray out;
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (at < size) {
        qsizetype run = 1;
        while (at + run < size && run < 128 && bytes[at + run] == bytes[at])
            ++run;
        // A pair stays literal, since a repeat of two saves nothing. Three equal bytes get the
        // header -2, and the cap of 128 gives -127, so the no-op -128 is never written.
        if (run >= 3) {
            out += char(1 - run);
            out += bytes[at];
            at += run;
            continue;
        }
        // Literal bytes up to the next run of three equal bytes.
        qsizetype literal = 0;
        // Fewer than three equal bytes stand at this point, so at least one byte is taken and the
        // header cannot fall below 0.
        while (at + literal < size && literal < 128) {
            const qsizetype next = at + literal;
            if (next + 2 < size && bytes[next] == bytes[next + 1] && bytes[next] == bytes[next + 2])
                break;
            ++literal;
        }
        out += char(literal - 1);
        out += bytes.sliced(at, literal);
        at += literal;
    }
    return out;
}

}
