#include "formats/ResultCodes.h"
#include "formats/StyledTextRuns.h"
#include "text/TextBytes.h"

#include <cstdint>
#include <cstdlib>

// A classic styled text from a foreign disk: its text bytes (first two bytes: their count) and
// the 'styl' resource that styles them. The text must read and write back the same, and the
// byte offsets its run starts are read against must go up and add up to the bytes a save writes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t textLength = std::min<std::size_t>(size - 2, std::size_t(data[0]) << 8 | data[1]);
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2), qsizetype(textLength));
    const QByteArray styl = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2 + textLength),
                                                    qsizetype(size - 2 - textLength));

    const TextBytes read = TextBytes::decode(text);
    const QByteArray written = read.encode(read.text);
    const QList<qint64> offsets = read.byteOffsets(read.text);
    if (offsets.size() != read.text.size() + 1 || offsets.last() != written.size())
        std::abort();
    for (qsizetype i = 1; i < offsets.size(); ++i)
        if (offsets[i] < offsets[i - 1])
            std::abort();
    // Written bytes read back as the same text, unless Mac Roman bytes happen to be UTF-8.
    const TextBytes again = TextBytes::decode(written);
    if (again.encoding == read.encoding && again.text != read.text)
        std::abort();

    StyledTextRuns runs;
    const int code = StyledTextRuns::decode(styl, runs);
    if (code != 0 && code != ResultCodes::kDamagedFork)
        std::abort();
    return 0;
}
