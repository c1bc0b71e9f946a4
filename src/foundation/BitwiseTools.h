#pragma once

#include <array>

// Single bits of 32-bit integers (bit 0 the least significant, bit 31 the sign bit) and the
// small Boolean/Integer conversions of check boxes and stored settings.
namespace BitwiseTools {

inline std::array<int, 32> pwrOf2{};   // 2 to the power of the index; entry 31 is the sign bit
inline bool pwrInited = false;

int ValueOfBit(int bit);               // 0 (and a logged exception) outside 0 to 31
int SetBit(int value, int bit, bool on);
int BitwiseNot(int value);
int BoolToInt(bool b);
bool IntToBool(int value);             // only values above 0 are true
int isEqualElseMinus1(int a, int b);   // a when both agree, else the mixed state -1

}
