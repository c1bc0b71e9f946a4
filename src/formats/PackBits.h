#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The run-length packing of rows that PICT and Photoshop files use: a header byte n, then
// n + 1 literal units (n 0 to 127) or one unit repeated 1 - n times (n -1 to -127); -128 is
// nothing.
namespace PackBits {

// Unpacks runs of unit bytes (1, or 2 for 16-bit words) from packed into out, which it fills
// up to its size; a run past the end of out is cut there. False when packed ends before out
// is full.
bool unpack(QByteArrayView packed, int unit, std::uint8_t* out, qsizetype outSize);

// Packs bytes into runs of single bytes: runs of three or more equal bytes repeat, the rest
// goes out literally, at most 128 bytes a run.
QByteArray pack(QByteArrayView bytes);

}
