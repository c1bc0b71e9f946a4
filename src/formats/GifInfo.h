#pragma once

#include <QByteArrayView>

// The facts of a GIF file the info list shows, from its blocks without decoding a picture:
//   "GIF87a"/"GIF89a", logical screen: width u16, height u16, flags (0x80 global colour table,
//   its size 2^(n+1) in the low 3 bits), background, aspect (little-endian); the table; then
//   blocks: 0x21 extension (label, sub-blocks: a length byte, that many bytes, 0 ends), among
//   them 0xF9 graphic control (flags bit 0: transparency) and 0xFF application
//   "NETSCAPE2.0" whose sub-block 1 holds the loop count (u16, 0 loops forever); 0x2C image
//   (x, y, width, height u16, flags: 0x80 local table, 0x40 interlaced), its table, the LZW
//   code size and sub-blocks; 0x3B ends the file.
struct GifInfo {
    int width = 0, height = 0;  // logical screen
    // Of the first frame: the colours of the table it is drawn with, and its flags.
    int colours = 0;
    bool transparent = false;
    bool interlaced = false;
    int frames = 0;
    bool loops = false;         // a loop extension is present
    int loopCount = 0;          // its count: 0 loops forever

    static constexpr int kNotGif = -9001;
    // 0; kNotGif for bytes without the signature; kDamagedFork when the screen is cut short
    // or the blocks stop before their end (out then holds what came before: the frames
    // counted so far).
    static int read(QByteArrayView bytes, GifInfo& out);
};
