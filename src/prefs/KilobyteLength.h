#pragma once

#include <QString>

// A preview's first-load length as its field shows it: kilobytes with one decimal, "-1" for
// the whole file; the setting holds bytes.
namespace KilobyteLength {

// "1.5" for 1500, ".5" for 512, "-1" for -1.
QString shown(int bytes);
// The bytes a typed text stands for: -1, or the kilobytes times 1024 cut to a whole number
// and held to the largest int; previous for any other text.
int stored(const QString& typed, int previous);

}
