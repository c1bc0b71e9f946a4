#pragma once

#include "formats/IptcRecord.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// IPTC records built from their values, as the tests' templates and items hold them.
namespace IptcValues {

// One dataset of the application record with its bytes.
struct Value {
    int dataset;
    QByteArray data;
};

// The encoded record of the values, in their order.
inline QByteArray record(const QList<Value>& values)
{
    IptcRecord record;
    for (const Value& v : values)
        record.append({IptcRecord::kApplicationRecord, std::uint8_t(v.dataset), v.data});
    return record.encode();
}

}
