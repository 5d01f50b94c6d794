// A pseudo-random generator for click points and press durations: the same
// linear congruential generator on every platform, so a seeded run of the
// program (and every test) makes the same choices on Linux and on Windows.
// The program seeds its one clicking generator once at start-up with the
// current time. Not thread-safe: one owner, one thread.
#pragma once

#include <cstdint>

namespace tw {

class Random {
public:
    explicit Random(uint32_t seed = 1) : state_(seed) {}

    void Seed(uint32_t seed) { state_ = seed; }
    // Next number in 0..32767.
    int Next();
    // A random integer below n: the remainder of the next random number by n.
    // n must be positive.
    int Below(int n) { return Next() % n; }

private:
    uint32_t state_;
};

}  // namespace tw
