#pragma once

#include <QString>

// Four-character codes as the 32-bit numbers the old system passed around (first byte highest).
namespace FourCharCode {

quint32 fromText(const QString& code);
QString toText(quint32 code);

}
