#pragma once

#include <QString>

// The case-exact substring search of the text editor's find.
class TembryStringClass {
public:
    // a and b equal, letter case included.
    bool doesUpperLowercaseFit(const QString& a, const QString& b) const;
    // Position (from 1) of find in text from start, 0 when not found. With exactCase a
    // case-insensitive match of other letter case is skipped as a whole, so an exact match
    // that begins inside it is not found.
    int TembryInstr(int start, const QString& text, const QString& find, bool exactCase) const;
};
