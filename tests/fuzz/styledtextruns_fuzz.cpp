#include "formats/StyledTextRuns.h"

#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

// A 'styl' resource comes from a foreign disk's resource fork: decoding must stay inside the
// bytes, damaged or not, and the runs it keeps must encode to bytes that decode to the same
// runs with the same answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    StyledTextRuns runs;
    const int code = StyledTextRuns::decode(bytes, runs);
    if (code != 0 && code != ResultCodes::kDamagedFork)
        std::abort();
    // Only runs that were there whole are kept.
    if (!runs.runs().isEmpty() && qsizetype(size) < 2 + runs.runs().size() * StyledTextRuns::kRunSize)
        std::abort();
    const QByteArray encoded = runs.encode();
    StyledTextRuns again;
    const int againCode = StyledTextRuns::decode(encoded, again);
    if (!(again == runs) || (code == 0 && againCode != 0))
        std::abort();
    return 0;
}
