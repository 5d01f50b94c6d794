// The process's pseudo-random generator: seeded once at start-up with the
// current time, used for click points and press durations. The same linear
// congruential generator on every platform, so a seeded run of the program
// (and every test) makes the same choices on Linux and on Windows.
#pragma once

#include <cstdint>

namespace tw {

void SeedRandom(uint32_t seed);
// Next number in 0..32767.
int NextRandom();
// A random integer below n: the remainder of the next random number by n.
// n must be positive.
int RandomBelow(int n);

}  // namespace tw
