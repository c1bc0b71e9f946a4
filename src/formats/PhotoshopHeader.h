#pragma once

#include <QByteArrayView>

#include <cstdint>

// The header of a Photoshop file and where its image resources lie:
//   0 "8BPS", 4 version u16, 6 reserved (6), 12 channels i16, 14 height u32, 18 width u32,
//   22 depth u16, 24 mode u16, 26 colour-mode data length L1 u32, 30 the data, 30 + L1 the
//   resources' length L2 u32, 34 + L1 the resources.
struct PhotoshopHeader {
    static constexpr qsizetype kSize = 30;  // up to the colour-mode data
    static constexpr int kNotPhotoshop = -9001;

    int channels = 0;
    std::uint32_t height = 0, width = 0;
    int depth = 0, mode = 0;
    std::uint32_t colourModeLength = 0;

    // Where the resources' length field lies (64-bit: L1 may be anything).
    qint64 resourcesLengthAt() const { return kSize + qint64(colourModeLength); }

    // 0; kNotPhotoshop without "8BPS"; kDamagedFork when fewer than kSize bytes are given.
    static int read(QByteArrayView bytes, PhotoshopHeader& out);
};
