#include "formats/PickListText.h"

#include <cstdint>
#include <cstdlib>

// A pick list is any file a user put in the "Menus" folder: it is read whole or refused, never
// read as something else, and what is read goes back out as the very same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString whole = QStringLiteral("stale");
    QStringList entries{QStringLiteral("stale")};
    if (PickListText::decode(bytes, whole, entries) != 0) {
        if (whole != QLatin1String("stale") || entries.size() != 1)
            std::abort();
        return 0;
    }
    if (whole.toUtf8() != bytes)
        std::abort();
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        if (entry.isEmpty() || entry.startsWith(QLatin1String("//")) || entry.contains(QChar(13)))
            std::abort();
        PickListText::shownText(entry, true);
    }
    // Appending keeps the old text in front, whatever the entry.
    const QString longer = PickListText::appended(whole, whole);
    if (!longer.startsWith(whole))
        std::abort();
    return 0;
}
