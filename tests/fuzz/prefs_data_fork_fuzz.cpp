#include "prefs/PrefsDataFork.h"

#include <cstdint>
#include <cstdlib>

// A preferences file may hold any bytes: reading must never go outside them, and whatever was
// read must write a stream that reads back to the same settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int whole = PrefsDataFork::decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (whole < 0 || whole > PrefsDataFork::kValueCount)
        std::abort();
    const QByteArray written = PrefsDataFork::encode();
    if (PrefsDataFork::decode(written) != PrefsDataFork::kValueCount || PrefsDataFork::encode() != written)
        std::abort();
    return 0;
}
