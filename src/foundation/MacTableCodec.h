#pragma once

#include "foundation/MacEncodingTables.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Converts between bytes and text with one of the generated Mac OS encoding tables. Byte
// sequences without a character become U+FFFD; characters without bytes become "?".
class MacTableCodec {
public:
    explicit MacTableCodec(const MacEncodingTables::Table& table);

    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text) const;

    static const MacTableCodec& macThai();
    static const MacTableCodec& macJapanese();

private:
    const MacEncodingTables::Entry* find(int width, int bytes) const;

    const MacEncodingTables::Table& m_table;
    QHash<QString, QByteArray> m_bytesOfText;
    int m_longestText = 1;
};
