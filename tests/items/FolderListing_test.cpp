#include "items/FolderListing.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

// Listings are in the order of a case-insensitive comparison of the names as text, their bytes
// breaking ties: Qt's own comparison is the witness, over names where folding is not simple
// (sharp s, Kelvin sign, long s, dotted I, letters beyond the BMP, a lone surrogate's bytes,
// bytes that are no UTF-8).
TEST(FolderListingTest, SortsAsACaseInsensitiveComparisonThenByBytes)
{
    const QList<QByteArray> pool = {
        "b",  "A",  "a",   "B",  "ss", "SS", "\xc3\x9f", "\xe1\xba\x9e", "k", "K", "\xe2\x84\xaa", "s", "\xc5\xbf",
        "i",  "I",  "\xc4\xb0", "\xc4\xb1", "\xf0\x90\x90\x80", "\xf0\x90\x90\xa8", "\xf0\x9e\xa4\x80", "\xed\xa0\x80",
        "\xff", "\xfe", "a\xff", "z", "Z", "0", "~", "",
    };
    QList<QByteArray> names;
    for (const QByteArray& first : pool) {
        for (const QByteArray& second : {QByteArray(), QByteArray("x"), QByteArray("\xc3\x9f"), QByteArray("K")})
            names << first + second;
    }
    names.removeAll(QByteArray());
    std::reverse(names.begin(), names.end());
    QList<QByteArray> expected = names;
    std::stable_sort(expected.begin(), expected.end(), [](const QByteArray& a, const QByteArray& b) {
        const int order = QFile::decodeName(a).compare(QFile::decodeName(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    FolderListing::sortByName(names);
    EXPECT_EQ(names, expected);
}
