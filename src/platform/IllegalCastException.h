#pragma once

#include <stdexcept>

// An object of another class than the caller asked for.
class IllegalCastException : public std::runtime_error {
public:
    explicit IllegalCastException(const char* what) : std::runtime_error(what) {}
};
