#pragma once

#include <stdexcept>

// A value of one type was used as another (a stored setting or variant of the wrong kind).
class TypeMismatchException : public std::logic_error {
public:
    explicit TypeMismatchException(const char* what = "type mismatch") : std::logic_error(what) {}
};
