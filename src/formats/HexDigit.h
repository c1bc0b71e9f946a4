#pragma once

// Hexadecimal digits as the text formats write them (RTF escapes and pictures, EPS previews).
namespace HexDigit {

// The value of an ASCII hexadecimal digit of either case; -1 for any other byte, and for the
// -1 an input gives at its end.
constexpr int value(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}
