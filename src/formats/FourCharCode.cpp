#include "formats/FourCharCode.h"

namespace FourCharCode {

quint32 fromText(const QString& code)
{
    // Mac Roman in the original; the codes we pass are plain ASCII.
    const QByteArray bytes = code.toLatin1().leftJustified(4, ' ', true);
    quint32 result = 0;
    for (int i = 0; i < 4; ++i)
        result = (result << 8) | static_cast<unsigned char>(bytes.at(i));
    return result;
}

QString toText(quint32 code)
{
    QByteArray bytes(4, ' ');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((code >> (8 * (3 - i))) & 0xff);
    return QString::fromLatin1(bytes);
}

}
