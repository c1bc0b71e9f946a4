#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>

#include <cstdint>

// The preferences file's data fork: one fixed big-endian sequence of values, no tags or
// lengths, read into and written from the settings modules. One table drives both ways.
class PrefsDataFork {
public:
    static constexpr int kFormatVersion = 100;
    static constexpr int kValueCount = 342;
    static constexpr int kMaxTextBytes = 255;
    // Values up to and with the command-button row's last used slot: a read that got fewer
    // holds no row.
    static constexpr int kCommandRowValues = 90;

    // The sequence from the current settings.
    static QByteArray encode();

    // Stores each value in its setting as it goes. A value the bytes do not hold whole, and
    // every value after it, gets its zero value (0, false, empty, black). Returns how many
    // values came whole from the bytes.
    static int decode(QByteArrayView bytes);

    // The colour packing shared with the file's resources: 0x00RRGGBB.
    static std::int32_t colourToInteger(const QColor& colour);
    static QColor integerToColour(std::int32_t value);

    // The UTF-8 bytes of a text, cut to 255 bytes on a character boundary.
    static QByteArray textBytes(const QString& text);
};
