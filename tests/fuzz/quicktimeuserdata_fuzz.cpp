#include "formats/QuickTimeUserData.h"

#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

// A movie file's atoms come from anywhere: the walk must stay inside the bytes, answer success
// or damage only, and keep no text from a damaged file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool wholeFile : {true, false}) {
        QuickTimeUserData out;
        const int code = wholeFile ? QuickTimeUserData::decode(bytes, out) : QuickTimeUserData::decodeMovie(bytes, out);
        if (code != 0 && code != ResultCodes::kDamagedFork)
            std::abort();
        if (code != 0 && !out.texts().isEmpty())
            std::abort();
        qsizetype textBytes = 0;
        for (const QuickTimeUserData::Text& text : out.texts())
            textBytes += text.bytes.size();
        if (textBytes > bytes.size())
            std::abort();
    }
    QuickTimeUserData::AtomHeader header;
    const int headerCode = QuickTimeUserData::readAtomHeader(bytes.left(QuickTimeUserData::kLongestHeader), bytes.size(), header);
    if (headerCode == 0 && (header.size < header.headerSize || header.size > bytes.size()))
        std::abort();
    return 0;
}
