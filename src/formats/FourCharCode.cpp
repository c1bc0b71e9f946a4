#include "formats/FourCharCode.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"

namespace FourCharCode {

quint32 fromText(const QString& code)
{
    // Mac Roman in the original; the codes we pass are plain ASCII.
    const QByteArray bytes = code.toLatin1().leftJustified(4, ' ', true);
    return ByteReader(bytes).u32();
}

QString toText(quint32 code)
{
    return QString::fromLatin1(ByteWriter::encodeUnsigned(4, code));
}

}
