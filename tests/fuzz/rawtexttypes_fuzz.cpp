#include "formats/RawTextTypes.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

// The raw-text type file is anyone's text: every entry read writes back as one well-formed
// line, and the written list reads back as the same entries.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<RawTextTypes::Entry> entries = RawTextTypes::parse(text);
    const QString written = RawTextTypes::serialise(entries);
    static const QRegularExpression record(QStringLiteral("^\\$[^-$\r\n]+-[^$\r\n]*\\$$"));
    const QStringList lines = written.split(u'\r', Qt::SkipEmptyParts);
    check(lines.size() == entries.size());
    for (const QString& line : lines)
        check(record.match(line).hasMatch());
    check(RawTextTypes::parse(written) == entries);
    return 0;
}
