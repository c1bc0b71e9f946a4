#pragma once

#include <QByteArray>

// v as width bytes, highest first: the fields of hand-built headers.
inline QByteArray be(quint64 v, int width)
{
    QByteArray out;
    for (int i = width - 1; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}
