#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace artgen {

constexpr uint64_t scramble(uint64_t value) {
    value = (value ^ value >> 30) * 0xbf58476d1ce4e5b9;
    value = (value ^ value >> 27) * 0x94d049bb133111eb;
    return value ^ value >> 31;
}

/// The same on every machine, so pictures and cache keys are too.
constexpr uint64_t hashOf(std::string_view text, uint64_t hash = 0xcbf29ce484222325) {
    for (unsigned char byte : text) hash = (hash ^ byte) * 0x100000001b3;
    return scramble(hash);
}

/// Repeatable chance, cheap enough to seed afresh for every tuft of grass.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}

    uint64_t next() { return scramble(state_ += 0x9e3779b97f4a7c15); }
    double between(double low, double high) { return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53; }
    int below(int count) { return static_cast<int>(next() % count); }
    bool chance(double probability) { return between(0, 1) < probability; }
    const auto& pick(const auto& choices) { return choices[next() % std::size(choices)]; }

private:
    uint64_t state_;
};

}  // namespace artgen
