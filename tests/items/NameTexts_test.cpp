#include "items/NameTexts.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Every name comes back as the same bytes. Valid UTF-8 reads as its characters; a byte that is
// no part of it, and the bytes of a character the mapping uses itself, read as U+F700 + byte.
TEST(NameTexts, NamesComeBackByteForByte)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ASCII", "b.png", "b.png"},
        {"UTF-8", "caf\xc3\xa9.jpg", QStringLiteral("caf\u00e9.jpg")},
        {"outside the BMP", "\xf0\x9f\x98\x80.png", QStringLiteral("\U0001F600.png")},
        {"a Latin-1 byte", "caf\xe9.jpg", QStringLiteral("caf\uf7e9.jpg")},
        {"a lone continuation byte and 0xFF", "\x80x\xff", QStringLiteral("\uf780x\uf7ff")},
        {"an overlong slash", "a\xc0\xaf", QStringLiteral("a\uf7c0\uf7af")},
        {"an encoded surrogate", "\xed\xa0\x80", QStringLiteral("\uf7ed\uf7a0\uf780")},
        {"a sequence cut at the end", "ab\xe2\x82", QStringLiteral("ab\uf7e2\uf782")},
        {"a sequence cut by ASCII", "\xe2\x82z", QStringLiteral("\uf7e2\uf782z")},
        {"past U+10FFFF", "\xf4\x90\x80\x80", QStringLiteral("\uf7f4\uf790\uf780\uf780")},
        {"a mapped character's own UTF-8", "\xef\x9e\x80", QStringLiteral("\uf7ef\uf79e\uf780")},
        {"the character just below the mapped ones", "\xef\x9d\xbf", QStringLiteral("\uf77f")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameTexts::of(c.bytes), c.text);
        EXPECT_EQ(NameTexts::bytesOf(c.text), c.bytes);
    }
}

// Every byte value, alone and after each lead byte, survives the road there and back.
TEST(NameTexts, EveryPairOfBytesRoundTrips)
{
    for (int first = 1; first < 256; ++first) {
        for (int second = 1; second < 256; ++second) {
            const QByteArray bytes = QByteArray(1, char(first)) + char(second) + 'x';
            ASSERT_EQ(NameTexts::bytesOf(NameTexts::of(bytes)), bytes) << first << ' ' << second;
        }
    }
}

}
