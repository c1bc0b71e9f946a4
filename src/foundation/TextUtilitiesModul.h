#pragma once

#include <QByteArray>
#include <QString>

class BinaryStream;

// The named conversions at the program's encoding boundaries. Text inside the program is a
// QString; bytes in a named encoding are a QByteArray. "To" conversions encode text into bytes,
// the others read bytes declared to be in an encoding. The system encoding is UTF-8; UTF-16 is
// in host byte order without a byte-order mark. Characters without a form in the target become
// "?"; bytes without a character become U+FFFD.
namespace TextUtilitiesModul {

// The encoding chosen by an IPTC selector: an ICU name, or one of our own Mac OS tables.
QString encodingOfIPTCSelector(int selector);
QByteArray encodeAs(const QString& text, const QString& encoding);
QString decodeAs(QByteArrayView bytes, const QString& encoding);

QByteArray ConvertToUTF8(const QString& text);
QByteArray ConvertToUTF16(const QString& text);
QByteArray ConvertToSystemEncoding(const QString& text);
QByteArray ConvertQTUDtype(const QString& text);
QByteArray ConvertFname(const QString& text);
QByteArray convertFDname(const QString& text);
QByteArray convertUTF8ToSystem(const QString& text);
QByteArray ConvertUTF8ToUTF16(const QString& text);
QString ConvertUTF16ToUTF8(QByteArrayView utf16);
QString convertSystemToUTF8(QByteArrayView bytes);
QString convertSystemToSystem(QByteArrayView bytes);
QString SetEncodingOfStringToUTF8(QByteArrayView bytes);
// A hook on every key an edit field gets, before its key handling: it answers the key as it
// came, and nothing replaces it by default.
QString ConvertForShortcut(const QString& text);
QByteArray ConvertToIPTC(const QString& text);
QString ConvertFromIPTC(QByteArrayView bytes);

// QuickTime user-data text: a region (language) code below 0x400 is one of the old system's,
// whose texts are Mac Roman; the packed ISO 639 codes from 0x400 on hold UTF-8.
inline constexpr int kFirstUnicodeRegion = 0x400;
// A character Mac Roman lacks: the text is not written rather than written with a stand-in.
inline constexpr int kNotInMacRoman = -8740;
// text as it is stored under region into out; 0, or kNotInMacRoman (out then empty). The text is
// composed first, so a letter and its combining accent make the one Mac Roman letter.
int ConvertToQTUD(const QString& text, int region, QByteArray& out);
QString ConvertfromQTUD(QByteArrayView bytes, int region);

// A length byte, that many bytes, and a pad byte when the length is even; nullptr gives "".
QByteArray BSReadPaddedPstring(BinaryStream* stream);
// The first max bytes with every byte outside 32..127 shown as ".".
QByteArray RealPString(QByteArrayView text, int max);

}
