/*
 * Converts between text and 32-bit codes through MacRoman bytes, padding short text with spaces
 * and cutting long text to four bytes.
 */
#include "formats/FourCharCode.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/MacRoman.h"

namespace FourCharCode {

quint32 fromText(const QString& code)
{
    const QByteArray bytes = MacRoman::encode(code).leftJustified(4, ' ', true);
    return ByteReader(bytes).u32();
}

QString toText(quint32 code)
{
    return MacRoman::decode(ByteWriter::encodeUnsigned(4, code));
}

}
