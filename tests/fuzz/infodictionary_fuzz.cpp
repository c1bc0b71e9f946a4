#include "formats/PropertyListDictionary.h"

#include <cstdint>
#include <cstdlib>

// A package's Info.plist is whatever the package brings, XML or binary: decoding stays inside
// the bytes and a refused list leaves no strings behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QHash<QString, QString> strings{{QStringLiteral("stale"), QStringLiteral("e")}};
    if (PropertyListDictionary::decode(bytes, strings) != 0 && !strings.isEmpty())
        std::abort();
    return 0;
}
