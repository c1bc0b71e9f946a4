#pragma once

#include <stdexcept>

// A recursion went deeper than its guard allows (deep folder trees, nested structures).
class StackOverflowException : public std::runtime_error {
public:
    explicit StackOverflowException(const char* what = "stack overflow") : std::runtime_error(what) {}
};
