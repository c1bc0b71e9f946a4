#pragma once

#include <stdexcept>

// A nil object was used where an object was needed (a missing item, window or working block).
class NilObjectException : public std::logic_error {
public:
    explicit NilObjectException(const char* what = "nil object") : std::logic_error(what) {}
};
