#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// The style runs of a 'styl' resource (TextEdit's StScrpRec) from bytes to values and back.
//   count u16, then per run (20 bytes): start offset u32, line height i16, font ascent i16,
//   font family number i16, face u8, filler u8, size i16, colour RGB u16 x 3
// A run holds from its start to the next run's start (the last to the end of the text); the
// starts go up. Applying the runs to a text is the text layer's part.
class StyledTextRuns {
public:
    struct Run {
        std::uint32_t start = 0;    // in bytes (Mac OS Roman: characters) from the text's start
        std::int16_t lineHeight = 0;
        std::int16_t fontAscent = 0;
        std::int16_t fontId = 0;    // the classic font family number
        std::uint8_t face = 0;      // the Face bits below
        std::int16_t size = 0;      // points; 0 the system size
        std::uint16_t red = 0;      // 16 bits a channel
        std::uint16_t green = 0;
        std::uint16_t blue = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // Face bits.
    static constexpr std::uint8_t kBold = 0x01;
    static constexpr std::uint8_t kItalic = 0x02;
    static constexpr std::uint8_t kUnderline = 0x04;
    static constexpr std::uint8_t kOutline = 0x08;
    static constexpr std::uint8_t kShadow = 0x10;
    static constexpr std::uint8_t kCondense = 0x20;
    static constexpr std::uint8_t kExtend = 0x40;

    static constexpr int kRunSize = 20;

    // 0, or kDamagedFork when the bytes hold no count, fewer runs than the count says, or a
    // run that starts before the one ahead of it. Even then out keeps every run that was there
    // whole, so a damaged resource still styles what it can.
    static int decode(QByteArrayView bytes, StyledTextRuns& out);
    QByteArray encode() const;

    const QList<Run>& runs() const { return m_runs; }
    void append(const Run& run) { m_runs.append(run); }

    friend bool operator==(const StyledTextRuns&, const StyledTextRuns&) = default;

private:
    QList<Run> m_runs;
};
