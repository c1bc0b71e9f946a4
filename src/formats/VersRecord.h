#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// A version resource ('vers') as the old system stored it:
//   0  major revision (BCD)    1  minor and bug-fix revision (BCD)
//   2  stage                   3  pre-release level
//   4  region code (16 bits)   6  short version text (length byte, then Mac Roman)
//   then the long version text, again a length byte and Mac Roman
// Bytes after the long text are padding and ignored.
namespace VersRecord {

struct Fields {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t stage = 0;
    std::uint8_t prerelease = 0;
    int regionCode = 0;
    QString shortVersion;
    QString longVersion;

    friend bool operator==(const Fields&, const Fields&) = default;
};

// 0, or kDamagedFork when the record ends before its texts do; out is then empty (default
// Fields), so nothing of a cut record is shown.
int decode(QByteArrayView bytes, Fields& out);

}
