#pragma once

#include "formats/ImageBudget.h"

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
// into the budget before it is made (else kOutOfMemory); damage answers kDamagedFork, a
// picture holding no bitmap at all kNoImageDecoder. out is touched only on success.
class PictImage {
public:
    static constexpr qsizetype kFileHeaderSize = 512;

    // The version (1 or 2) of the picture a PICT file's head starts (its first 512 + 14 bytes
    // suffice), with or without the file header; 0 when it has no version opcode where a
    // picture has it.
    static int version(QByteArrayView head);
    static int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);
};
