#pragma once

#include <QList>

#include <cstdint>
#include <initializer_list>

// The driver's one source of chance: splitmix64, the same numbers for a seed on every machine
// and library, so a seed replays the same choices.
class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 0 .. n - 1; 0 when n is not positive.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(n)) : 0; }
    // low .. high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

    template <typename T>
    const T& pick(const QList<T>& list) { return list.at(below(static_cast<int>(list.size()))); }

    // The index of the weight chosen, each in proportion to its weight.
    int weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (const int w : weights)
            total += w;
        int roll = below(total);
        int index = 0;
        for (const int w : weights) {
            if (roll < w)
                return index;
            roll -= w;
            ++index;
        }
        return 0;
    }

private:
    std::uint64_t m_state;
};
