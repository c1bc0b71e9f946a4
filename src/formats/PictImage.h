#pragma once

#include <QByteArrayView>
#include <QImage>

#include <cstdint>

// A QuickDraw picture (PICT), version 1 or 2, with or without the 512-byte file header:
//   size u16, frame rect (top, left, bottom, right i16), version opcode, then opcodes
//   (version 1: one byte each; version 2: two bytes each, data padded to even length)
// The frame gives the picture's size; the bitmaps are drawn into it at their destination:
// BitsRect/PackBitsRect (0x0090/0x0098, and their region forms: 1-bit or indexed with colour
// table), DirectBitsRect/DirectBitsRgn (0x009A/0x009B: 16 or 32 bits, pack types 1 to 4)
// and compressed QuickTime pictures (0x8200) of the codecs QuickTimeImage reads. Every other
// opcode is skipped by its length, up to the end opcode 0x00FF. Every picture and buffer fits
// into limitBytes before it is made (else kOutOfMemory); damage answers kDamagedFork, a
// picture holding no bitmap at all kNoCodec. out is touched only on success.
class PictImage {
public:
    static constexpr qsizetype kFileHeaderSize = 512;

    // The head of a PICT file (its first 512 + 12 bytes suffice): a version opcode where a
    // picture with or without the file header has it.
    static bool probe(QByteArrayView head);
    static int decode(QByteArrayView bytes, std::int64_t limitBytes, QImage& out);
};
