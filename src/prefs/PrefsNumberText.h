#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// How the preferences pages show numbers in their fields and read them back. A reading that
// answers nothing leaves the setting as it was.
namespace PrefsNumberText {

// A first-load length in bytes as the length fields show it: "-1" for the whole file, else the
// kilobytes with one decimal and no leading zero (1500 -> "1.5", 512 -> ".5").
QString kilobytes(int bytes);
// The byte count typed kilobytes stand for: -1 for exactly -1, else the kilobytes times 1024 cut
// toward zero and held to 32 bits. Nothing for text that is no number or a count below zero.
std::optional<int> bytesFromKilobytes(const QString& text);

// A movie frame time in seconds, one decimal, in the locale's number format.
QString seconds(double value, const QLocale& locale);
// Typed seconds: -1 (the poster frame) or 0 and up.
std::optional<double> secondsFromText(const QString& text, const QLocale& locale);

// A size in pixels: 0 and up, any fraction cut off, held to 32 bits.
std::optional<int> wholeNumber(const QString& text);

// A JPEG quality of 0 to 1024 as per cent with one decimal: 512 -> "50.0 %".
QString qualityPercent(int value, const QLocale& locale);

}
