#pragma once

#include "platform/MemoryBlock.h"

#include <QString>

// Hexadecimal and binary texts of integers and memory blocks (upper-case digits; a negative
// value shows as its 32-bit two's complement).
namespace binaryTools {

QString superhexLong(qint32 value);   // always eight digits
QString superhexbyte(qint32 value);   // always two digits

// "-" for a nil block; 1, 2 or 4 bytes read as one value in the block's byte order; other
// sizes give "".
QString superhex(const MemoryBlock& block, bool wholeBlock, bool unsignedRead);
// With wholeBlock every byte as eight digits, first to last; else as superhex in binary.
QString superbin(const MemoryBlock& block, bool wholeBlock, bool unsignedRead);

}
