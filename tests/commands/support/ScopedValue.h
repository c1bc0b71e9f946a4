#pragma once

#include <utility>

// A setting a test changes for its own run: set on construction, given back on every way out
// (an ASSERT that returns early included).
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& value, T during) : m_value(value), m_saved(std::exchange(value, std::move(during))) {}
    ~ScopedValue() { m_value = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_value;
    T m_saved;
};
