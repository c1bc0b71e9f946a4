#pragma once

#include <stdexcept>

// The failure of using an object that is not there (the framework's nil-object failure): raised
// where a caller needs an object and gets none; the caller's end-of-method handler logs it.
class NilObjectException : public std::runtime_error {
public:
    explicit NilObjectException(const char* what) : std::runtime_error(what) {}
};
