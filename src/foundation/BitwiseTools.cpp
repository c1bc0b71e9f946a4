/*
 * Sets and clears single bits through a table of powers of two, filled once on first use even when
 * several threads ask together.
 */
#include "foundation/BitwiseTools.h"

#include "foundation/Exc.h"

#include <mutex>
#include <stdexcept>

namespace BitwiseTools {

namespace {

void fillPowers()
{
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (int bit = 0; bit < 31; ++bit)
            pwrOf2[bit] = 1 << bit;
        // 1 << 31 does not fit a positive int, so the top bit is converted from unsigned and comes
        // out negative.
        pwrOf2[31] = static_cast<int>(0x80000000u);
        pwrInited = true;
    });
}

}

int ValueOfBit(int bit)
{
    try {
        fillPowers();
        if (bit < 0 || bit > 31)
            throw std::out_of_range("bit number");
        return pwrOf2[static_cast<std::size_t>(bit)];
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ValueOfBit ") + QString::number(bit));
        return 0;
    }
}

int SetBit(int value, int bit, bool on)
{
    try {
        // SetBit(5, 1, true) is 5 | 2 = 7, and clearing bit 1 of 7 gives 5 again.
        return on ? (value | ValueOfBit(bit)) : (value & BitwiseNot(ValueOfBit(bit)));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SetBit"));
        return 0;
    }
}

int BitwiseNot(int value)
{
    return ~value;
}

int BoolToInt(bool b)
{
    return b ? 1 : 0;
}

bool IntToBool(int value)
{
    // Negative values give false, just as 0 does.
    return value > 0;
}

int isEqualElseMinus1(int a, int b)
{
    return a == b ? a : -1;
}

}
