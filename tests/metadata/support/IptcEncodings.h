#pragma once

#include <iterator>

// The IPTC text encodings the program reads and writes, with how the outside tools handle
// each: exiftool's charset for it, or (nullptr) none, and then the python3 codec whose bytes
// stand for it. Mac Japanese and Mac Thai share the characters used here with Shift-JIS and
// TIS-620; exiftool encodes neither ISO 8859-5 nor ISO 8859-7.
namespace IptcEncodings {

struct Encoding {
    const char* name;
    int selector;
    const char* exiftoolCharset;
    const char* pythonCodec;
    const char* caption;
    const char* keyword1;
    const char* keyword2;
};

inline constexpr Encoding kAll[] = {
    {"system", -1, "UTF8", "utf-8", "Grüße aus Köln – 日本", "Straße", "naïve"},
    {"Mac OS Roman", 0, "MacRoman", "mac_roman", "Café • 50‰ ﬁn", "Ærø", "π≈3"},
    {"ISO Latin 1", 513, "Latin", "latin-1", "Señor Ærø ±½ ÿ", "déjà", "Æbleskiver"},
    {"Windows Latin 1", 1280, "Latin", "cp1252", "€ „Œuvre“ – ™", "€5", "Šárka"},
    {"ISO 8859-7", 519, nullptr, "iso8859_7", "Καλημέρα κόσμε", "Ελλάδα", "Αθήνα"},
    {"Windows Greek", 1283, "Greek", "cp1253", "Άνοιξη στην Αθήνα", "Ελλάδα", "Ά"},
    {"ISO 8859-5", 517, nullptr, "iso8859_5", "Привет, мир", "Москва", "Ёж"},
    {"Mac OS Japanese", 1, nullptr, "shift_jis", "日本語のテキスト", "東京", "カメラ"},
    {"Mac OS Central European", 514, "MacLatin2", "mac_latin2", "Łódź, Říčany", "Kraków", "Győr"},
    {"Mac OS Thai", 33, nullptr, "tis_620", "ภาษาไทย", "กรุงเทพ", "ไทย"},
    {"DOS Thai", 1053, "Thai", "cp874", "ภาษาไทย €", "กรุงเทพ", "ไทย"},
    {"UTF-8", 126, "UTF8", "utf-8", "Emoji 😀 ✓ 日本", "Zürich", "Αθήνα"},
};
inline constexpr int kCount = int(std::size(kAll));

}
